// Internal: writing a scene object's pose through its Transform. Kept in one
// place so the pool and the helpers do not each depend on the pose API's shape.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Detail {

template <class T = Engine::Transform>
void SetWorldPose(Engine::SceneObject& obj, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
  T& t = obj.transform();
  if constexpr (requires { t.SetPosition(position); t.SetRotation(rotation); }) {
    t.SetPosition(position);
    t.SetRotation(rotation);
  }
}

template <class T = Engine::Transform>
void ClearLocalPose(Engine::SceneObject& obj) {
  T& t = obj.transform();
  if constexpr (requires { t.SetLocalPosition(Engine::Vector3()); t.SetLocalRotation(Engine::Quaternion()); t.SetLocalScale(Engine::Vector3()); }) {
    t.SetLocalPosition(Engine::Vector3(0, 0, 0));
    t.SetLocalRotation(Engine::Quaternion::identity);
    t.SetLocalScale(Engine::Vector3(1, 1, 1));
  }
}

// The local scale, or `fallback` while the Transform has no pose API.
template <class T = Engine::Transform>
Engine::Vector3 GetLocalScale(const T& t, const Engine::Vector3& fallback) {
  if constexpr (requires { t.localScale(); }) {
    return t.localScale();
  } else {
    return fallback;
  }
}

template <class T = Engine::Transform>
void SetLocalScale(T& t, const Engine::Vector3& scale) {
  if constexpr (requires { t.SetLocalScale(scale); }) t.SetLocalScale(scale);
}

template <class T = Engine::Transform>
void SetLocalPositionAndRotation(T& t, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
  if constexpr (requires { t.SetLocalPosition(position); t.SetLocalRotation(rotation); }) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
}

}  // namespace Tarvo::Framework::Detail
