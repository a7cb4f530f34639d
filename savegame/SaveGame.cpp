/*
 * Loads the device's profiles, keeps one active, folds the running game into it and writes the
 * result. _SaveData, _Index and _SessionStart are the shared state, filled by Start through
 * LoadGame. Switching goes through SetIndex, whose OnActiveProfileChanged hands the profile's
 * stored text to the database. Save(bool) carries the database text back into the profile, writes
 * all profiles locally and only then sends the active one to the clouds.
 */
#include "savegame/SaveGame.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/helpers/Utility.h"
#include "core/web/UniversalTime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"
#include "io/SecurePlayerPrefs.h"
#include "savegame/CloudInterface.h"
#include "savegame/Database.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework::IO {

namespace {

bool HasId(const std::optional<std::string>& id) { return id && !id->empty(); }

}  // namespace

Engine::Ref<SaveGame> SaveGame::_Instance;

SaveGame::SaveGame() = default;
SaveGame::~SaveGame() = default;

Profile* SaveGame::ActiveProfile() const { return _SaveData ? _SaveData->ProfileAt(_Index) : nullptr; }

SystemDateTime SaveGame::UtcNow() { return DeviceClock::UtcNow(); }

SystemDateTime SaveGame::SaveStampNow() {
  if (const UniversalTime* clock = UniversalTime::Instance()) return clock->Now();
  return DeviceClock::UtcNow();
}

std::shared_ptr<Profile> SaveGame::CreateProfile() { return std::make_shared<Profile>(); }

std::shared_ptr<Profile> SaveGame::CreateNewProfile() {
  std::shared_ptr<Profile> profile = CreateProfile();
  DefaultProfile(*profile);
  return profile;
}

// ---------------------------------------------------------------------------
// Lifecycle

void SaveGame::Awake() {
  _Instance = this;
  // Saved profiles come back as the game's profile class.
  SaveData::SetProfileFactory([self = Engine::Ref<SaveGame>(this)]() -> std::shared_ptr<Profile> {
    SaveGame* game = self.Get();
    if (game == nullptr) throw Engine::InvalidOperationException("Save data can only be read while a save game exists.");
    return game->CreateProfile();
  });
  if (Engine::SceneObject* menu = QuestionMenu()) menu->SetActive(false);
}

void SaveGame::Start() {
  // Loading comes before the clouds: their profiles are matched against _SaveData, and with none
  // loaded FindByCloudProfile would report each of them as unknown.
  LoadGame();
  for (CloudInterface* cloud : GetComponents<CloudInterface>()) {
    CloudLink link;
    link.Cloud = cloud;
    // The handler captures this, so the token is kept for Unsubscribe; a cloud that outlives this
    // object would otherwise call into a destroyed one.
    link.Token = cloud->LoadSuccess.Add(
        [this](CloudInterface& from, const std::string& content) { LoadFromCLoud(content, from); });
    _Clouds.push_back(link);
  }
  // Subscribed first, all of them: a cloud may report inside Initialize.
  for (const CloudLink& link : _Clouds) {
    if (CloudInterface* cloud = link.Cloud.Get()) cloud->Initialize();
  }
}

void SaveGame::OnDisable() {
  // The examining routine ended with the object; the next cloud text starts it again.
  _IsCheckingNewProfiles = false;
}

void SaveGame::OnDestroy() {
  // A later SaveGame may have taken over in its own Awake; its instance and profile factory must
  // survive the destruction of this one.
  if (_Instance.Get() == this) {
    _Instance = nullptr;
    SaveData::SetProfileFactory(nullptr);
  }
  Unsubscribe();
}

void SaveGame::Unsubscribe() {
  for (const CloudLink& link : _Clouds) {
    if (CloudInterface* cloud = link.Cloud.Get()) cloud->LoadSuccess.Remove(link.Token);
  }
  _Clouds.clear();
}

void SaveGame::OnApplicationQuit() { _AppIsClosing = true; }

// ---------------------------------------------------------------------------
// Loading

void SaveGame::LoadGame() {
  _SaveData = SaveData::CreateSaveData();
  try {
    Load(*_SaveData);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("The save game could not be read, defaults are used: ") + e.what());
    KeepDamagedEntry();
    // A read that threw may have filled part of the data, so the defaults start from a new object.
    _SaveData = SaveData::CreateSaveData();
    DefaultSaveData(*_SaveData);
  }
  if (_SaveData->Profiles().empty()) DefaultSaveData(*_SaveData);
  RepairActiveIndex();
  // _Index is still -1 at the first load, so even a stored index of 0 counts as a change and the
  // database gets loaded.
  SetIndex(_SaveData->ActiveProfileIndex());
}

void SaveGame::Load(SaveData& saveData) {
  if (!Engine::Prefs::HasKey(Utility::GenerateMD5(SaveKey()))) return;
  SaveUtil::LoadXmlFromPlayerPrefs(saveData, SaveKey(), SaveSecretKey());
  if (SecurePlayerPrefs::HasBeenEdited()) {
    Engine::Log::Warning("save game modified outside of game");
    KeepDamagedEntry();
    DefaultSaveData(saveData);
  }
}

// The key depends only on SaveKey and the stored text, so the same damaged entry met at every
// launch reuses one copy.
std::string SaveGame::DamagedEntryKey(const std::string& cipherText) const {
  // One key per damaged content: a later damage never overwrites an earlier one.
  return "DAMAGED" + Utility::GenerateMD5(SaveKey()) + Engine::Crypto::Md5HexUpper(cipherText);
}

void SaveGame::KeepDamagedEntry() {
  const std::string hashed = Utility::GenerateMD5(SaveKey());
  if (!Engine::Prefs::HasKey(hashed)) return;
  const std::string cipher = Engine::Prefs::GetString(hashed);
  const std::string aside = DamagedEntryKey(cipher);
  std::vector<std::pair<std::string, std::string>> entries{{aside, cipher}};
  const std::string checksumKey = SecurePlayerPrefs::GetCheckSumKey(hashed);
  if (Engine::Prefs::HasKey(checksumKey)) {
    entries.emplace_back(SecurePlayerPrefs::GetCheckSumKey(aside), Engine::Prefs::GetString(checksumKey));
  }
  if (Engine::Prefs::SetStrings(entries)) Engine::Log::Info("The stored save game was kept as " + aside + ".");
}

// With slots {null, A, B} and a stored index of 5, ProfileAt gives null, the first filled slot is
// found at distance 1, and index 1 becomes active. A list of nothing but null slots passes
// LoadGame's check for emptiness, so it is caught here.
void SaveGame::RepairActiveIndex() {
  const int stored = _SaveData->ActiveProfileIndex();
  if (_SaveData->ProfileAt(stored) != nullptr) return;
  const auto& profiles = _SaveData->Profiles();
  const auto first = std::find_if(profiles.begin(), profiles.end(), [](const auto& p) { return p != nullptr; });
  if (first == profiles.end()) {
    Engine::Log::Warning("The stored save game holds no profile; defaults are used.");
    DefaultSaveData(*_SaveData);
    return;
  }
  const int index = static_cast<int>(first - profiles.begin());
  Engine::Log::Warning("The stored active profile index " + std::to_string(stored) + " names no profile; profile " +
                       std::to_string(index) + " is made active.");
  _SaveData->SetActiveProfileIndex(index);
}

// The early return keeps a repeated selection of the active profile from reloading the database
// over unsaved progress. Code that needs the reload sets _Index to -1 first or calls
// OnActiveProfileChanged directly.
void SaveGame::SetIndex(int index) {
  if (index == _Index) return;
  _Index = index;
  _SaveData->SetActiveProfileIndex(index);
  OnActiveProfileChanged();
}

// The order matters: the profile is validated before its text is read, and listeners of
// ProfileChanged run only after the database is loaded and the play time restarted.
void SaveGame::OnActiveProfileChanged() {
  Profile* profile = ActiveProfile();
  if (profile != nullptr) profile->Validate();
  if (Tarvo::Framework::Database* db = Database()) {
    db->Load(profile != nullptr && profile->Database() ? std::string_view(*profile->Database()) : std::string_view());
  }
  _SessionStart = Engine::Time::time();
  ProfileChanged.Raise(nullptr, Engine::EventArgs::Empty);
}

// ---------------------------------------------------------------------------
// Defaults

void SaveGame::DefaultSaveData(SaveData& saveData) {
  saveData.SetProfiles({});
  std::shared_ptr<Profile> profile = CreateNewProfile();
  profile->Validate();
  saveData.AddProfile(std::move(profile));
  saveData.SetActiveProfileIndex(0);
}

void SaveGame::DefaultProfile(Profile& profile) {
  profile.Validate();
  profile.SetUserId(std::string());
  profile.SetLastSaveGameTime(Engine::Time::time());
  profile.SetTotalPlayTime(0.0);
  profile.SetLastSaveDateTime(DateTime(UtcNow()));
}

// ---------------------------------------------------------------------------
// Saving

void SaveGame::Save(SaveData& saveData) {
  if (_AppIsClosing) return;
  const std::string key = SaveSecretKey();
  if (key.empty()) {
    if (!_EmptyKeyReported) {
      Engine::Log::Error("The save key is empty: the save game is kept in memory and not written.");
      _EmptyKeyReported = true;
    }
    return;
  }
  SaveUtil::SaveXmlToPlayerPrefs(saveData, SaveKey(), key);
  saveData.ClearDirtyAll();
}

void SaveGame::Save(bool saveToCloud) {
  if (!_SaveData) return;
  // Held: a cloud's Save may reach back into the save game.
  const std::shared_ptr<SaveData> data = _SaveData;
  std::shared_ptr<Profile> profile;
  if (ActiveProfile() != nullptr) profile = data->Profiles()[static_cast<std::size_t>(_Index)];
  if (profile) {
    // Runs before the database is turned into text, so entity changes the game makes here are part
    // of this save.
    CommiteChanges(*profile, saveToCloud);
    if (Tarvo::Framework::Database* db = Database()) {
      std::string text = db->Save();
      if (profile->Database() != text) profile->SetDatabase(std::move(text));
    }
    const float now = Engine::Time::time();
    // Only the time since the last save or switch is added: with _SessionStart 30 and now 90, 60
    // is added and _SessionStart becomes 90, so a save at 100 adds 10. The bound of 0 keeps the
    // total from shrinking.
    const float played = std::max(0.0f, now - _SessionStart);
    profile->SetTotalPlayTime(profile->TotalPlayTime() + static_cast<double>(played));
    profile->SetLastSaveGameTime(now);
    _SessionStart = now;
    profile->SetLastSaveDateTime(DateTime(SaveStampNow()));
    // Raised before the local write and the compression, so both hold the same number;
    // CheckNewProfiles takes a cloud copy only when its number is higher.
    if (saveToCloud) profile->SetServerVersion(profile->ServerVersion() + 1);
  }
  Save(*data);
  if (!saveToCloud || !profile) return;

  std::string content = SaveUtil::CompressXml(*profile);
  // Iterates over a copy, because a cloud's Save may lead to Unsubscribe, which clears _Clouds.
  const std::vector<CloudLink> clouds = _Clouds;
  for (const CloudLink& link : clouds) {
    CloudInterface* cloud = link.Cloud.Get();
    if (cloud == nullptr) continue;
    const std::string name = cloud->UniqueName();
    const std::optional<std::string> account = cloud->UserId();
    const CloudProfile* entry = profile->FindCloud(name);
    // With account A on record for this cloud, the profile is sent while A is signed in and
    // skipped under B. With no account on record, the current one is recorded below.
    if (entry != nullptr && HasId(entry->UserId())) {
      // The profile belongs to another account there: not sent.
      if (entry->UserId() == account) cloud->Save(content);
      continue;
    }
    profile->AddCloudProfile(name, account);
    // The text sent must contain the new cloud entry, so it is compressed again; clouds later in
    // the loop get this text too.
    content = SaveUtil::CompressXml(*profile);
    Save(*data);
    cloud->Save(content);
  }
}

// ---------------------------------------------------------------------------
// Profiles

void SaveGame::SelectProfileByUserId(const std::string& userId) {
  if (!_SaveData) return;
  const auto& profiles = _SaveData->Profiles();
  // The whole list is searched for the exact user before an unowned profile is claimed. With user
  // ids {"", "bob"}, "bob" selects 1, "ann" then claims 0, and a third user gets a new profile at
  // 2.
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i] && profiles[i]->UserId() == userId) {
      SetIndex(static_cast<int>(i));
      return;
    }
  }
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i] && !HasId(profiles[i]->UserId())) {
      profiles[i]->SetUserId(userId);
      SetIndex(static_cast<int>(i));
      return;
    }
  }
  std::shared_ptr<Profile> profile = CreateNewProfile();
  profile->SetUserId(userId);
  _SaveData->AddProfile(std::move(profile));
  SetIndex(static_cast<int>(_SaveData->Profiles().size()) - 1);
}

void SaveGame::ReplaceProfile(int index, std::shared_ptr<Profile> newProfile) {
  if (!newProfile) throw Engine::ArgumentNullException("newProfile");
  if (!_SaveData || index < 0 || static_cast<std::size_t>(index) >= _SaveData->Profiles().size()) return;
  // newProfile is empty after the move, so the object is reached through this reference.
  Profile& added = *newProfile;
  _SaveData->ReplaceProfile(index, std::move(newProfile));
  added.Validate();
}

void SaveGame::ResetSaveGame() {
  auto fresh = SaveData::CreateSaveData();
  DefaultSaveData(*fresh);
  Save(*fresh);
  if (!_SaveData) return;
  // The defaults replace what is in memory too, or the next Save would write it back.
  _SaveData = std::move(fresh);
  // The defaults use index 0, which may already be the active index; -1 makes SetIndex treat it as
  // a change and load the database.
  _Index = -1;
  SetIndex(_SaveData->ActiveProfileIndex());
}

}  // namespace Tarvo::Framework::IO
