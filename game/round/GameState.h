// GameState: the saved form of one round (the hidden word, the played rows as
// text, the result row, the chronometer and the 33 key states), an ISavable
// record with an XML form (one element per field) and a tagless binary form
// (the six fields in order). Rows holds one entry per board row; an empty or
// missing entry is a row not yet played. A SourceAnswer read empty becomes the
// Answer. Key integers keep their low byte as the state.
//
// Prefs: the saved round's text in the preference entry "GAMESS", read once on
// first use and written through at once on every change (nothing is written
// when the text is the same). Save() flushes the store to disk only after a
// change. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/round/KeyState.h"
#include "io/IStreamable.h"

class GameState final : public Tarvo::Framework::IO::ISavable {
 public:
  using Rows = std::vector<std::optional<std::string>>;

  static std::shared_ptr<GameState> CreateGameState() { return std::make_shared<GameState>(); }

  const std::string& Answer() const { return _Answer; }
  void SetAnswer(std::string value) { Set(_Answer, std::move(value)); }
  const std::string& SourceAnswer() const { return _SourceAnswer; }
  void SetSourceAnswer(std::string value) { Set(_SourceAnswer, std::move(value)); }
  const Rows& GetRows() const { return _Rows; }
  void SetRows(Rows value) { Set(_Rows, std::move(value)); }
  // The row's text; empty for a row not played or outside the array.
  std::string Row(int index) const;
  const std::string& Result() const { return _Result; }
  void SetResult(std::string value) { Set(_Result, std::move(value)); }
  float Time() const { return _Time; }
  void SetTime(float value) { Set(_Time, value); }
  const std::vector<KeyState>& Keys() const { return _Keys; }
  void SetKeys(std::vector<KeyState> value) { Set(_Keys, std::move(value)); }

  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }
  void Save(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlSaveStream& stream) const override;
  void Save(Tarvo::Framework::IO::BinarySaveStream& stream) const override;
  void Load(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlLoadStream& stream) override;
  void Load(Tarvo::Framework::IO::BinaryLoadStream& stream) override;

 private:
  template <class F, class V>
  void Set(F& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    _IsDirty = true;
  }
  static const auto& Fields();

  bool _IsDirty = false;
  std::string _Answer;
  std::string _SourceAnswer;
  Rows _Rows;
  std::string _Result;
  float _Time = 0.0f;
  std::vector<KeyState> _Keys;
};

class Prefs {
 public:
  static constexpr const char* _SAVESTATE_KEY = "GAMESS";

  static const std::string& SaveState();
  // nullopt counts as empty.
  static void SetSaveState(const std::optional<std::string>& value);
  static bool IsDirty() { return _IsDirty; }
  static void Save();
  static void Reset();

  // Tests: forgets the kept text.
  static void ResetForTests();

 private:
  static inline std::optional<std::string> _SaveState;
  static inline bool _IsDirty = false;
};
