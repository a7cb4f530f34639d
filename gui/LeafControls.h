// The plain leaf controls, each one call of the engine's immediate-mode GUI drawn
// in its render area: Box, Label, Button and RepeatButton. With Style set the
// styled call is used, else the skin's. Focusable ones name the engine control
// after their Name (when not empty) so the frame can match the engine's keyboard
// focus to them. Events are raised by their On<Name> operation.
// ControlContent owns what GUIContent borrows for one call.
#pragma once

#include <memory>
#include <string>

#include "engine/gui/GUIStyle.h"
#include "gui/Control.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework::GUI {

struct ControlContent {
  std::string text;
  std::shared_ptr<Engine::UI::Texture> image;
  std::string tooltip;
  Engine::GUI::GUIContent View() const { return Engine::GUI::GUIContent(text, image.get(), tooltip); }
};

// Names the next engine control after a focusable control (nothing for an empty name).
void NameNextControl(const std::string& name);

class Box : public Control {
 public:
  ControlContent Content;
  const std::string& Text() const { return Content.text; }
  void SetText(std::string text) { Content.text = std::move(text); }
  const std::string& Tooltip() const { return Content.tooltip; }
  void SetTooltip(std::string tip) { Content.tooltip = std::move(tip); }

 protected:
  void Render() override;
};

class Label : public Control {
 public:
  ControlContent Content;
  const std::string& Text() const { return Content.text; }
  void SetText(std::string text) { Content.text = std::move(text); }

 protected:
  void Render() override;
};

class Button : public FocusableControl {
 public:
  ControlContent Content;
  ControlEventHandler Click;
  const std::string& Text() const { return Content.text; }
  void SetText(std::string text) { Content.text = std::move(text); }
  const std::string& Tooltip() const { return Content.tooltip; }
  void SetTooltip(std::string tip) { Content.tooltip = std::move(tip); }
  // Enter clicks.
  bool HandleCommand(const UICommand& command) override;

 protected:
  void Render() override;
  virtual void OnClick() { Click.Raise(this, Engine::EventArgs::Empty); }
};

// Held: Down once, then Repeat in each pass that reports it held; released: Up.
// The engine answers for a repeat button at a press, at a release and in the
// repaint; the other passes (layout, moves, keys) leave its state alone, or a held
// button would be released by every layout pass. So Repeat comes once a frame while
// held (at the repaint, and once on the press): the passes between answer nothing,
// and how many there are follows the frame's input. Enter presses it the same way
// (Down once, Repeat per Enter) and any other command releases it.
class RepeatButton : public FocusableControl {
 public:
  ControlContent Content;
  ControlEventHandler Down, Up, Repeat;
  bool IsDown() const { return _IsDown; }
  bool HandleCommand(const UICommand& command) override;

 protected:
  void Render() override;
  virtual void OnDown() { Down.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnUp() { Up.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnRepeat() { Repeat.Raise(this, Engine::EventArgs::Empty); }

 private:
  void Held(bool held);
  bool _IsDown = false;
};

}  // namespace Tarvo::Framework::GUI
