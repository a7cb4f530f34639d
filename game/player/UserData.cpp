#include "game/player/UserData.h"

#include <string_view>
#include <utility>

#include "engine/core/Exceptions.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace IO = Tarvo::Framework::IO;

namespace {

bool Names(const IO::IXmlElement& child, std::string_view written, std::string_view longName) {
  return child.Name() == written || child.Name() == longName;
}

}  // namespace

// ---------------------------------------------------------------------------
// Statistics

void UserData::Statistics::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const {
  e.AppendChild(s.Create("WI", _Win));
  e.AppendChild(s.Create("LO", _Lose));
  e.AppendChild(s.Create("CS", _CurrentStreak));
  e.AppendChild(s.Create("MS", _MaxStreak));
  e.AppendChild(s.Create("RS", _Rows));
  e.AppendChild(s.Create("BT", _BestTime));
}

void UserData::Statistics::Save(IO::BinarySaveStream& stream) const {
  IO::TaggedBodyWriter w(stream);
  w.Field(2, [&](IO::BinarySaveStream& s) { s.Write(_Win); });
  w.Field(3, [&](IO::BinarySaveStream& s) { s.Write(_Lose); });
  w.Field(4, [&](IO::BinarySaveStream& s) { s.Write(_CurrentStreak); });
  w.Field(5, [&](IO::BinarySaveStream& s) { s.Write(_MaxStreak); });
  w.Field(6, [&](IO::BinarySaveStream& s) { s.Write(_Rows); });
  w.Field(7, [&](IO::BinarySaveStream& s) { s.Write(_BestTime); });
  w.End();
}

void UserData::Statistics::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  for (IO::IXmlElement& c : e.Children()) {
    if (Names(c, "WI", "Win")) {
      _Win = s.ReadInt(c);
    } else if (Names(c, "LO", "Lose")) {
      _Lose = s.ReadInt(c);
    } else if (Names(c, "CS", "CurrentStreak")) {
      _CurrentStreak = s.ReadInt(c);
    } else if (Names(c, "MS", "MaxStreak")) {
      _MaxStreak = s.ReadInt(c);
    } else if (Names(c, "RS", "Rows")) {
      _Rows = s.ReadIntArray(c);
    } else if (Names(c, "BT", "BestTime")) {
      _BestTime = s.ReadFloat(c);
    }
  }
  _IsDirty = false;
}

void UserData::Statistics::Load(IO::BinaryLoadStream& stream) {
  IO::TaggedBodyReader::Read(stream, [&](std::uint8_t id, IO::BinaryLoadStream& s) {
    switch (id) {
      case 2: _Win = s.ReadInt(); break;
      case 3: _Lose = s.ReadInt(); break;
      case 4: _CurrentStreak = s.ReadInt(); break;
      case 5: _MaxStreak = s.ReadInt(); break;
      case 6: _Rows = s.ReadIntArray(); break;
      case 7: _BestTime = s.ReadFloat(); break;
      default: break;
    }
  });
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// UserData

void UserData::SetStats(std::shared_ptr<Statistics> v) {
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

void UserData::Save(IO::IXmlElement& e, IO::XmlSaveStream& s) const {
  e.AppendChild(s.CreateSavable("ST", _Stats.get()));
  e.AppendChild(s.Create("RT", _Rated));
}

void UserData::Save(IO::BinarySaveStream& stream) const {
  IO::TaggedBodyWriter w(stream);
  w.Field(1, [&](IO::BinarySaveStream& s) { s.WriteSavable(_Stats.get()); });
  w.Field(2, [&](IO::BinarySaveStream& s) { s.Write(_Rated); });
  w.End();
}

void UserData::Load(IO::IXmlElement& e, IO::XmlLoadStream& s) {
  for (IO::IXmlElement& c : e.Children()) {
    if (Names(c, "ST", "Stats")) {
      _Stats = s.ReadSavable<Statistics>(c, &Statistics::CreateStatistics);
    } else if (Names(c, "RT", "Rated")) {
      _Rated = s.ReadBoolean(c);
    }
  }
  _IsDirty = false;
}

void UserData::Load(IO::BinaryLoadStream& stream) {
  IO::TaggedBodyReader::Read(stream, [&](std::uint8_t id, IO::BinaryLoadStream& s) {
    switch (id) {
      case 1: _Stats = s.ReadSavable<Statistics>(&Statistics::CreateStatistics); break;
      case 2: _Rated = s.ReadBoolean(); break;
      default: break;
    }
  });
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// MyProfile

void MyProfile::Validate() {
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
  if (data == nullptr) throw Engine::InvalidOperationException("The profile's user data is not the game's UserData.");
  return data;
}

bool MyProfile::IsRated() const {
  const ::UserData* data = Data();
  return data != nullptr && data->Rated();
}

void MyProfile::SetIsRated(bool value) {
  if (::UserData* data = Data()) data->SetRated(value);
}
