#include "effects/sequence/AnimationTrack.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::Sequence {

void CrossFadeAnimationKey::ApplyStateParameters(Engine::AnimationState* state) const {
  if (state == nullptr) return;
  state->SetLayer(_Layer);
  state->SetSpeed(_Speed);
  state->SetBlendMode(_BlendMode);
  state->SetWrapMode(_WrapMode);
}

void CrossFadeAnimationKey::FireEvent() {
  Engine::Animation* anim = AnimationComponent.Get();
  if (anim == nullptr || _Animation.empty()) return;
  Engine::AnimationState* state = anim->GetState(_Animation);
  if (state == nullptr) return;
  ApplyStateParameters(state);
  anim->CrossFade(_Animation, _FadeLenght, _Mode);
}

void AnimationTrack::InitializeEvent(EventOrientedKey& key) {
  auto* k = dynamic_cast<AnimationKey*>(&key);
  if (k == nullptr) throw Engine::InvalidCastException("AnimationTrack needs AnimationKey keys");
  k->AnimationComponent = _Animation;
}

void AnimationTrack::Evaluate(float time) {
  EventOrientedTrack::Evaluate(time);
  if (Animation() != nullptr && !Engine::Application::isPlaying() && _Preview) Seek(time);
}

void AnimationTrack::ResetAnimations() {
  Engine::Animation* anim = Animation();
  if (anim == nullptr) return;
  auto reset = [anim](const std::string& name) {
    if (name.empty()) return;
    if (Engine::AnimationState* s = anim->GetState(name)) {
      s->SetTime(0);
      s->SetWeight(0);
    }
  };
  reset(_DefaultAnimation);
  for (const KeyRef& key : Keys) {
    if (const auto* k = dynamic_cast<const CrossFadeAnimationKey*>(key.get())) reset(k->_Animation);
  }
}

void AnimationTrack::Seek(float time) {
  EventOrientedTrack::Seek(time);
  _LayerKeys.fill(nullptr);
  _HasLayerKeys = true;
  Engine::Animation* anim = Animation();
  if (anim == nullptr || !anim->enabled()) return;
  ResetAnimations();
  if (!Keys.empty() && Index() >= 0) {
    for (int i = 0; i <= Index(); ++i) {
      auto* key = dynamic_cast<CrossFadeAnimationKey*>(Keys[static_cast<std::size_t>(i)].get());
      if (key == nullptr || key->_Animation.empty()) continue;
      Engine::AnimationState* state = anim->GetState(key->_Animation);
      if (state == nullptr) continue;
      float a = 1.0f;
      if (key->_Layer >= 0 && key->_Layer <= 9) {
        CrossFadeAnimationKey*& slot = _LayerKeys[static_cast<std::size_t>(key->_Layer)];
        Engine::AnimationState* earlier = slot != nullptr ? anim->GetState(slot->_Animation) : nullptr;
        if (earlier != nullptr) {
          if (time >= key->FireTime() + key->_FadeLenght) {
            earlier->SetWeight(0);
            earlier->SetTime(0);
          } else if (time >= key->FireTime()) {
            a = (time - key->FireTime()) / key->_FadeLenght;
            earlier->SetWeight(1 - a);
            earlier->SetTime(time - slot->FireTime());
          }
        }
        slot = key;
      }
      key->ApplyStateParameters(state);
      anim->CrossFade(key->_Animation, 0, key->_Mode);
      state->SetWeight(a);
      state->SetTime(time - key->FireTime());
    }
  } else if (!_DefaultAnimation.empty()) {
    if (Engine::AnimationState* state = anim->GetState(_DefaultAnimation)) {
      anim->CrossFade(_DefaultAnimation, 0, Engine::PlayMode::StopAll);
      state->SetTime(time);
      state->SetWeight(1);
    }
  }
  anim->Sample();
  if (!Engine::Application::isPlaying()) {
    anim->SetEnabled(false);
    anim->SetEnabled(true);
  }
}

float AnimationTrack::MaxTime() const {
  const EventOrientedKey* last = LastKey();
  if (last == nullptr) return 0.0f;
  const auto* key = dynamic_cast<const CrossFadeAnimationKey*>(last);
  if (key == nullptr) return last->FireTime();
  Engine::Animation* anim = Animation();
  if (anim != nullptr && !key->_Animation.empty()) {
    if (const Engine::AnimationState* s = anim->GetState(key->_Animation)) return key->FireTime() + s->length();
  }
  return key->FireTime();
}

}  // namespace Tarvo::Framework::Sequence
