/*
 * Draws a beam as a polyline whose inner points are pushed sideways by amplitudes from a subclass.
 * In an unpaused frame Update first handles blinking; if the line is visible it then resolves the
 * end points, fits the vertex count to the length, recomputes the shape when the interval is over
 * and writes the blended points. That order matters, because the measured Length decides the
 * count, and the count sizes the arrays that Recompute and the drawing loop index.
 */
#include "effects/effects/Beam.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace Tarvo::Framework::Effects {

// The hit replaces EndPivot as the end only while StartPivot is unset; with both pivots present
// they decide the end points and the hit is ignored.
void Beam::SetHitPoint(const Engine::Vector3& hit) {
  _HitPoint = hit;
  _IsHit = true;
}

// Expects percent from 0 to 1. With FadeIn 0.25 and FadeOut 0.2, 0.1 gives 0.4 and 0.9 gives 0.5.
// A fade of 0 never reaches its division, as its condition is then false in that range.
float Beam::CalcScale(float percent) const {
  if (percent < FadeIn) return percent / FadeIn;
  if (percent > 1 - FadeOut) return (1 - percent) / FadeOut;
  return 1;
}

void Beam::Start() {
  DynamicBehaviour::Start();
  _LineRenderer = gameObject().GetComponent<Engine::LineRenderer>();
  ValidateParameters();
}

void Beam::ValidateParameters() {
  UpdateInterval = std::max(UpdateInterval, 0.0f);
  Length = std::max(Length, 0.0f);
  OffTime = std::max(OffTime, 0.0f);
  MinOffInterval = std::max(MinOffInterval, 0.0f);
  Resolution = std::max(Resolution, 1);
  MaxOffInterval = std::max(MaxOffInterval, MinOffInterval);
  Engine::Transform* start = StartPivot.Get();
  Engine::Transform* end = EndPivot.Get();
  // Length is an input only when the beam runs freely along the forward axis; in the other cases
  // it is overwritten with the distance between the end points.
  bool measured = true;
  if (start != nullptr && end != nullptr) {
    _StartPosition = start->position();
    _EndPosition = end->position();
  } else {
    _StartPosition = start != nullptr ? start->position() : transform().position();
    if (_IsHit) {
      _EndPosition = _HitPoint;
    } else if (end != nullptr) {
      _EndPosition = end->position();
    } else {
      _EndPosition = _StartPosition + transform().forward() * Length;
      measured = false;
    }
  }
  _Direction = _EndPosition - _StartPosition;
  const float length = MathHelper::NormalizeAndMagnitude(_Direction);
  if (measured) Length = length;
}

void Beam::UpdateLength() {
  if (Length < 0.01f) Length = 0.01f;
  if (Length != _PreLength || Resolution != _PreResolution) {
    _PreLength = Length;
    _PreResolution = Resolution;
    // In double: a long laser at a high resolution must not overflow the count.
    const double perUnit = std::max(2.0, std::nearbyint(static_cast<double>(Length)) + 1);
    double count = static_cast<double>(Resolution) * perUnit;
    if (!(count <= MaxVertexCount)) {
      if (!_WarnedCount) Engine::Log::Warning("Beam: too many vertices, capped at " + std::to_string(MaxVertexCount));
      _WarnedCount = true;
      count = MaxVertexCount;
    }
    _VertexCount = static_cast<int>(count);
    if (_LineRenderer != nullptr) _LineRenderer->SetPositionCount(_VertexCount);
    // Ending the interval makes Update recompute in the same frame, so the points match the new
    // count. A beam whose length changes every frame therefore gets a new shape every frame.
    _UpdateIntervalTW.End();
  }
  const auto n = static_cast<size_t>(_VertexCount);
  if (_NewPoints.size() < n) _NewPoints.resize(n);
  if (_PrePoints.size() < n) _PrePoints.resize(n);
  if (_Values.size() < n) _Values.resize(n);
}

void Beam::Recompute() {
  FadeIn = std::clamp(FadeIn, 0.0f, 1.0f);
  // FadeOut gets only what FadeIn leaves, so the ramps cannot overlap: 0.7 and 0.5 become 0.7 and
  // 0.3.
  FadeOut = std::clamp(FadeOut, 0.0f, 1.0f - FadeIn);
  UpdatePoints(_Values, _VertexCount);
  const int n = _VertexCount;
  // The last target shape becomes the start of the next glide, so it has to be saved before the
  // loop below overwrites it.
  std::copy_n(_NewPoints.begin(), n, _PrePoints.begin());
  _Side = transform().right();
  if (Billboard) {
    if (const Engine::Camera* camera = Engine::Camera::main()) {
      _Side = Engine::Vector3::Cross(camera->transform().forward(), _Direction);
      MathHelper::NormalizeAndMagnitude(_Side);
    }
  }
  for (int i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    _NewPoints[static_cast<size_t>(i)] = _StartPosition + _Direction * (Length * t) + _Side * (_Values[static_cast<size_t>(i)] * CalcScale(t));
  }
  _UpdateIntervalTW.Begin(UpdateInterval);
}

void Beam::Update() {
  if (Global::IsGamePaused) {
    DynamicBehaviour::Update();
    return;
  }
  if (_LineRenderer != nullptr) {
    if (OffTime > 0) {
      if (_OffTimeTW.IsOver()) {
        if (_LineRenderer->enabled()) {
          _LineRenderer->SetEnabled(false);
          _OffTimeTW.Begin(OffTime);
        } else {
          _LineRenderer->SetEnabled(true);
          _OffTimeTW.Begin(Engine::Random::Range(MinOffInterval, MaxOffInterval));
        }
      }
    } else if (!_LineRenderer->enabled()) {
      // Shows a beam that was in its hidden phase when OffTime was set to 0.
      _LineRenderer->SetEnabled(true);
    }
  }
  if (_LineRenderer != nullptr && _LineRenderer->enabled()) {
    ValidateParameters();
    UpdateLength();
    if (_UpdateIntervalTW.IsOver()) Recompute();
    const int n = _VertexCount;
    // An interval of a millisecond or less leaves no time to glide, so the new shape is used
    // directly.
    const bool glide = _UpdateIntervalTW.Length() > 0.001f;
    const float f = glide ? std::clamp(_UpdateIntervalTW.Percent(), 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<size_t>(i);
      Engine::Vector3 v = glide ? Engine::Vector3::Lerp(_PrePoints[k], _NewPoints[k], f) : _NewPoints[k];
      // Locked ends drop the sideways offset and follow this frame's positions, while the points
      // between still come from the last recomputation.
      if (i == 0 && LockStart) v = _StartPosition;
      if (i == n - 1 && LockEnd) v = _EndPosition;
      _LineRenderer->SetPosition(i, v);
    }
  }
  DynamicBehaviour::Update();
}

// --- RandomizeBeam -----------------------------------------------------------------------

void RandomizeBeam::ValidateParameters() {
  Beam::ValidateParameters();
  MaxAmplitude = std::max(MaxAmplitude, MinAmplitude);
}

void RandomizeBeam::UpdatePoints(std::vector<float>& values, int count) {
  for (int i = 0; i < count; ++i) values[static_cast<size_t>(i)] = Engine::Random::Range(MinAmplitude, MaxAmplitude);
}

// --- WaveBeam ---------------------------------------------------------------------------

void WaveBeam::ValidateParameters() {
  Beam::ValidateParameters();
  TimePreMeter = std::max(TimePreMeter, 0.001f);
}

void WaveBeam::UpdatePoints(std::vector<float>& values, int count) {
  if (Wave.length() == 0) {  // no wave: a straight beam
    std::fill_n(values.begin(), count, 0.0f);
    return;
  }
  const Engine::WrapMode wrap = PingPong ? Engine::WrapMode::PingPong : Engine::WrapMode::Loop;
  // The time passed to the curve grows with the game clock and runs past the last key, so the
  // curve has to repeat.
  Wave.preWrapMode = Wave.postWrapMode = wrap;
  const float r = RelativeNoise ? Engine::Random::Range(MinNoise, MaxNoise) : 1.0f;
  float time = Engine::Time::time() * Speed;
  // TimePreMeter is curve time per unit of length: a beam of 50 at 0.2 spans 10 units of curve
  // time, whatever its vertex count.
  const float step = count > 1 ? Length / static_cast<float>(count - 1) * TimePreMeter : 0.0f;
  for (int i = 0; i < count; ++i) {
    const float c = Wave.Evaluate(time);
    // Relative noise uses one random factor for the whole beam, which scales the wave but keeps
    // its form: c = 0.5 and r = 0.2 give 0.6 before Scale. Otherwise each vertex draws its own
    // noise.
    const float noise = RelativeNoise ? r * c : Engine::Random::Range(MinNoise, MaxNoise);
    values[static_cast<size_t>(i)] = (c + noise) * Scale;
    time += step;
  }
}

}  // namespace Tarvo::Framework::Effects
