#include "savegame/ProfileRecords.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework::IO {

namespace {

bool Names(const IXmlElement& child, std::string_view written, std::string_view longName) {
  return child.Name() == written || child.Name() == longName;
}

CreateIStreamable<Profile>& Factory() {
  static CreateIStreamable<Profile> factory;
  return factory;
}

CreateIStreamable<Profile> ProfileFactory() {
  if (!Factory()) throw Engine::InvalidOperationException("Save data can only be read while a save game exists.");
  return Factory();
}

}  // namespace

// ---------------------------------------------------------------------------
// CloudProfile

void CloudProfile::SetUserId(std::optional<std::string> value) {
  if (_UserId == value) return;
  _UserId = std::move(value);
  _IsDirty = true;
}

void CloudProfile::SetName(std::string value) {
  if (_Name == value) return;
  _Name = std::move(value);
  _IsDirty = true;
}

void CloudProfile::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("UI", _UserId));
  e.AppendChild(s.Create("NA", _Name));
}

void CloudProfile::Save(BinarySaveStream& s) const {
  s.Write(_UserId);
  s.Write(_Name);
}

void CloudProfile::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "UI", "UserId")) {
      _UserId = s.ReadString(c);
    } else if (Names(c, "NA", "Name")) {
      _Name = s.ReadString(c);
    }
  }
  _IsDirty = false;
}

void CloudProfile::Load(BinaryLoadStream& s) {
  _UserId = s.ReadString();
  _Name = s.ReadString().value_or(std::string());
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// Profile

std::shared_ptr<Profile> Profile::CreateProfile() {
  auto profile = std::make_shared<Profile>();
  profile->Validate();
  return profile;
}

void Profile::SetLastSaveDateTime(const DateTime& value) {
  _LastSaveDateTime = value;
  _IsDirty = true;
}

void Profile::SetClouds(std::vector<std::shared_ptr<CloudProfile>> value) {
  if (_Clouds == value) return;
  _Clouds = std::move(value);
  _IsDirty = true;
}

void Profile::Validate() {
  if (_ServerVersion == 0) SetServerVersion(1);
  if (_LastSaveDateTime.Year() < 1) SetLastSaveDateTime(DateTime(DeviceClock::UtcNow()));
  if (!_Database) SetDatabase(std::string());
  // A vector is never null: nothing to repair for Clouds.
}

void Profile::AddCloudProfile(std::string_view cloudName, std::optional<std::string> userId) {
  CloudProfile* entry = FindCloud(cloudName);
  if (entry == nullptr) {
    auto added = CloudProfile::CreateCloudProfile();
    added->SetName(std::string(cloudName));
    _Clouds.push_back(added);
    _IsDirty = true;
    entry = added.get();
  }
  entry->SetUserId(std::move(userId));
}

std::optional<std::string> Profile::GetCloudUserId(std::string_view cloudName) const {
  const CloudProfile* entry = FindCloud(cloudName);
  return entry != nullptr ? entry->UserId() : std::nullopt;
}

CloudProfile* Profile::FindCloud(std::string_view cloudName) const {
  for (const auto& c : _Clouds) {
    if (c && c->Name() == cloudName) return c.get();
  }
  return nullptr;
}

bool Profile::IsDirty() const {
  if (_IsDirty || _LastSaveDateTime.IsDirty()) return true;
  if (_UserData && _UserData->IsDirty()) return true;
  for (const auto& c : _Clouds) {
    if (c && c->IsDirty()) return true;
  }
  return false;
}

void Profile::ClearDirtyAll() {
  _IsDirty = false;
  _LastSaveDateTime.ClearDirty();
  if (_UserData) _UserData->ClearDirtyAll();
  for (const auto& c : _Clouds) {
    if (c) c->ClearDirty();
  }
}

void Profile::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Vr", _ServerVersion));
  e.AppendChild(s.Create("UI", _UserId));
  e.AppendChild(s.Create("LsGt", _LastSaveGameTime));
  e.AppendChild(s.Create("LsDt", _LastSaveDateTime));
  e.AppendChild(s.Create("TP", _TotalPlayTime));
  e.AppendChild(s.CreateXml("DT", _Database ? std::string_view(*_Database) : std::string_view()));
  e.AppendChild(s.Create("EM", _Email));
  e.AppendChild(s.CreateSavable("UD", _UserData.get()));
  e.AppendChild(s.Create("CLS", _Clouds));
}

void Profile::Save(BinarySaveStream& stream) const {
  TaggedBodyWriter w(stream);
  w.Field(1, [&](BinarySaveStream& s) { s.Write(_ServerVersion); });
  w.Field(2, [&](BinarySaveStream& s) { s.Write(_UserId); });
  w.Field(4, [&](BinarySaveStream& s) { s.Write(_LastSaveGameTime); });
  w.Field(5, [&](BinarySaveStream& s) { s.Write(_LastSaveDateTime); });
  w.Field(7, [&](BinarySaveStream& s) { s.Write(_TotalPlayTime); });
  w.Field(8, [&](BinarySaveStream& s) { s.Write(_Database); });
  w.Field(9, [&](BinarySaveStream& s) { s.Write(_Email); });
  w.Field(10, [&](BinarySaveStream& s) { s.WriteSavable(_UserData.get()); });
  w.Field(11, [&](BinarySaveStream& s) { s.Write(_Clouds); });
  w.End();
}

void Profile::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "Vr", "ServerVersion")) {
      _ServerVersion = s.ReadUInt(c);
    } else if (Names(c, "UI", "UserId")) {
      _UserId = s.ReadString(c);
    } else if (Names(c, "LsGt", "LastSaveGameTime")) {
      _LastSaveGameTime = s.ReadFloat(c);
    } else if (Names(c, "LsDt", "LastSaveDateTime")) {
      _LastSaveDateTime = s.ReadSavable<DateTime>(c, &DateTime::CreateDateTime);
    } else if (Names(c, "TP", "TotalPlayTime")) {
      _TotalPlayTime = s.ReadDouble(c);
    } else if (Names(c, "DT", "Database")) {
      _Database = s.ReadString(c);
    } else if (Names(c, "EM", "Email")) {
      _Email = s.ReadString(c);
    } else if (Names(c, "UD", "UserData")) {
      // A profile class without user data has nowhere to read it into: skipped.
      if (std::shared_ptr<ISavable> data = CreateUserData()) {
        data->Load(c, s);
        _UserData = std::move(data);
      }
    } else if (Names(c, "CLS", "Clouds")) {
      _Clouds = s.ReadSavableArray<CloudProfile>(c, &CloudProfile::CreateCloudProfile);
    }
  }
  Validate();
  _IsDirty = false;
}

void Profile::Load(BinaryLoadStream& stream) {
  TaggedBodyReader::Read(stream, [&](std::uint8_t id, BinaryLoadStream& s) {
    switch (id) {
      case 1: _ServerVersion = s.ReadUInt(); break;
      case 2: _UserId = s.ReadString(); break;
      case 4: _LastSaveGameTime = s.ReadFloat(); break;
      case 5: _LastSaveDateTime = s.ReadSavable<DateTime>(&DateTime::CreateDateTime); break;
      case 7: _TotalPlayTime = s.ReadDouble(); break;
      case 8: _Database = s.ReadString(); break;
      case 9: _Email = s.ReadString(); break;
      case 10:
        // Without a record to read into, the field is skipped by its length.
        if (std::shared_ptr<ISavable> data = CreateUserData()) _UserData = s.ReadSavable(std::move(data));
        break;
      case 11: _Clouds = s.ReadSavableArray<CloudProfile>(&CloudProfile::CreateCloudProfile); break;
      default: break;
    }
  });
  Validate();
  _IsDirty = false;
}

// ---------------------------------------------------------------------------
// SaveData

void SaveData::SetProfileFactory(CreateIStreamable<Profile> factory) { Factory() = std::move(factory); }

void SaveData::SetActiveProfileIndex(std::int32_t value) {
  if (_ActiveProfileIndex == value) return;
  _ActiveProfileIndex = value;
  _IsDirty = true;
}

void SaveData::SetProfiles(std::vector<std::shared_ptr<Profile>> value) {
  if (_Profiles == value) return;
  _Profiles = std::move(value);
  _IsDirty = true;
}

void SaveData::AddProfile(std::shared_ptr<Profile> profile) {
  _Profiles.push_back(std::move(profile));
  _IsDirty = true;
}

void SaveData::RemoveAllProfiles() {
  _Profiles.clear();
  _IsDirty = true;
}

void SaveData::ReplaceProfile(int index, std::shared_ptr<Profile> newProfile) {
  StoreProfile(index, std::move(newProfile));
  _IsDirty = true;
}

void SaveData::StoreProfile(int index, std::shared_ptr<Profile> profile) {
  if (index < 0 || static_cast<std::size_t>(index) >= _Profiles.size()) {
    throw Engine::ArgumentOutOfRangeException("index");
  }
  _Profiles[static_cast<std::size_t>(index)] = std::move(profile);
}

Profile* SaveData::ProfileAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _Profiles.size()) return nullptr;
  return _Profiles[static_cast<std::size_t>(index)].get();
}

bool SaveData::IsDirty() const {
  if (_IsDirty) return true;
  for (const auto& p : _Profiles) {
    if (p && p->IsDirty()) return true;
  }
  return false;
}

void SaveData::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& p : _Profiles) {
    if (p) p->ClearDirtyAll();
  }
}

void SaveData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("API", _ActiveProfileIndex));
  e.AppendChild(s.Create("PS", _Profiles));
}

void SaveData::Save(BinarySaveStream& stream) const {
  TaggedBodyWriter w(stream);
  w.Field(1, [&](BinarySaveStream& s) { s.Write(_ActiveProfileIndex); });
  w.Field(2, [&](BinarySaveStream& s) { s.Write(_Profiles); });
  w.End();
}

void SaveData::Load(IXmlElement& e, XmlLoadStream& s) {
  const CreateIStreamable<Profile> create = ProfileFactory();
  for (IXmlElement& c : e.Children()) {
    if (Names(c, "API", "ActiveProfileIndex")) {
      _ActiveProfileIndex = s.ReadInt(c);
    } else if (Names(c, "PS", "Profiles")) {
      _Profiles = s.ReadSavableArray<Profile>(c, create);
    }
  }
  _IsDirty = false;
}

void SaveData::Load(BinaryLoadStream& stream) {
  const CreateIStreamable<Profile> create = ProfileFactory();
  TaggedBodyReader::Read(stream, [&](std::uint8_t id, BinaryLoadStream& s) {
    switch (id) {
      case 1: _ActiveProfileIndex = s.ReadInt(); break;
      case 2: _Profiles = s.ReadSavableArray<Profile>(create); break;
      default: break;
    }
  });
  _IsDirty = false;
}

}  // namespace Tarvo::Framework::IO
