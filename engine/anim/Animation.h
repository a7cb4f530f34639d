// Animation: the legacy animation component - named states over clips, each with
// weight, time, layer, speed, blend and wrap mode, played and cross-faded by name
// and posed onto the bones below its object. The component owns its states;
// GetState answers nullptr for an unknown name (callers skip it). Each frame,
// after the steps and before the late steps, an enabled component advances its
// states (time by speed, fades towards their targets) and poses; Sample poses
// now without advancing. A state that ends (wrap Once or Default) stops and
// rewinds; ClampForever holds its last frame, Loop and PingPong go on.
// SetTrace hands every call that changes a state to a sink (tests, tools).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBlender.h"
#include "engine/core/Component.h"

namespace Engine {

// Which other states a Play or CrossFade stops.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class AnimationBlendMode { Blend = 0, Additive = 1 };

class Animation;

class AnimationState {
 public:
  const std::string& name() const { return _name; }
  const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
  float length() const { return _clip ? _clip->length() : 0.0f; }

  float weight() const { return _weight; }
  // Also ends a fade under way on this state.
  void SetWeight(float weight);
  float time() const { return _time; }
  void SetTime(float time);
  float normalizedTime() const;
  float speed() const { return _speed; }
  void SetSpeed(float speed);
  int layer() const { return _layer; }
  void SetLayer(int layer);
  AnimationBlendMode blendMode() const { return _blendMode; }
  void SetBlendMode(AnimationBlendMode mode);
  WrapMode wrapMode() const { return _wrapMode; }
  void SetWrapMode(WrapMode mode);
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

 private:
  friend class Animation;
  Animation* _owner = nullptr;
  std::string _name;
  std::shared_ptr<AnimationClip> _clip;
  float _weight = 0.0f;
  float _time = 0.0f;
  float _speed = 1.0f;
  int _layer = 0;
  AnimationBlendMode _blendMode = AnimationBlendMode::Blend;
  WrapMode _wrapMode = WrapMode::Default;
  bool _enabled = false;
  bool _fading = false;
  float _fadeTarget = 0.0f;
  float _fadeRate = 0.0f;  // weight per second
  int _slot = -1;
};

class Animation : public Component {
 public:
  using Trace = std::function<void(const std::string&)>;

  Animation();
  ~Animation() override;

  // A state named `name` (the clip's name when empty) over the clip; replaces a
  // state of that name. Nothing for a null clip.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  int stateCount() const { return static_cast<int>(_states.size()); }
  AnimationState* GetStateAt(int index);

  // Plays the state at weight 1 at once, stopping others as the mode says; false
  // when there is no such state.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the state in to weight 1 and the others that the mode names out to 0
  // over fadeLength seconds (0: at the next advance). A stopped state starts from 0.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Poses the bones from the states as they stand.
  void Sample();
  // Advances times and fades by dt seconds, then poses (what the frame does).
  void Advance(float dt);

  void SetTrace(Trace trace) { _trace = std::move(trace); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationState;
  void Traced(const char* what, const AnimationState& state, float value) const;
  void StopState(AnimationState& state);
  static void PoseAll();

  std::vector<std::unique_ptr<AnimationState>> _states;
  PoseBlender _pose;
  bool _bound = false;
  Trace _trace;
};

}  // namespace Engine
