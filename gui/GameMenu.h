// GameMenu: a scene behaviour that builds a Menu, in its start hook, from the
// MenuFrame behaviours on its object and below it, and drives it while visible
// (the menu's step each frame, its GUI pass at GUIDepth with Skin, which lasts for
// the menu's own drawing: what draws after it gets the skin it had). Without any
// MenuFrame it logs an error and stays without a menu; Show then only marks it
// visible. MenuFrame: the abstract behaviour that creates one frame, named after
// its scene object, on first use, and places it on the screen (Fill, Center or
// Manual). The frame is shared by its MenuFrame and the GameMenu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "gui/Menu.h"

namespace Tarvo::Framework::GUI {

enum class FrameLocation : std::int32_t { Fill = 0, Center = 1, Manual = 2 };

class GameMenu;

class MenuFrame : public DynamicBehaviour {
 public:
  FrameLocation Location = FrameLocation::Fill;
  float Width = 300.0f;
  float Height = 400.0f;
  Engine::Ref<GameMenu> Menu;

  // Created by CreateUI on first use.
  GUI::Frame& Frame();
  const std::shared_ptr<GUI::Frame>& SharedFrame() { Frame(); return _Frame; }

 protected:
  virtual std::shared_ptr<GUI::Frame> CreateUI(const std::string& frameName) = 0;
  void Update() override;

 private:
  std::shared_ptr<GUI::Frame> _Frame;
  int _ScreenWidth = 0;
  int _ScreenHeight = 0;
  FrameLocation _Location = FrameLocation::Manual;
};

class GameMenu : public DynamicBehaviour {
 public:
  int GUIDepth = 13;
  std::shared_ptr<Engine::GUI::GUISkin> Skin;
  std::string MainFrame = "MainFrame";
  bool ShowOnAwake = false;
  bool IsVisible() const { return _IsVisible; }
  // Empty until the start hook found frames.
  GUI::Menu* Menu() const { return _Menu.get(); }

  virtual void Show();
  // Visible without showing a frame.
  void JustShow() { _IsVisible = true; }
  virtual void Hide() { _IsVisible = false; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  // The frames are kept alive with the menu, whichever behaviour dies first.
  std::vector<std::shared_ptr<GUI::Frame>> _Frames;
  std::unique_ptr<GUI::Menu> _Menu;
  bool _IsVisible = false;
};

}  // namespace Tarvo::Framework::GUI
