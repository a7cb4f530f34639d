/*
 * Runs the purchase of a hint from the button press to the saved result. An item passes its type
 * and data to the panel, which checks the round and the gems, slides out, and pays and applies the
 * hint after a delay. Cells of the show-letter item report their index by event, and the item
 * turns that into its data and a click. Items refresh price and availability when enabled, so the
 * panel is switched off after each closing and on again to reopen.
 */
#include "game/round/Hints.h"

#include "core/animation/ComponentAnimation.h"
#include "core/localization/Format.h"
#include "core/modules/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/pages/GameMainMenu.h"
#include "game/round/CharBlock.h"
#include "game/round/GamePage.h"
#include "game/startup/GameSaver.h"
#include "game/startup/GlobalSettings.h"
#include "game/words/GameDatabase.h"
#include "ui/animation/InOutTransform.h"
#include "ui/layout/FitLayoutGroups.h"

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Price;

// ---------------------------------------------------------------------------
// Panel

int HintPanel::GetCost(HintType type) {
  const GlobalSettings* settings = GlobalSettings::MyInstance();
  return settings != nullptr ? settings->GetCost(type) : 0;
}

void HintPanel::Awake() {
  _Animation = GetComponent<Tarvo::Framework::ComponentAnimation>();
  _Game = GetComponentInParent<GamePage>(true);
}

void HintPanel::OnEnable() {
  // A closing leaves this flag set; without the reset a reopened panel would refuse each
  // selection.
  _Closing = false;
  if (auto* animation = _Animation.Get()) animation->Replay(0.0f);
  if (auto* content = ContentIO.Get()) {
    content->OutNow();
    content->In();
  }
}

void HintPanel::SlideOut() {
  _Closing = true;
  if (auto* animation = _Animation.Get()) animation->Reverse();
  if (auto* content = ContentIO.Get()) content->Out();
}

void HintPanel::Select(HintType type, int data) {
  GamePage* game = _Game.Get();
  if (_Closing || game == nullptr || !game->IsHintAvailable(type)) return;
  GameDatabase* db = GameDatabase::Instance();
  const Price price(GetCost(type), CurrencyType::Gem);
  // Only a check: the gems are taken after the delay, so nothing has to be given back if the round
  // ends in between.
  if (db == nullptr || !db->CanBuy(price)) {
    GameMainMenu::OpenStore(true);
    return;
  }
  SlideOut();
  // The panel can be destroyed during the delay, so the action holds a Ref and tests it instead of
  // capturing this.
  Engine::Ref<HintPanel> self(this);
  Tarvo::Framework::Modules::Scheduler::Action(ApplyDelay, [self, type, data, price] {
    HintPanel* panel = self.Get();
    if (panel == nullptr) return;
    GamePage* page = panel->_Game.Get();
    // In the condition below Buy stands last, so the gems stay untouched when the page is gone or
    // the hint is no longer available.
    GameDatabase* database = GameDatabase::Instance();
    // Asked again: the round may have ended meanwhile. Paid first: a hint
    // whose price can no longer be paid is not given.
    if (page != nullptr && database != nullptr && page->IsHintAvailable(type) && database->Buy(price, 1)) {
      page->DoHint(type, data);
      // The hint and its price are kept together: the round is written before
      // the gems, so a game killed between the two writes keeps the hint.
      page->SaveState();
      GameSaver::SaveNow(false);
    }
    // Reached even when nothing was bought, since the panel has already slid out.
    panel->gameObject().SetActive(false);
  });
}

void HintPanel::Close() {
  // The object stays active for ApplyDelay so that the slide can be seen before it is switched
  // off.
  SlideOut();
  Engine::Ref<HintPanel> self(this);
  Tarvo::Framework::Modules::Scheduler::Action(ApplyDelay, [self] {
    if (HintPanel* panel = self.Get()) panel->gameObject().SetActive(false);
  });
}

// ---------------------------------------------------------------------------
// Items

void HintItem::OnEnable() {
  if (!_Button) _Button = GetComponent<Engine::UI::Button>();
  // A Game set in the editor is kept; the search only fills an empty reference.
  if (!Game) Game = GetComponentInParent<GamePage>(true);
  if (Engine::UI::Text* cost = Cost.Get()) cost->SetText(Tarvo::Framework::Format::Convert(HintPanel::GetCost(Type)));
  if (Engine::UI::Button* button = _Button.Get()) button->SetInteractable(Game && Game->IsHintAvailable(Type));
}

void HintItem::Click() {
  if (!_Panel) _Panel = GetComponentInParent<HintPanel>(true);
  if (HintPanel* panel = _Panel.Get()) panel->Select(Type, Data());
}

CharBlock* HintCharBlock::Block() {
  if (!_Block) _Block = GetComponent<CharBlock>();
  return _Block.Get();
}

bool HintCharBlock::IsSelected() const { return SelectedSign && SelectedSign->ActiveSelf(); }

void HintCharBlock::SetIsSelected(bool selected) {
  if (Engine::SceneObject* sign = SelectedSign.Get()) sign->SetActive(selected);
}

bool HintCharBlock::Interactable() const { return Button && Button->interactable(); }

void HintCharBlock::SetInteractable(bool interactable) {
  if (Engine::UI::Button* button = Button.Get()) button->SetInteractable(interactable);
}

void HintCharBlock::Select() { Selected.Raise(Index); }

// Subscribed once for the object's life, not on each enable, so one press is not handled several
// times after reopening. OnDestroy removes the same pairs.
void ShowLetterHintItem::Awake() {
  for (const auto& cell : Blocks) {
    if (HintCharBlock* c = cell.Get()) c->Selected.Add(this, &ShowLetterHintItem::OnCellSelected);
  }
}

void ShowLetterHintItem::OnDestroy() {
  for (const auto& cell : Blocks) {
    if (HintCharBlock* c = cell.Get()) c->Selected.Remove(this, &ShowLetterHintItem::OnCellSelected);
  }
}

void ShowLetterHintItem::UpdateStates() {
  // Without a page the length is 0, which switches all cells off and keeps the loop from reaching
  // Game below. With 5 letters and 6 cells, cells 0 to 4 are shown and cell 5 is hidden.
  const int length = Game ? Game->WordLength() : 0;
  if (auto* layout = Layout.Get()) layout->Columns = length;
  for (int i = 0; i < static_cast<int>(Blocks.size()); ++i) {
    HintCharBlock* cell = Blocks[static_cast<std::size_t>(i)].Get();
    if (cell == nullptr) continue;
    cell->gameObject().SetActive(i < length);
    if (i >= length) continue;
    if (CharBlock* block = cell->Block()) block->SetState(Game->GetResultState(i));
  }
}

// Reads the state last put on the cell's block, so UpdateStates must have run. A cell without a
// block counts as not known.
bool ShowLetterHintItem::IsKnown(HintCharBlock* cell) {
  CharBlock* block = cell != nullptr ? cell->Block() : nullptr;
  return block != nullptr && block->State() == KeyState::ExistAndCorrect;
}

void ShowLetterHintItem::OnEnable() {
  // The order matters: the base call finds Game, UpdateStates needs it to set the states IsKnown
  // reads, and data -1 means no cell is picked yet.
  HintItem::OnEnable();
  UpdateStates();
  SetData(-1);
  const int length = Game ? Game->WordLength() : 0;
  for (int i = 0; i < length && i < static_cast<int>(Blocks.size()); ++i) {
    HintCharBlock* cell = Blocks[static_cast<std::size_t>(i)].Get();
    if (cell == nullptr) continue;
    if (IsKnown(cell)) {
      cell->SetIsSelected(false);
      cell->SetInteractable(false);
      continue;
    }
    // Preselects the first unknown position. With positions 0 and 1 known, cell 2 is selected and
    // data becomes 2; later unknown cells can be pressed but are not selected. With all known,
    // data stays -1.
    const bool first = Data() < 0;
    cell->SetIsSelected(first);
    cell->SetInteractable(true);
    if (first) SetData(i);
  }
}

void ShowLetterHintItem::OnCellSelected(int index) {
  // The index is the cell's own Index field, set in the editor, so it is checked before it is used
  // on Blocks.
  if (index < 0 || index >= static_cast<int>(Blocks.size())) return;
  HintCharBlock* chosen = Blocks[static_cast<std::size_t>(index)].Get();
  if (chosen == nullptr || IsKnown(chosen)) return;
  UpdateStates();
  for (const auto& cell : Blocks) {
    if (HintCharBlock* c = cell.Get()) c->SetIsSelected(false);
  }
  chosen->SetIsSelected(true);
  // Must come before Click, which passes Data() to the panel. If the panel refuses or the gems are
  // too few, the cell stays selected.
  SetData(index);
  Click();
}
