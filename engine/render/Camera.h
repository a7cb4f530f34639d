// Camera: the view of the scene from its object's transform, looking along +z
// (y up), orthographic (OrthographicSize: half the view's height in world units)
// or perspective (FieldOfView: the vertical angle in degrees). Its view covers the
// whole screen; screen points are pixels from the lower-left corner, with the
// point's distance in front of the camera as z. A point on or behind the camera
// plane of a perspective camera projects as from just in front of it.
// main(): the first enabled camera on an active object tagged "MainCamera",
// nullptr when there is none.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera : public Component {
 public:
  bool Orthographic = false;
  float OrthographicSize = 5.0f;
  float FieldOfView = 60.0f;

  static Camera* main();
  // Width over height of a screen of that size (1 for an empty screen).
  static float Aspect(const Vector2& screenSize);
  Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
};

}  // namespace Engine
