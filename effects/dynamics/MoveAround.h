// MoveAround: moves its object round a horizontal circle, a polygon of Resolution
// corners, once every Period seconds while moving; the position is rewritten every
// unpaused frame. A Period of 0 or less holds it still at its phase.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Dynamics {

class MoveAround : public DynamicBehaviour {
 public:
  static constexpr int MaxResolution = 1024;
  int Resolution = 16;
  float Period = 5.0f;
  float Radius = 1.0f;
  float StartTime = 0.0f;

  Engine::Vector3 Center;
  bool IsMoving() const { return _IsMoving; }
  float Timer() const { return _Timer; }

  void Move() { _IsMoving = true; }
  void Stop() { _IsMoving = false; }
  void ResetTime() { _Timer = StartTime; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<Engine::Vector3> _Points;
  float _Timer = 0.0f;
  bool _IsMoving = false;
  Engine::Vector3 _CirclePos;
};

}  // namespace Tarvo::Framework::Dynamics
