/*
 * Builds, blends and takes apart rotations stored as quaternions. Angles enter and leave in
 * degrees, while the formulas work on half angles in radians; the Euler and axis conversions
 * compute in double and round to float at the end. The blending functions share one path: the
 * clamped forms limit t and call the unclamped ones, and RotateTowards() turns an angle limit into
 * a t. Results that may drift from unit length go through Normalize(), which also supplies the
 * identity for a zero quaternion.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees folded into [0, 360); a value that rounds up to 360 becomes 0.
float Wrap360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  // The check for 360 must follow the cast: -1e-9 becomes 359.999999999 as a double but 360 as a
  // float.
  const float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n == 0.0) return {};
  qx /= n; qy /= n; qz /= n; qw /= n;
  // Rotation matrix R = Ry * Rx * Rz; the entries used below are
  // m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
  const double m12 = 2.0 * (qy * qz - qw * qx);
  // Rounding can push the sine just past 1, where asin() would return NaN.
  const double sinX = std::fmax(-1.0, std::fmin(1.0, -m12));
  const double ax = std::asin(sinX);
  double ay = 0.0, az = 0.0;
  // Within about 0.08 degrees of vertical, cos(x) is so small that the atan2() arguments below
  // would be mostly rounding error.
  if (std::fabs(sinX) < 0.999999) {
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // asin() keeps x within 90 degrees of zero, so the shared factor cos(x) is positive and
    // cancels. An input of (100, 30, 40) therefore comes back as the equivalent (80, 210, 220).
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z and y turn about the same axis, so all
    // of it is given to y (m00 = cos(y), m20 = -sin(y) when z = 0).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    ay = std::atan2(-m20, m00);
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = Normalize(*this);
  const double cw = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(q.w)));
  // The sign of w matters here: w = -0.7071 gives 270 degrees, not 90.
  angle = static_cast<float>(2.0 * std::acos(cw) * kRad2Deg);
  const double s = std::sqrt(1.0 - cw * cw);
  if (s < 1e-6) {
    axis = Vector3::right;
    return;
  }
  axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                               static_cast<double>(axis.z) * axis.z);
  if (len < 1e-12) return identity;
  const double half = angle * kDeg2Rad * 0.5;
  // Dividing by len here normalises the axis in the same step.
  const double s = std::sin(half) / len;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as one rotation, so the result stays within 0 to 180.
  // Both inputs are taken to be of unit length.
  const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // This cut-off corresponds to about 0.16 degrees; closer rotations report exactly 0, which
  // RotateTowards() relies on to skip its division.
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity;
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion target = b;
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {  // take the shorter arc
    target = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly parallel: sin(theta) vanishes, the linear blend is exact enough.
  if (cosine < 0.9995f) {
    // From the identity to a 90 degree yaw, theta is 45 degrees, half the turn. At t = 0.5 both
    // weights are sin(22.5) / sin(45), about 0.541.
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize({a.x * wa + target.x * wb, a.y * wa + target.y * wb, a.z * wa + target.z * wb,
                    a.w * wa + target.w * wb});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // Flipping the weight of b has the same effect as negating b. Unlike the spherical blend, the
  // speed varies: a quarter of the way to a 90 degree yaw gives about 21.6 degrees, not 22.5.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t, wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The cap prevents overshoot: 30 of 90 degrees gives t = 1/3, 200 gives 1. A negative limit
  // gives a negative t and turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  // The operand order sets the handedness: up x forward is +x here, and swapping them would mirror
  // the basis.
  const Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
  const Vector3 u = Vector3::Cross(f, r);
  // Quaternion of the rotation matrix with columns r, u, f (Shepperd's method).
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component of magnitude at least about 0.5, where s is four
  // times that component, so the divisions stay well away from zero. Looking back with up = +y
  // gives diagonal (-1, 1, -1): the trace is -1, the m11 branch gets s = 4, and q is (0, 1, 0, 0),
  // a half turn about y.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity;
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    // When a lies along x the first cross product vanishes, so y is used instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // Cross product and 1 + dot are the wanted quaternion scaled by 2 * cos(half angle), so
  // normalising is enough. Forward to right gives (0, 1, 0, 1), a 90 degree yaw.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

}  // namespace Engine
