// The compound controls under a shown pause menu with the software cursor, drawn
// in a window without a display and kept as a golden (WG_UPDATE_GOLDEN=1 writes
// it anew).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Global.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"
#include "gui/GUICursor.h"
#include "gui/ListBox.h"
#include "gui/OptionBox.h"
#include "gui/PauseMenu.h"
#include "gui/ProgressBars.h"
#include "gui/SelectionControls.h"
#include "gui/testing/PictureTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

namespace G = Engine::GUI;
using U = GridUnitType;

std::shared_ptr<Engine::UI::Texture2D> Solid(int w, int h, const Engine::Color& c) {
  auto t = std::make_shared<Engine::UI::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
  t->Apply();
  return t;
}

// An arrow: a filled triangle with its point at the top-left.
std::shared_ptr<Engine::UI::Texture2D> Arrow() {
  auto t = std::make_shared<Engine::UI::Texture2D>(16, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) {
      const int down = 23 - y;  // rows are stored from the bottom
      const bool inside = x <= down * 2 / 3;
      t->SetPixel(x, y, inside ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0));
    }
  t->Apply();
  return t;
}

template <class T>
std::shared_ptr<T> Place(GridPanel& grid, std::shared_ptr<T> c, int row, int column, int columnSpan = 1) {
  c->SetRow(row);
  c->SetColumn(column);
  c->SetColumnSpan(columnSpan);
  c->SetMargin(Thickness(6, 4));
  grid.Controls().Add(c);
  return c;
}

class ControlsFrame : public MenuFrame {
 protected:
  std::shared_ptr<GUI::Frame> CreateUI(const std::string& name) override {
    auto frame = std::make_shared<GUI::Frame>(name);
    GridPanel& g = frame->Grid();
    g.ColumnDefinitions().Add(1, U::Star);
    g.ColumnDefinitions().Add(1, U::Star);
    for (int i = 0; i < 4; ++i) g.RowDefinitions().Add(44, U::Pixel);
    g.RowDefinitions().Add(1, U::Star);
    auto back = Place(g, std::make_shared<Box>(), 0, 0, 2);
    back->SetRowSpan(5);
    back->SetMargin(Thickness());
    auto list = Place(g, std::make_shared<ListBox>(), 0, 0);
    list->SetRowSpan(5);
    list->SetBackgroundVisible(true);
    for (int i = 0; i < 16; ++i) {  // more than fit: the scroll bar shows
      auto l = std::make_shared<Label>();
      l->SetText("level " + std::to_string(i + 1));
      l->SetHeight(22);
      list->Items().Add(l);
    }
    list->SetSelectedIndex(2);
    list->SelectedStyle = std::make_shared<G::GUIStyle>("band");
    list->SelectedStyle->normal.backgroundColor = {0.25f, 0.45f, 0.85f, 1};
    auto option = Place(g, std::make_shared<OptionBox>(Orientation::Horizontal, std::vector<std::string>{"easy", "normal", "hard"}), 0, 1);
    option->SetSelectedIndex(1);
    option->DownButton->SetText("<");
    option->UpButton->SetText(">");
    auto bar = Place(g, std::make_shared<ProgressBar>(), 1, 1);
    bar->SetFillImage(Solid(4, 4, {0.3f, 0.8f, 0.4f, 1}));
    bar->FillMargin = Thickness(3);
    bar->SetValue(0.65f);
    auto round = Place(g, std::make_shared<RoundSidedProgressBar>(Solid(24, 8, {0.9f, 0.5f, 0.2f, 1}), Orientation::Horizontal, 6),
                       2, 1);
    round->SetValue(0.4f);
    auto grid = std::make_shared<SelectionGrid>();
    for (const char* t : {"red", "green", "blue", "gold"}) grid->Items.Add(std::make_shared<SelectionGridItem>(t));
    grid->SetSelectedIndex(2);
    grid->SetRowSpan(1);
    Place(g, grid, 3, 1);
    auto bar2 = std::make_shared<Toolbar>();
    for (const char* t : {"one", "two", "three"}) {
      auto b = std::make_shared<ToolbarButton>();
      b->SetText(t);
      bar2->Items.Add(b);
    }
    bar2->SetSelectedIndex(0);
    bar2->SetVerticalAlignment(VerticalAlignment::Top);
    bar2->SetHeight(28);
    Place(g, bar2, 4, 1);
    return frame;
  }
};

// Whatever the test's outcome, the next test starts unpaused.
struct Unpause {
  ~Unpause() {
    Engine::Cursor::Reset();
    Global::IsGamePaused = false;
    Engine::AudioListener::SetPause(false);
  }
};

TEST(CompoundPictures, CompoundControlsUnderTheShownPauseMenuWithTheCursor) {
  Unpause unpause;
  Engine::UI::Testing::ResetAll();
  Engine::Input::Reset();
  G::GuiPasses passes;
  Engine::SetGuiPassDriver(&passes);
  G::GUI::ResetForTests();
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 440;
  options.height = 300;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  {
    Engine::SceneObject& root = *Engine::SceneObject::Create("pause");
    root.SetActive(false);
    auto& pause = root.AddComponent<PauseMenu>();
    auto& page = Engine::SceneObject::Create("MainFrame", &root)->AddComponent<ControlsFrame>();
    page.Location = FrameLocation::Fill;
    Engine::SceneObject& cursorObject = *Engine::SceneObject::Create("cursor");
    cursorObject.SetActive(false);
    cursorObject.AddComponent<GUICursor>().Normal = Arrow();
    cursorObject.SetActive(true);  // created: it switches itself off and hides the system cursor
    pause.Cursor = Engine::Ref<Engine::SceneObject>(cursorObject);
    root.SetActive(true);
    auto frame = [&] {
      backend->PollEvents();
      Engine::Frame();
      Engine::Input::EndFrame();
    };
    frame();
    pause.Show();
    Engine::Input::SetMousePosition({300, 120});
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_TRUE(pause.IsVisible());
    EXPECT_TRUE(cursorObject.ActiveSelf());
    EXPECT_FALSE(Engine::Cursor::visible());

    Testing::CompareWithGolden(*backend, "compound_controls.png");
    pause.Hide();
  }
  Engine::SetBackend(nullptr);
  backend.reset();
  G::GUI::ResetForTests();
  Engine::UI::Testing::ResetAll();
  Engine::Input::Reset();
  Engine::Cursor::Reset();
  Global::IsGamePaused = false;
  Engine::AudioListener::SetPause(false);
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
