/*
 * Runs a tutorial as a chain of pages and decides when each tutorial may start. Show saves the
 * time scale and starts PageRoutine for the first page; later steps go through ShowNext, which is
 * reached from a button click, from Update or from a page lost during the wait. PageRoutine takes
 * the old page down before it sets up the next, and a null page closes the show. The manager
 * filters its child tutorials, shows them in turn and polls the static IsShowing flag to learn
 * when one has ended.
 */
#include "ui/tutorial/Tutorial.h"

#include "base/colors/ColorUtil.h"
#include "core/localization/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localization/PersianWrap.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/MenuManager.h"
#include "ui/tutorial/ScreenMask.h"

namespace Tarvo::Framework::UI {

// ---- information panel ----------------------------------------------------------------

void TutorialInfoPanel::SetText(Engine::UI::Text* text, const std::string& str, bool wordwrap) {
  if (text == nullptr) return;
  if (!wordwrap) {
    text->SetText(str);
    return;
  }
  const bool persian = Localization::SelectedLanguage() == Localization::Language::Persian;
  text->SetHorizontalOverflow(persian ? Engine::UI::HorizontalWrapMode::Overflow : Engine::UI::HorizontalWrapMode::Wrap);
  // An empty result means the text needs no prepared line breaks, and the string is set as it is.
  if (auto wrapped = WrapIfPersian(str, *text)) {
    text->SetText(std::move(*wrapped));
    return;
  }
  text->SetText(str);
}

void TutorialInfoPanel::SetTitle(const std::string& title, bool wordwrap) { SetText(Title.Get(), title, wordwrap); }
void TutorialInfoPanel::SetMessage(const std::string& message, bool wordwrap) { SetText(Message.Get(), message, wordwrap); }

void TutorialInfoPanel::SetText(int index, const std::string& text, bool wordwrap) {
  // The sign is checked before the cast to an unsigned index below.
  if (index < 0 || index >= static_cast<int>(Texts.size())) {
    Engine::Log::Warning("Index out of range");
    return;
  }
  SetText(Texts[static_cast<std::size_t>(index)].Get(), text, wordwrap);
}

void TutorialInfoPanel::Clear() {
  if (Title) Title->SetText("");
  if (Message) Message->SetText("");
  for (const Engine::Ref<Engine::UI::Text>& t : Texts) {
    if (t) t->SetText("");
  }
}

void TutorialInfoPanel::Show() { gameObject().SetActive(true); }
void TutorialInfoPanel::Hide() { gameObject().SetActive(false); }

// ---- page ---------------------------------------------------------------------------

void TutorialPage::OnShow() {
  TutorialInfoPanel* info = Info.Get();
  if (info == nullptr) return;
  info->Show();
  if (auto* rt = Engine::UI::RectTransform::Of(info->gameObject())) InfoTD.ApplyTo(*rt);
  // Pages may share one panel, so texts of the page before are wiped; a title or message without a
  // key then stays blank.
  info->Clear();
  if (!Title.Key.empty()) info->SetTitle(Localization::GetText(Title.Key, Title.DictionaryIndex), Title.WordWrap);
  if (!Message.Key.empty()) info->SetMessage(Localization::GetText(Message.Key, Message.DictionaryIndex), Message.WordWrap);
  for (std::size_t i = 0; i < AdditionalTexts.size(); ++i) {
    const LocalizedString& s = AdditionalTexts[i];
    info->SetText(static_cast<int>(i), Localization::GetText(s.Key, s.DictionaryIndex), s.WordWrap);
  }
}

void TutorialPage::OnHide() {
  if (Info) Info->Hide();
}

// ---- tutorial -------------------------------------------------------------------------

void Tutorial::Awake() {
  for (const Engine::Ref<TutorialPage>& page : Pages) {
    if (page && page->Info) page->Info->gameObject().SetActive(false);
  }
}

void Tutorial::Show() {
  // The flag is static, so a second tutorial's Show returns here without touching the time scale
  // or the pages.
  if (IsShowing) return;
  gameObject().SetActive(true);
  // Must be read before the tutorial's own scale is set, since this value is given back at the
  // end.
  _SavedTimeScale = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(TimeScale);
  IsShowing = true;
  _Showing = true;
  for (const Engine::Ref<TutorialPage>& page : Pages) {
    if (page && page->Info) page->Info->gameObject().SetActive(false);
  }
  _PageIndex = 0;
  StartRoutine(PageRoutine(Pages.empty() ? nullptr : Pages[0]));
}

void Tutorial::ShowNext() {
  // With three pages, the index going from 2 to 3 ends the show. The null page makes the routine
  // take the last page down without waiting, and only then are the flags cleared and the time
  // scale restored.
  ++_PageIndex;
  if (_PageIndex < static_cast<int>(Pages.size())) {
    StartRoutine(PageRoutine(Pages[static_cast<std::size_t>(_PageIndex)]));
    return;
  }
  StartRoutine(PageRoutine(nullptr));
  IsShowing = false;
  _Showing = false;
  Engine::Time::SetTimeScale(_SavedTimeScale);
}

void Tutorial::OnDestroy() {
  Component::OnDestroy();
  // The test uses the instance flag because the static one may belong to another tutorial, whose
  // show and time scale must be left alone.
  if (!_Showing) return;
  // The page routine cannot run any more: take the current page down here.
  if (Engine::UI::Button* button = _ClickButton.Get()) button->onClick().Remove(_ClickToken);
  _ClickToken = 0;
  _ClickButton.Reset();
  if (TutorialPage* current = _CurrentPage.Get()) current->OnHide();
  if (ScreenMask* mask = _ShownMask.Get()) mask->Unmask();
  _ShownMask.Reset();
  _CurrentPage.Reset();
  _PageShown = false;
  _Showing = false;
  IsShowing = false;
  Engine::Time::SetTimeScale(_SavedTimeScale);
}

void Tutorial::OnTargetClicked() { ShowNext(); }

// The first part, up to the wait, undoes what the old page hooked; the rest sets up the new one.
// It works through _ClickButton and _ShownMask, not through the page, which may be gone by now.
Engine::Routine Tutorial::PageRoutine(Engine::Ref<TutorialPage> next) {
  const bool wasShowing = _PageShown;
  _PageShown = false;
  if (Engine::UI::Button* button = _ClickButton.Get()) button->onClick().Remove(_ClickToken);
  _ClickToken = 0;
  _ClickButton.Reset();
  if (TutorialPage* current = _CurrentPage.Get()) current->OnHide();
  if (ScreenMask* mask = _ShownMask.Get()) mask->Unmask();
  _ShownMask.Reset();
  // Stops Update from putting the mask back while the interval runs.
  _UpdateMaskTW.End();
  const bool wanted = next != nullptr;
  // The first page has none before it and comes up without the interval.
  if (wanted && wasShowing) {
    // Real time is used because the tutorial's time scale may be 0.
    Engine::WaitForSecondsRealtime wait(Interval);
    co_await wait;
  }
  _CurrentPage = next;
  _PageShown = next != nullptr;
  if (!_PageShown) {
    // A page destroyed during the interval is skipped.
    if (wanted) ShowNext();
    co_return;
  }
  if (Engine::UI::Button* button = next->TargetButton.Get()) {
    _ClickButton = button;
    // The listener holds a Ref, not a bare pointer, so a click that arrives after the tutorial was
    // destroyed does nothing.
    _ClickToken = button->onClick().Add([self = Engine::Ref<Tutorial>(this)] {
      if (self) self->OnTargetClicked();
    });
  } else if (!(next->HandleClick && next->TargetMask)) {
    // Only a page without a button and without a clickable hole gets a life timer. HandleClick
    // alone, with no TargetMask, still counts as timed, so the page can end.
    _PageLifeTW.Begin(next->MaxDuration, TimeScale < 0.9f);
  }
  if (next->TargetMask && next->Mask) {
    next->Mask->MaskColor = ColorUtil::ChangeA(next->Mask->MaskColor, next->MaskAlpha);
    next->Mask->Mask(next->TargetMask.Get());
    _ShownMask = next->Mask;
  }
  next->OnShow();
  _UpdateMaskTW.Begin(0.2f, true);
}

void Tutorial::Update() {
  TutorialPage* page = _CurrentPage.Get();
  if (page == nullptr) {
    // The page that shows was destroyed: on to the next.
    if (_PageShown) ShowNext();
    return;
  }
  if (!page->TargetButton && page->HandleClick && page->TargetMask && page->Mask) {
    for (const Engine::Touch& touch : Engine::Input::touches()) {
      if (touch.phase == Engine::TouchPhase::Began && page->Mask->VisibleArea().Contains(touch.position)) {
        ShowNext();
        // ShowNext may have replaced the page, so the local pointer must not be used further in
        // this frame.
        return;
      }
    }
  }
  // The mask is placed again 0.2 seconds after the page appears and then about once a second, so
  // the hole catches up with an element that moves or is laid out late.
  if (_UpdateMaskTW.IsEnabledAndOver()) {
    _UpdateMaskTW.End();
    if (page->TargetMask && page->Mask) {
      page->Mask->Mask(page->TargetMask.Get());
      _UpdateMaskTW.Begin(1.0f, true);
    }
  }
  // Input is ignored until MinDuration has passed. With 1 and 3 seconds, a key held from 0.5 acts
  // just after 1; without input the page ends at 3.
  if (_PageLifeTW.IsEnabled() && _PageLifeTW.ElapsedTime() > page->MinDuration &&
      (_PageLifeTW.IsOver() || Engine::Input::anyKey() || Engine::Input::touchCount() > 0)) {
    // Ended first, so that the same timer cannot advance the show again in a later frame.
    _PageLifeTW.End();
    ShowNext();
  }
}

// ---- manager --------------------------------------------------------------------------

void TutorialManager::Awake() {
  _Tutorials.clear();
  for (Tutorial* t : gameObject().GetComponentsInChildren<Tutorial>()) _Tutorials.emplace_back(t);
  _AvailableTutorials.clear();
  _IsChecking = false;
  _AllSeen = true;
  for (const auto& ref : _Tutorials) {
    if (IsViewed(ref->Id)) {
      ref->gameObject().SetActive(false);
    } else {
      _AllSeen = false;
    }
  }
  if (_AllSeen) gameObject().SetActive(false);
}

void TutorialManager::ShowIfAvailable() {
  // _IsChecking stays set until ShowRoutine has finished, so calls made in the meantime start no
  // second run.
  if (_IsChecking || _AllSeen) return;
  _IsChecking = true;
  Check();
  if (_AvailableTutorials.empty() || !StartRoutine(ShowRoutine())) _IsChecking = false;
}

void TutorialManager::Check() {
  _AvailableTutorials.clear();
  // The index moves on only past entries that are kept, since erasing shifts the next one into the
  // same place. In [viewed, new], the first is erased at 0 and the second is then examined at 0.
  for (std::size_t i = 0; i < _Tutorials.size();) {
    Tutorial* t = _Tutorials[i].Get();
    if (t == nullptr) {
      _Tutorials.erase(_Tutorials.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (CanShow(*t)) {
      if (IsViewed(t->Id)) {
        _Tutorials.erase(_Tutorials.begin() + static_cast<std::ptrdiff_t>(i));
        t->gameObject().SetActive(false);
        continue;
      }
      if (t->IsAvailable()) _AvailableTutorials.emplace_back(t);
    }
    ++i;
  }
}

bool TutorialManager::CanShow(const Tutorial& tutorial) const {
  if (Engine::Time::timeScale() <= 0) return false;
  const MenuPage* page = tutorial.Page.Get();
  if (page == nullptr) return true;
  if (Engine::Time::realtimeSinceStartup() - page->LastShowTime() <= 0.4) return true;
  const MenuManager* menu = page->Menu();
  return menu != nullptr && menu->TopDialog() == nullptr && menu->TopPage() == page;
}

Engine::Routine TutorialManager::ShowRoutine() {
  _IsShowing = true;
  for (std::size_t i = 0; i < _AvailableTutorials.size(); ++i) {
    Tutorial* t = _AvailableTutorials[i].Get();
    if (t == nullptr) continue;
    // The reference is read anew on each pass, because the tutorial can be destroyed during the
    // wait.
    while (_AvailableTutorials[i] && !CanShow(*_AvailableTutorials[i])) {
      Engine::WaitForSeconds step(0.2f);
      co_await step;
    }
    t = _AvailableTutorials[i].Get();
    if (t == nullptr) continue;
    t->Show();
    // Recorded as soon as Show returns, not when the last page ends: a tutorial broken off halfway
    // counts as viewed, and so does one whose Show returned early because another was up.
    SetAsViewed(t->Id);
    while (Tutorial::IsShowing) {
      Engine::WaitForSeconds step(0.2f);
      co_await step;
    }
  }
  _AvailableTutorials.clear();
  _IsShowing = false;
  _IsChecking = false;
}

}  // namespace Tarvo::Framework::UI
