/*
 * Runs a stack of views with a stack of dialogs above it. ShowFrame, ShowDialog and Back check a
 * request and note it; Update carries it out later, taking up new requests only when no frame is
 * still entering or showing. The frames report by their return value whether a transition is
 * finished, and an unfinished one is asked again on the next Update. The frames are borrowed: the
 * constructor ties them to this menu, the destructor unties them, and Forget removes one from
 * every place that points to it.
 */
#include "gui/Menu.h"

#include <initializer_list>

#include "engine/core/Exceptions.h"
#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

Menu::Menu(const std::vector<Frame*>& frames) {
  if (frames.empty()) throw Engine::ArgumentException("frames parameter is empty. you must provide at least one frame for menu");
  // Every entry is checked before any is claimed: a refused menu leaves no frame
  // tied to it for life.
  for (Frame* f : frames) {
    if (f == nullptr) throw Engine::ArgumentNullException("frames contains null value");
    if (f->Menu() != nullptr) throw Engine::ArgumentException("Frame belongs to another Menu. A Frame can not added to more than one Menu");
  }
  _Frames = frames;
  for (Frame* f : _Frames) f->SetMenu(this);
}

Menu::~Menu() {
  for (Frame* f : _Frames)
    if (f->Menu() == this) f->SetMenu(nullptr);
}

// Compares addresses, not names, so another frame of the same name stays. Any new member that
// holds a Frame pointer has to be added here. Clearing the entering or showing slot also ends the
// wait in Update for a frame that is gone.
void Menu::Forget(const Frame& frame) {
  const auto same = [&](const Frame* f) { return f == &frame; };
  std::erase_if(_Frames, same);
  std::erase_if(_ViewStack, same);
  std::erase_if(_DialogStack, same);
  for (Frame** slot : {&_FrameToShowNext, &_DialogToShowNext, &_ShowingFrame, &_EnteringFrame}) {
    if (*slot == &frame) *slot = nullptr;
  }
}

// Names are not checked for being unique: of two equal ones the first in constructor order is
// found. Answers nullptr when there is none.
Frame* Menu::FindFrame(const std::string& name) const {
  for (Frame* f : _Frames)
    if (f->Name() == name) return f;
  return nullptr;
}

bool Menu::Contains(const std::vector<Frame*>& stack, const std::string& name) {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->Name() == name) return true;
  return false;
}

bool Menu::IsInUse(const Frame* frame) const {
  return frame != nullptr && (Contains(_ViewStack, frame->Name()) || Contains(_DialogStack, frame->Name()));
}

void Menu::ShowFrame(const std::string& frameName) {
  if (frameName.empty()) throw Engine::ArgumentException("Invalid frame name to show.");
  if (!_DialogStack.empty()) throw Engine::InvalidOperationException("can not show a frame when showing a dialog.");
  Frame* f = FindFrame(frameName);
  if (f == nullptr) throw Engine::ArgumentException("Can not find valid frame to show");
  // A frame already on top needs nothing, unless a back and a clear are both pending. The clear
  // will empty the stack, so the frame is queued: the next free Update clears, and the one after
  // enters it again.
  if (f == TopFrame()) {
    if (_BackRequest && _ClearRequest) _FrameToShowNext = f;
    return;
  }
  if (IsInUse(f)) throw Engine::ArgumentException("Can not show a frame twice( frameName : " + frameName + " )");
  // There is one slot, so a second request before Update replaces the first.
  _FrameToShowNext = f;
}

// Unlike ShowFrame, this is allowed while a dialog is open; the new one goes on top of it.
void Menu::ShowDialog(const std::string& frameName) {
  if (frameName.empty()) throw Engine::ArgumentException("Invalid frame name to show dialog.");
  Frame* f = FindFrame(frameName);
  if (f == nullptr) throw Engine::ArgumentException("Can not find valid frame to show dialog");
  if (f == TopDialog()) {
    if (_BackRequest && _ClearRequest) _DialogToShowNext = f;
    return;
  }
  if (IsInUse(f)) throw Engine::ArgumentException("Can not show a frame twice( frameName : " + frameName + " )");
  _DialogToShowNext = f;
}

void Menu::Back() {
  if (!_DialogStack.empty()) throw Engine::InvalidOperationException("Can not back menu while showing a dialog");
  if (_ViewStack.empty()) return;
  // Leaving the last view goes through ExitDialog when one is named: the view stays and no back is
  // noted. A name that no frame has throws from ShowDialog.
  if (_ViewStack.size() == 1 && !ExitDialog.empty()) {
    ShowDialog(ExitDialog);
    return;
  }
  _BackRequest = true;
}

// An open dialog takes the commands and the view below gets none. False when nothing is shown.
bool Menu::HandleCommand(const UICommand& command, bool handleTabIndex) {
  Frame* f = TopDialog() != nullptr ? TopDialog() : TopFrame();
  return f != nullptr && f->HandleCommand(command, handleTabIndex);
}

void Menu::Update() {
  // 1. The transition in progress comes first.
  bool blocked = false;
  // One call per Update until the frame answers true. When it does, requests are handled in this
  // same Update; until then they wait, though steps 5 and 6 still run.
  if (_EnteringFrame != nullptr) {
    if (_EnteringFrame->EnterFrame()) {
      _EnteringFrame = nullptr;
    } else {
      blocked = true;
    }
  } else if (_ShowingFrame != nullptr) {
    if (_ShowingFrame->ShowFrame()) {
      _ShowingFrame = nullptr;
    } else {
      blocked = true;
    }
  }
  if (!blocked) {
    if (_ClearRequest) {
      // 2. Nothing is told; a back asked before the clear goes with it.
      _ViewStack.clear();
      // The queued frame and dialog are left alone, so a frame asked for along with the clear
      // enters on the next Update.
      _DialogStack.clear();
      _ClearRequest = false;
      _BackRequest = false;
    } else if (_BackRequest && !_ViewStack.empty()) {
      // 3.
      bool cancel = false;
      // On false the request stays set and the view is asked again next time. A cancel drops the
      // request and keeps the view.
      if (_ViewStack.back()->LeaveFrame(cancel)) {
        _BackRequest = false;
        if (!cancel) {
          _ViewStack.pop_back();
          if (_ViewStack.empty()) {
            OnExit();
          } else {
            // The slot is filled before the call, so a frame that needs longer is simply found
            // there by the next Update.
            _ShowingFrame = _ViewStack.back();
            if (_ShowingFrame->ShowFrame()) _ShowingFrame = nullptr;
          }
        }
      }
    } else if (!_BackRequest) {
      // 4.
      if (_FrameToShowNext != nullptr) {
        // A view that is still hiding leaves the request in its slot for another try. With a frame
        // and a dialog both queued, the frame goes first and the dialog waits for a later Update.
        if (_ViewStack.empty() || _ViewStack.back()->HideFrame()) {
          Frame* f = _FrameToShowNext;
          // Emptied before EnterFrame, so that a request made from inside that call is not wiped.
          _FrameToShowNext = nullptr;
          _ViewStack.push_back(f);
          _EnteringFrame = f;
          if (f->EnterFrame()) _EnteringFrame = nullptr;
        }
      } else if (_DialogToShowNext != nullptr) {
        // The view below is not hidden: it stays on its stack, is updated and is drawn behind the
        // dialog.
        Frame* f = _DialogToShowNext;
        _DialogToShowNext = nullptr;
        _DialogStack.push_back(f);
        _EnteringFrame = f;
        if (f->EnterFrame()) _EnteringFrame = nullptr;
      }
    } else {
      // A back with no view left to leave.
      _BackRequest = false;
    }
  }
  // 5.
  if (Frame* top = TopFrame()) top->Update();
  for (auto it = _DialogStack.rbegin(); it != _DialogStack.rend(); ++it) (*it)->Update();
  // 6.
  if (_DialogStack.empty()) return;
  Frame* dialog = _DialogStack.back();
  // Only the top dialog can close, at most one per Update. One that is still leaving, or that
  // cancels, is asked again next time as long as its result is not None.
  if (dialog->DialogResult() == GUI::DialogResult::None) return;
  bool cancel = false;
  if (!dialog->LeaveFrame(cancel) || cancel) return;
  _DialogStack.pop_back();
  // The dialog is off the stack before its result is handed on. With dialogs A and B open, closing
  // B tells A; closing A then tells the top view.
  Frame* below = !_DialogStack.empty() ? _DialogStack.back() : TopFrame();
  if (below != nullptr) below->HandleDialog(dialog);
}

void Menu::OnGUI() {
  if (!G::GUI::inPass()) return;
  G::Event& e = G::Event::current();
  // Used up before any frame draws, so no control sees the Tab. It is matched as a key code or as
  // a character, since the event may carry either.
  if (EatTabKey && (e.keyCode == Engine::KeyCode::Tab || e.character == U'\t')) e.Use();
  if (Frame* top = TopFrame()) {
    // Disabled just for this draw, so that the view takes no input under a dialog; putting the old
    // value back keeps a frame that was disabled on its own account as it was.
    const bool was = top->IsEnabled();
    if (!_DialogStack.empty()) top->SetIsEnabled(false);
    top->OnGUI();
    top->SetIsEnabled(was);
  }
  // Drawn from the bottom up, so the newest dialog lies over the rest. With two open, the first is
  // disabled while it draws and the second keeps its own state.
  for (size_t i = 0; i < _DialogStack.size(); ++i) {
    Frame* d = _DialogStack[i];
    const bool was = d->IsEnabled();
    if (i + 1 < _DialogStack.size()) d->SetIsEnabled(false);
    d->OnGUI();
    d->SetIsEnabled(was);
  }
}

}  // namespace Tarvo::Framework::GUI
