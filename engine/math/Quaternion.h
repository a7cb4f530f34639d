// Quaternion: a rotation (x, y, z, w), a value type. Euler angles are degrees,
// left-handed (y up, z forward), applied about z, then x, then y.
// a * b applies b first, then a; q * v rotates v. == is approximate (the two
// rotations' dot product within 1e-6 of 1, so q and -q are equal), Equals() exact.
// Degenerate input (zero axis, zero look direction) gives the identity.
#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static const Quaternion identity;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // The rotation as Euler angles, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees and unit axis; the identity gives 0 about +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  static constexpr Quaternion Inverse(const Quaternion& q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n == 0.0f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees of the rotation that takes a to b; 0 when (nearly) equal.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Normalize(const Quaternion& q);
  // Spherical blend along the shorter arc; Slerp clamps t to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the shorter arc; Lerp clamps t to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Rotation whose forward (+z) is `forward` and whose up is as near `up` as
  // possible. When `up` is parallel to `forward` the shortest turn from +z is used.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  // Shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

constexpr Quaternion operator*(const Quaternion& l, const Quaternion& r) {
  return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y,
          l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
          l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x,
          l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

// Same rotation, tolerant of rounding and of the sign of the quaternion.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) > 1.0f - 1e-6f || Quaternion::Dot(a, b) < -1.0f + 1e-6f;
}

}  // namespace Engine
