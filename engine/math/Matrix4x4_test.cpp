/*
 * Checks Matrix4x4 against the same work done with Vector3 and Quaternion, so a TRS() matrix must
 * agree with scaling, rotating and moving the point directly. The pose and point tables are shared
 * by the transform and inverse tests, so a pose added there is run through both. The layout and
 * projection tests use small fixed inputs whose results can be worked out by hand.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose { Vector3 position; Vector3 euler; Vector3 scale; };
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, 45, 60}, {2, 3, 4}},
    {{100, -200, 300}, {-10, 200, 5}, {0.5f, 0.5f, 0.5f}},
    {{0, 1, 0}, {89, 0, 0}, {1, -1, 1}},  // a mirror
};
const Vector3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {-4, 0.25f, 7}};

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
  for (const Pose& pose : kPoses) {
    const Quaternion q = Quaternion::Euler(pose.euler);
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, q, pose.scale);
    for (const Vector3& p : kPoints) {
      const Vector3 expected = pose.position + q * Vector3::Scale(p, pose.scale);
      ExpectNear(m.MultiplyPoint3x4(p), expected);
      ExpectNear(m.MultiplyPoint(p), expected);
      // A direction has no position, so the expected value leaves out pose.position while keeping
      // rotation and scale.
      ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(p, pose.scale));
      const Vector4 h = m * Vector4(p.x, p.y, p.z, 1.0f);
      ExpectNear(Vector3(h), expected);
    }
    EXPECT_TRUE(m.GetPosition().Equals(pose.position));
    // The sign of a scale is not expected back: the mirror pose has y scale -1 and must report 1.
    ExpectNear(m.lossyScale(), {std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
  }
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  for (const Pose& pose : kPoses) {
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
    const Matrix4x4 inv = m.inverse();
    for (const Vector3& p : kPoints) ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 2e-4f);
    const Matrix4x4 product = m * inv;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Matrix4x4::identity[i], 1e-4f) << i;
  }
  // A singular matrix has no inverse: the zero matrix, not infinities.
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_TRUE(flat.inverse().Equals(Matrix4x4::zero));
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, LayoutRowsColumnsAndProducts) {
  Matrix4x4 m;
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  // Column-major: index = row + 4 * column.
  EXPECT_EQ(m.m10, 1.0f);
  // Row 0, column 1 gives index 0 + 4 * 1 = 4; a row-major layout would put 1 here.
  EXPECT_EQ(m.m01, 4.0f);
  EXPECT_EQ(m.m23, 14.0f);
  EXPECT_EQ(m(2, 3), 14.0f);
  EXPECT_TRUE(m.GetColumn(1).Equals({4, 5, 6, 7}));
  EXPECT_TRUE(m.GetRow(1).Equals({1, 5, 9, 13}));
  EXPECT_TRUE(m.transpose().GetRow(1).Equals({4, 5, 6, 7}));
  m.SetRow(0, {9, 9, 9, 9});
  // Read before SetColumn(3) below, which overwrites this element with 1.
  EXPECT_EQ(m.m03, 9.0f);
  m.SetColumn(3, {1, 2, 3, 4});
  EXPECT_EQ(m.m33, 4.0f);

  // (A * B) applies B first.
  const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
  const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // The turn takes forward (0, 0, 1) to (1, 0, 0), then the move adds 10 to x.
  ExpectNear((move * turn).MultiplyPoint(Vector3::forward), {11, 0, 0});
  // The move gives (10, 0, 1) first; the turn then sends x to -z and z to x.
  ExpectNear((turn * move).MultiplyPoint(Vector3::forward), {1, 0, -10});
  EXPECT_TRUE((Matrix4x4::identity * move).Equals(move));
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_FALSE(move.isIdentity());
  EXPECT_LT(Quaternion::Angle(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 30, 40), {2, 2, 2}).rotation(),
                              Quaternion::Euler(20, 30, 40)),
            0.01f);
}

TEST(Matrix4x4, ProjectionsMapTheViewVolume) {
  // Perspective: a point on the near plane goes to depth -1, on the far plane to +1.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
  ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
  ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1});
  // With a 90 degree view the half height at distance 1 is tan(45) = 1, and aspect 2 makes the
  // half width 2, so this is a corner of the near plane.
  ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1});
  const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
  ExpectNear(o.MultiplyPoint({800, 600, 0}), {1, 1, 0});
  ExpectNear(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0});
}

}  // namespace
}  // namespace Engine
