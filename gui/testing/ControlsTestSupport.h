// Test support for the leaf controls, frames and menus: the message of an
// exception a call throws, and a fixture whose host component runs frames as a
// scene behaviour would (Update each frame, OnGUI in each GUI pass).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/testing/EngineFixture.h"
#include "gui/Frame.h"

namespace Tarvo::Framework::GUI::Testing {

// The message of the exception of type E that f throws; "" when it throws none.
template <class E, class F>
std::string Thrown(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "";
}

class FrameHost : public Engine::Component {
 public:
  std::vector<Frame*> frames;  // the test's own frames, which outlive its steps

 private:
  void Update() override {
    for (Frame* f : frames) f->Update();
  }
  void OnGUI() override {
    for (Frame* f : frames) f->OnGUI();
  }
};

class FrameFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::SetGuiPassDriver(&passes);
    Engine::GUI::GUI::ResetForTests();
    Window::ResetIdsForTests();
    host = &Engine::SceneObject::Create("frames")->AddComponent<FrameHost>();
  }
  void TearDown() override {
    Engine::GUI::GUI::ResetForTests();
    EngineFixture::TearDown();
  }

  Engine::GUI::RecordingGuiBackend gui{{400, 300}};
  Engine::GUI::GuiPasses passes;
  FrameHost* host = nullptr;  // made by this fixture, destroyed with its scene at tear-down
};

}  // namespace Tarvo::Framework::GUI::Testing
