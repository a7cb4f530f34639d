// AnimationTrack: an event track that drives a legacy Animation with
// CrossFadeAnimationKeys (clip, layer, fade, play mode, speed, blend and wrap
// mode). Playing fires each key's cross-fade; Seek rebuilds the exact pose for
// any time from the keys up to it, fading each layer's previous clip out
// linearly over the new key's fade (layers 0-9), and shows DefaultAnimation
// before the first key. In the authoring tools' preview every evaluation seeks.
// A missing or disabled Animation makes keys and seeks do nothing; a clip name
// without a state is skipped silently. A key of another kind throws
// InvalidCastException when it fires.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "effects/sequence/EventTrack.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework::Sequence {

class AnimationKey : public EventOrientedKey {
 public:
  Engine::Ref<Engine::Animation> AnimationComponent;  // filled by the track
  bool IsSingleExecution() const override { return true; }
};

class CrossFadeAnimationKey : public AnimationKey {
 public:
  std::string _Animation = "Idle";
  int _Layer = 0;
  float _FadeLenght = 0.3f;
  Engine::PlayMode _Mode = Engine::PlayMode::StopAll;
  float _Speed = 1.0f;
  Engine::AnimationBlendMode _BlendMode = Engine::AnimationBlendMode::Blend;
  Engine::WrapMode _WrapMode = Engine::WrapMode::Once;

  const std::string& Animation() const { return _Animation; }
  int Layer() const { return _Layer; }
  float FadeLenght() const { return _FadeLenght; }
  Engine::PlayMode Mode() const { return _Mode; }

  void FireEvent() override;
  void ApplyStateParameters(Engine::AnimationState* state) const;
};

class AnimationTrack : public EventOrientedTrack {
 public:
  Engine::Ref<Engine::Animation> _Animation;
  std::string _DefaultAnimation = "Idle";
  bool _Preview = true;

  Engine::Animation* Animation() const { return _Animation.Get(); }
  const std::string& DefaultAnimation() const { return _DefaultAnimation; }

  TrackType Type() const override { return TrackType::Animation; }
  void Evaluate(float time) override;
  void Seek(float time) override;
  float MaxTime() const override;
  void ResetAnimations();

 protected:
  void InitializeEvent(EventOrientedKey& key) override;

 private:
  std::array<CrossFadeAnimationKey*, 10> _LayerKeys{};  // not a Ref: refilled from Keys at the start of each Seek, read only inside it
  bool _HasLayerKeys = false;
};

}  // namespace Tarvo::Framework::Sequence
