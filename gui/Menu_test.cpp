// The menu of frames: requests served one per step, transitions that take several
// steps, dialogs over a disabled view, and the game menu host with its frames.
#include "gui/Menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "gui/GameMenu.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Testing::Log;
using Testing::Thrown;
namespace G = Engine::GUI;

// Logs its transitions; OnEnter reports "not done" `enterFailures` times.
class ScriptedFrame : public Frame {
 public:
  ScriptedFrame(std::string name, Log* log) : Frame(std::move(name)), _log(log) {
    Dialog.Add([this](Frame* d) { _log->push_back(Name() + ".dialog(" + d->Name() + ")"); });
    KeyDown.Add([this](Frame*, KeyEventArgs& a) { _log->push_back(Name() + ".key"); });
    auto label = std::make_shared<Leaf>(Name());
    label->SetName(Name());
    Controls().Add(label);
  }
  int enterFailures = 0;
  bool cancelLeave = false;

 protected:
  bool OnEnter() override {
    _log->push_back(Name() + ".enter");
    return enterFailures-- <= 0;
  }
  bool OnShow() override { return Note("show"); }
  bool OnHide() override { return Note("hide"); }
  bool OnLeave(bool& cancel) override {
    cancel = cancelLeave;
    return Note("leave");
  }

 private:
  using Leaf = Testing::Leaf;
  bool Note(const char* what) {
    _log->push_back(Name() + "." + what);
    return true;
  }
  Log* _log;
};

class MenuTest : public Testing::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    for (const char* n : {"a", "b", "c", "d", "e"}) frames.push_back(std::make_unique<ScriptedFrame>(n, &log));
    std::vector<Frame*> list;
    for (auto& f : frames) list.push_back(f.get());
    menu = std::make_unique<Menu>(list);
    menu->Exit.Add([this](Menu*, const Engine::EventArgs&) { log.push_back("Exit"); });
    driver = &Engine::SceneObject::Create("menu")->AddComponent<Driver>();
    driver->menu = menu.get();
  }
  ScriptedFrame& F(const char* name) { return static_cast<ScriptedFrame&>(*menu->FindFrame(name)); }
  // Views then dialogs, bottom first: "a b | d".
  std::string Stacks() {
    std::string s;
    std::vector<std::string> views, dialogs;
    for (auto& f : frames)
      if (menu->IsInUse(f.get())) s += f->Name();
    std::string out = menu->TopFrame() != nullptr ? menu->TopFrame()->Name() : "-";
    out += "/";
    out += menu->TopDialog() != nullptr ? menu->TopDialog()->Name() : "-";
    return s + " " + out;
  }
  // Hosts the menu as a scene behaviour would.
  class Driver : public Engine::Component {
   public:
    Menu* menu = nullptr;

   private:
    void Update() override { menu->Update(); }
    void OnGUI() override { menu->OnGUI(); }
  };

  Log log;
  std::vector<std::unique_ptr<ScriptedFrame>> frames;
  std::unique_ptr<Menu> menu;
  Driver* driver = nullptr;
};

TEST_F(MenuTest, RequestsAreServedOnePerStepClearBackViewDialog) {
  struct Row {
    const char* what;
    std::function<void(Menu&)> ask;
    Log steps;          // what the step logs
    std::string after;  // frames in use, then top view / top dialog
  };
  const Row rows[] = {
      {"the first view", [](Menu& m) { m.ShowFrame("a"); }, {"a.enter"}, "a a/-"},
      {"a second view hides the first", [](Menu& m) { m.ShowFrame("b"); }, {"a.hide", "b.enter"}, "ab b/-"},
      {"back, a view and a dialog at once: back first",
       [](Menu& m) {
         m.ShowDialog("d");
         m.ShowFrame("c");
         m.Back();
       },
       {"b.leave", "a.show"}, "a a/-"},
      {"then the view", [](Menu&) {}, {"a.hide", "c.enter"}, "ac c/-"},
      {"then the dialog", [](Menu&) {}, {"d.enter"}, "acd c/d"},
      {"the dialog closes itself", [](Menu& m) { m.FindFrame("d")->SetDialogResult(DialogResult::OK); },
       {"d.leave", "c.dialog(d)"}, "ac c/-"},
      {"a clear goes before a back and takes it along",
       [](Menu& m) {
         m.Back();
         m.Clear();
       },
       {}, " -/-"},
      {"nothing left pending", [](Menu& m) { m.ShowFrame("e"); }, {"e.enter"}, "e e/-"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    log.clear();
    r.ask(*menu);
    Step();
    EXPECT_EQ(log, r.steps);
    EXPECT_EQ(Stacks(), r.after);
  }
}

TEST_F(MenuTest, AnUnfinishedEnterIsDrawnAndAskedAgainBlockingTheRest) {
  F("a").enterFailures = 2;
  menu->ShowFrame("a");
  Step();
  menu->ShowDialog("d");
  Step();
  EXPECT_NE(gui.Find("a"), nullptr) << "already on the stack and drawn";
  EXPECT_EQ(log, (Log{"a.enter", "a.enter"}));
  Step();
  Step();
  EXPECT_EQ(log, (Log{"a.enter", "a.enter", "a.enter", "d.enter"}));
}

TEST_F(MenuTest, TheTopViewShownAgainAndCancelledLeaves) {
  menu->ShowFrame("a");
  Step();
  menu->ShowFrame("a");
  menu->Clear();
  Step();
  EXPECT_EQ(Stacks(), " -/-") << "with only a clear pending the top view is not queued";

  menu->ShowFrame("a");
  Step();
  menu->ShowFrame("b");
  Step();
  F("b").cancelLeave = true;
  log.clear();
  menu->Back();
  Step();
  Step();
  EXPECT_EQ(log, (Log{"b.leave"})) << "the cancelled back is dropped, not asked again";
  EXPECT_EQ(Stacks(), "ab b/-");
}

TEST_F(MenuTest, BackOnTheLastView) {
  menu->ShowFrame("a");
  Step();
  menu->ExitDialog = "e";
  menu->Back();
  Step();
  EXPECT_EQ(Stacks(), "ae a/e") << "the exit dialog instead of a back";
  F("e").SetDialogResult(DialogResult::Cancel);
  Step();
  menu->ExitDialog.clear();
  log.clear();
  menu->Back();
  Step();
  EXPECT_EQ(log, (Log{"a.leave", "Exit"}));
  EXPECT_EQ(Stacks(), " -/-");
}

TEST_F(MenuTest, AClosingDialogReachesTheOlderDialog) {
  menu->ShowFrame("a");
  menu->ShowDialog("d");
  Step();
  Step();
  menu->ShowDialog("e");
  Step();
  log.clear();
  F("e").SetDialogResult(DialogResult::Yes);
  Step();
  EXPECT_EQ(log, (Log{"e.leave", "d.dialog(e)"}));
  EXPECT_EQ(Stacks(), "ad a/d");
}

TEST_F(MenuTest, ErrorMessages) {
  menu->ShowFrame("a");
  Step();
  using AE = Engine::ArgumentException;
  using IOE = Engine::InvalidOperationException;
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowFrame(""); }), "Invalid frame name to show.");
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowFrame("zz"); }), "Can not find valid frame to show");
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowDialog(""); }), "Invalid frame name to show dialog.");
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowDialog("zz"); }), "Can not find valid frame to show dialog");
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowDialog("a"); }), "Can not show a frame twice( frameName : a )");
  menu->ShowDialog("d");
  Step();
  EXPECT_EQ(Thrown<IOE>([&] { menu->ShowFrame("b"); }), "can not show a frame when showing a dialog.");
  EXPECT_EQ(Thrown<IOE>([&] { menu->Back(); }), "Can not back menu while showing a dialog");
  EXPECT_EQ(Thrown<AE>([&] { menu->ShowDialog("d"); }), "") << "the newest dialog again is no error";

  EXPECT_EQ(Thrown<AE>([] { Menu m({}); }), "frames parameter is empty. you must provide at least one frame for menu");
  Frame loose("loose");
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { Menu m({&loose, nullptr}); }), "frames contains null value");
  EXPECT_EQ(Thrown<AE>([&] { Menu m({&loose, frames[0].get()}); }),
            "Frame belongs to another Menu. A Frame can not added to more than one Menu");
  EXPECT_EQ(loose.Menu(), nullptr) << "a refused menu claims no frame";
  { Menu m({&loose}); }
  EXPECT_EQ(loose.Menu(), nullptr) << "given back when the menu goes";
}

TEST_F(MenuTest, TabNeverReachesAFrameAndADialogDisablesTheViewUnderIt) {
  menu->ShowFrame("a");
  Step();
  log.clear();
  gui.Key(Engine::KeyCode::Tab);
  gui.Key(Engine::KeyCode::B);
  Step();
  EXPECT_EQ(log, (Log{"a.key"}));
  menu->EatTabKey = false;
  log.clear();
  gui.Key(Engine::KeyCode::Tab);
  Step();
  EXPECT_EQ(log, (Log{"a.key"}));

  menu->ShowDialog("d");
  Step();
  log.clear();
  gui.Key(Engine::KeyCode::B);
  Step();
  EXPECT_EQ(log, (Log{"d.key"})) << "the view under the dialog takes no keys";
  ASSERT_NE(gui.Find("a"), nullptr);
  EXPECT_FALSE(gui.Find("a")->enabled) << "and is drawn disabled";
  EXPECT_TRUE(gui.Find("d")->enabled);
  EXPECT_TRUE(F("a").IsEnabled()) << "its own flag is given back";
}

// ---- the game menu host ----

class SizedFrame : public MenuFrame {
 protected:
  std::shared_ptr<GUI::Frame> CreateUI(const std::string& frameName) override { return std::make_shared<GUI::Frame>(frameName); }
};

TEST_F(MenuTest, AGameMenuBuildsItsMenuAndPlacesItsFrames) {
  Engine::UI::Screen::SetSize(1280, 720);
  Engine::SceneObject& root = *Engine::SceneObject::Create("menus");
  root.SetActive(false);
  auto& game = root.AddComponent<GameMenu>();
  game.ShowOnAwake = true;
  Engine::SceneObject& main = *Engine::SceneObject::Create("MainFrame", &root);
  auto& centred = main.AddComponent<SizedFrame>();
  centred.Location = FrameLocation::Center;
  Engine::SceneObject& other = *Engine::SceneObject::Create("Other", &root);
  auto& negative = other.AddComponent<SizedFrame>();
  negative.Location = FrameLocation::Center;
  negative.Width = -5;
  root.SetActive(true);
  Step();
  Step();
  ASSERT_NE(game.Menu(), nullptr);
  EXPECT_EQ(centred.Menu, &game);
  EXPECT_EQ(game.Menu()->TopFrame(), &centred.Frame());
  EXPECT_EQ(centred.Frame().Position(), Engine::Rect(490, 160, 300, 400));
  EXPECT_EQ(negative.Width, 0.0f);
  EXPECT_EQ(negative.Frame().Position(), Engine::Rect(640, 160, 0, 400));

  Engine::Testing::LogCapture capture;
  auto& empty = Engine::SceneObject::Create("empty")->AddComponent<GameMenu>();
  Step();
  EXPECT_EQ(empty.Menu(), nullptr);
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Can not find any MenuFrame as child of GameMenu"));
  empty.Show();
  EXPECT_TRUE(empty.IsVisible());
}

// Draws a label with the skin in use.
class LabelDrawer : public Engine::Component {
 private:
  void OnGUI() override { G::GUI::Label({0, 0, 50, 20}, "after"); }
};

// The menu's skin is for the menu's own drawing: a component drawing after it in the
// same pass, and every pass once the menu is gone, draws with the built-in skin.
TEST_F(MenuTest, AGameMenusSkinLastsForItsOwnDrawing) {
  const std::string builtin = G::GUI::skin().label.name;
  Engine::SceneObject& root = *Engine::SceneObject::Create("menus");
  root.SetActive(false);
  auto& game = root.AddComponent<GameMenu>();
  game.ShowOnAwake = true;
  game.Skin = std::make_shared<G::GUISkin>();
  game.Skin->label.name = "menu label";
  auto& main = Engine::SceneObject::Create("MainFrame", &root)->AddComponent<SizedFrame>();
  main.Frame().Controls().Add(std::make_shared<Testing::Leaf>("inside"));
  root.SetActive(true);
  Engine::SceneObject::Create("after")->AddComponent<LabelDrawer>();
  Step();
  Step();
  ASSERT_NE(gui.Find("inside"), nullptr);
  EXPECT_EQ(gui.Find("inside")->style, "menu label");
  ASSERT_NE(gui.Find("after"), nullptr);
  EXPECT_EQ(gui.Find("after")->style, builtin);
  Engine::Destroy(&root);
  Step();
  Step();
  EXPECT_EQ(gui.Find("inside"), nullptr);
  EXPECT_EQ(gui.Find("after")->style, builtin) << "the menu's skin went with it";
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
