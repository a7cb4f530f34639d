#include "gamekit/dynamics/ExplosionGUIIndicator.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/GameScreen.h"
#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "core/modules/ScreenQualityCamera.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"

namespace Tarvo::Framework::Dynamics {
namespace {

Engine::Rect Square(const Engine::Vector2& centre, float size, float screenHeight) {
  // GUI rows count from the top.
  return Engine::Rect(centre.x - size * 0.5f, screenHeight - centre.y - size * 0.5f, size, size);
}

bool Finite(const Engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Engine::Vector3 ExplosionGUIIndicator::PlayerPosition() const {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera != nullptr ? camera->transform().position() : Engine::Vector3::zero;
}

Engine::Vector2 ExplosionGUIIndicator::Abs(const Engine::Vector2& v) { return {std::fabs(v.x), std::fabs(v.y)}; }

Engine::Vector2 ExplosionGUIIndicator::Divide(const Engine::Vector2& a, const Engine::Vector2& b) {
  return {a.x / b.x, a.y / b.y};
}

Engine::Vector2 ExplosionGUIIndicator::IntersectRectWithRayFromCenter(const Engine::Rect& rect, const Engine::Vector2& p) {
  const Engine::Vector2 c = rect.center();
  const float tx = (rect.xMax() - c.x) / std::fabs(p.x - c.x);
  const float ty = (rect.yMax() - c.y) / std::fabs(p.y - c.y);
  if (tx < ty) return {p.x > c.x ? rect.xMax() : rect.xMin(), c.y + (p.y - c.y) * tx};
  return {c.x + (p.x - c.x) * ty, p.y > c.y ? rect.yMax() : rect.yMin()};
}

void ExplosionGUIIndicator::Update() {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera != nullptr) {
    const Engine::Vector3 at = transform().position();
    const float t = std::clamp(Engine::Vector3::Distance(at, PlayerPosition()) / MaxDistance, 0.0f, 1.0f);
    _Color = Engine::Color::Lerp(NearColor, FarColor, std::isfinite(t) ? t : 1.0f);

    const Engine::Transform& eye = camera->transform();
    const Engine::Plane plane(eye.forward(), eye.position());
    Engine::Vector3 p = at;
    if (plane.GetDistanceToPoint(p) < 0) p = MathHelper::ProjectPointOnPlane(plane, p);
    const Engine::Vector3 s3 = camera->WorldToScreenPoint(p);
    Engine::Vector2 s(s3.x, s3.y);
    if (auto* quality = Modules::ScreenQualityCamera::Instance()) s = quality->ToCameraSpace(s);

    const Engine::Rect screen = GameScreen::ScreenRect();
    const float size = SizeFactor * (screen.width + screen.height) * 0.1f;
    const Engine::Vector2 middle = screen.center();
    if (!Finite(s) || !(s3.z > 1e-5f)) {
      // On the camera's plane there is no screen point: point along the offset instead.
      const Engine::Vector3 offset = p - eye.position();
      s = middle + Engine::Vector2(Engine::Vector3::Dot(offset, eye.right()), Engine::Vector3::Dot(offset, eye.up())) *
                       (screen.width + screen.height);
      if (!Finite(s) || (s - middle).magnitude() < 1e-3f) s = middle + Engine::Vector2(0, -(screen.width + screen.height));
    }
    if (screen.Contains(s)) {
      _ArrowVisible = false;
      _ExplosionRect = Square(s, size, screen.height);
    } else {
      _ArrowVisible = true;
      Engine::Vector2 direction = middle - s;
      direction = direction.magnitude() < 0.00001f ? Engine::Vector2::zero : direction.normalized();
      const Engine::Vector2 edge = IntersectRectWithRayFromCenter(screen, s);
      _ExplosionRect = Square(edge + direction * (1.1f * size), size, screen.height);
      _ArrowRect = Square(edge + direction * (size * 0.5f), size * 0.5f, screen.height);
      _ArrowRotation = MathHelper::HorizontalAngle(direction.x, direction.y);
    }
  }
  DynamicBehaviour::Update();
}

void ExplosionGUIIndicator::OnGUI() {
  if (Global::IsGamePaused || Global::CutSceneEnable) return;
  const Engine::Color previous = Engine::GUI::GUI::color();
  Engine::GUI::GUI::SetColor(_Color);
  if (Explosion != nullptr) Engine::GUI::GUI::DrawTexture(_ExplosionRect, Explosion.get());
  if (_ArrowVisible && Arrow != nullptr) {
    const Engine::Matrix4x4 matrix = Engine::GUI::GUI::matrix();
    Engine::GUI::GUI::RotateAroundPivot(_ArrowRotation, _ArrowRect.center());
    Engine::GUI::GUI::DrawTexture(_ArrowRect, Arrow.get());
    Engine::GUI::GUI::SetMatrix(matrix);
  }
  Engine::GUI::GUI::SetColor(previous);
}

}  // namespace Tarvo::Framework::Dynamics
