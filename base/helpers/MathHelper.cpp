/*
 * Computes angles, projections, layer masks, frustum sizes, rectangles, boxes and rounded numbers
 * without keeping state between calls. Angles are passed and answered in degrees and become
 * radians only around the trigonometric calls. Horizontal means the x-z plane, with y as height.
 * Overloads mostly funnel into one that does the work: the transform forms fetch a matrix, and the
 * box forms reduce to a single minimum and maximum. GetScreenFactor and the TimeToNextUpdate
 * without arguments read the engine's current screen size and time; the others depend on their
 * arguments alone.
 */
#include "base/helpers/MathHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/helpers/GameScreen.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The platform's degrees per radian, one float step above the engine's 180 / PI;
// angles answered in degrees keep the platform's last digit.
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = Engine::Mathf::Deg2Rad;
constexpr float kEpsilon = Engine::Mathf::Epsilon;

using Engine::Mathf::Clamp01;

}  // namespace

// Indexed by the power of 1024 that SizeSuffix counts, so the order matters and the loop there
// must stop at 8.
const char* const MathHelper::SizeSuffixes[9] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// ---- angles ------------------------------------------------------------------

float MathHelper::HorizontalAngle(const Vector3& direction) { return HorizontalAngle(direction.x, direction.z); }

// x comes first in atan2, so the angle starts at +z and grows towards +x: (0, 1) gives 0, (1, 0)
// gives 90 and (-1, 0) gives -90.
float MathHelper::HorizontalAngle(float x, float z) { return std::atan2(x, z) * kRad2Deg; }

float MathHelper::VerticalAngle(const Vector3& direction) {
  // The angle to the direction's own flattened copy carries no sign, so y supplies it: (0, 1, 1)
  // gives 45 and (0, -1, 1) gives -45.
  const float angle = Vector3::Angle(direction, Vector3(direction.x, 0.0f, direction.z));
  return direction.y >= 0.0f ? angle : -angle;
}

float MathHelper::HorizontalAngle(const Vector3& v1, const Vector3& v2) {
  // x and z move into a flat vector so that height plays no part. Unlike AngleAroundAxis, the
  // answer does not tell which way the turn goes.
  return Vector3::Angle(Vector3(v1.x, v1.z, 0.0f), Vector3(v2.x, v2.z, 0.0f));
}

float MathHelper::AngleAroundAxis(const Vector3& dirA, const Vector3& dirB, const Vector3& axis) {
  // Taking away the part along the axis leaves both directions in the plane across it, so only the
  // turn about the axis is measured.
  const Vector3 a = dirA - Vector3::Project(dirA, axis);
  const Vector3 b = dirB - Vector3::Project(dirB, axis);
  const float angle = Vector3::Angle(a, b);
  // The cross product points along the axis for a positive turn and against it for a negative one.
  // About +y, going from +z to +x gives 90 and the way back gives -90.
  return Vector3::Dot(axis, Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

// Whole turns come off at once: adding 360 to -1e30 changes nothing, and a loop of
// them never ended. The results match the turn-by-turn rule: below the range the
// lower bound is kept, above it the upper bound. An infinite angle gives NaN.
float MathHelper::ClampAngle180(float angle) {
  if (angle < -180.0f) {
    // fmod keeps the sign of the angle: -540 becomes -180 and stays there, while -550 becomes -190
    // and then 170.
    angle = std::fmod(angle, 360.0f);
    if (angle < -180.0f) angle += 360.0f;
  } else if (angle > 180.0f) {
    angle = std::fmod(angle, 360.0f);
    // 540 leaves 180, which is kept; 550 leaves 190 and becomes -170.
    if (angle > 180.0f) angle -= 360.0f;
  }
  return angle;
}

float MathHelper::ClampAngle360(float angle) {
  if (angle < 0.0f) {
    angle = std::fmod(angle, 360.0f);
    // -390 leaves -30 and becomes 330; a whole number of negative turns leaves zero and needs no
    // correction.
    if (angle < 0.0f) angle += 360.0f;
  } else if (angle > 360.0f) {
    angle = std::fmod(angle, 360.0f);
    // Zero counts here as well, so that 720 ends at 360, just as 360 itself is left alone.
    if (angle <= 0.0f) angle += 360.0f;
  }
  return angle;
}

float MathHelper::LerpAngle(float angle1, float angle2, float t) {
  angle1 = ClampAngle360(angle1);
  angle2 = ClampAngle360(angle2);
  // A gap over 180 means the short way crosses zero, so the smaller angle gains a turn. From 350
  // to 10 at t = 0.5 the 10 becomes 370 and the answer is 360. The result is not wrapped again, so
  // it can exceed 360.
  if (std::fabs(angle2 - angle1) > 180.0f) {
    if (angle1 < angle2) {
      angle1 += 360.0f;
    } else {
      angle2 += 360.0f;
    }
  }
  return angle1 + (angle2 - angle1) * Clamp01(t);
}

Vector3 MathHelper::RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const Vector3& angles) {
  // Only the offset from the pivot is rotated, which keeps the point's distance to it.
  return pivot + Engine::Quaternion::Euler(angles) * (point - pivot);
}

// ---- projections ---------------------------------------------------------------

Vector3 MathHelper::ProjectPointOnLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineDirection) {
  const float sqr = lineDirection.sqrMagnitude();
  // A direction without length defines no line; its start is answered instead of dividing by zero.
  if (sqr < kEpsilon) return lineStart;
  // Dividing by the squared length lets the direction have any length. For a line from the origin
  // along (2, 0, 0) and the point (3, 5, 0), 6 / 4 = 1.5 steps lead to (3, 0, 0).
  return lineStart + lineDirection * (Vector3::Dot(point - lineStart, lineDirection) / sqr);
}

Vector3 MathHelper::ProjectPointOnPlane(const Engine::Plane& plane, const Vector3& point) {
  // The bracket is the signed distance to the plane, which holds only for a unit normal. With
  // normal (0, 1, 0) and distance -2, the point (1, 5, 1) is 3 above and lands on (1, 2, 1).
  return point - plane.normal * (Vector3::Dot(plane.normal, point) + plane.distance);
}

float MathHelper::DistanceToLine(const Engine::Ray& ray, const Vector3& point) {
  // The line runs endlessly both ways, so points behind the origin are measured to it too, not to
  // the origin.
  return Vector3::Cross(ray.direction, point - ray.origin).magnitude();
}

float MathHelper::DistanceToLine(const Vector3& direction, const Vector3& origin, const Vector3& point) {
  // The cross product also scales with the direction, so callers must pass a unit vector; one of
  // length 2 doubles the answer.
  return Vector3::Cross(direction, point - origin).magnitude();
}

// ---- layer masks -------------------------------------------------------------------

int MathHelper::GetLayerMask(std::span<const int> layerIndices) {
  std::uint32_t mask = 0;
  // The & 31 keeps the shift inside 32 bits, beyond which it would be undefined: index 32 lands on
  // layer 0 and -1 on layer 31. Indices 0 and 3 give 1 + 8 = 9, and a repeated index changes
  // nothing.
  for (int index : layerIndices) mask |= 1u << (static_cast<unsigned>(index) & 31u);
  return static_cast<int>(mask);
}

bool MathHelper::IsInLayerMask(int layerMask, int layerIndex) {
  // Wraps the index as GetLayerMask does, so both agree on any index. The unsigned shift brings in
  // zeros even when layer 31 makes the mask negative.
  return (static_cast<std::uint32_t>(layerMask) >> (static_cast<unsigned>(layerIndex) & 31u) & 1u) != 0;
}

// ---- frustum -----------------------------------------------------------------------

float MathHelper::FrustumHeightAtDistance(float fieldOfView, float distance) {
  // Half the angle spans half the height, hence the 2. At 90 degrees and distance 5, tan 45 = 1
  // gives a height of 10.
  return 2.0f * distance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

float MathHelper::FrustumWidthAtDistance(float fieldOfView, float aspect, float distance) {
  return FrustumHeightAtDistance(fieldOfView, distance) * aspect;
}

float MathHelper::FrameFrustumHeight(float fieldOfView, float frustumHeight) {
  // The inverse of FrustumHeightAtDistance: the distance at which the given height just fills the
  // view. At 90 degrees a height of 10 needs distance 5.
  return frustumHeight * 0.5f / std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

float MathHelper::FrameFrustumWidth(float fieldOfView, float aspect, float frustumWidth) {
  // The field of view is vertical, so the width is first turned into a height by the aspect (width
  // over height).
  return frustumWidth / aspect * 0.5f / std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

float MathHelper::OrthographicWidth(float orthographicSize, float screenWidth, float screenHeight) {
  // The size is half the view's height, hence the 2: size 5 on a 1920 by 1080 screen gives about
  // 17.8.
  return orthographicSize * screenWidth / screenHeight * 2.0f;
}

float MathHelper::GetScreenFactor(float screenFactor) {
  // A 1920 by 1080 screen with factor 1 gives 300.
  return static_cast<float>(GameScreen::Width() + GameScreen::Height()) * 0.1f * screenFactor;
}

// ---- shapes ----------------------------------------------------------------------

Vector3 MathHelper::SmoothStep(const Vector3& from, const Vector3& to, float t) {
  const float s = Clamp01(t);
  // The curve starts at 0 and ends at 1 with no slope at either end, so motion eases in and out; s
  // = 0.25 gives about 0.156. Without the clamp above it would turn back beyond the ends.
  const float e = 3.0f * s * s - 2.0f * s * s * s;
  return from * (1.0f - e) + to * e;
}

Vector2 MathHelper::SmoothStep(const Vector2& from, const Vector2& to, float t) {
  const float s = Clamp01(t);
  const float e = 3.0f * s * s - 2.0f * s * s * s;
  return from * (1.0f - e) + to * e;
}

std::vector<Vector3> MathHelper::GetCirclePath(int resolution, bool loop) {
  if (resolution < 3) throw Engine::ArgumentException("Invalid resolution - must be at least 3");
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(resolution) + (loop ? 1 : 0));
  const float step = 6.2831855f / static_cast<float>(resolution);
  float a = 0.0f;
  for (int i = 0; i < resolution; ++i) {
    // The unit circle starts at +z and turns towards +x. Resolution 4 gives, up to rounding, (0,
    // 0, 1), (1, 0, 0), (0, 0, -1) and (-1, 0, 0).
    points.emplace_back(std::sin(a), 0.0f, std::cos(a));
    a += step;
  }
  // Copying the first point closes the path exactly; the summed angle would miss it by rounding.
  // The result then has resolution + 1 points.
  if (loop) points.push_back(points.front());
  return points;
}

// ---- horizontal plane ------------------------------------------------------------

float MathHelper::NormalizeAndMagnitude(Vector3& v) {
  const float length = v.magnitude();
  // A vector this short has no dependable direction, so both the vector and the returned length
  // become zero and callers can test the length.
  if (length > 1e-5f) {
    v = v / length;
    return length;
  }
  v = Vector3(0, 0, 0);
  return 0.0f;
}

float MathHelper::NormalizeAndMagnitudeH(Vector3& v) {
  // Height goes first, so that the length and the unit vector are both horizontal. The caller's y
  // is lost even when the result is zero.
  v.y = 0.0f;
  return NormalizeAndMagnitude(v);
}

float MathHelper::HorizontalSqrDistance(const Vector3& v1, const Vector3& v2) {
  // Leaves out the square root, so compare it with a squared limit: offsets of 3 and 4 give 25,
  // where HorizontalDistance gives 5.
  const float x = v2.x - v1.x, z = v2.z - v1.z;
  return x * x + z * z;
}
float MathHelper::HorizontalDistance(const Vector3& v1, const Vector3& v2) { return std::sqrt(HorizontalSqrDistance(v1, v2)); }
float MathHelper::HorizontalSqrMagnitude(const Vector3& v) { return v.x * v.x + v.z * v.z; }
float MathHelper::HorizontalMagnitude(const Vector3& v) { return std::sqrt(HorizontalSqrMagnitude(v)); }

Vector3 MathHelper::HorizontalDirection(const Vector3& v1, const Vector3& v2) {
  return Vector3(v2.x - v1.x, 0.0f, v2.z - v1.z);
}

Vector3 MathHelper::HorizontalDirectionNormalized(const Vector3& v1, const Vector3& v2) {
  const Vector3 d = HorizontalDirection(v1, v2);
  const float length = d.magnitude();
  // Same limit as NormalizeAndMagnitude; two points straight above each other give the zero
  // vector.
  if (length > 1e-5f) return d / length;
  return Vector3(0, 0, 0);
}

// ---- 2D geometry -------------------------------------------------------------------

float MathHelper::Sign(const Vector2& p1, const Vector2& p2, const Vector2& p3) {
  // Twice the signed area of the triangle: positive when the points run counterclockwise with y
  // up, negative when clockwise, zero when they lie on one line. (0, 0), (1, 0), (0, 1) gives 1.
  return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

bool MathHelper::IsPointInTriangle(const Vector2& point, const Vector2& v1, const Vector2& v2, const Vector2& v3) {
  const bool b1 = Sign(point, v1, v2) < 0.0f;
  const bool b2 = Sign(point, v2, v3) < 0.0f;
  const bool b3 = Sign(point, v3, v1) < 0.0f;
  // Inside means on the same side of all three edges, whichever way the triangle winds. A zero
  // counts as not negative, so a point on an edge is inside a counterclockwise triangle but
  // outside a clockwise one.
  return b1 == b2 && b2 == b3;
}

void MathHelper::Barycentric(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c, float& u, float& v,
                             float& w) {
  // On a corner the weights are known exactly, so the division below is skipped.
  if ((p - a).sqrMagnitude() < kEpsilon) {
    u = 1, v = 0, w = 0;
    return;
  }
  if ((p - b).sqrMagnitude() < kEpsilon) {
    u = 0, v = 1, w = 0;
    return;
  }
  if ((p - c).sqrMagnitude() < kEpsilon) {
    u = 0, v = 0, w = 1;
    return;
  }
  const Vector2 e0 = b - a, e1 = c - a, e2 = p - a;
  const float d00 = Vector2::Dot(e0, e0), d01 = Vector2::Dot(e0, e1), d11 = Vector2::Dot(e1, e1);
  const float d20 = Vector2::Dot(e2, e0), d21 = Vector2::Dot(e2, e1);
  // Zero when the three corners lie on one line, so callers must pass a real triangle. For a (0,
  // 0), b (4, 0), c (0, 4) and p (1, 1) it is 16 * 16 = 256, giving v = w = 64 / 256 = 0.25 and u
  // = 0.5.
  const float den = d00 * d11 - d01 * d01;
  v = (d11 * d20 - d01 * d21) / den;
  w = (d00 * d21 - d01 * d20) / den;
  u = 1.0f - v - w;
}

bool MathHelper::LineLineIntersection(const Vector2& A1, const Vector2& A2, const Vector2& B1, const Vector2& B2,
                                      Vector2& result) {
  const float den = (A2.y - A1.y) * (B2.x - B1.x) - (A2.x - A1.x) * (B2.y - B1.y);
  // Zero means parallel lines or a pair of equal points. The test is exact, so nearly parallel
  // lines still answer true, with a point that may be very far away.
  if (den == 0.0f) {
    result = Vector2(0, 0);
    return false;
  }
  // The position along B, not held to 0..1, because both lines are endless. For A (0, 0) to (2, 2)
  // and B (0, 2) to (2, 0), s = 4 / 8 = 0.5 and they meet at (1, 1).
  const float s = ((A2.y - A1.y) * (A1.x - B1.x) - (A2.x - A1.x) * (A1.y - B1.y)) / den;
  result = B1 + (B2 - B1) * s;
  return true;
}

Vector2 MathHelper::Abs(const Vector2& v) { return Vector2(std::fabs(v.x), std::fabs(v.y)); }
Vector3 MathHelper::Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
Vector2 MathHelper::Divide(const Vector2& a, const Vector2& b) { return a / b; }
Vector3 MathHelper::Divide(const Vector3& a, const Vector3& b) { return Vector3(a.x / b.x, a.y / b.y, a.z / b.z); }

// ---- rectangles ----------------------------------------------------------------------

Vector2 MathHelper::IntersectRectWithRayFromCenter(const Rect& rect, const Vector2& pointOnRay) {
  const Vector2 centre = rect.center();
  const Vector2 d = pointOnRay - centre;
  // No direction: the ray leaves nowhere; answer the centre instead of 0/0.
  if (d.x == 0.0f && d.y == 0.0f) return centre;
  // How many lengths of d reach the vertical side; the smaller of kx and ky is the side met first.
  // In a 4 by 2 rect centred on (2, 1), the point (3, 3) gives kx = 2 and ky = 0.5, so the answer
  // is (2.5, 2). A zero component divides to infinity and leaves the choice to the other side.
  const float kx = (rect.xMax() - centre.x) / std::fabs(d.x);
  const float ky = (rect.yMax() - centre.y) / std::fabs(d.y);
  if (kx < ky) return Vector2(d.x > 0.0f ? rect.xMax() : rect.xMin(), centre.y + d.y * kx);
  return Vector2(centre.x + d.x * ky, d.y > 0.0f ? rect.yMax() : rect.yMin());
}

float MathHelper::DistancePointToRectangle(const Vector2& point, const Rect& rect) {
  // The middle 0 wins while the point is within the rect on this axis, so an inside point is at
  // distance 0. Overshoots of 3 and 4 give 5.
  const float dx = std::max({rect.xMin() - point.x, 0.0f, point.x - rect.xMax()});
  const float dy = std::max({rect.yMin() - point.y, 0.0f, point.y - rect.yMax()});
  return std::sqrt(dx * dx + dy * dy);
}

Rect MathHelper::Intersect(const Rect& a, const Rect& b) {
  const float x1 = std::max(a.xMin(), b.xMin());
  const float y1 = std::max(a.yMin(), b.yMin());
  const float x2 = std::min(a.xMax(), b.xMax());
  const float y2 = std::min(a.yMax(), b.yMax());
  // Rects that only touch have no common area and give the zero rect, whose position says nothing
  // about where they met.
  if (x2 > x1 && y2 > y1) return Rect(x1, y1, x2 - x1, y2 - y1);
  return Rect(0, 0, 0, 0);
}

Rect MathHelper::Union(const Rect& a, const Rect& b) {
  // A negative width marks a rect that holds nothing yet, so the other one is answered unchanged.
  // Only the width is tested.
  if (a.width < 0.0f) return b;
  if (b.width < 0.0f) return a;
  const float left = std::min(a.xMin(), b.xMin());
  const float bottom = std::min(a.yMin(), b.yMin());
  float width = std::max(0.0f, std::max(a.xMax(), b.xMax()) - left);
  float height = std::max(0.0f, std::max(a.yMax(), b.yMax()) - bottom);
  constexpr float inf = std::numeric_limits<float>::infinity();
  // An infinite size is set outright, since subtracting infinite edges can give NaN.
  if (a.width == inf || b.width == inf) width = inf;
  if (a.height == inf || b.height == inf) height = inf;
  return Rect(left, bottom, width, height);
}

Engine::RectInt MathHelper::Union(const Engine::RectInt& a, const Engine::RectInt& b) {
  if (a.width < 0) return b;
  if (b.width < 0) return a;
  const int left = std::min(a.x, b.x);
  const int bottom = std::min(a.y, b.y);
  const int width = std::max(0, std::max(a.x + a.width, b.x + b.width) - left);
  const int height = std::max(0, std::max(a.y + a.height, b.y + b.height) - bottom);
  return Engine::RectInt(left, bottom, width, height);
}

Rect MathHelper::Rotate(const Rect& rect, float rotation) {
  const Vector2 c = rect.center();
  const float rad = rotation * kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const Vector2 corners[4] = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()},
                              {rect.xMin(), rect.yMax()}};
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const Vector2& p : corners) {
    const float x = p.x - c.x, y = p.y - c.y;
    // Turns each corner about the centre; the result is the upright box around them. A 4 by 2 rect
    // at 90 degrees becomes 2 by 4 up to rounding. At slanted angles the box grows, so turning it
    // back does not restore the first rect.
    const float rx = c.x + x * cs - y * sn;
    const float ry = c.y + x * sn + y * cs;
    minX = std::min(minX, rx);
    maxX = std::max(maxX, rx);
    minY = std::min(minY, ry);
    maxY = std::max(maxY, ry);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// ---- boxes -----------------------------------------------------------------------------

Engine::Bounds MathHelper::GetOccupiedSpace(const Vector3& min, const Vector3& max, const Engine::Matrix4x4& matrix) {
  // Minimum and maximum must stay first, as they seed the box below. The other corners are needed
  // because a rotation can make any of them the outermost.
  const Vector3 corners[8] = {min,
                              max,
                              {min.x, min.y, max.z},
                              {min.x, max.y, min.z},
                              {max.x, min.y, min.z},
                              {min.x, max.y, max.z},
                              {max.x, min.y, max.z},
                              {max.x, max.y, min.z}};
  Vector3 lo = matrix.MultiplyPoint(corners[0]);
  Vector3 hi = matrix.MultiplyPoint(corners[1]);
  // The box starts as (first, second) even when they are not ordered; each
  // growth then takes component-wise minimum and maximum.
  for (int i = 2; i < 8; ++i) {
    const Vector3 p = matrix.MultiplyPoint(corners[i]);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Engine::Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

Engine::Bounds MathHelper::GetOccupiedSpace(const Engine::Bounds& bounds, const Engine::Matrix4x4& matrix) {
  return GetOccupiedSpace(bounds.min(), bounds.max(), matrix);
}

Engine::Bounds MathHelper::GetOccupiedSpace(std::span<const Engine::Bounds> bounds, const Engine::Matrix4x4& matrix) {
  if (bounds.empty()) throw Engine::ArgumentException("At least one bounds is needed");
  // The boxes are joined before the matrix is applied, so under a rotation the result can be
  // larger than the union of the boxes transformed one by one.
  Vector3 lo = bounds[0].min(), hi = bounds[0].max();
  for (const Engine::Bounds& b : bounds) {
    lo = Vector3::Min(lo, b.min());
    hi = Vector3::Max(hi, b.max());
  }
  return GetOccupiedSpace(lo, hi, matrix);
}

Engine::Bounds MathHelper::GetOccupiedSpace(const Vector3& min, const Vector3& max, const Engine::Transform& transform) {
  // The corners are in the transform's local space and the answer is in world space.
  return GetOccupiedSpace(min, max, transform.localToWorldMatrix());
}

Engine::Bounds MathHelper::GetOccupiedSpace(const Engine::Bounds& bounds, const Engine::Transform& transform) {
  return GetOccupiedSpace(bounds.min(), bounds.max(), transform.localToWorldMatrix());
}

Engine::Bounds MathHelper::GetOccupiedSpace(std::span<const Engine::Bounds> bounds, const Engine::Transform& transform) {
  return GetOccupiedSpace(bounds, transform.localToWorldMatrix());
}

bool MathHelper::IsPointInOABB(const Vector3& point, const Engine::Bounds& bounds, const Engine::Transform& transform) {
  return IsPointInOABB(point, bounds, transform.worldToLocalMatrix());
}

bool MathHelper::IsPointInOABB(const Vector3& point, const Engine::Bounds& bounds, const Engine::Matrix4x4& worldToLocal) {
  // In local space the turned box is upright, and after subtracting the centre each axis is a
  // plain comparison with the extents. Points on the surface count as inside.
  const Vector3 local = worldToLocal.MultiplyPoint3x4(point) - bounds.center;
  const Vector3& e = bounds.extents;
  return -e.x <= local.x && local.x <= e.x && -e.y <= local.y && local.y <= e.y && -e.z <= local.z && local.z <= e.z;
}

// ---- rounding and numbers ----------------------------------------------------------------

float MathHelper::SignedCeilToInt(float value) {
  const float sign = value >= 0.0f ? 1.0f : -1.0f;
  // Rounds away from zero: 1.2 gives 2 and -1.2 gives -2. The whole number comes back as a float.
  return sign * std::ceil(std::fabs(value));
}

float MathHelper::SignedRoundToInt(float value) {
  const float sign = value >= 0.0f ? 1.0f : -1.0f;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and
  // -2.5 gives -2.
  return sign * std::nearbyint(std::fabs(value));
}

float MathHelper::Snap(float p, float snap) { return p + (std::nearbyint(p / snap) - p / snap) * snap; }

void MathHelper::Normalize(std::span<float> values, float minNormalizedValue, float maxNormalizedValue) {
  if (values.empty()) return;
  float high = minNormalizedValue;
  float low = maxNormalizedValue;
  for (float v : values) {
    high = std::max(high, v);
    low = std::min(low, v);
  }
  const float range = maxNormalizedValue - minNormalizedValue;
  if (high - low > 0.0f) {
    // For a target of 0 to 1, the values 0, 5 and 10 become 0, 0.5 and 1.
    for (float& v : values) v = (v - low) * range / (high - low) + minNormalizedValue;
    return;
  }
  // Without a spread there is nothing to divide by, so each value gets an equal share of the
  // range: four values of 0.5 with a target of 0 to 1 become 0.25 each.
  for (float& v : values) v = minNormalizedValue + range * (1.0f / static_cast<float>(values.size()));
}

std::string MathHelper::SizeSuffix(std::int64_t value, int decimalPlaces) {
  if (value < 0) throw Engine::ArgumentException("Bytes should not be negative (Parameter 'value')");
  // The integer part of log base 1024, counted exactly (a float logarithm of
  // 1024^k can fall just below k).
  int i = 0;
  for (std::int64_t rest = value; rest >= 1024 && i < 8; rest /= 1024) ++i;
  const double scaled = static_cast<double>(value) / std::pow(1024.0, i);
  // A double carries no more than 15 decimal places; more would overflow the factor.
  const double factor = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
  // Scaling by the factor keeps the wanted places: 1536 is 1.5 of the second unit and, with one
  // place, ends as "1.5 KB".
  const double rounded = std::nearbyint(scaled * factor) / factor;
  char buf[64];
  // to_chars writes the shortest form, without padding zeros and independent of the locale: 2048
  // gives "2 KB" even with two places.
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded);
  return std::string(buf, res.ptr) + " " + SizeSuffixes[i];
}

float MathHelper::TimeToNextUpdate() { return TimeToNextUpdate(Engine::Time::time()); }

// The time left until the next whole second: 2.25 gives 0.75, and exactly 3 gives 1, not 0.
float MathHelper::TimeToNextUpdate(float t) { return std::floor(t) - t + 1.0f; }

}  // namespace Tarvo::Framework
