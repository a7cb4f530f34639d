// The player's own record inside the save game's profile: UserData (the
// statistics and the rated flag) and its nested UserData::Statistics, and
// MyProfile, the game's profile class, which creates and repairs them.
//
//   record      field          XML (also read as)      binary tag
//   ----------  -------------  ----------------------  ----------
//   UserData    Stats          ST (Stats)              1 nested record
//               Rated          RT (Rated)              2 bool
//   Statistics  Win            WI (Win)                2 int
//               Lose           LO (Lose)               3 int
//               CurrentStreak  CS (CurrentStreak)      4 int
//               MaxStreak      MS (MaxStreak)          5 int
//               Rows           RS (Rows)               6 int array
//               BestTime       BT (BestTime)           7 float
//
// Writing gives the short names in this order; reading accepts either name and
// skips the rest. Binary bodies are tagged with 2-byte lengths (io/TaggedBody.h):
// unknown tags are skipped and a truncated body keeps the fields read. Setters
// raise the dirty flag only on a change. Stats may be null in a fresh record;
// an empty Rows is no distribution (Validate makes six counters).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "io/IStreamable.h"
#include "savegame/ProfileRecords.h"

class UserData final : public Tarvo::Framework::IO::ISavable {
 public:
  class Statistics final : public Tarvo::Framework::IO::ISavable {
   public:
    // A record with BestTime -1 (no best time yet).
    static std::shared_ptr<Statistics> CreateStatistics() { return std::make_shared<Statistics>(); }

    std::int32_t Win() const { return _Win; }
    void SetWin(std::int32_t v) { Set(_Win, v); }
    std::int32_t Lose() const { return _Lose; }
    void SetLose(std::int32_t v) { Set(_Lose, v); }
    std::int32_t CurrentStreak() const { return _CurrentStreak; }
    void SetCurrentStreak(std::int32_t v) { Set(_CurrentStreak, v); }
    std::int32_t MaxStreak() const { return _MaxStreak; }
    void SetMaxStreak(std::int32_t v) { Set(_MaxStreak, v); }
    // Rows()[i]: wins on row i + 1. Callers changing an entry in place call SetDirty.
    std::vector<std::int32_t>& Rows() { return _Rows; }
    const std::vector<std::int32_t>& Rows() const { return _Rows; }
    void SetRows(std::vector<std::int32_t> v) { Set(_Rows, std::move(v)); }
    // -1 (or any value <= 0): none yet.
    float BestTime() const { return _BestTime; }
    void SetBestTime(float v) { Set(_BestTime, v); }

    bool IsDirty() const override { return _IsDirty; }
    void SetIsDirty(bool v) { _IsDirty = v; }
    void SetDirty() override { _IsDirty = true; }
    void ClearDirty() override { _IsDirty = false; }
    void ClearDirtyAll() override { _IsDirty = false; }
    void Save(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlSaveStream& stream) const override;
    void Save(Tarvo::Framework::IO::BinarySaveStream& stream) const override;
    void Load(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlLoadStream& stream) override;
    void Load(Tarvo::Framework::IO::BinaryLoadStream& stream) override;

   private:
    static const auto& Fields();

    template <class F, class V>
    void Set(F& field, V&& value) {
      if (field == value) return;
      field = std::forward<V>(value);
      _IsDirty = true;
    }

    bool _IsDirty = false;
    std::int32_t _Win = 0;
    std::int32_t _Lose = 0;
    std::int32_t _CurrentStreak = 0;
    std::int32_t _MaxStreak = 0;
    std::vector<std::int32_t> _Rows;
    float _BestTime = -1.0f;
  };

  static std::shared_ptr<UserData> CreateUserData() { return std::make_shared<UserData>(); }

  const std::shared_ptr<Statistics>& Stats() const { return _Stats; }
  void SetStats(std::shared_ptr<Statistics> v);
  bool Rated() const { return _Rated; }
  void SetRated(bool v);

  // The record's own flag or the statistics'.
  bool IsDirty() const override { return _IsDirty || (_Stats && _Stats->IsDirty()); }
  void SetIsDirty(bool v) { _IsDirty = v; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlSaveStream& stream) const override;
  void Save(Tarvo::Framework::IO::BinarySaveStream& stream) const override;
  void Load(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlLoadStream& stream) override;
  void Load(Tarvo::Framework::IO::BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();

  bool _IsDirty = false;
  std::shared_ptr<Statistics> _Stats;
  bool _Rated = false;
};

// The game's profile: its user-data slot holds a UserData.
class MyProfile final : public Tarvo::Framework::IO::Profile {
 public:
  static constexpr int RowCount = 6;

  std::shared_ptr<Tarvo::Framework::IO::ISavable> CreateUserData() const override { return ::UserData::CreateUserData(); }
  // The base's repairs, then: user data, statistics and six row counters when
  // missing (a distribution of another length is replaced by zeros).
  void Validate() override;

  // Null without user data; InvalidOperationException when the slot holds another record type.
  ::UserData* Data() const;
  bool IsRated() const;
  void SetIsRated(bool value);
};
