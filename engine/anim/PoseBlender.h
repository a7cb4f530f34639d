// PoseBlender: turns weighted clip samples into the local poses of a character's
// bones. Clips are bound once to the bones below a root (Bind answers a slot;
// curves whose bone is missing are left out). Each frame: for each layer from
// the highest priority down, BeginLayer, Add the layer's clips, EndLayer with the
// layer's weight; then Apply writes every channel that received weight. Within a
// layer weights above 1 in sum are normalised; a higher layer takes its share
// first and lower layers fill what is left. After binding, a frame allocates
// nothing. Bones are held as Refs: a destroyed bone is skipped.
#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace Engine {

class Transform;

class PoseBlender {
 public:
  void SetRoot(Transform* root);
  // The slot of that clip's binding (bound on the first call).
  int Bind(const AnimationClip& clip);

  void BeginLayer();
  void Add(int slot, float time, float weight, bool additive = false);
  void EndLayer(float layerWeight);
  // Writes the blended channels and clears the frame's samples.
  void Apply();

  int boneCount() const { return static_cast<int>(_bones.size()); }

 private:
  struct ClipSlot {
    const AnimationClip* clip = nullptr;
    std::vector<int> channels;  // per binding: bone * kAnimationChannels + channel, -1 when unbound
  };
  int ChannelOf(const std::string& path, AnimationChannel channel);
  void Grow();

  Ref<Transform> _root;
  std::vector<Ref<Transform>> _bones;
  std::vector<std::string> _bonePaths;
  std::vector<ClipSlot> _slots;
  // Per channel: this layer's weighted sum and weight, the frame's result, what is left.
  std::vector<float> _layerValue, _layerWeight, _value, _left, _additive;
  std::vector<unsigned char> _touched;
};

}  // namespace Engine
