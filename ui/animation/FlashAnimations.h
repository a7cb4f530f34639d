// Self-running blinkers.
//   FlashAnimation  enabling it (or StartFlash) shows the opposite of EndState,
//                   toggles every Interval for Duration, then shows EndState;
//                   FlashIn / FlashOut choose the end state and start it.
//   Glint           plays its sprites on the own image at FPS, then stays dark for
//                   a random Interval before the next sequence.
//   FadingCanvas    copies a Fading's alpha onto the own canvas group each frame,
//                   holding it while the game is paused.
// Missing targets, sprites, fader or canvas group make them do nothing.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/MinMax.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class Image;
class Sprite;
}  // namespace Engine::UI

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class FlashAnimation : public Engine::Component {
 public:
  float Duration = 1;
  float Interval = 0.1f;
  bool EndState = false;
  Engine::Ref<Engine::UI::Graphic> Target;
  Engine::Ref<Engine::SceneObject> TargetObject;

  void StartFlash();
  void FlashIn();
  void FlashOut();
  void SetTarget();
  bool Shown() const { return _Enabled; }

 protected:
  void OnEnable() override { StartFlash(); }
  void Update() override;

 private:
  void Finish(bool endState);
  TimeWatch _DurationTW;
  TimeWatch _IntervalTW;
  bool _Enabled = false;
};

class Glint : public Engine::Component {
 public:
  MinMax Interval{2, 4};
  float FPS = 30;
  std::vector<std::shared_ptr<Engine::UI::Sprite>> Sprites;

  // Keeps FPS at least 1, as the editor does.
  void Validate();
  Engine::Routine GlintRoutine();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  TimeWatch _IntervalTW;
  Engine::Ref<Engine::UI::Image> _Image;
};

class FadingCanvas : public DynamicBehaviour {
 public:
  Engine::Ref<Tarvo::Framework::Fading> Fading;

  void UpdateAlpha();

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::CanvasGroup> _CanvasGroup;
};

}  // namespace Tarvo::Framework::UI
