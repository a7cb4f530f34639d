// The hint panel of the game page and its buttons.
//   HintPanel           slides in when enabled; Select buys a hint when the round
//                       can use it: too few gems open the low-gem prompt (nothing
//                       spent, the panel stays); otherwise the panel slides out
//                       and 0.6 s later, if the round can still use it, the gems
//                       are taken, the hint is applied, the round and then the
//                       game saved and the panel switched off. While that
//                       closing runs further selections are refused, so a double
//                       press pays once. The page takes no submit while the
//                       panel is open, and sells nothing while a submit runs.
//   HintItem            one hint's button: its price, interactable only when the
//                       hint can help now (checked each time the panel opens).
//   ShowLetterHintItem  the show-letter hint with one cell per position of the
//                       word; known positions cannot be picked, and picking
//                       another buys the hint for it at once.
//   HintCharBlock       one such cell.
// Without a game page nothing is available; without a database nothing can be paid.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/round/HintType.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework {
class ComponentAnimation;
namespace UI {
class GridFitLayoutGroup;
class InOutTransform;
}  // namespace UI
}  // namespace Tarvo::Framework

class CharBlock;
class GamePage;

class HintPanel : public Engine::Component {
 public:
  static constexpr float ApplyDelay = 0.6f;

  // Set in the editor.
  Engine::Ref<Tarvo::Framework::UI::InOutTransform> ContentIO;

  // The hint's price in gems (GlobalSettings; 0 without settings or an entry).
  static int GetCost(HintType type);

  void Select(HintType type, int data);
  // Bound to the close button.
  void Close();
  bool IsClosing() const { return _Closing; }
  GamePage* Game() const { return _Game.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SlideOut();

  Engine::Ref<Tarvo::Framework::ComponentAnimation> _Animation;
  Engine::Ref<GamePage> _Game;
  bool _Closing = false;
};

class HintItem : public Engine::Component {
 public:
  // Set in the editor.
  HintType Type = HintType::ShowLetter;
  Engine::Ref<Engine::UI::Text> Cost;
  Engine::Ref<GamePage> Game;

  // The hint's argument: the chosen position for ShowLetter, -1 for none.
  virtual int Data() const { return _Data; }
  virtual void SetData(int data) { _Data = data; }

  // Bound to the item's button.
  void Click();
  Engine::UI::Button* Button() const { return _Button.Get(); }

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::Button> _Button;
  Engine::Ref<HintPanel> _Panel;
  int _Data = -1;
};

class HintCharBlock : public Engine::Component {
 public:
  // Set in the editor. Index must equal the cell's place in its item's Blocks.
  int Index = 0;
  Engine::Ref<Engine::SceneObject> SelectedSign;
  Engine::Ref<Engine::UI::Button> Button;

  Engine::Event<int> Selected;

  CharBlock* Block();
  bool IsSelected() const;
  void SetIsSelected(bool selected);
  bool Interactable() const;
  void SetInteractable(bool interactable);
  // Bound to the cell's button: raises Selected(Index).
  void Select();

 private:
  Engine::Ref<CharBlock> _Block;
};

class ShowLetterHintItem : public HintItem {
 public:
  // Set in the editor: at least as many cells as the longest word has letters.
  std::vector<Engine::Ref<HintCharBlock>> Blocks;
  Engine::Ref<Tarvo::Framework::UI::GridFitLayoutGroup> Layout;

  // One active cell per letter, each showing the result row's state there.
  void UpdateStates();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnCellSelected(int index);
  bool IsKnown(HintCharBlock* cell);
};
