#include "gui/UICommand.h"

#include "engine/gui/GUI.h"
#include "engine/input/Input.h"

namespace Tarvo::Framework::GUI {

void UICommand::Reset() {
  Key = KeyCommand::None;
  MousePosition = Engine::Vector2();
  Control = Shift = Alt = false;
}

bool UICommand::GetDefaultInput() {
  using Engine::Input;
  using Engine::KeyCode;
  Reset();
  // The pointer counts from the bottom; the tree's areas from the top.
  MousePosition = Engine::GUI::GUI::ScreenPositionToGUI(Input::mousePosition());
  Shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  Control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  Alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
  bool result = Shift || Control;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Key = KeyCommand::Cancel;
    result = true;
  }
  struct Row {
    KeyCode key;
    KeyCommand command;
  };
  // The engine's keys have no keypad Enter of their own: Return stands for both.
  static constexpr Row kKeys[] = {
      {KeyCode::UpArrow, KeyCommand::Up},     {KeyCode::DownArrow, KeyCommand::Down}, {KeyCode::LeftArrow, KeyCommand::Left},
      {KeyCode::RightArrow, KeyCommand::Right}, {KeyCode::Tab, KeyCommand::Tab},     {KeyCode::Home, KeyCommand::Home},
      {KeyCode::End, KeyCommand::End},         {KeyCode::Return, KeyCommand::Enter},
  };
  for (const Row& row : kKeys) {
    if (!Input::GetKeyDown(row.key)) continue;
    Key = row.command;
    return true;
  }
  return result;
}

}  // namespace Tarvo::Framework::GUI
