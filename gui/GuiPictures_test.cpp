// The control tree drawn in a window without a display: a window holding every
// leaf control, and a menu with a dialog over its disabled view. Kept as goldens
// (WG_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlGuiBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/PictureTestSupport.h"
#include "gui/GridSplitter.h"
#include "gui/ImageControls.h"
#include "gui/Menu.h"
#include "gui/Slider.h"
#include "gui/StrokeLable.h"
#include "gui/TextControls.h"
#include "gui/ToggleButton.h"
#include "text/Persian.h"

namespace Tarvo::Framework::GUI {
namespace {

namespace G = Engine::GUI;
using U = GridUnitType;

class Host : public Engine::Component {
 public:
  Frame* frame = nullptr;
  Menu* menu = nullptr;

 private:
  void Update() override {
    if (frame != nullptr) frame->Update();
    if (menu != nullptr) menu->Update();
  }
  void OnGUI() override {
    if (frame != nullptr) frame->OnGUI();
    if (menu != nullptr) menu->OnGUI();
  }
};

class GuiPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::UI::Testing::ResetAll();
    Engine::SetGuiPassDriver(&passes);
    G::GUI::ResetForTests();
    Window::ResetIdsForTests();
    Engine::SdlOptions options;
    options.offscreen = true;
    options.width = 400;
    options.height = 320;
    options.audio = false;
    backend = Engine::SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    backend->gui()->SetTextShaper([](std::string_view text) {
      using Text::Persian;
      return Persian::IsPersian(text) ? Persian::Convert(text, 0) : std::string(text);
    });
    Engine::SetBackend(backend.get());
    host = &Engine::SceneObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override {
    Engine::SetBackend(nullptr);
    backend.reset();
    G::GUI::ResetForTests();
    Engine::UI::Testing::ResetAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      backend->PollEvents();
      Engine::Frame();
    }
  }
  void Compare(const std::string& name) { Testing::CompareWithGolden(*backend, name); }

  G::GuiPasses passes;
  std::unique_ptr<Engine::SdlBackend> backend;
  Host* host = nullptr;
};

template <class T>
std::shared_ptr<T> Place(GridPanel& grid, int row, int column, int columnSpan = 1) {
  auto c = std::make_shared<T>();
  c->SetRow(row);
  c->SetColumn(column);
  c->SetColumnSpan(columnSpan);
  c->SetMargin(Thickness(4, 3));
  grid.Controls().Add(c);
  return c;
}

std::shared_ptr<Engine::UI::Texture2D> Checker() {
  auto t = std::make_shared<Engine::UI::Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      t->SetPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? Engine::Color(0.9f, 0.6f, 0.2f, 1) : Engine::Color(0.2f, 0.3f, 0.6f, 1));
  t->Apply();
  return t;
}

TEST_F(GuiPictures, AWindowWithEveryLeafControl) {
  Window window("leaves");
  window.SetPosition({10, 10, 380, 300});
  window.Title.text = "controls";
  GridPanel& grid = window.Grid();
  grid.ColumnDefinitions().Add(1, U::Star);
  grid.ColumnDefinitions().Add(6, U::Pixel);
  grid.ColumnDefinitions().Add(1, U::Star);
  for (int i = 0; i < 8; ++i) grid.RowDefinitions().Add(32, U::Pixel);
  grid.RowDefinitions().Add(1, U::Star);

  auto persian = Place<Label>(grid, 0, 0, 3);
  persian->SetText("\u0633\u0644\u0627\u0645 \u062f\u0646\u06cc\u0627");  // "hello world"
  auto outlined = Place<StrokeLable>(grid, 1, 0);
  outlined->SetText("outlined");
  outlined->StrokeColor = {0.85f, 0.15f, 0.1f, 1};
  auto style = std::make_shared<G::GUIStyle>(G::GUI::skin().label);
  style->normal.textColor = {1, 0.9f, 0.3f, 1};
  outlined->SetStyle(style);
  auto box = Place<Box>(grid, 1, 2);
  box->SetText("box");
  auto field = Place<TextField>(grid, 2, 0);
  field->SetText("Ali");
  auto password = Place<PasswordField>(grid, 2, 2);
  password->SetPassword("secret");
  auto slider = Place<Slider>(grid, 3, 0, 3);
  slider->SetValue(30);
  auto group = std::make_shared<ToggleButtonGroup>();
  for (int i = 0; i < 2; ++i) {
    auto toggle = Place<ToggleButton>(grid, 4, i * 2);
    toggle->Content.text = i == 0 ? "music" : "sound";
    toggle->SetGroup(group);
    toggle->SetIsChecked(i == 1);
  }
  auto button = Place<Button>(grid, 5, 0);
  button->SetText("button");
  auto repeat = Place<RepeatButton>(grid, 5, 2);
  repeat->Content.text = "repeat";
  auto splitter = Place<GridSplitter>(grid, 6, 1);
  splitter->SetOrientation(Orientation::Vertical);
  splitter->SetRowSpan(3);
  splitter->SetMargin(Thickness());
  auto image = Place<Image>(grid, 6, 0);
  image->SetTexture(Checker());
  image->SetRowSpan(3);
  auto wrap = Place<WrapImage>(grid, 6, 2);
  wrap->Texture = Checker();
  wrap->SetRowSpan(3);

  host->frame = &window;
  Frames(3);
  Compare("leaf_controls.png");
  host->frame = nullptr;
}

// A full-screen view of buttons under a small dialog.
TEST_F(GuiPictures, AMenuWithADialogOverItsDisabledView) {
  Frame view("view"), dialog("dialog");
  view.SetPosition({0, 0, 400, 320});
  GridPanel& grid = view.Grid();
  for (int i = 0; i < 4; ++i) grid.RowDefinitions().Add(1, U::Star);
  auto back = Place<Box>(grid, 0, 0);
  back->SetRowSpan(4);
  back->SetText("settings");
  for (int i = 0; i < 3; ++i) {
    auto b = Place<Button>(grid, i + 1, 0);
    b->SetText("option " + std::to_string(i + 1));
    b->SetMargin(Thickness(60, 10));
  }
  dialog.SetPosition({100, 100, 200, 120});
  GridPanel& d = dialog.Grid();
  d.RowDefinitions().Add(1, U::Star);
  d.RowDefinitions().Add(36, U::Pixel);
  auto panel = Place<Box>(d, 0, 0);
  panel->SetRowSpan(2);
  panel->SetMargin(Thickness());
  auto question = Place<Label>(d, 0, 0);
  question->SetText("Quit the game?");
  question->SetMargin(Thickness(12, 30, 12, 0));
  auto ok = Place<Button>(d, 1, 0);
  ok->SetText("OK");
  Menu menu({&view, &dialog});
  host->menu = &menu;
  menu.ShowFrame("view");
  Frames(1);
  menu.ShowDialog("dialog");
  Frames(3);
  ASSERT_EQ(menu.TopDialog(), &dialog);
  Compare("menu_dialog.png");
  host->menu = nullptr;
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
