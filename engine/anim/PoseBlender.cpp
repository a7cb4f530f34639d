#include "engine/anim/PoseBlender.h"

#include <algorithm>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void PoseBlender::SetRoot(Transform* root) {
  _root = Ref<Transform>(root);
  _bones.clear();
  _bonePaths.clear();
  _slots.clear();
  Grow();
}

int PoseBlender::ChannelOf(const std::string& path, AnimationChannel channel) {
  Transform* root = _root.Get();
  if (root == nullptr) return -1;
  for (std::size_t i = 0; i < _bonePaths.size(); ++i) {
    if (_bonePaths[i] == path) return static_cast<int>(i) * kAnimationChannels + static_cast<int>(channel);
  }
  SceneObject* bone = path.empty() ? &root->gameObject() : root->gameObject().FindChild(path);
  if (bone == nullptr) return -1;
  _bones.emplace_back(&bone->transform());
  _bonePaths.push_back(path);
  Grow();
  return static_cast<int>(_bones.size() - 1) * kAnimationChannels + static_cast<int>(channel);
}

void PoseBlender::Grow() {
  const std::size_t n = _bones.size() * kAnimationChannels;
  _layerValue.assign(n, 0.0f);
  _layerWeight.assign(n, 0.0f);
  _value.assign(n, 0.0f);
  _left.assign(n, 1.0f);
  _additive.assign(n, 0.0f);
  _touched.assign(n, 0);
}

int PoseBlender::Bind(const AnimationClip& clip) {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (_slots[i].clip == &clip) return static_cast<int>(i);
  }
  ClipSlot slot;
  slot.clip = &clip;
  for (const AnimationClip::Binding& b : clip.bindings()) slot.channels.push_back(ChannelOf(b.path, b.channel));
  _slots.push_back(std::move(slot));
  return static_cast<int>(_slots.size() - 1);
}

void PoseBlender::BeginLayer() {
  std::fill(_layerValue.begin(), _layerValue.end(), 0.0f);
  std::fill(_layerWeight.begin(), _layerWeight.end(), 0.0f);
}

void PoseBlender::Add(int slot, float time, float weight, bool additive) {
  if (slot < 0 || slot >= static_cast<int>(_slots.size()) || !(weight > 0.0f)) return;
  const ClipSlot& s = _slots[static_cast<std::size_t>(slot)];
  const auto& bindings = s.clip->bindings();
  for (std::size_t i = 0; i < bindings.size() && i < s.channels.size(); ++i) {
    const int c = s.channels[i];
    if (c < 0) continue;
    const float v = bindings[i].curve.Evaluate(time);
    const auto at = static_cast<std::size_t>(c);
    if (additive) {
      _additive[at] += v * weight;
      _touched[at] = 1;
      continue;
    }
    _layerValue[at] += v * weight;
    _layerWeight[at] += weight;
  }
}

void PoseBlender::EndLayer(float layerWeight) {
  const float lw = std::clamp(layerWeight, 0.0f, 1.0f);
  for (std::size_t c = 0; c < _layerWeight.size(); ++c) {
    const float w = _layerWeight[c];
    if (!(w > 0.0f)) continue;
    const float share = std::min(w, 1.0f) * lw * _left[c];
    _value[c] += _layerValue[c] / w * share;
    _left[c] -= share;
    _touched[c] = 1;
  }
}

void PoseBlender::Apply() {
  for (std::size_t b = 0; b < _bones.size(); ++b) {
    const std::size_t base = b * kAnimationChannels;
    bool any = false;
    for (int k = 0; k < kAnimationChannels; ++k) any = any || _touched[base + k] != 0;
    Transform* bone = _bones[b].Get();
    if (!any || bone == nullptr) continue;
    auto blended = [&](int k, float current) {
      const std::size_t c = base + static_cast<std::size_t>(k);
      if (_touched[c] == 0) return current;
      const float taken = 1.0f - _left[c];
      const float v = taken > 0.0f ? _value[c] / taken : current;
      return v + _additive[c];
    };
    const Vector3 p = bone->localPosition();
    const Vector3 r = bone->localEulerAngles();
    const Vector3 s = bone->localScale();
    bone->SetLocalPosition({blended(0, p.x), blended(1, p.y), blended(2, p.z)});
    bone->SetLocalEulerAngles({blended(3, r.x), blended(4, r.y), blended(5, r.z)});
    bone->SetLocalScale({blended(6, s.x), blended(7, s.y), blended(8, s.z)});
  }
  std::fill(_value.begin(), _value.end(), 0.0f);
  std::fill(_left.begin(), _left.end(), 1.0f);
  std::fill(_additive.begin(), _additive.end(), 0.0f);
  std::fill(_touched.begin(), _touched.end(), 0);
}

}  // namespace Engine
