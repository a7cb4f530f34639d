#include "game/round/GameState.h"

#include "engine/platform/Prefs.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;

std::string GameState::Row(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _Rows.size()) return {};
  return _Rows[static_cast<std::size_t>(index)].value_or(std::string());
}

std::vector<std::int32_t> GameState::KeyInts() const {
  std::vector<std::int32_t> values;
  values.reserve(_Keys.size());
  for (KeyState k : _Keys) values.push_back(static_cast<std::int32_t>(k));
  return values;
}

std::vector<KeyState> GameState::FromInts(const std::vector<std::int32_t>& values) {
  std::vector<KeyState> keys;
  keys.reserve(values.size());
  for (std::int32_t v : values) keys.push_back(static_cast<KeyState>(static_cast<std::uint8_t>(v & 0xFF)));
  return keys;
}

void GameState::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const {
  e.AppendChild(s.Create("Answer", _Answer));
  e.AppendChild(s.Create("SourceAnswer", _SourceAnswer));
  e.AppendChild(s.Create("Rows", _Rows));
  e.AppendChild(s.Create("Result", _Result));
  e.AppendChild(s.Create("Time", _Time));
  e.AppendChild(s.Create("Keys", KeyInts()));
}

void GameState::Save(IO::BinarySaveStream& s) const {
  s.Write(_Answer);
  s.Write(_SourceAnswer);
  s.Write(_Rows);
  s.Write(_Result);
  s.Write(_Time);
  s.Write(KeyInts());
}

void GameState::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  for (IO::IXmlElement& c : e.Children()) {
    if (c.Name() == "Answer") {
      _Answer = s.ReadString(c);
    } else if (c.Name() == "SourceAnswer") {
      _SourceAnswer = s.ReadString(c);
    } else if (c.Name() == "Rows") {
      _Rows = s.ReadStringArray(c);
    } else if (c.Name() == "Result") {
      _Result = s.ReadString(c);
    } else if (c.Name() == "Time") {
      _Time = s.ReadFloat(c);
    } else if (c.Name() == "Keys") {
      _Keys = FromInts(s.ReadIntArray(c));
    }
  }
  if (_SourceAnswer.empty()) _SourceAnswer = _Answer;
  _IsDirty = false;
}

void GameState::Load(IO::BinaryLoadStream& s) {
  _Answer = s.ReadString().value_or(std::string());
  _SourceAnswer = s.ReadString().value_or(std::string());
  _Rows = s.ReadStringArray();
  _Result = s.ReadString().value_or(std::string());
  _Time = s.ReadFloat();
  _Keys = FromInts(s.ReadIntArray());
  if (_SourceAnswer.empty()) _SourceAnswer = _Answer;
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// Prefs

const std::string& Prefs::SaveState() {
  if (!_SaveState) _SaveState = Engine::Prefs::GetString(_SAVESTATE_KEY, "");
  return *_SaveState;
}

void Prefs::SetSaveState(const std::optional<std::string>& value) {
  const std::string text = value.value_or(std::string());
  if (text == SaveState()) return;
  _SaveState = text;
  Engine::Prefs::SetString(_SAVESTATE_KEY, text);
  _IsDirty = true;
}

void Prefs::Save() {
  if (!_IsDirty) return;
  _IsDirty = false;
  Engine::Prefs::Save();
}

void Prefs::Reset() {
  SetSaveState(std::string());
  Save();
}

void Prefs::ResetForTests() {
  _SaveState.reset();
  _IsDirty = false;
}
