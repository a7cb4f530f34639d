/*
 * Turns the fader's alpha into a rectangle layout. In and Out only start a fade, and Update
 * follows the alpha while it runs; InNow and OutNow put the fader at an end and apply the layout
 * themselves. The UpdateTransform overloads form a chain: the first reads the alpha, the second
 * chooses plain or mirrored layouts, the third writes the rectangle.
 */
#include "ui/animation/InOutTransform.h"

#include <algorithm>

#include "core/animation/Fading.h"
#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/RtlComponents.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

Tarvo::Framework::Fading* InOutTransform::Fading() {
  if (_Fading.Get() == nullptr) _Fading = gameObject().GetComponent<Tarvo::Framework::Fading>();
  return _Fading.Get();
}

// Fades towards zero because alpha 0 stands for the in layout; Out is the reverse.
void InOutTransform::In() {
  if (auto* fader = Fading()) fader->FadeToZero(false);
}

void InOutTransform::Out() {
  if (auto* fader = Fading()) fader->FadeToOne(false);
}

void InOutTransform::InNow() {
  auto* fader = Fading();
  if (fader == nullptr) return;
  fader->StartValue = 0;
  fader->FullyTransparent();
  // Applied here because Update follows the alpha only during a fade or for one step after it.
  UpdateTransform();
}

void InOutTransform::OutNow() {
  auto* fader = Fading();
  if (fader == nullptr) return;
  fader->StartValue = 1;
  fader->FullyVisible();
  UpdateTransform();
}

void InOutTransform::UpdateTransform() {
  if (auto* fader = Fading()) UpdateTransform(fader->Alpha());
}

void InOutTransform::UpdateTransform(float value) {
  if (Rtl && Localization::IsRightToLeft()) {
    // Mirrored copies are made on each call, so the stored layouts stay as they are and a language
    // change needs only another call.
    UpdateTransform(RtlTransform::CalcOtherSide(_InData), RtlTransform::CalcOtherSide(_OutData), value);
    return;
  }
  UpdateTransform(_InData, _OutData, value);
}

void InOutTransform::UpdateTransform(const RectTransformData& inT, const RectTransformData& outT, float value) {
  if (_Transform.Get() == nullptr) _Transform = Engine::UI::RectTransform::Of(gameObject());
  Engine::UI::RectTransform* rt = _Transform.Get();
  if (rt == nullptr) return;
  // Values outside 0 to 1 stop at the nearer layout: -3 gives the in layout, 7 the out layout.
  const float t = std::clamp(value, 0.0f, 1.0f);
  // With anchors at x 0 and 0.6, t = 0.5 gives 0.3.
  auto blend = [t](Vector2 a, Vector2 b) { return Vector2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); };
  rt->SetPivot(blend(inT.Pivot, outT.Pivot));
  rt->SetOffsetMin(blend(inT.OffsetMin, outT.OffsetMin));
  rt->SetOffsetMax(blend(inT.OffsetMax, outT.OffsetMax));
  rt->SetAnchorMin(blend(inT.AnchorMin, outT.AnchorMin));
  rt->SetAnchorMax(blend(inT.AnchorMax, outT.AnchorMax));
}

void InOutTransform::UpdateAll() {
  // Disabled elements are skipped here; they pick up the current language in OnEnable.
  for (InOutTransform* c : Engine::FindObjectsOfType<InOutTransform>(Engine::FindMode::ActiveAndEnabled)) {
    c->UpdateTransform();
  }
}

void InOutTransform::OnEnable() {
  DynamicBehaviour::OnEnable();
  UpdateTransform();
  // Asks for one more application at the next update, even if no fade is running.
  _AdditionalUpdate = true;
}

void InOutTransform::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Transform = Engine::UI::RectTransform::Of(gameObject());
}

void InOutTransform::Update() {
  DynamicBehaviour::Update();
  auto* fader = Fading();
  if (fader == nullptr) return;
  if (fader->IsFading()) {
    UpdateTransform(fader->Alpha());
    // Set again on each fading step, so the first step after the fade still applies the final
    // alpha, which the last fading step may not have reached.
    _AdditionalUpdate = true;
  } else if (_AdditionalUpdate) {
    UpdateTransform(fader->Alpha());
    _AdditionalUpdate = false;
  }
}

}  // namespace Tarvo::Framework::UI
