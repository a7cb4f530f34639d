// The save game tests' fixture and stand-ins: a game profile with a small
// user-data record, a save game with a settable key and database, and a
// scripted cloud that records what it is given. The fixture gives a fresh
// preference store in memory, a fixed device wall clock and a fresh engine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "io/SecurePlayerPrefs.h"
#include "savegame/CloudInterface.h"
#include "savegame/SaveGame.h"
#include "savegame/testing/DatabaseFixture.h"
#include "savegame/testing/TestProfile.h"

namespace Tarvo::Framework::Testing {

class TestSaveGame : public IO::SaveGame {
 public:
  std::string Key = "test-save-key";
  Tarvo::Framework::Database* Db = nullptr;
  int reloads = 0;
  int profileChanges = 0;
  std::vector<std::string>* journal = nullptr;

  std::shared_ptr<IO::Profile> CreateProfile() override { return std::make_shared<TestProfile>(); }
  TestProfile& Active() const { return static_cast<TestProfile&>(*ActiveProfile()); }

  using SaveGame::Load;
  using SaveGame::LoadScene;
  using SaveGame::Save;
  // The application-quit notice alone, without the shutdown.
  void Quit() { OnApplicationQuit(); }

 protected:
  std::string SaveSecretKey() const override { return Key; }
  Tarvo::Framework::Database* Database() const override { return Db; }
  void OnActiveProfileChanged() override {
    SaveGame::OnActiveProfileChanged();
    ++profileChanges;
    if (journal) journal->push_back("ProfileChanged");
  }
  void ReloadUI() override {
    ++reloads;
    if (journal) journal->push_back("ReloadUI");
  }
};

// A cloud whose account, loads and failures the test scripts.
class ScriptedCloud final : public IO::CloudInterface {
 public:
  std::string Name = "Cloud";
  std::optional<std::string> Account;
  std::vector<std::string> saved;
  int initializes = 0;
  int disables = 0;
  std::vector<std::string>* journal = nullptr;

  std::optional<std::string> UserId() const override { return Account; }
  std::string UniqueName() const override { return Name; }
  void Save(const std::string& content) override {
    saved.push_back(content);
    if (journal) journal->push_back(Name + ".Save");
  }
  void Initialize() override { ++initializes; }
  void Disable() override {
    ++disables;
    if (journal) journal->push_back(Name + ".Disable");
  }
  void Deliver(const std::string& content) { OnLoadSuccess(content); }
};

class SaveGameFixture : public DatabaseFixture {
 public:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    IO::SecurePlayerPrefs::SetHasBeenEdited(false);
    Localization::ResetForTests();
  }
  void TearDown() override {
    Localization::ResetForTests();
    Engine::Prefs::DeleteAll();
    DatabaseFixture::TearDown();
  }

  // The object "SaveGame" (inactive until Launch) with the save game on it.
  TestSaveGame& NewSaveGame() {
    saveObject = Engine::SceneObject::Create("SaveGame");
    saveObject->SetActive(false);
    TestSaveGame& game = saveObject->AddComponent<TestSaveGame>();
    return game;
  }
  ScriptedCloud& AddCloud(const std::string& name, std::optional<std::string> account) {
    ScriptedCloud& cloud = saveObject->AddComponent<ScriptedCloud>();
    cloud.Name = name;
    cloud.Account = std::move(account);
    return cloud;
  }
  // Creation hooks now, the start hook in the next frame.
  void Launch() {
    saveObject->SetActive(true);
    Step();
  }
  // The app closes: the object goes away with the frame.
  void Close() {
    Engine::Destroy(saveObject.Get());
    Step();
  }

  static std::string Hashed() { return IO::SecurePlayerPrefs::HashKey("KEY_SAVE"); }
  static std::string Stored() { return Engine::Prefs::GetString(Hashed()); }

  Engine::Ref<Engine::SceneObject> saveObject;
};

}  // namespace Tarvo::Framework::Testing
