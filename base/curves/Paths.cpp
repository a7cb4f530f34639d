/*
 * Turns a time into a position in two stages: the time is wrapped and mapped onto a spline section
 * or an engine curve, then the interpolated point goes through ToWorld. Awake calls the derived
 * Rebuild, which prepares the control points or curve that Evaluate reads, so key positions edited
 * later reach Evaluate only after another Rebuild. The distance, direction and sampling helpers of
 * the base work through the virtual Evaluate and so serve both kinds of path.
 */
#include "base/curves/Paths.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework {

using Engine::Vector3;
using Engine::WrapMode;

namespace {

Vector3 Normalised(const Vector3& d) {
  const float length = d.magnitude();
  return length > 0.00001f ? d / length : Vector3();
}

}  // namespace

// ---- base --------------------------------------------------------------------------

void Path3D::Awake() {
  StaticBehaviour::Awake();
  ShowPath = true;
  Rebuild();
}

Vector3 Path3D::ToWorld(const Vector3& p) const { return UseWorldSpace ? p : transform().TransformPoint(p); }

int Path3D::GetValidIndex(int i) const {
  const int n = Length();
  if (n <= 0) return 0;
  if (i >= 0 && i < n) return i;
  if (i < 0) {
    if (PreWrapMode == WrapMode::Loop) return n + (i % n) - 1;
    if (PreWrapMode == WrapMode::PingPong) return -(i % n);
    return 0;
  }
  // With 5 keys, Loop takes index 7 to 7 % 5 = 2, and PingPong takes 5 to 4 and 6 to 3, so the
  // last key is repeated at the turn.
  if (PostWrapMode == WrapMode::Loop) return i % n;
  if (PostWrapMode == WrapMode::PingPong) return n - 1 - (i % n);
  return n - 1;
}

float Path3D::ValidateTime(float time) const {
  const float t = TimeLength();
  if (time >= 0 && time <= t) return time;
  if (t <= 0) return 0.0f;
  if (time < 0) {
    const float a = std::abs(time);
    const float rest = a - std::floor(a / t) * t;
    if (PreWrapMode == WrapMode::Loop) return t - rest;
    if (PreWrapMode == WrapMode::PingPong) return rest;
    return 0.0f;
  }
  const float rest = time - std::floor(time / t) * t;
  if (PostWrapMode == WrapMode::Loop) return rest;
  if (PostWrapMode == WrapMode::PingPong) return t - rest;
  return t;
}

Vector3 Path3D::GetDirection(float time, float deltaTime) {
  const float d = std::max(deltaTime, 0.0001f);
  // On a clamped path both samples are the same point from the end onwards, which gives the zero
  // vector.
  return Normalised(Evaluate(time + d) - Evaluate(time));
}

void Path3D::GetDirection(float time, float deltaTime, Vector3& direction) { direction = GetDirection(time, deltaTime); }

float Path3D::CalcDistance(Path3D& path, float startTime, float endTime, int precision) {
  if (precision < 1) return 0.0f;
  const float step = (endTime - startTime) / static_cast<float>(precision);
  float sum = 0.0f;
  float time = startTime;
  Vector3 previous = path.Evaluate(time);
  for (int k = 0; k < precision; ++k) {
    time += step;
    const Vector3 next = path.Evaluate(time);
    // Straight chords are summed, so a bent path measures slightly short and a higher precision
    // brings it closer.
    sum += Vector3::Distance(previous, next);
    previous = next;
  }
  return sum;
}

std::vector<float> Path3D::CalcDeltaDistances(Path3D* path, int precision) {
  if (path == nullptr) return {};
  // Each stretch between two keys gets at least 10 chords, whatever the caller asks for; entry 0
  // stays 0.
  const int p = precision <= 10 ? 10 : precision;
  std::vector<float> deltas(static_cast<std::size_t>(std::max(0, path->Length())), 0.0f);
  for (std::size_t i = 1; i < deltas.size(); ++i) {
    deltas[i] = CalcDistance(*path, path->GetTime(static_cast<int>(i) - 1), path->GetTime(static_cast<int>(i)), p);
  }
  return deltas;
}

std::vector<float> Path3D::CalcDistances(Path3D* path, int precision) {
  std::vector<float> distances = CalcDeltaDistances(path, precision);
  for (std::size_t i = 1; i < distances.size(); ++i) distances[i] += distances[i - 1];
  return distances;
}

std::vector<Vector3> Path3D::CalcPoints(Path3D& path, int count) {
  if (count < 2) throw Engine::ArgumentException("Invalid resolution");
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(count));
  // The points include both ends, hence count - 1 steps: 5 points over a length of 2 lie 0.5
  // apart. A count of 1 would divide by zero.
  const float step = path.TimeLength() / static_cast<float>(count - 1);
  float time = 0.0f;
  points.push_back(path.Evaluate(time));
  for (int i = 1; i < count; ++i) {
    time += step;
    points.push_back(path.Evaluate(time));
  }
  return points;
}

// ---- Catmull-Rom spline ---------------------------------------------------------------

void CRSpline3D::Rebuild() {
  if (Keys.empty()) {
    const Vector3 p = transform().position();
    Keys = {p, p + Vector3(0, 0, 1)};
  } else if (Keys.size() == 1) {
    Keys.push_back(Keys[0] + Vector3(0, 0, 1));
  }
  if (Times.empty()) {
    Times = {0, 1};
  } else if (Times.size() == 1) {
    Times.push_back(Times[0] + 1);
  }
  _PathControlPoints = GeneratorPathControlPoints(Keys);
}

std::vector<Vector3> CRSpline3D::GeneratorPathControlPoints(const std::vector<Vector3>& points) {
  const std::size_t n = points.size();
  std::vector<Vector3> c(n + 2);
  std::copy(points.begin(), points.end(), c.begin() + 1);
  if (n < 2) return c;
  // The spline runs only between inner points, so each end gets a mirrored neighbour: x values 0,
  // 1, 2 get -1 in front and 3 behind.
  c[0] = c[1] + (c[1] - c[2]);
  c[n + 1] = c[n] + (c[n] - c[n - 1]);
  if ((c[1] - c[n]).sqrMagnitude() < 9.99999944e-11f) {
    // A closed path: run smoothly through the joint.
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }
  return c;
}

namespace {

struct Section {
  Vector3 p0, p1, p2, p3;
  float u;
};

Section SectionAt(const std::vector<Vector3>& points, float t) {
  // A section takes four neighbouring points and runs from the second to the third, so 5 points
  // give 2 sections; t = 0.75 gives s = 1.5, section 1 and u = 0.5. The clamp keeps t = 1 in the
  // last section with u = 1, and a larger t continues that section's cubic.
  const int sections = static_cast<int>(points.size()) - 3;
  const float s = t * static_cast<float>(sections);
  const int i = std::clamp(Engine::Mathf::FloorToInt(s), 0, sections - 1);
  const auto at = [&](int k) { return points[static_cast<std::size_t>(i + k)]; };
  return {at(0), at(1), at(2), at(3), s - static_cast<float>(i)};
}

}  // namespace

Vector3 CRSpline3D::Interpolate(const std::vector<Vector3>& points, float t) {
  if (points.size() < 4) throw Engine::ArgumentException("lenght of points must be at least 4");
  const Section c = SectionAt(points, t);
  const float u = c.u;
  // At u = 0 the terms reduce to p1 and at u = 1 to p2, so neighbouring sections meet at the keys.
  return 0.5f * (2.0f * c.p1 + (c.p2 - c.p0) * u + (2.0f * c.p0 - 5.0f * c.p1 + 4.0f * c.p2 - c.p3) * (u * u) +
                 (-1.0f * c.p0 + 3.0f * c.p1 - 3.0f * c.p2 + c.p3) * (u * u * u));
}

Vector3 CRSpline3D::GetVelocity01(float t) const {
  if (_PathControlPoints.size() < 4) throw Engine::ArgumentException("lenght of points must be at least 4");
  const Section c = SectionAt(_PathControlPoints, std::clamp(t, 0.0f, 1.0f));
  const float u = c.u;
  // Derivative of the cubic by u, so the result is a change per section, not per unit of path
  // time, and it is not passed through ToWorld.
  return 1.5f * (-1.0f * c.p0 + 3.0f * c.p1 - 3.0f * c.p2 + c.p3) * (u * u) + (2.0f * c.p0 - 5.0f * c.p1 + 4.0f * c.p2 - c.p3) * u +
         0.5f * (c.p2 - c.p0);
}

int CRSpline3D::FindTimeIndex(float a) const {
  int lo = 0, hi = static_cast<int>(std::min(Times.size(), Keys.size())) - 1;
  // Needs Times in rising order. It stops with a between Times[lo] and Times[lo + 1]; with two or
  // more entries lo is at most the count minus 2, so the caller may read lo + 1.
  while (hi - lo >= 2) {
    const int mid = (lo + hi) / 2;
    if (a > Times[static_cast<std::size_t>(mid)]) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

float CRSpline3D::ConvertToInterpolationTime(float time) const {
  const int n = static_cast<int>(std::min(Times.size(), Keys.size()));
  if (n < 2) return 0.0f;
  const float a = ValidateTime(time);
  const int lo = FindTimeIndex(a);
  const float span = Times[static_cast<std::size_t>(lo) + 1] - Times[static_cast<std::size_t>(lo)];
  // For Times 0, 1, 3 and time 2, lo is 1, within is 0.5 and the result is 1.5 / 2 = 0.75. Two
  // keys at one time have no span and give 0 rather than a division by zero.
  const float within = span > 0 ? (a - Times[static_cast<std::size_t>(lo)]) / span : 0.0f;
  return (static_cast<float>(lo) + within) / static_cast<float>(n - 1);
}

Vector3 CRSpline3D::Evaluate(float time) { return ToWorld(Interpolate(_PathControlPoints, ConvertToInterpolationTime(time))); }

Vector3 CRSpline3D::Evaluate01(float time) const { return ToWorld(Interpolate(_PathControlPoints, time)); }

Vector3 CRSpline3D::GetDirection01(float time, float deltaTime) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
  const float d = deltaTime < 0.0001f ? 0.00001f : deltaTime;
  // t + d may pass 1; the last section then continues, so the end can still have a direction,
  // unlike in GetDirection on a clamped path.
  return Normalised(ToWorld(Interpolate(_PathControlPoints, t + d)) - ToWorld(Interpolate(_PathControlPoints, t)));
}

void CRSpline3D::GetDirection01(float time, float deltaTime, Vector3& direction) const {
  direction = GetDirection01(time, deltaTime);
}

float CRSpline3D::GetTime(int i) const { return Times.empty() ? 0.0f : Times[static_cast<std::size_t>(std::min(GetValidIndex(i), static_cast<int>(Times.size()) - 1))]; }

Vector3 CRSpline3D::GetPoint(int i) const { return Keys.empty() ? Vector3() : Keys[static_cast<std::size_t>(GetValidIndex(i))]; }

float CRSpline3D::GetPathLength(const std::vector<Vector3>& waypoints) {
  float length = 0.0f;
  for (std::size_t i = 1; i < waypoints.size(); ++i) length += Vector3::Distance(waypoints[i - 1], waypoints[i]);
  return length;
}

std::vector<Vector3> CRSpline3D::SmoothCurve(const std::vector<Vector3>& points, int interpolations) {
  const int k = std::max(interpolations, 1);
  const int count = static_cast<int>(points.size()) * k;
  const int last = count - 1;
  std::vector<Vector3> result;
  result.reserve(static_cast<std::size_t>(std::max(count, 0)));
  std::vector<Vector3> copy;
  for (int j = 0; j < count; ++j) {
    const float t = last == 0 ? 0.0f : std::clamp(static_cast<float>(j) / static_cast<float>(last), 0.0f, 1.0f);
    copy = points;
    // Neighbours are blended until one point is left, which gives a Bezier curve over all points:
    // it starts and ends on the outer ones but need not meet the inner ones. For (0,0), (1,1),
    // (2,0) at t = 0.2 the first pass gives (0.2,0.2) and (1.2,0.8), the second (0.4,0.32). Empty
    // input never gets here, so size() - 1 cannot wrap round.
    for (std::size_t m = copy.size() - 1; m >= 1; --m) {
      for (std::size_t i = 0; i < m; ++i) copy[i] = (1 - t) * copy[i] + t * copy[i + 1];
    }
    result.push_back(copy[0]);
  }
  return result;
}

// ---- keyframed curve path ----------------------------------------------------------------

void Curve3D::Rebuild() {
  if (Keys.empty()) return;
  // TimeLength reads the last key as the latest, so the order matters. The stable sort keeps keys
  // of equal time in their given order, and the curve accepts the first of them.
  std::stable_sort(Keys.begin(), Keys.end(), [](const Keyframe3D& a, const Keyframe3D& b) { return Keyframe3D::Compare(a, b) < 0; });
  _Curve = AnimationCurve3D(Keys);
  // Evaluate leaves wrapping to the engine curve, which holds copies of the modes; a later change
  // of mode needs another Rebuild.
  _Curve->SetPostWrapMode(PostWrapMode);
  _Curve->SetPreWrapMode(PreWrapMode);
}

Vector3 Curve3D::Evaluate(float time) {
  if (!_Curve) return transform().position();
  return ToWorld(_Curve->Evaluate(time));
}

float Curve3D::GetTime(int i) const { return Keys.empty() ? 0.0f : Keys[static_cast<std::size_t>(GetValidIndex(i))].Time; }

Vector3 Curve3D::GetPoint(int i) const { return Keys.empty() ? Vector3() : Keys[static_cast<std::size_t>(GetValidIndex(i))].Value; }

}  // namespace Tarvo::Framework
