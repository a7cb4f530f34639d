// The save game's records: SaveData (the root: profiles and the active index),
// Profile (one player's data; games derive their profile class from it) and
// CloudProfile (a profile's link to an account at one cloud). Reference records
// held through std::shared_ptr; a slot of the profile array may be empty.
//
//   record        field             XML   also read           binary id
//   ------------  ----------------  ----  ------------------  ---------
//   SaveData      ActiveProfileIndex API  ActiveProfileIndex     1 int32
//                 Profiles          PS    Profiles               2 record array
//   Profile       ServerVersion     Vr    ServerVersion          1 uint32
//                 UserId            UI    UserId                 2 string
//                 LastSaveGameTime  LsGt  LastSaveGameTime       4 float
//                 LastSaveDateTime  LsDt  LastSaveDateTime       5 date (always present)
//                 TotalPlayTime     TP    TotalPlayTime          7 double
//                 Database          DT    Database               8 string (XML: CDATA)
//                 Email             EM    Email                  9 string
//                 UserData          UD    UserData              10 nested record
//                 Clouds            CLS   Clouds                11 record array
//   CloudProfile  UserId, Name      UI, NA (UserId, Name)       plain: two strings
//
// Binary bodies of SaveData and Profile are tagged (io/TaggedBody.h, 16-bit
// lengths): unknown ids are skipped and a truncated body keeps what was read.
// XML readers take the short key or the long name, in any order, and skip the
// rest. Setters raise the dirty flag only on a change, except
// SetLastSaveDateTime, which always does. Reading a SaveData makes its profiles
// with the profile factory, which the running SaveGame sets to its CreateProfile
// (so that the game's profile class and its user data come back); without one
// it throws InvalidOperationException rather than read the profiles without
// their user data (a later save would drop it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/DateTime.h"
#include "io/IStreamable.h"

namespace Tarvo::Framework::IO {

class CloudProfile final : public ISavable {
 public:
  static std::shared_ptr<CloudProfile> CreateCloudProfile() { return std::make_shared<CloudProfile>(); }

  // The account at that cloud; nullopt or empty: none known.
  const std::optional<std::string>& UserId() const { return _UserId; }
  void SetUserId(std::optional<std::string> value);
  // The cloud's UniqueName.
  const std::string& Name() const { return _Name; }
  void SetName(std::string value);

  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }
  void Save(IXmlElement& e, XmlSaveStream& stream) const override;
  void Save(BinarySaveStream& stream) const override;
  void Load(IXmlElement& e, XmlLoadStream& stream) override;
  void Load(BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();

  bool _IsDirty = false;
  std::optional<std::string> _UserId;
  std::string _Name;
};

class Profile : public ISavable {
 public:
  Profile() = default;
  ~Profile() override = default;
  // A new base profile, validated.
  static std::shared_ptr<Profile> CreateProfile();

  std::uint32_t ServerVersion() const { return _ServerVersion; }
  void SetServerVersion(std::uint32_t value) { Set(_ServerVersion, value); }
  const std::optional<std::string>& UserId() const { return _UserId; }
  void SetUserId(std::optional<std::string> value) { Set(_UserId, std::move(value)); }
  float LastSaveGameTime() const { return _LastSaveGameTime; }
  void SetLastSaveGameTime(float value) { Set(_LastSaveGameTime, value); }
  const DateTime& LastSaveDateTime() const { return _LastSaveDateTime; }
  void SetLastSaveDateTime(const DateTime& value);
  double TotalPlayTime() const { return _TotalPlayTime; }
  void SetTotalPlayTime(double value) { Set(_TotalPlayTime, value); }
  // The entity database's saved form (XML text); never null after Validate.
  const std::optional<std::string>& Database() const { return _Database; }
  void SetDatabase(std::optional<std::string> value) { Set(_Database, std::move(value)); }
  const std::optional<std::string>& Email() const { return _Email; }
  void SetEmail(std::optional<std::string> value) { Set(_Email, std::move(value)); }
  // The game's record; null in the base.
  const std::shared_ptr<ISavable>& UserData() const { return _UserData; }
  void SetUserData(std::shared_ptr<ISavable> value) { Set(_UserData, std::move(value)); }
  const std::vector<std::shared_ptr<CloudProfile>>& Clouds() const { return _Clouds; }
  void SetClouds(std::vector<std::shared_ptr<CloudProfile>> value);

  // Overrides call the base first, then repair their user data.
  virtual void Validate();
  // A new empty user-data record of the game; none in the base.
  virtual std::shared_ptr<ISavable> CreateUserData() const { return nullptr; }

  // The entry of that cloud (the first with the name), made when missing, takes the user id.
  void AddCloudProfile(std::string_view cloudName, std::optional<std::string> userId);
  // The user id of the first entry with that name; nullopt when there is none.
  std::optional<std::string> GetCloudUserId(std::string_view cloudName) const;
  // The first entry with that name, or null.
  CloudProfile* FindCloud(std::string_view cloudName) const;

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(IXmlElement& e, XmlSaveStream& stream) const override;
  void Save(BinarySaveStream& stream) const override;
  void Load(IXmlElement& e, XmlLoadStream& stream) override;
  void Load(BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();

  template <class F, class V>
  void Set(F& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    _IsDirty = true;
  }

  bool _IsDirty = false;
  std::uint32_t _ServerVersion = 0;
  std::optional<std::string> _UserId = std::string("Default");
  float _LastSaveGameTime = 0.0f;
  DateTime _LastSaveDateTime;
  double _TotalPlayTime = 0.0;
  std::optional<std::string> _Database;
  std::optional<std::string> _Email;
  std::shared_ptr<ISavable> _UserData;
  std::vector<std::shared_ptr<CloudProfile>> _Clouds;
};

class SaveData final : public ISavable {
 public:
  static std::shared_ptr<SaveData> CreateSaveData() { return std::make_shared<SaveData>(); }
  // What makes the profiles that readers fill; null: none (reading throws).
  static void SetProfileFactory(CreateIStreamable<Profile> factory);

  std::int32_t ActiveProfileIndex() const { return _ActiveProfileIndex; }
  void SetActiveProfileIndex(std::int32_t value);
  const std::vector<std::shared_ptr<Profile>>& Profiles() const { return _Profiles; }
  void SetProfiles(std::vector<std::shared_ptr<Profile>> value);

  void AddProfile(std::shared_ptr<Profile> profile);
  void RemoveAllProfiles();
  // The index must lie inside the list (the save game checks it).
  void ReplaceProfile(int index, std::shared_ptr<Profile> newProfile);
  // Stores without raising the dirty flag (a cloud copy taking over a profile).
  void StoreProfile(int index, std::shared_ptr<Profile> profile);
  // The profile at index; null outside the list or for an empty slot.
  Profile* ProfileAt(int index) const;

  bool IsDirty() const override;
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override;
  void Save(IXmlElement& e, XmlSaveStream& stream) const override;
  void Save(BinarySaveStream& stream) const override;
  void Load(IXmlElement& e, XmlLoadStream& stream) override;
  void Load(BinaryLoadStream& stream) override;

 private:
  static const auto& Fields();

  bool _IsDirty = false;
  std::int32_t _ActiveProfileIndex = 0;
  std::vector<std::shared_ptr<Profile>> _Profiles;
};

}  // namespace Tarvo::Framework::IO
