// Test support for this folder: the engine's fixture (fresh core, manual clock,
// Step(dt) runs one frame) plus fresh platform, base, io, core and UI statics, a
// 1080 x 1920 screen, UI elements made in one call and a localization store of
// English and Persian (right to left). Layout is rebuilt on demand with Rebuild().
#pragma once

#include <memory>
#include <string>

#include "base/BaseReset.h"
#include "core/CoreReset.h"
#include "core/localization/Localization.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/UiTestSupport.h"
#include "io/IoReset.h"
#include "ui/UiReset.h"

namespace Tarvo::Framework::UI::Testing {

class UiTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetStatics();
    Engine::Time::SetMaximumDeltaTime(1000.0f);  // a long Step is one long frame
    Engine::UI::Screen::SetSize(1080, 1920);
    canvas = &Engine::UI::Testing::NewCanvas();
  }
  void TearDown() override {
    Engine::Shutdown();
    ResetStatics();
    EngineFixture::TearDown();
  }
  static void ResetStatics() {
    Engine::UI::CanvasUpdate::ResetAll();
    Engine::ResetPlatformForTests();
    ResetBaseForTests();
    IO::ResetForTests();
    ResetCoreServicesForTests();
    ResetUiComponentsForTests();
  }

  // A w x h element centred in the canvas (or under parent).
  Engine::UI::RectTransform& Element(const std::string& name, float w, float h,
                                     Engine::SceneObject* parent = nullptr) {
    Engine::UI::RectTransform& rt =
        Engine::UI::Testing::NewElement(name, parent != nullptr ? parent : &canvas->gameObject());
    rt.SetSizeDelta({w, h});
    return rt;
  }
  // English (font id 1: scale 0.2, max 160) and Persian, right to left (font id 1:
  // scale 0.6; id 2: scale 0.01), English selected.
  std::shared_ptr<Localization> UseLanguages() {
    auto store = std::make_shared<Localization>();
    auto english = std::make_shared<Localization::LanguageData>();
    english->Language = Localization::Language::English;
    english->Fonts.push_back({"Latin", nullptr, "", 0.2f, 160, 1.5f, 1});
    auto persian = std::make_shared<Localization::LanguageData>();
    persian->Language = Localization::Language::Persian;
    persian->RightToLeft = true;
    persian->Fonts.push_back({"Naskh", nullptr, "", 0.6f, 160, 1, 1});
    persian->Fonts.push_back({"Tiny", nullptr, "", 0.01f, 160, 1, 2});
    store->Languages = {english, persian};
    Localization::Register(store);
    Localization::SetSelectedLanguage(Localization::Language::English);
    return store;
  }
  static void Select(Localization::Language language) { Localization::SetSelectedLanguage(language); }

  static void Rebuild(Engine::UI::RectTransform& rt) { Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rt); }

  Engine::UI::Canvas* canvas = nullptr;
};

// A screen-UI test that adds components to elements switched off, so the fields
// a test sets are in place when the component wakes.
class LayoutComponentTest : public UiTest {
 protected:
  template <class T, class Setup>
  T& Add(Engine::UI::RectTransform& rt, Setup setup) {
    rt.gameObject().SetActive(false);
    T& c = rt.gameObject().AddComponent<T>();
    setup(c);
    rt.gameObject().SetActive(true);
    return c;
  }
};

}  // namespace Tarvo::Framework::UI::Testing
