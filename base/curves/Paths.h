// Paths: components that map a time to a 3D position. Path3D is the base (index and
// time wrapping by its wrap modes, direction, distance and sampling helpers);
// CRSpline3D passes a uniform Catmull-Rom spline through key points reached at
// their times; Curve3D drives x, y and z by a 3D keyframed curve. Keys are world
// positions, or local ones (UseWorldSpace false) turned into world space through
// the component's transform. The editor's drawing settings are kept as data only.
// Errors: Interpolate of fewer than 4 control points and CalcPoints with fewer than
// 2 points throw ArgumentException.
#pragma once

#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/curves/AnimationCurve3D.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

class Path3D : public StaticBehaviour {
 public:
  Engine::WrapMode PostWrapMode = Engine::WrapMode::ClampForever;
  Engine::WrapMode PreWrapMode = Engine::WrapMode::ClampForever;
  bool UseWorldSpace = true;
  bool ShowPoints = true;
  Engine::Color Color{0, 0, 1, 1};
  float PointRadius = 0.1f;
  int SmoothAmount = 20;
  float PathTime = 0.0f;
  int SelectedIndex = 0;
  int GroundLayer = 1;
  bool ShowPath = false;

  virtual int Length() const = 0;
  virtual float TimeLength() const = 0;
  virtual void Rebuild() = 0;
  virtual Engine::Vector3 Evaluate(float time) = 0;
  virtual float GetTime(int pointIndex) const = 0;
  virtual Engine::Vector3 GetPoint(int pointIndex) const = 0;

  Engine::Vector3 GetDirection(float time, float deltaTime);
  // The same direction written into `direction`.
  void GetDirection(float time, float deltaTime, Engine::Vector3& direction);
  int GetValidIndex(int pointIndex) const;

  static float CalcDistance(Path3D& path, float startTime, float endTime, int precision);
  static std::vector<float> CalcDistances(Path3D* path, int precision);
  static std::vector<float> CalcDeltaDistances(Path3D* path, int precision);
  static std::vector<Engine::Vector3> CalcPoints(Path3D& path, int count);

 protected:
  void Awake() override;
  Engine::Vector3 ToWorld(const Engine::Vector3& p) const;
  // Path time wrapped into [0, TimeLength] by the wrap modes.
  float ValidateTime(float time) const;
};

class CRSpline3D : public Path3D {
 public:
  std::vector<Engine::Vector3> Keys;
  std::vector<float> Times;
  int Interpolations = 2;

  int Length() const override { return static_cast<int>(Keys.size()); }
  float TimeLength() const override { return Times.empty() ? 0.0f : Times.back(); }
  void Rebuild() override;
  Engine::Vector3 Evaluate(float time) override;
  float GetTime(int pointIndex) const override;
  Engine::Vector3 GetPoint(int pointIndex) const override;

  Engine::Vector3 Evaluate01(float time) const;
  Engine::Vector3 GetDirection01(float time, float deltaTime) const;
  // The same direction written into `direction`.
  void GetDirection01(float time, float deltaTime, Engine::Vector3& direction) const;
  Engine::Vector3 GetVelocity01(float time) const;
  Engine::Vector3 GetVelocity(float time) const { return GetVelocity01(ConvertToInterpolationTime(time)); }
  float ConvertToInterpolationTime(float time) const;
  void Smooth(int interpolations) { _PathControlPoints = SmoothCurve(_PathControlPoints, interpolations); }
  float GetPathLength() const { return GetPathLength(_PathControlPoints); }
  const std::vector<Engine::Vector3>& PathControlPoints() const { return _PathControlPoints; }

  static Engine::Vector3 Interpolate(const std::vector<Engine::Vector3>& points, float time);
  static std::vector<Engine::Vector3> GeneratorPathControlPoints(const std::vector<Engine::Vector3>& pathPoints);
  static float GetPathLength(const std::vector<Engine::Vector3>& waypoints);
  static std::vector<Engine::Vector3> SmoothCurve(const std::vector<Engine::Vector3>& pathToCurve, int interpolations);

 private:
  int FindTimeIndex(float time) const;
  std::vector<Engine::Vector3> _PathControlPoints;
};

class Curve3D : public Path3D {
 public:
  bool ShowInTangent = false;
  bool ShowOutTangent = false;
  float SmoothValue = 0.5f;
  std::vector<Keyframe3D> Keys;

  int Length() const override { return static_cast<int>(Keys.size()); }
  float TimeLength() const override { return Keys.empty() ? 0.0f : Keys.back().Time; }
  void Rebuild() override;
  Engine::Vector3 Evaluate(float time) override;
  float GetTime(int pointIndex) const override;
  Engine::Vector3 GetPoint(int pointIndex) const override;

 private:
  std::optional<AnimationCurve3D> _Curve;
};

}  // namespace Tarvo::Framework
