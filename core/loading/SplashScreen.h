// The splash sequence of the first scene: SplashScreen shows its Pages one after
// another behind the full-screen fader while it loads SceneToLoad in the
// background, and activates that scene once the last page has gone (Completed is
// raised once, then). Each page is a SplashPage on a scene object of its own; the
// page says when it is finished (IsDone) and whether it is left out (Skip).
// States: starting (covered, index -1) -> per page: fading in and showing
// (_SplashTW) -> covering (_NextSplashTW) -> next page ... -> past the last page
// (covered) -> completed. With Stretch the last page stays until the load has
// reached MaxLoadProgress; when there is no load to wait for (SceneToLoad empty or
// unknown) it does not wait. Escape (the back key) ends a page only after its
// MinDuration. With the defaults (fader 2 s, MaxDuration 4) pages start 4.3 s apart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class SplashPage : public Engine::Component {
 public:
  float MaxDuration = 4.0f;
  float MinDuration = 4.0f;

  virtual bool IsDone() { return true; }
  virtual bool Skip() { return false; }
};

class SplashScreen : public Engine::Component {
 public:
  // Settings.
  std::string SceneToLoad;
  bool FastEscape = false;
  bool Stretch = true;
  float MaxLoadProgress = 0.9f;
  std::vector<Engine::Ref<SplashPage>> Pages;

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Completed;

  int CurrentSplashIndex() const { return _CurrentSplashIndex; }
  bool IsCompleted() const { return _IsCompleted; }

 protected:
  virtual void OnCompleted();
  void Awake() override;
  // True in the frame the escape key (Android's back button) went down.
  virtual bool Escape();
  void Start() override;

 private:
  void Update() override;
  Engine::Routine Run();
  void LoadScene();
  bool ShowNext();
  void MoveNext();
  float LoadProgress() const;
  SplashPage* Current() const;
  bool OnLastPage() const { return _CurrentSplashIndex >= 0 && _CurrentSplashIndex + 1 == PageCount(); }
  int PageCount() const { return static_cast<int>(Pages.size()); }

  std::shared_ptr<Engine::AsyncOperation> _LoadingAsyncOperation;
  bool _NothingToLoad = false;
  TimeWatch _NextSplashTW;
  TimeWatch _SplashTW;
  int _CurrentSplashIndex = -1;
  bool _Started = false;
  bool _IsCompleted = false;
};

}  // namespace Tarvo::Framework
