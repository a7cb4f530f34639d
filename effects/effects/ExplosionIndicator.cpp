#include "effects/effects/ExplosionIndicator.h"

#include "core/Global.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework::Effects {

void ExplosionIndicator::Awake() {
  DynamicBehaviour::Awake();
  if (ShowOnAwake) Show();
}

void ExplosionIndicator::Show() {
  _LifeTimeTW.Begin(LifeTime, RealTime);
  StartIndicator();
}

void ExplosionIndicator::StickTo(Engine::Transform* transform) {
  _StickedTransform = transform != nullptr ? Engine::Ref<Engine::Transform>(*transform) : Engine::Ref<Engine::Transform>();
}

void ExplosionIndicator::Update() {
  if (Global::IsGamePaused) return;
  if (_LifeTimeTW.IsEnabledAndOver()) {
    _LifeTimeTW.End();
    EndIndicator();
    _StickedTransform = {};
    if (SelfDestroy) DestroySelf();
  } else {
    if (Engine::Transform* followed = _StickedTransform.Get()) transform().SetPosition(followed->position() + StickOffset);
    UpdateIndicator();
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Effects
