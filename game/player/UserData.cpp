/*
 * Saves and loads the player's record as XML or tagged binary, and repairs it inside the profile.
 * A field table per record drives both formats in both directions, so a field is described in one
 * place. Loading ends by clearing the record's own dirty flag, since its values now match what was
 * stored. MyProfile reaches the record through a checked cast of the profile's generic slot.
 */
#include "game/player/UserData.h"

#include <tuple>
#include <utility>

#include "engine/core/Exceptions.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;

using namespace IO::FieldList;

// ---------------------------------------------------------------------------
// Statistics

const auto& UserData::Statistics::Fields() {
  // Tags and names are the stored format: renumbering or renaming one makes existing saves lose or
  // misread that field, and a new field needs an unused tag. The return type is deduced, so this
  // body has to stay above the Save and Load functions that call it.
  static constexpr auto fields = std::tuple{
      Tagged(2, "Win", Field("WI", &Statistics::_Win)),
      Tagged(3, "Lose", Field("LO", &Statistics::_Lose)),
      Tagged(4, "CurrentStreak", Field("CS", &Statistics::_CurrentStreak)),
      Tagged(5, "MaxStreak", Field("MS", &Statistics::_MaxStreak)),
      Tagged(6, "Rows", Field("RS", &Statistics::_Rows)),
      Tagged(7, "BestTime", Field("BT", &Statistics::_BestTime))};
  return fields;
}

void UserData::Statistics::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void UserData::Statistics::Save(IO::BinarySaveStream& stream) const { SaveTagged(*this, stream, Fields()); }

void UserData::Statistics::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  _IsDirty = false;
}

void UserData::Statistics::Load(IO::BinaryLoadStream& stream) {
  LoadTagged(*this, stream, Fields());
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// UserData

void UserData::SetStats(std::shared_ptr<Statistics> v) {
  // Compares the pointers, not the contents: a different object with equal values still marks the
  // record dirty.
  if (_Stats == v) return;
  _Stats = std::move(v);
  _IsDirty = true;
}

void UserData::SetRated(bool v) {
  if (_Rated == v) return;
  _Rated = v;
  _IsDirty = true;
}

void UserData::ClearDirtyAll() {
  _IsDirty = false;
  if (_Stats) _Stats->ClearDirtyAll();
}

const auto& UserData::Fields() {
  // The nested record is given a factory because _Stats can be null when loading begins.
  static constexpr auto fields =
      std::tuple{Tagged(1, "Stats", Record("ST", &UserData::_Stats, &Statistics::CreateStatistics)),
                 Tagged(2, "Rated", Field("RT", &UserData::_Rated))};
  return fields;
}

void UserData::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void UserData::Save(IO::BinarySaveStream& stream) const { SaveTagged(*this, stream, Fields()); }

void UserData::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  // Clears this record's flag alone; the nested statistics clear theirs in their own Load.
  _IsDirty = false;
}

void UserData::Load(IO::BinaryLoadStream& stream) {
  LoadTagged(*this, stream, Fields());
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// MyProfile

void MyProfile::Validate() {
  // The order matters: the statistics need a record to hang on, and the rows need statistics. The
  // repairs go through setters, so a repaired record counts as dirty, while one that was already
  // complete keeps its flags.
  Profile::Validate();
  if (!UserData()) SetUserData(CreateUserData());
  ::UserData* data = Data();
  if (data == nullptr) return;
  if (!data->Stats()) data->SetStats(::UserData::Statistics::CreateStatistics());
  ::UserData::Statistics& stats = *data->Stats();
  if (stats.Rows().size() != static_cast<std::size_t>(RowCount)) stats.SetRows(std::vector<std::int32_t>(RowCount, 0));
}

::UserData* MyProfile::Data() const {
  const std::shared_ptr<IO::ISavable>& slot = UserData();
  if (!slot) return nullptr;
  auto* data = dynamic_cast<::UserData*>(slot.get());
  // Validate, IsRated and SetIsRated go through here as well, so they throw the same way on a
  // foreign record.
  if (data == nullptr) throw Engine::InvalidOperationException("The profile's user data is not the game's UserData.");
  return data;
}

bool MyProfile::IsRated() const {
  const ::UserData* data = Data();
  return data != nullptr && data->Rated();
}

void MyProfile::SetIsRated(bool value) {
  // Without user data the value is dropped; Validate creates the record that can hold it.
  if (::UserData* data = Data()) data->SetRated(value);
}
