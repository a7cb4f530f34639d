// ExplosionGUIIndicator: a screen marker for its explosion object, coloured from
// NearColor to FarColor by the distance to the player, or, when the object is off
// screen, an arrow at the screen edge pointing at it with the marker just inside.
// A point behind the camera is first laid on the camera's plane; one that lands
// on the camera itself has no screen point, so it is pointed at along its
// direction in the camera's right and up axes. Rectangles are always finite.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework::Dynamics {

class ExplosionGUIIndicator : public DynamicBehaviour {
 public:
  std::shared_ptr<const Engine::UI::Texture> Explosion;
  std::shared_ptr<const Engine::UI::Texture> Arrow;
  Engine::Color FarColor{1, 1, 1, 1};
  Engine::Color NearColor{1, 0, 0, 1};
  float SizeFactor = 0.1f;
  float MaxDistance = 50.0f;

  virtual Engine::Vector3 PlayerPosition() const;

  bool ArrowVisible() const { return _ArrowVisible; }
  const Engine::Rect& ExplosionRect() const { return _ExplosionRect; }
  const Engine::Rect& ArrowRect() const { return _ArrowRect; }
  float ArrowRotation() const { return _ArrowRotation; }
  const Engine::Color& CurrentColor() const { return _Color; }

  static Engine::Vector2 Abs(const Engine::Vector2& v);
  static Engine::Vector2 Divide(const Engine::Vector2& a, const Engine::Vector2& b);
  static Engine::Vector2 IntersectRectWithRayFromCenter(const Engine::Rect& rect, const Engine::Vector2& pointOnRay);

 protected:
  void Update() override;
  void OnGUI() override;

 private:
  bool _ArrowVisible = false;
  Engine::Rect _ExplosionRect;
  Engine::Rect _ArrowRect;
  float _ArrowRotation = 0.0f;
  Engine::Color _Color{1, 1, 1, 1};
};

}  // namespace Tarvo::Framework::Dynamics
