#include "effects/dynamics/MoveAround.h"

#include <algorithm>
#include <cmath>

#include "base/MathHelper.h"
#include "core/Global.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework::Dynamics {

void MoveAround::Awake() {
  DynamicBehaviour::Awake();
  _Points = MathHelper::GetCirclePath(Resolution, false);  // throws below 3 corners
  // Whole periods at once: a loop of subtractions never ends on a period of 0.
  if (Period > 0 && StartTime > Period) StartTime -= Period * std::floor(StartTime / Period);
  Center = transform().parent() == nullptr ? transform().position() : Engine::Vector3::zero;
  _CirclePos = _Points.front();
}

void MoveAround::Update() {
  if (Global::IsGamePaused) return;
  if (_IsMoving && Period > 0 && !_Points.empty()) {
    _Timer += Engine::Time::deltaTime();
    if (_Timer >= Period) _Timer -= Period * std::floor(_Timer / Period);
    const int n = static_cast<int>(_Points.size());
    const float seg = Period / static_cast<float>(n);
    const int i = static_cast<int>(std::floor(_Timer / Period * static_cast<float>(n))) % n;
    const int j = (i + 1) % n;
    const float t = std::clamp((_Timer - seg * static_cast<float>(i)) / seg, 0.0f, 1.0f);
    _CirclePos = _Points[static_cast<size_t>(i)] + (_Points[static_cast<size_t>(j)] - _Points[static_cast<size_t>(i)]) * t;
  }
  transform().SetLocalPosition(Center + _CirclePos * Radius);
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Dynamics
