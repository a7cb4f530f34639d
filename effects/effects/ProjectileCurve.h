// ProjectileCurve: a line preview of a ballistic arc in the line renderer on its
// object: VertexCount points at t = 0, T / VertexCount, ... (the last one step
// short of T), under a signed vertical gravity (negative bends the arc down). In
// world space the start is the object plus the offset turned by its rotation; in
// local space the object is turned to the launch's heading. A time of 0 or less
// lasts until the arc is back at its launch height (-2 x vertical speed / gravity)
// when that is positive and finite, else 1 s. A negative VertexCount draws
// nothing. Without a line renderer one error is logged on start and the first two
// forms do nothing.
#pragma once

#include <algorithm>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class LineRenderer;
}

namespace Tarvo::Framework::Effects {

class ProjectileCurve : public StaticBehaviour {
 public:
  // At most MaxVertexCount are drawn, whatever the editor holds.
  static constexpr int MaxVertexCount = 4096;
  int VertexCount = 20;

  void Simulate(const Engine::Vector3& direction, const Engine::Vector3& offset, float speed, float gravity, float time);
  // Angles in degrees.
  void Simulate(float yaw, float pitch, const Engine::Vector3& offset, float distance, float gravity, float time);
  void Simulate(const Engine::Vector3& position, const Engine::Vector3& xzDirection, float v0CosAlpha, float v0SinAlpha,
                float gravity, float time);

 protected:
  void Start() override;

 private:
  // The start point, with the count brought in step; false without a renderer.
  bool Prepare(const Engine::Vector3& offset, Engine::Vector3& start);
  void Write(const Engine::Vector3& start, const Engine::Vector3& heading, float horizontal, float vertical, float gravity,
             float time);

  Engine::Ref<Engine::LineRenderer> _LineRenderer;
  int _PreVertexCount = 0;
  int Count() const { return std::clamp(VertexCount, 0, MaxVertexCount); }
};

}  // namespace Tarvo::Framework::Effects
