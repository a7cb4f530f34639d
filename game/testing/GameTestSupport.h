// Test support of the game folder: the save game's fixture (fresh engine on a
// manual clock, preference store in memory, fixed device clock) with the game's
// statics reset before and after, and a localization store of English and
// Persian with English selected.
#pragma once

#include <memory>
#include <string>

#include "core/localization/Localization.h"
#include "core/plugins/PluginSettings.h"
#include "core/plugins/SettingsManager.h"
#include "engine/core/SceneObject.h"
#include "game/GameReset.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "savegame/testing/SaveGameFixture.h"

namespace GameTesting {

class GameFixture : public Tarvo::Framework::Testing::SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    ResetGameForTests();
  }
  void TearDown() override {
    ResetGameForTests();
    SaveGameFixture::TearDown();
  }

  // Registers English and Persian (right to left), English selected.
  static void UseLanguages() {
    using Tarvo::Framework::Localization;
    auto store = std::make_shared<Localization>();
    for (auto language : {Localization::Language::English, Localization::Language::Persian}) {
      auto data = std::make_shared<Localization::LanguageData>();
      data->Language = language;
      data->RightToLeft = language == Localization::Language::Persian;
      store->Languages.push_back(data);
    }
    Localization::Register(store);
    Localization::SetSelectedLanguage(Localization::Language::English);
  }

  template <class C>
  static C& NewObjectWith(const std::string& name) {
    return Engine::SceneObject::Create(name)->AddComponent<C>();
  }

  // The save key the settings asset would hold.
  static void UseSaveKey(const std::string& key) {
    Tarvo::Plugins::SettingsManager::Instance()->Set("GS_ENCRYPTION", "test store key");
    Tarvo::Plugins::GameSecrets::Instance().SetSaveSecretKey(key);
  }

  // The game's database (inactive children first) and the game's save game,
  // started: the save data is loaded and the active profile set.
  ::SaveGame& LaunchSaveGame() {
    if (GameDatabase::Instance() == nullptr) MakeDatabase<GameDatabase>();
    gameObject = Engine::SceneObject::Create("SaveGame");
    ::SaveGame& game = gameObject->AddComponent<::SaveGame>();
    Step();
    return game;
  }

  Engine::Ref<Engine::SceneObject> gameObject;
};

}  // namespace GameTesting
