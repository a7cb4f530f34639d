/*
 * Writes and reads a round through one shared field table, and keeps the saved round's text behind
 * a preference entry. The XML and binary forms walk the same table, and both loads finish with the
 * same two steps. Prefs holds static state: a setter compares with the kept text before it writes.
 */
#include "game/round/GameState.h"

#include <tuple>

#include "engine/platform/Prefs.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;
using namespace IO::FieldList;

std::string GameState::Row(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _Rows.size()) return {};
  return _Rows[static_cast<std::size_t>(index)].value_or(std::string());
}

// Keys as their 32-bit numbers, read back through their byte.
const auto& GameState::Fields() {
  // The binary form has no tags, so reordering these entries changes how existing binary data is
  // read.
  static constexpr auto fields = std::tuple{
      Field("Answer", &GameState::_Answer), Field("SourceAnswer", &GameState::_SourceAnswer),
      Field("Rows", &GameState::_Rows),     Field("Result", &GameState::_Result),
      Field("Time", &GameState::_Time),     Field("Keys", &GameState::_Keys)};
  return fields;
}

void GameState::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void GameState::Save(IO::BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void GameState::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // Must follow LoadFields, which fills the Answer copied here.
  if (_SourceAnswer.empty()) _SourceAnswer = _Answer;
  _IsDirty = false;
}

void GameState::Load(IO::BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
  if (_SourceAnswer.empty()) _SourceAnswer = _Answer;
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// Prefs

const std::string& Prefs::SaveState() {
  // The optional tells "not read yet" from "read and empty", so an empty entry is not fetched
  // again.
  if (!_SaveState) _SaveState = Engine::Prefs::GetString(_SAVESTATE_KEY, "");
  return *_SaveState;
}

void Prefs::SetSaveState(const std::optional<std::string>& value) {
  const std::string text = value.value_or(std::string());
  // SaveState() reads the entry first if needed, so even a first call compares with the stored
  // text.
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
  // With the text already empty this writes nothing, but Save still flushes an earlier pending
  // change.
  SetSaveState(std::string());
  Save();
}

void Prefs::ResetForTests() {
  _SaveState.reset();
  _IsDirty = false;
}
