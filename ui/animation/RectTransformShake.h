// RectTransformShake: shakes an element for ShakeParams::Duration: it saves the
// element's offsets, anchors, scale and rotation, swings deltas weighted by the
// Intensity curve, and restores what it saved when the shake ends (or ForceStop).
// One swing cycle lasts Frequency seconds of scaled time, in three phases
// (the phase counter runs -1, 0, 1):
//   phase  length           deltas go to                           roll goes to
//   -1     0.25 Frequency   the next entry of each array (wrapping)  +Roll
//    0     0.5  Frequency   the negated current entries              -Roll
//    1     0.25 Frequency   zero                                     0
// The deltas tween in the RealTime base (default real time), as does the
// duration. A shake of lower Priority than a running one is ignored; one of equal
// or higher priority replaces it and keeps the state saved before the first.
// Nothing moves while Global::IsGamePaused; a duration that passed meanwhile ends
// the shake at the first unpaused frame. Shake takes the parameters it is given
// (Validate changes them in place); a null one only clears the running shake.
// States: idle (no parameters, disabled) -> shaking (Shake: state saved, enabled)
// -> idle (duration over or ForceStop: state restored, disabled).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/Lerp.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class RectTransformShake : public DynamicBehaviour {
 public:
  struct ShakeParams {
    int Priority = 0;
    float Duration = 1;
    float Frequency = 0.1f;
    float Roll = 0.5f;
    Engine::AnimationCurve Intensity{std::vector<Engine::Keyframe>{{0, 1, 0, 0}, {1, 0, 0, 0}}};
    std::optional<std::vector<Engine::Vector2>> DeltaOffsets = std::vector<Engine::Vector2>{{0, 0}};
    std::optional<std::vector<Engine::Vector3>> DeltaScales = std::vector<Engine::Vector3>{{0, 0, 0}};
    std::optional<std::vector<Engine::Vector2>> DeltaAnchors = std::vector<Engine::Vector2>{{0, 0}};

    // Duration >= 0.1, 0.02 <= Frequency <= Duration, Roll >= 0, a curve of at
    // least two keys, and arrays of at least one entry.
    void Validate();
    std::shared_ptr<ShakeParams> Clone() const;
  };

  bool RealTime = true;

  virtual void Shake(std::shared_ptr<ShakeParams> shakeInfo);
  void ForceStop();
  // The running shake; null when idle.
  const std::shared_ptr<ShakeParams>& Params() const { return _Params; }

 protected:
  void GetReferences() override;
  void Update() override;
  void Tick();
  void UpdateState();
  void SaveState();
  void RestoreState();

 private:
  void StartPhase(float length, Engine::Vector2 offset, Engine::Vector2 anchor, Engine::Vector3 scale, float roll);
  void ZeroTweens();

  std::shared_ptr<ShakeParams> _Params;
  Lerp2 _DeltaOffset;
  Lerp2 _DeltaAnchor;
  Lerp3 _DeltaScale;
  Lerp _DeltaRoll;
  TimeWatch _ShakeTimeTW;
  TimeWatch _FrequencyTW;
  int _FrequencyCounter = -1;
  int _CurrentOffsetIndex = -1, _CurrentAnchorIndex = -1, _CurrentScaleIndex = -1;
  Engine::Ref<Engine::UI::RectTransform> _RectTransform;
  Engine::Vector3 _SavedScale;
  Engine::Vector2 _SavedOffsetMin, _SavedOffsetMax, _SavedAnchorMin, _SavedAnchorMax;
  Engine::Quaternion _SavedRotation;
};

// Starts its configured shake when called (from a button or an animation event),
// passing its own parameter object.
class RectTransformShaker : public Engine::Component {
 public:
  Engine::Ref<RectTransformShake> RectShake;
  std::shared_ptr<RectTransformShake::ShakeParams> Params;

  void Shake();
};

}  // namespace Tarvo::Framework::UI
