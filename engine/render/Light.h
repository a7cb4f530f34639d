// Light: a light source as data (nothing is lit by the unlit drawing): its
// kind, colour, intensity, range and spot angle, shadows and culling mask.
// Its number and colour members can be written by name (PropertyRegistry).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  Light();
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  int cullingMask = -1;
};

}  // namespace Engine
