// AnimationClip: keyframed curves on the bones of a character, each naming a bone
// by its path below the animated object ("" is the object itself, "Hips/Spine" a
// descendant) and one channel of its local pose. Rotation channels are Euler
// angles in degrees. Parameter curves drive animator parameters that are
// "controlled by curve". Shared through std::shared_ptr; a null pointer is "no
// clip". length is the last key time over all curves unless set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace Engine {

enum class AnimationChannel {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,  // local Euler angles, degrees
  ScaleX, ScaleY, ScaleZ,
};
inline constexpr int kAnimationChannels = 9;

class AnimationClip {
 public:
  struct Binding {
    std::string path;
    AnimationChannel channel = AnimationChannel::PositionX;
    AnimationCurve curve;
  };
  struct ParameterCurve {
    std::string parameter;
    AnimationCurve curve;
  };

  AnimationClip() = default;
  explicit AnimationClip(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The set length, else the latest last key of the curves (0 without curves).
  float length() const;
  void SetLength(float length) { _length = length; }
  WrapMode wrapMode() const { return _wrapMode; }
  void SetWrapMode(WrapMode mode) { _wrapMode = mode; }

  // Replaces the curve of that bone and channel.
  void SetCurve(std::string path, AnimationChannel channel, AnimationCurve curve);
  const std::vector<Binding>& bindings() const { return _bindings; }
  void SetParameterCurve(std::string parameter, AnimationCurve curve);
  const std::vector<ParameterCurve>& parameterCurves() const { return _parameterCurves; }

 private:
  std::string _name;
  float _length = -1.0f;
  WrapMode _wrapMode = WrapMode::Default;
  std::vector<Binding> _bindings;
  std::vector<ParameterCurve> _parameterCurves;
};

// A clip's local time for a wrap mode: Loop repeats, PingPong goes back and
// forth, every other mode clamps to [0, length].
float WrapClipTime(float time, float length, WrapMode mode);

}  // namespace Engine
