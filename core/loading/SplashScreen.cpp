/*
 * Runs the splash sequence as a small state machine driven by two timers. The Run routine sets the
 * starting state, begins the opening cover and then requests the scene load; from there Update
 * moves things on frame by frame. While _NextSplashTW runs the screen is being covered, and its
 * end leads to MoveNext, which picks the next page and starts _SplashTW. The end of that timer
 * leads through ShowNext back to covering. An index equal to the page count means the pages are
 * over.
 */
#include "core/loading/SplashScreen.h"

#include <algorithm>

#include "core/animation/FadeScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Tarvo::Framework {

namespace {
UI::FadeScreen* Fader() { return UI::FadeScreen::Instance(); }

void ActivatePage(SplashPage* page, bool active) {
  if (page != nullptr) page->gameObject().SetActive(active);
}
}  // namespace

void SplashScreen::Awake() {
  for (const auto& page : Pages) ActivatePage(page.Get(), false);
}

bool SplashScreen::Escape() { return Engine::Input::GetKeyDown(Engine::KeyCode::Escape); }

void SplashScreen::Start() { StartRoutine(Run()); }

Engine::Routine SplashScreen::Run() {
  if (UI::FadeScreen* fader = Fader()) fader->FullyVisible();
  Engine::Time::SetTimeScale(1.0f);
  _CurrentSplashIndex = -1;
  _Started = true;
  co_await Engine::EndOfFrame();
  co_await Engine::WaitForSeconds(0.1f);
  ShowNext();
  // The load is requested only after the first fade-in time, so until then LoadProgress is 0 and a
  // stretched last page waits.
  if (UI::FadeScreen* fader = Fader()) co_await Engine::WaitForSeconds(fader->FadeInTime);
  LoadScene();
}

void SplashScreen::LoadScene() {
  if (SceneToLoad.empty() || !Engine::Scenes::IsRegistered(SceneToLoad)) {
    _NothingToLoad = true;
    return;
  }
  _LoadingAsyncOperation = Engine::Scenes::LoadAsync(SceneToLoad, Engine::LoadMode::Single);
  if (!_LoadingAsyncOperation) {
    _NothingToLoad = true;
    return;
  }
  _LoadingAsyncOperation->SetAllowSceneActivation(false);
}

float SplashScreen::LoadProgress() const {
  if (_LoadingAsyncOperation) return _LoadingAsyncOperation->progress();
  // No load to wait for: a stretched last page must not wait for ever.
  return _NothingToLoad ? 1.0f : 0.0f;
}

SplashPage* SplashScreen::Current() const {
  if (_CurrentSplashIndex < 0 || _CurrentSplashIndex >= PageCount()) return nullptr;
  return Pages[static_cast<std::size_t>(_CurrentSplashIndex)].Get();
}

// Starts covering the screen and leaves the page change to MoveNext. On false nothing has changed,
// so the caller must leave _SplashTW running for Update to ask again in the next frame.
bool SplashScreen::ShowNext() {
  if (Stretch && OnLastPage() && LoadProgress() < MaxLoadProgress) return false;
  UI::FadeScreen* fader = Fader();
  if (_CurrentSplashIndex >= 0 && fader != nullptr) {
    fader->FadeToOne(false);
    _NextSplashTW.Begin(fader->FadeOutTime + 0.2f);
  } else {
    if (fader != nullptr) fader->FullyVisible();
    _NextSplashTW.Begin(0.2f);
  }
  return true;
}

void SplashScreen::MoveNext() {
  ActivatePage(Current(), false);
  _NextSplashTW.End();
  ++_CurrentSplashIndex;
  // A missing page is left out like a skipped one.
  while (_CurrentSplashIndex < PageCount() && (Current() == nullptr || Current()->Skip())) ++_CurrentSplashIndex;
  UI::FadeScreen* fader = Fader();
  SplashPage* page = Current();
  if (page == nullptr) {
    if (fader != nullptr) fader->FullyVisible();
    return;
  }
  if (fader != nullptr) {
    fader->FadeToZero(true);
    // With MaxDuration 4 and a 2 s fader this is max(2, 2.1) = 2.1 s; the 2.2 s cover from
    // ShowNext brings the page to 4.3 s.
    _SplashTW.Begin(std::max(page->MaxDuration - fader->FadeOutTime, fader->FadeOutTime + 0.1f));
  } else {
    _SplashTW.Begin(std::max(page->MaxDuration - 0.1f, 0.1f));
  }
  ActivatePage(page, true);
}

void SplashScreen::Update() {
  if (!_Started) return;
  if (_CurrentSplashIndex >= PageCount()) {
    if (_IsCompleted) return;
    _IsCompleted = true;
    OnCompleted();
    return;
  }
  if (_NextSplashTW.IsEnabled()) {
    if ((FastEscape && Escape()) || _NextSplashTW.IsOver()) MoveNext();
    return;
  }
  SplashPage* page = Current();
  if (!_SplashTW.IsEnabled() || page == nullptr || !page->IsDone()) return;
  if (_SplashTW.IsOver()) {
    if (ShowNext()) _SplashTW.End();
    return;
  }
  // Escape counts only in the frame of the press, so one made before MinDuration is dropped, not
  // kept for later.
  if (_SplashTW.ElapsedTime() <= page->MinDuration || !Escape()) return;
  if (Stretch && OnLastPage() && LoadProgress() < MaxLoadProgress) return;
  if (FastEscape) {
    MoveNext();
  } else if (ShowNext()) {
    _SplashTW.End();
  }
}

void SplashScreen::OnCompleted() {
  if (_LoadingAsyncOperation) _LoadingAsyncOperation->SetAllowSceneActivation(true);
  Completed.Raise(this, Engine::EventArgs::Empty);
}

}  // namespace Tarvo::Framework
