#include "ui/animation/FlashAnimations.h"

#include <algorithm>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Tarvo::Framework::UI {

// ---- FlashAnimation ----

void FlashAnimation::StartFlash() {
  _DurationTW.Begin(Duration);
  _IntervalTW.Begin(Interval);
  _Enabled = !EndState;
  SetTarget();
}

void FlashAnimation::SetTarget() {
  if (Engine::UI::Graphic* g = Target.Get()) g->SetEnabled(_Enabled);
  if (Engine::SceneObject* o = TargetObject.Get()) o->SetActive(_Enabled);
}

void FlashAnimation::Finish(bool endState) {
  EndState = endState;
  if (!enabled()) {
    SetEnabled(true);  // its enable hook starts the flash
    return;
  }
  StartFlash();
}

void FlashAnimation::FlashIn() { Finish(true); }
void FlashAnimation::FlashOut() { Finish(false); }

void FlashAnimation::Update() {
  if (!_DurationTW.IsEnabled()) return;
  if (_DurationTW.IsOver()) {
    _DurationTW.End();
    _IntervalTW.End();
    _Enabled = EndState;
    SetTarget();
  }
  if (_IntervalTW.IsEnabled() && _IntervalTW.IsOver()) {
    _IntervalTW.Begin(Interval);
    _Enabled = !_Enabled;
    SetTarget();
  }
}

// ---- Glint ----

void Glint::Validate() { FPS = std::max(FPS, 1.0f); }

void Glint::Awake() { _Image = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>()); }

void Glint::OnEnable() {
  _IntervalTW.Begin(Interval.Random());
  if (Engine::UI::Image* image = _Image.Get()) image->SetEnabled(false);
}

void Glint::Update() {
  if (!_IntervalTW.IsEnabled() || !_IntervalTW.IsOver()) return;
  // The gap is measured from the end of a sequence: the sequence's own length is added.
  _IntervalTW.Begin(Interval.Random() + static_cast<float>(Sprites.size()) / std::max(FPS, 1.0f));
  if (!Sprites.empty()) StartRoutine(GlintRoutine());
}

Engine::Routine Glint::GlintRoutine() {
  Engine::UI::Image* image = _Image.Get();
  if (image == nullptr) co_return;
  image->SetEnabled(true);
  const float frame = 1.0f / std::max(FPS, 1.0f);
  for (const auto& sprite : Sprites) {
    image = _Image.Get();
    if (image == nullptr) co_return;
    image->SetSprite(sprite);
    Engine::WaitForSeconds wait(frame);
    co_await wait;
  }
  if (Engine::UI::Image* last = _Image.Get()) last->SetEnabled(false);
}

// ---- FadingCanvas ----

void FadingCanvas::GetReferences() {
  DynamicBehaviour::GetReferences();
  if (!Fading) Fading = Engine::Ref<Tarvo::Framework::Fading>(GetComponent<Tarvo::Framework::Fading>());
  _CanvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(GetComponent<Engine::UI::CanvasGroup>());
}

void FadingCanvas::OnEnable() {
  DynamicBehaviour::OnEnable();
  UpdateAlpha();
}

void FadingCanvas::UpdateAlpha() {
  Tarvo::Framework::Fading* fading = Fading.Get();
  Engine::UI::CanvasGroup* group = _CanvasGroup.Get();
  if (fading == nullptr || group == nullptr) return;
  group->SetAlpha(fading->Alpha());
}

void FadingCanvas::Update() {
  if (Global::IsGamePaused) return;
  UpdateAlpha();
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::UI
