#include "gui/GameMenu.h"

#include "base/helpers/GameScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

GUI::Frame& MenuFrame::Frame() {
  if (!_Frame) _Frame = CreateUI(gameObject().Name());
  return *_Frame;
}

void MenuFrame::Update() {
  DynamicBehaviour::Update();
  if (!_Frame) return;
  if (Location == FrameLocation::Manual) {
    _Frame->SetPosition({_Frame->X(), _Frame->Y(), Width, Height});
    return;
  }
  const int w = GameScreen::Width(), h = GameScreen::Height();
  if (Location == _Location && w == _ScreenWidth && h == _ScreenHeight) return;
  _Location = Location;
  _ScreenWidth = w;
  _ScreenHeight = h;
  if (Width < 0) Width = 0;
  if (Height < 0) Height = 0;
  const float sw = static_cast<float>(w), sh = static_cast<float>(h);
  if (Location == FrameLocation::Center) {
    _Frame->SetPosition({(sw - Width) * 0.5f, (sh - Height) * 0.5f, Width, Height});
  } else if (Location == FrameLocation::Fill) {
    _Frame->SetPosition({0, 0, sw, sh});
  }
}

void GameMenu::Start() {
  DynamicBehaviour::Start();
  std::vector<MenuFrame*> found = GetComponentsInChildren<MenuFrame>();
  if (found.empty()) {
    Engine::Log::Error("Can not find any MenuFrame as child of GameMenu");
  } else {
    std::vector<GUI::Frame*> frames;
    for (MenuFrame* m : found) {
      m->Menu = this;
      _Frames.push_back(m->SharedFrame());
      frames.push_back(_Frames.back().get());
    }
    _Menu = std::make_unique<GUI::Menu>(frames);
  }
  if (ShowOnAwake) Show();
}

void GameMenu::Show() {
  if (_IsVisible) return;
  _IsVisible = true;
  if (_Menu && _Menu->TopFrame() == nullptr && !MainFrame.empty()) _Menu->ShowFrame(MainFrame);
}

void GameMenu::Update() {
  if (_IsVisible && _Menu) _Menu->Update();
  DynamicBehaviour::Update();
}

void GameMenu::OnGUI() {
  if (!_IsVisible || !_Menu) return;
  G::GUI::SetDepth(GUIDepth);
  if (!Skin) {
    _Menu->OnGUI();
    return;
  }
  // The menu's skin lasts for its own drawing: what draws after it in the pass gets
  // the skin it had before.
  struct Restore {
    std::shared_ptr<G::GUISkin> previous;
    ~Restore() { G::GUI::SetSkin(std::move(previous)); }
  } restore{G::GUI::SetSkin(Skin)};
  _Menu->OnGUI();
}

}  // namespace Tarvo::Framework::GUI
