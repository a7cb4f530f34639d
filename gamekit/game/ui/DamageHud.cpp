/*
 * Turns a hit in the world into a screen direction and feeds it to three effects: an arrow, a
 * camera shake and a red flash. The static calls forward to the registered HUD, whose Damage
 * overloads project the points through the main camera and meet in Hit. Awake must have run first,
 * since it registers the HUD and builds the arrow pool that later hits cycle through. Each arrow
 * then times its own hiding.
 */
#include "gamekit/game/ui/DamageHud.h"

#include <cmath>

#include "base/components/Health.h"
#include "core/animation/Fading.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gamekit/game/ActorManager.h"
#include "input/shake/CameraShake.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Game::UI {

using Framework::HitType;

// --- DamageDirection -------------------------------------------------------------------------

void DamageDirection::Awake() { _Fading = gameObject().GetComponent<Framework::Fading>(); }

void DamageDirection::SetDirection(float angle) {
  gameObject().SetActive(true);
  float fadeOut = 0.0f;
  if (_Fading != nullptr) {
    _Fading->FadeToZero(true);
    fadeOut = _Fading->FadeOutTime;
  }
  // The margin keeps the arrow active until its fade is over: a FadeOutTime of 1 s hides it after
  // 1.2 s. Without a fader it shows for 0.2 s. Another hit on the same arrow starts the time
  // again.
  _TW.Begin(fadeOut + 0.2f, false);
  transform().SetLocalEulerAngles({0, 0, angle});
}

void DamageDirection::Update() {
  if (!_TW.IsEnabledAndOver()) return;
  _TW.End();
  gameObject().SetActive(false);
}

// --- DamageHud -------------------------------------------------------------------------------

void DamageHud::OnDamage(const Engine::Vector3& position, HitType hitType) {
  if (DamageHud* hud = _Instance.Get()) hud->Damage(position, hitType);
}

void DamageHud::OnDamage(const Engine::Vector3& center, const Engine::Vector3& position, HitType hitType) {
  if (DamageHud* hud = _Instance.Get()) hud->Damage(center, position, hitType);
}

void DamageHud::ShowBlood() {
  DamageHud* hud = _Instance.Get();
  if (hud == nullptr) return;
  if (Framework::Fading* blood = hud->Blood.Get()) blood->Fade();
}

void DamageHud::Awake() {
  StaticBehaviour::Awake();
  // The HUD that wakes last replaces any earlier one as the target of the static calls.
  _Instance = Engine::Ref<DamageHud>(this);
  if (Framework::Fading* red = RedScreen.Get()) red->FullyTransparent();
  if (Framework::Fading* blood = Blood.Get()) blood->FullyTransparent();
  _Damages.clear();
  _Index = 0;
  const Engine::SceneObject* prefab = DirectionPrefab.Get();
  // Both are needed: an arrow without a fader would never fade, one without
  // DamageDirection could not be turned.
  const bool usable = prefab != nullptr && prefab->GetComponent<DamageDirection>() != nullptr &&
                      prefab->GetComponent<Framework::Fading>() != nullptr;
  if (!usable || MaxVisibleDirection < 1) {
    Engine::Log::Warning("DamageHud shows no direction arrows: it needs MaxVisibleDirection of 1 or more and a "
                         "DirectionPrefab with DamageDirection and Fading");
    return;
  }
  for (int i = 0; i < MaxVisibleDirection; ++i) {
    Engine::SceneObject* arrow = Engine::Templates::Clone(*prefab, &gameObject()).Get();
    if (arrow == nullptr) continue;
    // Anchors at the corners with zero offsets stretch the arrow's rectangle over its parent, and
    // the centred pivot makes SetDirection turn it about the middle.
    if (auto* rect = Engine::UI::RectTransform::Of(*arrow)) {
      rect->SetLocalPosition({});
      rect->SetLocalRotation(Engine::Quaternion::identity);
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    arrow->SetActive(false);
    if (auto* d = arrow->GetComponent<DamageDirection>()) _Damages.emplace_back(d);
  }
}

void DamageHud::OnDestroy() {
  // An older HUD may go after a newer one has taken over; the check keeps it from clearing the
  // newer one's registration.
  if (_Instance.Get() == this) _Instance.Reset();
  StaticBehaviour::OnDestroy();
}

void DamageHud::Update() {
  Framework::Fading* red = RedScreen.Get();
  // The threshold ends these calls once the red is practically gone.
  if (red != nullptr && red->Alpha() > 0.001f) red->FadeToZero(false);
}

Engine::Camera* DamageHud::MainCamera() {
  // The camera is looked up again only when the remembered one is gone, so a newly chosen main
  // camera is not noticed while the old one lives.
  if (_MainCamera.Get() == nullptr) {
    if (Engine::Camera* main = Engine::Camera::main()) _MainCamera = Engine::Ref<Engine::Camera>(main);
  }
  return _MainCamera.Get();
}

void DamageHud::Damage(const Engine::Vector3& position, HitType hitType) {
  const Engine::Camera* camera = MainCamera();
  // Without a camera there is no direction, and the whole hit is dropped, flash included.
  if (camera == nullptr) return;
  const Engine::Vector3 p = camera->WorldToScreenPoint(position);
  const Engine::Vector2 centre(Engine::UI::Screen::width() * 0.5f, Engine::UI::Screen::height() * 0.5f);
  // On an 800 by 600 screen the centre is (400, 300); a hit that projects to (600, 300) gives the
  // direction (200, 0), straight to the right.
  Hit(Engine::Vector2(p.x, p.y) - centre, position, hitType);
}

void DamageHud::Damage(const Engine::Vector3& center, const Engine::Vector3& position, HitType hitType) {
  const Engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  const Engine::Vector3 p = camera->WorldToScreenPoint(position);
  const Engine::Vector3 c = camera->WorldToScreenPoint(center);
  Hit(Engine::Vector2(p.x - c.x, p.y - c.y), position, hitType);
}

void DamageHud::Hit(const Engine::Vector2& direction, const Engine::Vector3& position, HitType hitType) {
  // The three effects are independent: a missing arrow, shake or fader does not stop the others.
  Damage(direction);
  ShakeCamera(direction, position);
  Red(hitType);
}

std::vector<DamageDirection*> DamageHud::Arrows() const {
  std::vector<DamageDirection*> out;
  out.reserve(_Damages.size());
  for (const auto& d : _Damages) out.push_back(d.Get());
  return out;
}

void DamageHud::Damage(const Engine::Vector2& direction) {
  if (_Damages.empty()) return;
  if (_Index < 0 || _Index >= static_cast<int>(_Damages.size())) _Index = 0;
  // Angle has no sign, so the side comes from x. A positive turn about z is counterclockwise,
  // hence the minus below: (1, 0) gives -90, (-1, 0) gives 90. A zero direction leaves the arrow
  // upright.
  const float angle = direction == Engine::Vector2() ? 0.0f : Engine::Vector2::Angle(Engine::Vector2(0, 1), direction);
  const float sign = direction.x >= 0.0f ? 1.0f : -1.0f;
  if (DamageDirection* arrow = _Damages[static_cast<std::size_t>(_Index)].Get()) arrow->SetDirection(-sign * angle);
  // The turn moves on even when the arrow is gone, so one destroyed arrow does not block the rest.
  _Index = (_Index + 1) % static_cast<int>(_Damages.size());
}

void DamageHud::ShakeCamera(const Engine::Vector2& direction, const Engine::Vector3& position) {
  if (!Shake) return;
  if (Shake->Directions.empty()) {
    // Listening cameras would refuse a shake without directions.
    if (!_WarnedShake) Engine::Log::Warning("DamageHud: the shake has no directions");
    _WarnedShake = true;
    return;
  }
  const float length = direction.magnitude();
  // A hit at the very centre has no direction; the zero vector avoids a division by nearly
  // nothing.
  const Engine::Vector2 unit = length < 0.00001f ? Engine::Vector2() : direction / length;
  // Only the first direction is replaced, in the shared Shake object itself, so its other holders
  // see the change. With the intensity of 0.5, (200, 0) becomes (0.5, 0, 0).
  Shake->Directions[0] = Engine::Vector3(ShakeIntensity() * unit.x, ShakeIntensity() * unit.y, 0);
  // The sign builds on the last hit's: a roll of 2 becomes -2 on a value of 0.2, stays -2 on 0.8
  // and returns to 2 on the next low value.
  Shake->Roll *= Engine::Random::value() < 0.5f ? -1.0f : 1.0f;
  const Actor* player = ActorManager::MainPlayer();
  // A player without a Health component counts as alive.
  if (player == nullptr || (player->Health() != nullptr && player->Health()->IsDead())) return;
  Framework::CameraShake::RaiseShakeAll(this, Shake, position);
}

void DamageHud::Red(HitType hitType) {
  Framework::Fading* red = RedScreen.Get();
  if (red == nullptr) return;
  const float a = GetRedDensity(hitType);
  // An override of GetRedDensity can switch the flash off for a kind of hit by returning 0 or
  // less.
  if (a > 0.0f) red->FadeToZero(red->FadeInTime, a, true);
}

float DamageHud::GetRedDensity(HitType hitType) const {
  const auto has = [hitType](HitType flag) { return (hitType & flag) == flag; };
  // The first match decides, so the order matters: Bullet with Explosion gives 0.6, and Collision
  // with Raycast gives 0.45, not the larger 0.5.
  if (has(HitType::Explosion)) return 0.6f;
  if (has(HitType::Collision)) return 0.45f;
  if (has(HitType::Raycast)) return 0.5f;
  if (has(HitType::Bullet)) return 0.3f;
  return 0.1f;
}

}  // namespace Tarvo::Game::UI
