// Test support for this folder: the engine's fixture (fresh core, manual clock,
// Step(dt) runs one frame) plus fresh UI statics and a 1080 x 1920 screen, and
// UI elements made in one call. Layout is rebuilt on demand with Rebuild().
#pragma once

#include <string>

#include "base/BaseReset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"

namespace Tarvo::Framework::UI::Testing {

class UiTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::UI::CanvasUpdate::ResetAll();
    ResetBaseForTests();
    Engine::UI::Screen::SetSize(1080, 1920);
    canvas = &Engine::UI::Testing::NewCanvas();
  }
  void TearDown() override {
    Engine::Shutdown();
    Engine::UI::CanvasUpdate::ResetAll();
    EngineFixture::TearDown();
    ResetBaseForTests();
  }

  // A w x h element centred in the canvas (or under parent).
  Engine::UI::RectTransform& Element(const std::string& name, float w, float h,
                                     Engine::SceneObject* parent = nullptr) {
    Engine::UI::RectTransform& rt =
        Engine::UI::Testing::NewElement(name, parent != nullptr ? parent : &canvas->gameObject());
    rt.SetSizeDelta({w, h});
    return rt;
  }
  static void Rebuild(Engine::UI::RectTransform& rt) { Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rt); }

  Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace Tarvo::Framework::UI::Testing
