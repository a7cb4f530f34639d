#include "effects/dynamics/MoveAround.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Dynamics {

void MoveAround::Awake() {
  DynamicBehaviour::Awake();
  // Throws below 3 corners; a resolution from the editor beyond MaxResolution is capped.
  _Points = MathHelper::GetCirclePath(std::min(Resolution, MaxResolution), false);
  // Whole periods at once: a loop of subtractions never ends on a period of 0.
  if (Period > 0 && std::isfinite(Period) && StartTime > Period) StartTime = std::fmod(StartTime, Period);
  Center = transform().parent() == nullptr ? transform().position() : Engine::Vector3::zero;
  _CirclePos = _Points.front();
}

void MoveAround::Update() {
  if (Global::IsGamePaused) return;
  if (_IsMoving && Period > 0 && std::isfinite(Period) && !_Points.empty()) {
    _Timer += Engine::Time::deltaTime();
    // fmod: with a tiny Period, _Timer / Period is infinite and the subtraction was too.
    if (_Timer >= Period || !std::isfinite(_Timer)) _Timer = std::isfinite(_Timer) ? std::fmod(_Timer, Period) : 0.0f;
    const int n = static_cast<int>(_Points.size());
    const float seg = Period / static_cast<float>(n);
    const int i = std::clamp(Engine::Mathf::FloorToInt(_Timer / Period * static_cast<float>(n)), 0, n - 1);
    const int j = (i + 1) % n;
    const float t = std::clamp((_Timer - seg * static_cast<float>(i)) / seg, 0.0f, 1.0f);
    _CirclePos = _Points[static_cast<size_t>(i)] + (_Points[static_cast<size_t>(j)] - _Points[static_cast<size_t>(i)]) * t;
  }
  transform().SetLocalPosition(Center + _CirclePos * Radius);
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Dynamics
