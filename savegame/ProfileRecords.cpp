#include "savegame/ProfileRecords.h"

#include <tuple>
#include <utility>

#include "engine/core/Exceptions.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/FieldList.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework::IO {

using namespace FieldList;

namespace {

CreateIStreamable<Profile>& Factory() {
  static CreateIStreamable<Profile> factory;
  return factory;
}

// Reading save data without the game's profile class would drop its user data.
void RequireProfileFactory() {
  if (!Factory()) throw Engine::InvalidOperationException("Save data can only be read while a save game exists.");
}

// A profile slot of save data being read.
std::shared_ptr<Profile> MakeProfile() { return Factory()(); }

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

const auto& CloudProfile::Fields() {
  static constexpr auto fields = std::tuple{AlsoRead("UserId", Field("UI", &CloudProfile::_UserId)),
                                            AlsoRead("Name", Field("NA", &CloudProfile::_Name))};
  return fields;
}

void CloudProfile::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void CloudProfile::Save(BinarySaveStream& s) const { SaveFields(*this, s, Fields()); }

void CloudProfile::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  _IsDirty = false;
}

void CloudProfile::Load(BinaryLoadStream& s) {
  LoadFields(*this, s, Fields());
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

const auto& Profile::Fields() {
  static constexpr auto fields = std::tuple{
      Tagged(1, "ServerVersion", Field("Vr", &Profile::_ServerVersion)),
      Tagged(2, "UserId", Field("UI", &Profile::_UserId)),
      Tagged(4, "LastSaveGameTime", Field("LsGt", &Profile::_LastSaveGameTime)),
      Tagged(5, "LastSaveDateTime", Record("LsDt", &Profile::_LastSaveDateTime, &DateTime::CreateDateTime)),
      Tagged(7, "TotalPlayTime", Field("TP", &Profile::_TotalPlayTime)),
      Tagged(8, "Database", Markup("DT", &Profile::_Database)),
      Tagged(9, "Email", Field("EM", &Profile::_Email)),
      // A profile class without user data has nowhere to read it into: skipped.
      Tagged(10, "UserData", Record("UD", &Profile::_UserData, &Profile::CreateUserData)),
      Tagged(11, "Clouds", Records("CLS", &Profile::_Clouds, &CloudProfile::CreateCloudProfile))};
  return fields;
}

void Profile::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void Profile::Save(BinarySaveStream& stream) const { SaveTagged(*this, stream, Fields()); }

void Profile::Load(IXmlElement& e, XmlLoadStream& s) {
  LoadFields(*this, e, s, Fields());
  Validate();
  _IsDirty = false;
}

void Profile::Load(BinaryLoadStream& stream) {
  LoadTagged(*this, stream, Fields());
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

const auto& SaveData::Fields() {
  static constexpr auto fields =
      std::tuple{Tagged(1, "ActiveProfileIndex", Field("API", &SaveData::_ActiveProfileIndex)),
                 Tagged(2, "Profiles", Records("PS", &SaveData::_Profiles, &MakeProfile))};
  return fields;
}

void SaveData::Save(IXmlElement& e, XmlSaveStream& s) const { SaveFields(*this, e, s, Fields()); }

void SaveData::Save(BinarySaveStream& stream) const { SaveTagged(*this, stream, Fields()); }

void SaveData::Load(IXmlElement& e, XmlLoadStream& s) {
  RequireProfileFactory();
  LoadFields(*this, e, s, Fields());
  _IsDirty = false;
}

void SaveData::Load(BinaryLoadStream& stream) {
  RequireProfileFactory();
  LoadTagged(*this, stream, Fields());
  _IsDirty = false;
}

}  // namespace Tarvo::Framework::IO
