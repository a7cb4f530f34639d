// Test support for the control tree: leaf and panel controls that record what
// happens to them, and a fixture with the recording GUI backend whose frames run
// the tree's GUI pass (route, then draw) on a root panel.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/testing/EngineFixture.h"
#include "gui/Control.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::GUI::Testing {

using Log = std::vector<std::string>;

// A focusable leaf that draws a GUI label under its name and records its events.
class Leaf : public FocusableControl {
 public:
  explicit Leaf(std::string label, Log* log = nullptr) : _label(std::move(label)), _log(log) {
    WantsMouseEvents = true;
    auto note = [this](const char* what) {
      return [this, what](BaseControl*, auto& args) {
        if (_log != nullptr) _log->push_back(_label + "." + what);
        if (handle == what) args.Handled = true;
      };
    };
    MouseEnter.Add(note("Enter"));
    MouseLeave.Add(note("Leave"));
    MouseDown.Add(note("Down"));
    MouseUp.Add(note("Up"));
    MouseMove.Add(note("Move"));
    MouseDrag.Add(note("Drag"));
    ScrollWheel.Add(note("Wheel"));
  }
  std::string handle;  // the event whose handler sets Handled
  int renders = 0;
  int styleLoads = 0;

 protected:
  void LoadStyles() override { ++styleLoads; }
  void Render() override {
    ++renders;
    if (!Name().empty()) Engine::GUI::GUI::SetNextControlName(Name());
    Engine::GUI::GUI::Label(RenderArea(), _label);
  }

 private:
  std::string _label;
  Log* _log;  // the test's own log, which outlives its controls
};

// Runs a tree's GUI pass from a component: route the event to the root, then draw it.
class TreeHost : public Engine::Component {
 public:
  std::shared_ptr<Panel> root;
  bool layout = true;

 private:
  void OnGUI() override {
    if (!root) return;
    if (layout) root->UpdateLayoutRecursive();
    Engine::GUI::Event& e = Engine::GUI::Event::current();
    if (e.type != Engine::GUI::EventType::Repaint && e.type != Engine::GUI::EventType::Layout) root->HandleEvent(&e);
    root->OnGUI();
  }
};

class TreeFixture : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::SetGuiPassDriver(&passes);
    Engine::GUI::GUI::ResetForTests();
    host = &Engine::SceneObject::Create("tree")->AddComponent<TreeHost>();
  }
  void TearDown() override {
    Engine::GUI::GUI::ResetForTests();
    EngineFixture::TearDown();
  }
  // A canvas root covering 400 x 300.
  std::shared_ptr<CanvasPanel> Root() {
    auto root = std::make_shared<CanvasPanel>();
    root->SetRenderArea({0, 0, 400, 300});
    host->root = root;
    return root;
  }

  Engine::GUI::RecordingGuiBackend gui{{400, 300}};
  Engine::GUI::GuiPasses passes;
  TreeHost* host = nullptr;  // made by this fixture, destroyed with its scene at tear-down
};

}  // namespace Tarvo::Framework::GUI::Testing
