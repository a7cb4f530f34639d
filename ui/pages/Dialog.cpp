/*
 * Runs one request at a time through the page stack and holds later ones back. A show stores its
 * callback and fills the slots; closing stores a result, which AllowBack accepts and the final
 * Hide hands to the callback. That same Hide then starts the oldest waiting request.
 */
#include "ui/pages/Dialog.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/PersianWrap.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::UI {

void Dialog::ShowDialog(ResponseFn response, std::vector<ElementData> elements) {
  if (Menu() == nullptr) return;
  if (!IsVisible() && !Menu()->IsInStack(this)) {
    _Response = std::move(response);
    _Result = DialogResult::None;
    Menu()->Show(this);
    UpdateElements(elements);
    return;
  }
  // Visible or covered in the stack: the slots and _Response still belong to the current request,
  // so they stay untouched.
  _ScheduledShows.push_back({std::move(elements), std::move(response)});
}

// Items without a slot are skipped, and slots without an item keep their content. An item writes
// both text and image, so a text item sets a null sprite if its slot has an image.
void Dialog::UpdateElements(const std::vector<ElementData>& data) {
  if (data.empty() || Elements.empty()) return;
  for (const ElementData& item : data) {
    DialogElement* slot = nullptr;
    for (DialogElement& e : Elements) {
      if (e.Type == item.Type) {
        slot = &e;
        break;
      }
    }
    if (slot == nullptr) continue;
    if (slot->Text != nullptr) {
      slot->Text->SetText(item.Text);
      if (slot->Type == DialogElementType::Message || slot->Type == DialogElementType::SubMessage) {
        if (auto wrapped = WrapIfPersian(item.Text, *slot->Text)) slot->Text->SetText(std::move(*wrapped));
      }
    }
    if (slot->Image != nullptr) slot->Image->SetSprite(item.Icon);
  }
}

void Dialog::Close(DialogResult result) {
  // Must be stored before Back: with BackResult None, AllowBack refuses while _Result is None.
  _Result = result;
  OnClosed();
  Back();
}

void Dialog::OnClosed() { Closed.Raise(this, Engine::EventArgs::Empty); }

bool Dialog::AllowBack() {
  if (_Result != DialogResult::None) return true;
  if (BackResult == DialogResult::None) return false;
  _Result = BackResult;
  return true;
}

void Dialog::Hide(bool pushToStack, bool byDialog) {
  BasePage::Hide(pushToStack, byDialog);
  // Only covered, not answered: the callback and result stay for the final hide.
  if (pushToStack) return;
  if (_Response) {
    // The callback may show this dialog again; call a copy.
    ResponseFn response = _Response;
    response(_Result);
  }
  _Result = DialogResult::None;
  if (!_ScheduledShows.empty()) {
    // Moved out before the erase, which would destroy the entry.
    DialogParameters next = std::move(_ScheduledShows.front());
    _ScheduledShows.erase(_ScheduledShows.begin());
    ShowDialog(std::move(next.Response), std::move(next.Elements));
  }
}

void DialogButton::Start() {
  _Dialog = gameObject().GetComponentInParent<Dialog>(true);
  _Button = GetComponent<Engine::UI::Button>();
  if (Engine::UI::Button* button = _Button.Get()) _Token = button->onClick().Add([this] { Click(); });
}

void DialogButton::Click() {
  if (Dialog* dialog = _Dialog.Get()) dialog->Close(Result);
}

void DialogButton::OnDestroy() {
  // The handler captures this, so it must not outlive the button component.
  if (Engine::UI::Button* button = _Button.Get()) button->onClick().Remove(_Token);
}

}  // namespace Tarvo::Framework::UI
