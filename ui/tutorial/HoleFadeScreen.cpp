/*
 * Drives the mask's hole from the fader's alpha. FadeIn and FadeOut store the point, recompute the
 * full-size rectangle, start the fader and enable the component. While the fader runs, Update
 * sizes the hole from its alpha; once the fader stops, Update sets the end state that _Out selects
 * and disables the component until the next fade.
 */
#include "ui/tutorial/HoleFadeScreen.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/GameScreen.h"
#include "core/Global.h"
#include "core/animation/Fading.h"
#include "engine/render/Camera.h"
#include "ui/tutorial/ScreenMask.h"

namespace Tarvo::Framework::UI {

namespace {

Engine::Vector2 ScreenSize() { return {static_cast<float>(GameScreen::Width()), static_cast<float>(GameScreen::Height())}; }

}  // namespace

void HoleFadeScreen::Awake() {
  _FillRect = Engine::Rect();
  _Fading = GetComponent<Framework::Fading>();
  _Mask = GetComponent<ScreenMask>();
  _Out = _Fading != nullptr && !_Fading->FadeInOnAwake;
  _HoleScreenPosition = ScreenSize() * 0.5f;
  ComputeFillRect();
}

// Twice the smallest rectangle of AspectRatio, centred on the hole, that covers the screen.
void HoleFadeScreen::ComputeFillRect() {
  const Engine::Vector2 size = ScreenSize();
  const Engine::Vector2 centre = size * 0.5f;
  // The farther edge lies half the size plus the offset from the hole, hence the doubled offset.
  // On 500 x 1000 with the hole at (400, 500) and aspect 0.5, w is 800 and h 1000; 800 / 0.5 =
  // 1600 wins, so the fill is 1600 x 3200.
  const float w = size.x + 2 * std::abs(_HoleScreenPosition.x - centre.x);
  const float h = size.y + 2 * std::abs(_HoleScreenPosition.y - centre.y);
  const float aspect = AspectRatio > 0 ? AspectRatio : 1.0f;
  const float fillHeight = 2 * std::max(w / aspect, h);
  _FillRect = Engine::Rect(0, 0, aspect * fillHeight, fillHeight);
}

void HoleFadeScreen::FadeIn(const Engine::Vector2& screenPosition) {
  _HoleScreenPosition = screenPosition;
  ComputeFillRect();
  if (_Fading) _Fading->FadeIn(true);
  _Out = false;
  SetEnabled(true);
}

void HoleFadeScreen::FadeOut(const Engine::Vector2& screenPosition) {
  _HoleScreenPosition = screenPosition;
  ComputeFillRect();
  if (_Fading) _Fading->FadeOut(true);
  _Out = true;
  SetEnabled(true);
}

void HoleFadeScreen::FadeInWorldPosition(const Engine::Vector3& worldPosition) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  const Engine::Vector3 p = camera->WorldToScreenPoint(worldPosition, ScreenSize());
  FadeIn({p.x, p.y});
}

void HoleFadeScreen::FadeOutWorldPosition(const Engine::Vector3& worldPosition) {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  const Engine::Vector3 p = camera->WorldToScreenPoint(worldPosition, ScreenSize());
  FadeOut({p.x, p.y});
}

void HoleFadeScreen::Update() {
  if (Global::IsGamePaused || _Fading == nullptr || _Mask == nullptr) return;
  if (_Fading->IsFading()) {
    // The fill has twice the needed size, so the hole already covers the screen at alpha 0.5.
    const float t = 1.0f - _Fading->Alpha();
    const float w = _FillRect.width * t;
    const float h = _FillRect.height * t;
    _Mask->Mask(Engine::Rect(_HoleScreenPosition.x - w * 0.5f, _HoleScreenPosition.y - h * 0.5f, w, h));
    return;
  }
  if (_Out) {
    // An empty area at the origin leaves one band over the whole screen.
    _Mask->Mask(Engine::Rect(0, 0, 0, 0));
  } else {
    _Mask->Unmask();
  }
  SetEnabled(false);
}

}  // namespace Tarvo::Framework::UI
