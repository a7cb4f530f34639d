// Beam: an energy beam drawn by the line renderer on its object, from StartPivot
// (or the object) to EndPivot, an imposed hit point, or Length along the object's
// forward axis. Every UpdateInterval the subclass gives each vertex an offset
// amplitude (UpdatePoints); the offsets lie across the main camera's view
// (Billboard) or along the object's right axis, fade in and out over FadeIn and
// FadeOut of the length, and the frames between glide from the last shape to the
// new one. With OffTime > 0 the beam blinks: hidden for OffTime, shown for a
// random time in [MinOffInterval, MaxOffInterval]. Frozen while the game is paused.
// The vertex arrays only grow; the count (Resolution per unit of length) is
// recomputed only when Length or Resolution change, and is capped at
// MaxVertexCount with one warning. Without a line renderer nothing is drawn.
// RandomizeBeam: random amplitudes. WaveBeam: a keyframed wave sliding along it
// (straight without keys).
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class Beam : public DynamicBehaviour {
 public:
  static constexpr int MaxVertexCount = 10000;

  Engine::Ref<Engine::Transform> StartPivot;
  Engine::Ref<Engine::Transform> EndPivot;
  float UpdateInterval = 0.1f;
  float Length = 50;
  float OffTime = 0;
  float MinOffInterval = 0.1f;
  float MaxOffInterval = 0.2f;
  int Resolution = 5;
  bool Billboard = true;
  bool LockStart = true;
  bool LockEnd = true;
  float FadeIn = 0;
  float FadeOut = 0;

  Engine::Vector3 HitPoint() const { return _HitPoint; }
  bool IsHit() const { return _IsHit; }
  int VertexCount() const { return _VertexCount; }
  Engine::Vector3 Direction() const { return _Direction; }
  Engine::Vector3 StartPosition() const { return _StartPosition; }
  Engine::Vector3 EndPosition() const { return _EndPosition; }
  // The side axis of the last recomputation.
  Engine::Vector3 Side() const { return _Side; }
  const std::vector<Engine::Vector3>& PrePoints() const { return _PrePoints; }
  const std::vector<Engine::Vector3>& NewPoints() const { return _NewPoints; }
  const std::vector<float>& Values() const { return _Values; }

  // Take effect at the next ValidateParameters.
  void SetHitPoint(const Engine::Vector3& hit);
  void FreeHit() { _IsHit = false; }
  float CalcScale(float percent) const;
  void UpdateLength();

 protected:
  void Start() override;
  void Update() override;
  virtual void ValidateParameters();
  virtual void UpdatePoints(std::vector<float>& values, int count) = 0;

  Engine::Ref<Engine::LineRenderer> _LineRenderer;

 private:
  void Recompute();

  int _VertexCount = 0;
  TimeWatch _UpdateIntervalTW, _OffTimeTW;
  float _PreLength = 0;
  int _PreResolution = 0;
  Engine::Vector3 _Direction, _StartPosition, _EndPosition, _Side;
  bool _IsHit = false;
  Engine::Vector3 _HitPoint;
  std::vector<Engine::Vector3> _PrePoints, _NewPoints;
  std::vector<float> _Values;
  bool _WarnedCount = false;
};

class RandomizeBeam : public Beam {
 public:
  float MinAmplitude = 0.1f;
  float MaxAmplitude = 0.2f;

 protected:
  void ValidateParameters() override;
  void UpdatePoints(std::vector<float>& values, int count) override;
};

class WaveBeam : public Beam {
 public:
  Engine::AnimationCurve Wave;
  float Speed = 1;
  float TimePreMeter = 0.2f;
  float MinNoise = 0;
  float MaxNoise = 0;
  bool RelativeNoise = true;
  float Scale = 1;
  bool PingPong = false;

 protected:
  void ValidateParameters() override;
  void UpdatePoints(std::vector<float>& values, int count) override;
};

}  // namespace Tarvo::Framework::Effects
