#include "effects/effects/ProjectileCurve.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"

namespace Tarvo::Framework::Effects {

using Engine::Vector3;

void ProjectileCurve::Start() {
  _LineRenderer = gameObject().GetComponent<Engine::LineRenderer>();
  if (_LineRenderer != nullptr) {
    _LineRenderer->SetPositionCount(Count());
  } else {
    Engine::Log::Error("Can not find LineRenderer component");
  }
  _PreVertexCount = VertexCount;
}

bool ProjectileCurve::Prepare(const Vector3& offset, Vector3& start) {
  if (_LineRenderer == nullptr) return false;
  start = offset;
  if (_LineRenderer->useWorldSpace) start = transform().position() + transform().rotation() * offset;
  if (VertexCount != _PreVertexCount) {
    _LineRenderer->SetPositionCount(Count());
    _PreVertexCount = VertexCount;
  }
  return true;
}

void ProjectileCurve::Write(const Vector3& start, const Vector3& heading, float horizontal, float vertical, float gravity,
                            float time) {
  const int count = Count();
  if (_LineRenderer == nullptr || count <= 0) return;
  float total = time;
  if (!(total > 0)) {
    const float back = -2 * vertical / gravity;
    total = std::isfinite(back) && back > 0 ? back : 1.0f;
  }
  const float dt = total / static_cast<float>(count);
  for (int k = 0; k < count; ++k) {
    const float t = static_cast<float>(k) * dt;
    _LineRenderer->SetPosition(k, Vector3(start.x + horizontal * heading.x * t, start.y + t * (vertical + gravity * 0.5f * t),
                                          start.z + horizontal * heading.z * t));
  }
}

namespace {
Vector3 Normalised(Vector3 v) {
  MathHelper::NormalizeAndMagnitude(v);
  return v;
}
}  // namespace

void ProjectileCurve::Simulate(const Vector3& direction, const Vector3& offset, float speed, float gravity, float time) {
  Vector3 start;
  if (!Prepare(offset, start)) return;
  Vector3 heading(direction.x, 0, direction.z);
  if (!_LineRenderer->useWorldSpace) {
    transform().SetRotation(Engine::Quaternion::Euler(0, MathHelper::HorizontalAngle(direction), 0));
    heading = Vector3::forward;
  }
  float horizontal = speed, vertical = 0;
  if (gravity != 0) {
    heading = Normalised(heading);
    const Vector3 flat(direction.x, 0, direction.z);
    float a = flat.magnitude() > 0 && direction.magnitude() > 0 ? Vector3::Angle(direction, flat) : 0.0f;
    if (direction.y < 0) a = -a;
    horizontal = speed * std::cos(a * Engine::Mathf::Deg2Rad);
    vertical = speed * std::sin(a * Engine::Mathf::Deg2Rad);
  }
  Write(start, heading, horizontal, vertical, gravity, time);
}

void ProjectileCurve::Simulate(float yaw, float pitch, const Vector3& offset, float distance, float gravity, float time) {
  Vector3 start;
  if (!Prepare(offset, start)) return;
  Vector3 heading = Engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward;
  if (!_LineRenderer->useWorldSpace) {
    transform().SetRotation(Engine::Quaternion::Euler(0, yaw, 0));
    heading = Vector3::forward;
  }
  const float v = std::sqrt(std::abs(gravity) * distance);
  float horizontal = 0, vertical = 0;
  if (gravity != 0) {
    heading = Normalised(heading);
    horizontal = v * std::cos(pitch * Engine::Mathf::Deg2Rad);
    vertical = v * std::sin(pitch * Engine::Mathf::Deg2Rad);
  }
  Write(start, heading, horizontal, vertical, gravity, time);
}

void ProjectileCurve::Simulate(const Vector3& position, const Vector3& xzDirection, float v0CosAlpha, float v0SinAlpha,
                               float gravity, float time) {
  Write(position, Vector3(xzDirection.x, 0, xzDirection.z), v0CosAlpha, v0SinAlpha, gravity, time);
}

}  // namespace Tarvo::Framework::Effects
