#include "engine/anim/Animation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/anim/AnimTrace.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

std::vector<Animation*>& Live() {
  static std::vector<Animation*> live;
  return live;
}

bool Ends(WrapMode mode) { return mode == WrapMode::Default || mode == WrapMode::Once; }

}  // namespace

void AnimationState::SetWeight(float weight) {
  _weight = weight;
  _fading = false;
  if (_owner) _owner->Traced("weight", *this, weight);
}
void AnimationState::SetTime(float time) {
  _time = time;
  if (_owner) _owner->Traced("time", *this, time);
}
float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0.0f ? _time / len : 0.0f;
}
void AnimationState::SetSpeed(float speed) {
  _speed = speed;
  if (_owner) _owner->Traced("speed", *this, speed);
}
void AnimationState::SetLayer(int layer) {
  _layer = layer;
  if (_owner) _owner->Traced("layer", *this, static_cast<float>(layer));
}
void AnimationState::SetBlendMode(AnimationBlendMode mode) {
  _blendMode = mode;
  if (_owner) _owner->Traced("blend", *this, static_cast<float>(mode));
}
void AnimationState::SetWrapMode(WrapMode mode) {
  _wrapMode = mode;
  if (_owner) _owner->Traced("wrap", *this, static_cast<float>(mode));
}

Animation::Animation() = default;
// Also here: a core reset frees objects without their disable hooks.
Animation::~Animation() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name();
  AnimationState* state = GetState(name);
  if (state == nullptr) {
    _states.push_back(std::make_unique<AnimationState>());
    state = _states.back().get();
    state->_owner = this;
    state->_name = std::move(name);
  }
  state->_wrapMode = clip->wrapMode();
  state->_clip = std::move(clip);
  state->_slot = -1;
  _bound = false;
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : _states) {
    if (s->_name == name) return s.get();
  }
  return nullptr;
}

AnimationState* Animation::GetStateAt(int index) {
  if (index < 0 || index >= stateCount()) return nullptr;
  return _states[static_cast<std::size_t>(index)].get();
}

void Animation::Traced(const char* what, const AnimationState& state, float value) const {
  if (!_trace) return;
  _trace(detail::TraceLine(state._name, what, value));
}

void Animation::StopState(AnimationState& state) {
  state._enabled = false;
  state._fading = false;
  state._weight = 0.0f;
  state._time = 0.0f;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* target = GetState(name);
  if (target == nullptr) return false;
  for (auto& s : _states) {
    if (s.get() != target && (mode == PlayMode::StopAll || s->_layer == target->_layer)) StopState(*s);
  }
  target->_enabled = true;
  target->_fading = false;
  target->_weight = 1.0f;
  if (_trace) _trace(detail::TraceLine("play", target->_name, static_cast<int>(mode)));
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* target = GetState(name);
  if (target == nullptr) return;
  const float rate = fadeLength > 0.0f ? 1.0f / fadeLength : INFINITY;
  for (auto& s : _states) {
    AnimationState& st = *s;
    if (&st == target || !st._enabled) continue;
    if (mode == PlayMode::StopAll || st._layer == target->_layer) {
      st._fading = true;
      st._fadeTarget = 0.0f;
      st._fadeRate = rate;
    }
  }
  if (!target->_enabled) {
    target->_enabled = true;
    target->_time = 0.0f;
  }
  target->_fading = true;
  target->_fadeTarget = 1.0f;
  target->_fadeRate = rate;
  if (_trace) _trace(detail::TraceLine("crossfade", target->_name, fadeLength, static_cast<int>(mode)));
}

void Animation::Stop() {
  for (auto& s : _states) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::isPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : _states) {
    if (s->_name == name) return s->_enabled;
  }
  return false;
}

void Animation::Advance(float dt) {
  for (auto& s : _states) {
    AnimationState& st = *s;
    if (!st._enabled) continue;
    st._time += st._speed * dt;
    if (st._fading) {
      const float step = std::isinf(st._fadeRate) ? INFINITY : st._fadeRate * std::fabs(dt);
      if (st._weight < st._fadeTarget) {
        st._weight = std::min(st._fadeTarget, st._weight + step);
      } else {
        st._weight = std::max(st._fadeTarget, st._weight - step);
      }
      if (st._weight == st._fadeTarget) {
        st._fading = false;
        if (st._fadeTarget <= 0.0f) {
          StopState(st);
          continue;
        }
      }
    }
    const float len = st.length();
    if (Ends(st._wrapMode) && st._speed > 0.0f && st._time >= len) StopState(st);
  }
  Sample();
}

void Animation::Sample() {
  if (!_bound) {
    _pose.SetRoot(&transform());
    for (auto& s : _states) s->_slot = _pose.Bind(*s->_clip);
    _bound = true;
  }
  int layer = INT_MAX;
  for (;;) {
    int next = INT_MIN;
    for (const auto& s : _states) {
      if (s->_enabled && s->_weight > 0.0f && s->_layer < layer) next = std::max(next, s->_layer);
    }
    if (next == INT_MIN) break;
    _pose.BeginLayer();
    for (const auto& s : _states) {
      const AnimationState& st = *s;
      if (!st._enabled || st._layer != next || !(st._weight > 0.0f)) continue;
      _pose.Add(st._slot, WrapClipTime(st._time, st.length(), st._wrapMode), st._weight,
                st._blendMode == AnimationBlendMode::Additive);
    }
    _pose.EndLayer(1.0f);
    layer = next;
  }
  _pose.Apply();
}

void Animation::PoseAll() {
  const float dt = Time::deltaTime();
  for (Animation* a : Live()) a->Advance(dt);
}

void Animation::Awake() { AddFramePass(FramePass::AfterSteps, &Animation::PoseAll); }

void Animation::OnEnable() { Live().push_back(this); }

void Animation::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace Engine
