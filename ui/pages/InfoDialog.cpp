/*
 * Feeds a static message queue into up to three dialogs. Show only appends; Update of the
 * registered instance takes one due message, picks the dialog by size and marks itself as showing.
 * The dialog's Closed or final OnHide clears that mark, which lets Update take the next message.
 * Awake hooks these events and OnDestroy unhooks them.
 */
#include "ui/pages/InfoDialog.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/pages/Dialog.h"

namespace Tarvo::Framework::UI {

Engine::Ref<InfoDialog> InfoDialog::_Instance;

// Built on first use and shared by all instances, so messages can be queued before an instance
// exists and outlive one.
std::vector<InfoDialog::InfoDialogInfo>& InfoDialog::Messages() {
  static std::vector<InfoDialogInfo> messages;
  return messages;
}

void InfoDialog::ResetForTests() {
  Messages().clear();
  _Instance = nullptr;
}

void InfoDialog::Show(std::string title, std::string message, DialogSize size, float delay) {
  Show(std::move(title), std::move(message), nullptr, size, delay);
}

void InfoDialog::Show(std::string title, std::string message, std::shared_ptr<Engine::UI::Sprite> icon, DialogSize size,
                      float delay) {
  InfoDialogInfo info;
  info.Title = std::move(title);
  info.Message = std::move(message);
  info.Icon = std::move(icon);
  info.Size = size;
  // The delay counts from this call, not from the moment the queue becomes free.
  info.DelayTW.Begin(delay, true);
  Messages().push_back(std::move(info));
}

void InfoDialog::HookDialogs(bool hook) {
  Dialog* small = SmallDialog.Get();
  Dialog* medium = MediumDialog.Get();
  Dialog* large = LargeDialog.Get();
  // One dialog may serve several sizes and must be hooked once. With small and medium the same and
  // large different, the array is small, null, large.
  Dialog* distinct[3] = {small, medium != small ? medium : nullptr, large != small && large != medium ? large : nullptr};
  for (Dialog* d : distinct) {
    if (d == nullptr) continue;
    if (hook) {
      d->Closed.Add(this, &InfoDialog::OnDialogClosed);
      d->OnHide.Add(this, &InfoDialog::OnDialogHidden);
    } else {
      d->Closed.Remove(this, &InfoDialog::OnDialogClosed);
      d->OnHide.Remove(this, &InfoDialog::OnDialogHidden);
    }
  }
}

void InfoDialog::Awake() {
  if (_Instance != nullptr) {
    // Tells OnDestroy that this instance never registered or hooked anything.
    _Duplicate = true;
    Engine::Destroy(gameObject());
    Engine::Log::Warning("Multiple insance of InfoDialogManager found in scene");
    return;
  }
  _Instance = this;
  _IsShowing = false;
  HookDialogs(true);
}

void InfoDialog::OnDestroy() {
  // A duplicate must not clear the registration of the live instance.
  if (_Duplicate || _Instance != this) return;
  _Instance.Reset();
  HookDialogs(false);
}

void InfoDialog::Start() { _StartUpDelayTW.Begin(StartUpDelay); }

void InfoDialog::Update() {
  // The dialog that showed a message was destroyed before it closed.
  if (_IsShowing && _ShowingDialog == nullptr) _IsShowing = false;
  auto& messages = Messages();
  if (_IsShowing || !_StartUpDelayTW.IsOver() || messages.empty()) return;
  // Takes the first due message in queue order, not the one that has been due longest.
  auto due = messages.begin();
  while (due != messages.end() && !due->DelayTW.IsOver()) ++due;
  if (due == messages.end()) return;
  // Moved out and erased before the dialog check, so a message without a usable dialog is dropped
  // and cannot hold up the queue.
  InfoDialogInfo info = std::move(*due);
  messages.erase(due);
  Dialog* dialog = (info.Size == DialogSize::Large    ? LargeDialog
                    : info.Size == DialogSize::Medium ? MediumDialog
                                                      : SmallDialog)
                       .Get();
  if (dialog == nullptr || dialog->Menu() == nullptr) return;
  _IsShowing = true;
  _ShowingDialog = dialog;
  using Type = Dialog::DialogElementType;
  dialog->ShowDialog(nullptr, {Dialog::ElementData(Type::Title, info.Title), Dialog::ElementData(Type::Message, info.Message),
                               Dialog::ElementData(Type::Icon, info.Icon)});
}

// Closed comes before the final hide. A message taken in between for the same dialog waits in that
// dialog's own list of scheduled shows.
void InfoDialog::OnDialogClosed(Engine::Object*, const Engine::EventArgs&) { _IsShowing = false; }

// A close by the back key raises no Closed event; the final hide of the dialog that
// shows the message frees the queue all the same, so later messages still come.
void InfoDialog::OnDialogHidden(BasePage* page, bool pushToStack, bool) {
  // A push to the stack only covers the dialog and its message is still unanswered. A hide of
  // another hooked dialog does not count either.
  if (!pushToStack && page != nullptr && page == _ShowingDialog.Get()) {
    _IsShowing = false;
    _ShowingDialog.Reset();
  }
}

}  // namespace Tarvo::Framework::UI
