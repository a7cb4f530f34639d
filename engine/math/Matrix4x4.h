// Matrix4x4: a 4x4 float matrix, a value type. mRC is row R, column C; the
// storage is column-major (m00, m10, m20, m30, m01, ...), index = row + 4 * column.
// Points are column vectors: (A * B) * p == A * (B * p). inverse() of a
// singular matrix is the zero matrix. Index errors are programmer errors (assert).
#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;  // column 0
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;  // column 1
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;  // column 2
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;  // column 3

  static const Matrix4x4 identity, zero;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 16 && "Matrix4x4 index out of range");
    return At(*this, index);
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 16 && "Matrix4x4 index out of range");
    return At(*this, index);
  }
  constexpr float& operator()(int row, int column) {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 index out of range");
    return At(*this, row + column * 4);
  }
  constexpr float operator()(int row, int column) const {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 index out of range");
    return At(*this, row + column * 4);
  }

  constexpr Vector4 GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
  }
  constexpr Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
  constexpr void SetColumn(int i, const Vector4& c) {
    (*this)(0, i) = c.x; (*this)(1, i) = c.y; (*this)(2, i) = c.z; (*this)(3, i) = c.w;
  }
  constexpr void SetRow(int i, const Vector4& r) {
    (*this)(i, 0) = r.x; (*this)(i, 1) = r.y; (*this)(i, 2) = r.z; (*this)(i, 3) = r.w;
  }

  // Full projective transform: divides by the resulting w.
  constexpr Vector3 MultiplyPoint(const Vector3& p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {x * w, y * w, z * w};
  }
  // Affine transform: the bottom row is taken to be (0, 0, 0, 1).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // Direction: translation ignored.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
  }

  constexpr Matrix4x4 transpose() const {
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
  }
  float determinant() const;
  Matrix4x4 inverse() const;
  constexpr bool isIdentity() const;
  // Translation column and per-axis scale of a TRS matrix.
  constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
  Vector3 lossyScale() const;
  // The rotation of a TRS matrix without shear; identity for a degenerate one.
  Quaternion rotation() const;
  constexpr bool Equals(const Matrix4x4& o) const;

  // Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity, Vector3::one); }
  static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
  static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero, Quaternion::identity, s); }
  // Clip-space projections with depth in [-1, 1]; fov is vertical, in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static constexpr Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }

 private:
  // Named fields, not an array: reach them by index without pointer arithmetic.
  template <class Self>
  static constexpr auto At(Self& self, int index) -> decltype((self.m00)) {
    switch (index) {
      case 0: return self.m00;
      case 1: return self.m10;
      case 2: return self.m20;
      case 3: return self.m30;
      case 4: return self.m01;
      case 5: return self.m11;
      case 6: return self.m21;
      case 7: return self.m31;
      case 8: return self.m02;
      case 9: return self.m12;
      case 10: return self.m22;
      case 11: return self.m32;
      case 12: return self.m03;
      case 13: return self.m13;
      case 14: return self.m23;
      case 15: return self.m33;
      default: return self.m33;
    }
  }
};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "Matrix4x4 must be 16 packed floats");

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
  return r;
}

constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

constexpr bool Matrix4x4::Equals(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i)
    if ((*this)[i] != o[i]) return false;
  return true;
}
// Exact, as the engine compares matrices.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.Equals(b); }

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

constexpr bool Matrix4x4::isIdentity() const { return Equals(identity); }

}  // namespace Engine
