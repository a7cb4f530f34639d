/*
 * Shakes a rectangle around a saved rest state. Shake saves that state and starts two watches, one
 * for the whole duration and one for the current swing phase. Update ends the shake or lets Tick
 * start the next phase, and UpdateState then writes rest state plus weighted deltas. A non-null
 * _Params marks a shake in progress, whose rest state is already saved.
 */
#include "ui/animation/RectTransformShake.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;
using Engine::Vector3;

void RectTransformShake::ShakeParams::Validate() {
  Duration = std::max(Duration, 0.1f);
  // Needs the corrected Duration from the line above: Duration 0 and Frequency 5 end as 0.1 and
  // 0.1.
  Frequency = std::max(std::min(Frequency, Duration), 0.02f);
  if (Roll < 0) Roll = 0;
  if (Intensity.length() == 0) Intensity.AddKey(Engine::Keyframe(0, 1, 0, 0));
  // Placed after the first key, with value 0, so a curve with one key or none ends in silence.
  // UpdateState relies on the last key's time as the curve's length.
  if (Intensity.length() <= 1) Intensity.AddKey(Engine::Keyframe(Intensity.keys().front().time + 1, 0, 0, 0));
  // Tick takes an index modulo the size of each list, so none may be absent or empty; a single
  // zero entry means no movement.
  if (!DeltaOffsets || DeltaOffsets->empty()) DeltaOffsets = std::vector<Vector2>{Vector2(0, 0)};
  if (!DeltaAnchors || DeltaAnchors->empty()) DeltaAnchors = std::vector<Vector2>{Vector2(0, 0)};
  if (!DeltaScales || DeltaScales->empty()) DeltaScales = std::vector<Vector3>{Vector3(0, 0, 0)};
}

std::shared_ptr<RectTransformShake::ShakeParams> RectTransformShake::ShakeParams::Clone() const {
  return std::make_shared<ShakeParams>(*this);  // the curve and the arrays are values
}

void RectTransformShake::GetReferences() {
  DynamicBehaviour::GetReferences();
  _RectTransform = Engine::UI::RectTransform::Of(gameObject());
}

// Takes shared ownership of the parameters and validates them in place, so the caller sees the
// corrected values.
void RectTransformShake::Shake(std::shared_ptr<ShakeParams> shakeInfo) {
  // A running shake gives way to equal or higher priority only.
  if (_ShakeTimeTW.IsEnabled() && _Params && shakeInfo && shakeInfo->Priority < _Params->Priority) return;
  // Not saved again when one shake replaces another; the rectangle is displaced then, and that
  // place would become the rest state.
  if (!_Params) SaveState();
  _Params = std::move(shakeInfo);
  if (!_Params) return;
  _Params->Validate();
  _ShakeTimeTW.Begin(_Params->Duration, RealTime);
  // Together with the zero-length phase below, this makes the next unpaused update call Tick and
  // begin a new cycle with the first entry of each list.
  _FrequencyCounter = -1;
  _CurrentOffsetIndex = _CurrentAnchorIndex = _CurrentScaleIndex = -1;
  _FrequencyTW.Begin(0, false);
  SetEnabled(true);
}

void RectTransformShake::ForceStop() {
  // Without a shake in progress the saved state may be old or unset, so the rectangle is left as
  // it is.
  if (_Params) RestoreState();
  _ShakeTimeTW.End();
  SetEnabled(false);
  _Params = nullptr;
  ZeroTweens();
}

// Puts the deltas back to zero, so the next shake does not begin from the displacement where this
// one ended.
void RectTransformShake::ZeroTweens() {
  _DeltaOffset.Begin(Vector2(0, 0), Vector2(0, 0), 0, RealTime);
  _DeltaAnchor.Begin(Vector2(0, 0), Vector2(0, 0), 0, RealTime);
  _DeltaScale.Begin(Vector3(0, 0, 0), Vector3(0, 0, 0), 0, RealTime);
  _DeltaRoll.Begin(0, 0, 0, RealTime);
}

void RectTransformShake::Update() {
  DynamicBehaviour::Update();
  // Comes before the expiry check, so a shake that runs out during a pause is restored on the
  // first unpaused update.
  if (Global::IsGamePaused) return;
  if (_ShakeTimeTW.IsEnabled()) {
    if (_ShakeTimeTW.IsOver()) {
      _ShakeTimeTW.End();
      RestoreState();
      SetEnabled(false);
      _Params = nullptr;
      ZeroTweens();
      return;
    }
    if (_FrequencyTW.IsOver()) Tick();
  }
  if (_Params) UpdateState();
}

// The phase timer runs in scaled time whatever RealTime says; the tweens do not.
void RectTransformShake::StartPhase(float length, Vector2 offset, Vector2 anchor, Vector3 scale, float roll) {
  _FrequencyTW.Begin(length, false);
  _DeltaOffset.Begin(offset, length, RealTime);
  _DeltaAnchor.Begin(anchor, length, RealTime);
  _DeltaScale.Begin(scale, length, RealTime);
  _DeltaRoll.Begin(roll, length, RealTime);
}

// Runs one cycle as three phases: out to the delta in a quarter of Frequency, across to its
// opposite in a half, and back to rest in the last quarter. At Frequency 0.1 these last 0.025,
// 0.05 and 0.025 s.
void RectTransformShake::Tick() {
  if (!_Params) return;
  const ShakeParams& p = *_Params;
  const int k = _FrequencyCounter;
  _FrequencyCounter = k + 1;
  // Starting from -1, the first call gives 0. Each list wraps at its own size, so lists of
  // different lengths drift against each other from cycle to cycle.
  auto advance = [](int& index, std::size_t size) { index = (index + 1) % static_cast<int>(size); };
  const auto& offsets = *p.DeltaOffsets;
  const auto& anchors = *p.DeltaAnchors;
  const auto& scales = *p.DeltaScales;
  switch (k) {
    case -1:
      advance(_CurrentOffsetIndex, offsets.size());
      advance(_CurrentAnchorIndex, anchors.size());
      advance(_CurrentScaleIndex, scales.size());
      StartPhase(0.25f * p.Frequency, offsets[static_cast<std::size_t>(_CurrentOffsetIndex)],
                 anchors[static_cast<std::size_t>(_CurrentAnchorIndex)],
                 scales[static_cast<std::size_t>(_CurrentScaleIndex)], p.Roll);
      break;
    case 0:
      StartPhase(0.5f * p.Frequency, offsets[static_cast<std::size_t>(_CurrentOffsetIndex)] * -1.0f,
                 anchors[static_cast<std::size_t>(_CurrentAnchorIndex)] * -1.0f,
                 scales[static_cast<std::size_t>(_CurrentScaleIndex)] * -1.0f, -p.Roll);
      break;
    default:
      // Overrides the increment above, so the next call starts a new cycle with the next entries.
      _FrequencyCounter = -1;
      StartPhase(0.25f * p.Frequency, Vector2(0, 0), Vector2(0, 0), Vector3(0, 0, 0), 0);
      break;
  }
}

void RectTransformShake::UpdateState() {
  Engine::UI::RectTransform* rt = _RectTransform.Get();
  if (rt == nullptr || !_Params) return;
  const ShakeParams& p = *_Params;
  const float progress = std::clamp(_ShakeTimeTW.Percent(), 0.0f, 1.0f);
  const float lastTime = p.Intensity.length() > 0 ? p.Intensity.keys().back().time : 0.0f;
  // Stretches the curve over the whole duration: with a last key at time 2, half the shake reads
  // the curve at 1.
  const float w = p.Intensity.Evaluate(progress * lastTime);
  const Vector2 offset = _DeltaOffset.Value() * w;
  const Vector2 anchor = _DeltaAnchor.Value() * w;
  // Added to the saved values and not to the current ones, so displacements do not pile up from
  // one update to the next.
  rt->SetOffsetMin(_SavedOffsetMin + offset);
  rt->SetOffsetMax(_SavedOffsetMax + offset);
  rt->SetAnchorMin(_SavedAnchorMin + anchor);
  rt->SetAnchorMax(_SavedAnchorMax + anchor);
  // With Roll 0 the rotation is left untouched here.
  if (p.Roll > 0) rt->SetRotation(Engine::Quaternion::Euler(0, 0, w * _DeltaRoll.Value()));
  rt->SetLocalScale(_SavedScale + _DeltaScale.Value() * w);
}

void RectTransformShake::SaveState() {
  Engine::UI::RectTransform* rt = _RectTransform.Get();
  if (rt == nullptr) return;
  _SavedScale = rt->localScale();
  _SavedRotation = rt->localRotation();
  _SavedOffsetMin = rt->offsetMin();
  _SavedOffsetMax = rt->offsetMax();
  _SavedAnchorMin = rt->anchorMin();
  _SavedAnchorMax = rt->anchorMax();
}

// Writes back the same six values that SaveState took; a property newly moved by UpdateState has
// to be added to both.
void RectTransformShake::RestoreState() {
  Engine::UI::RectTransform* rt = _RectTransform.Get();
  if (rt == nullptr) return;
  rt->SetLocalRotation(_SavedRotation);
  rt->SetLocalScale(_SavedScale);
  rt->SetOffsetMin(_SavedOffsetMin);
  rt->SetOffsetMax(_SavedOffsetMax);
  rt->SetAnchorMin(_SavedAnchorMin);
  rt->SetAnchorMax(_SavedAnchorMax);
}

void RectTransformShaker::Shake() {
  // Hands over the shared pointer itself, so repeated shakes use the same parameter object.
  if (RectTransformShake* shake = RectShake.Get()) shake->Shake(Params);
}

}  // namespace Tarvo::Framework::UI
