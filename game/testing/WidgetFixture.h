// The small widgets' fixture: an in-memory preference store, a localization with
// Persian selected and a loaded game database; TextObject makes an inactive
// object with a text for a widget, Shown reads that text.
#pragma once

#include <memory>
#include <string>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameReset.h"
#include "game/words/GameDatabase.h"
#include "savegame/testing/DatabaseFixture.h"

namespace GameTesting {

class WidgetFixture : public Tarvo::Framework::Testing::DatabaseFixture {
 protected:
  void SetUp() override {
    using Tarvo::Framework::Localization;
    DatabaseFixture::SetUp();
    ResetGameForTests();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    auto store = std::make_shared<Localization>();
    for (auto l : {Localization::Language::English, Localization::Language::Persian}) {
      auto data = std::make_shared<Localization::LanguageData>();
      data->Language = l;
      store->Languages.push_back(data);
    }
    Localization::Register(store);
    Localization::SetSelectedLanguage(Localization::Language::Persian);
    db = &MakeDatabase<GameDatabase>();
    db->Load(std::string_view());
  }
  void TearDown() override {
    ResetGameForTests();
    DatabaseFixture::TearDown();
  }
  // An inactive object with a text; the caller adds its widget and switches it on.
  static Engine::Ref<Engine::SceneObject> TextObject(const std::string& name, bool withText = true) {
    auto object = Engine::SceneObject::Create(name);
    object->SetActive(false);
    object->AddComponent<Engine::UI::RectTransform>();
    if (withText) object->AddComponent<Engine::UI::Text>();
    return object;
  }
  static std::string Shown(Engine::SceneObject& o) { return o.GetComponent<Engine::UI::Text>()->text(); }

  Engine::Ref<GameDatabase> db;
};

}  // namespace GameTesting
