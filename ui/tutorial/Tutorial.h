// Tutorial overlays. A Tutorial is a sequence of TutorialPages laid over the
// running screens: each page may darken all but a hole around one element (its
// ScreenMask), shows an information panel with localized texts, and moves on when
// its TargetButton is pressed, when a touch begins inside the hole (HandleClick),
// or after MaxDuration (earlier on any key or touch once MinDuration has passed).
// While one shows, the static Tutorial::IsShowing is true and the engine's time
// scale is the tutorial's TimeScale. A TutorialManager shows the tutorials that are
// due one after the other and records them as viewed (the storage is the
// subclass's). Pages, panels and masks are references set in the scene: one that
// is destroyed counts as missing, and a page destroyed while it shows is skipped.
#pragma once

#include <string>
#include <vector>

#include "base/ui/RectTransformData.h"
#include "base/values/TimeWatch.h"
#include "core/localization/LocalizedString.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class MenuPage;
class ScreenMask;

class TutorialInfoPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::UI::Text> Message;
  std::vector<Engine::Ref<Engine::UI::Text>> Texts;

  void SetTitle(const std::string& title, bool wordwrap);
  void SetMessage(const std::string& message, bool wordwrap);
  void SetText(int index, const std::string& text, bool wordwrap);
  // With wordwrap: Persian text is broken into lines for the text and overflows
  // sideways; any other language lets the text wrap itself.
  static void SetText(Engine::UI::Text* text, const std::string& str, bool wordwrap);
  void Clear();
  virtual void Show();
  virtual void Hide();
};

class TutorialPage : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Button> TargetButton;
  Engine::Ref<Engine::UI::RectTransform> TargetMask;
  Engine::Ref<ScreenMask> Mask;
  bool HandleClick = false;
  Engine::Ref<TutorialInfoPanel> Info;
  float MinDuration = 0.1f;
  float MaxDuration = 5.0f;
  float MaskAlpha = 0.5f;
  LocalizedString Title;
  LocalizedString Message;
  std::vector<LocalizedString> AdditionalTexts;
  RectTransformData InfoTD = RectTransformData::CreateRectTransformData();

  virtual void OnShow();
  virtual void OnHide();
};

class Tutorial : public Engine::Component {
 public:
  int Id = 1;
  float TimeScale = 1.0f;
  float Interval = 0.0f;
  Engine::Ref<MenuPage> Page;
  std::vector<Engine::Ref<TutorialPage>> Pages;

  static inline bool IsShowing = false;

  void Show();
  virtual bool IsAvailable() = 0;
  TutorialPage* CurrentPage() const { return _CurrentPage.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  // Destroyed mid-show, the show ends here: the back key and the time scale are given back.
  void OnDestroy() override;

 private:
  void ShowNext();
  void OnTargetClicked();
  Engine::Routine PageRoutine(Engine::Ref<TutorialPage> next);

  Engine::Ref<TutorialPage> _CurrentPage;
  bool _PageShown = false;  // a page is on show: its loss moves the show on
  // What the shown page hooked, undone through these even when the page is gone.
  Engine::Ref<Engine::UI::Button> _ClickButton;
  Engine::Ref<ScreenMask> _ShownMask;
  int _PageIndex = 0;
  TimeWatch _PageLifeTW;
  TimeWatch _UpdateMaskTW;
  float _SavedTimeScale = 1.0f;
  std::uint64_t _ClickToken = 0;
  bool _Showing = false;  // this tutorial set IsShowing and has not ended yet
};

class TutorialManager : public Engine::Component {
 public:
  void ShowIfAvailable();
  bool IsShowing() const { return _IsShowing; }

  virtual void SetAsViewed(int id) = 0;
  virtual bool IsViewed(int id) = 0;

 protected:
  void Awake() override;
  void Check();
  bool CanShow(const Tutorial& tutorial) const;

 private:
  Engine::Routine ShowRoutine();

  std::vector<Engine::Ref<Tutorial>> _Tutorials;
  std::vector<Engine::Ref<Tutorial>> _AvailableTutorials;
  bool _IsChecking = false;
  bool _AllSeen = true;
  bool _IsShowing = false;
};

}  // namespace Tarvo::Framework::UI
