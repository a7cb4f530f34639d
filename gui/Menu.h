// Menu: a fixed set of frames shown as a stack of views with a stack of dialogs
// above it. Requests (a view, a dialog, back, clear) are queued and served one per
// step, in the order clear, back, view, dialog, and only once the transition in
// progress (a frame's enter or show that is not done yet) is done. A dialog closes
// itself by setting its DialogResult; the frame below then hears it through its
// Dialog event. While a dialog is shown the view and the older dialogs are drawn
// disabled and take no events. A frame belongs to at most one menu for life; the
// menu links its frames but owns none: a frame destroyed first leaves the menu
// (its stacks and queued requests forget it), a menu destroyed first lets its
// frames go.
// Errors are thrown with fixed messages and change nothing: the constructor checks
// every entry before it claims any frame. A back left pending after a clear is
// dropped with it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "gui/Frame.h"

namespace Tarvo::Framework::GUI {

class Menu {
 public:
  explicit Menu(const std::vector<Frame*>& frames);
  virtual ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  std::string ExitDialog;
  bool EatTabKey = true;
  Engine::Event<Menu*, const Engine::EventArgs&> Exit;

  Frame* TopFrame() const { return _ViewStack.empty() ? nullptr : _ViewStack.back(); }
  Frame* TopDialog() const { return _DialogStack.empty() ? nullptr : _DialogStack.back(); }
  Frame* operator[](const std::string& name) const { return FindFrame(name); }
  // The first frame of that name (ordinal); nullptr when none.
  Frame* FindFrame(const std::string& name) const;
  bool IsInUse(const Frame* frame) const;
  auto begin() const { return _Frames.begin(); }
  auto end() const { return _Frames.end(); }

  void ShowFrame(const std::string& frameName);
  void ShowDialog(const std::string& frameName);
  void Back();
  void Clear() { _ClearRequest = true; }
  virtual bool HandleCommand(const UICommand& command, bool handleTabIndex);

  // The host's calls: once per frame, and once per GUI event.
  virtual void Update();
  void OnGUI();

 protected:
  virtual void OnExit() { Exit.Raise(this, Engine::EventArgs::Empty); }

 private:
  static bool Contains(const std::vector<Frame*>& stack, const std::string& name);
  friend class Frame;
  void Forget(const Frame& frame);

  // not a Ref: a frame's destructor takes itself out of each of these (Forget).
  std::vector<Frame*> _Frames;
  std::vector<Frame*> _ViewStack;  // not a Ref: of _Frames, forgotten with them
  std::vector<Frame*> _DialogStack;  // not a Ref: of _Frames, forgotten with them
  Frame* _FrameToShowNext = nullptr;  // not a Ref: of _Frames, forgotten with them
  Frame* _DialogToShowNext = nullptr;  // not a Ref: of _Frames, forgotten with them
  bool _BackRequest = false;
  bool _ClearRequest = false;
  Frame* _ShowingFrame = nullptr;  // not a Ref: of _Frames, forgotten with them
  Frame* _EnteringFrame = nullptr;  // not a Ref: of _Frames, forgotten with them
};

}  // namespace Tarvo::Framework::GUI
