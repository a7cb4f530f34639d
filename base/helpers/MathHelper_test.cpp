/*
 * Pins MathHelper's results to small worked numbers, with the edge cases that callers can meet:
 * empty input, zero directions, ties and infinities. Two further tests cover the screen size
 * tracker and the text form of RectOffsetF. The MathHelper tests are plain calls on literal values
 * and can run in any order. The GameScreen test instead changes the static screen size, so its
 * steps depend on their order.
 */
#include "base/helpers/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/helpers/GameScreen.h"
#include "base/helpers/RectOffsetF.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/Canvas.h"

namespace Tarvo::Framework {
namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// The target bounds take part in finding the source range. For {5, 10} onto 0..1 the range runs
// from 1 to 10 rather than from 5, hence (5 - 1) / (10 - 1) = 4/9. Three zeros onto 0.1..1 sit at
// the low end and become 0.1.
TEST(MathHelper, NormalizeKeepsTargetBoundsInTheRange) {
  struct Row {
    std::vector<float> in;
    float lo, hi;
    std::vector<float> out;
  };
  const Row rows[] = {
      {{0, 0, 0}, 0.1f, 1, {0.1f, 0.1f, 0.1f}},
      {{5, 10}, 0, 1, {4.0f / 9.0f, 1}},
      {{7}, 0, 1, {1}},
      {{0.5f}, 0, 1, {1}},
      {{0.5f, 0.5f}, 0.5f, 0.5f, {0.5f, 0.5f}},
  };
  for (const Row& row : rows) {
    std::vector<float> v = row.in;
    MathHelper::Normalize(v, row.lo, row.hi);
    ASSERT_EQ(v.size(), row.out.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], row.out[i]) << "row of " << row.in.size();
  }
  // Nothing to assert: an empty span just has to come back without touching an element.
  std::vector<float> empty;
  MathHelper::Normalize(empty, 0, 1);
}

// The ends of the ranges stay as they are: 180 is not turned into -180, nor 360 into 0.
TEST(MathHelper, AngleClampsAndLerp) {
  EXPECT_EQ(MathHelper::ClampAngle180(540), 180.0f);
  EXPECT_EQ(MathHelper::ClampAngle180(-190), 170.0f);
  EXPECT_EQ(MathHelper::ClampAngle360(-30), 330.0f);
  EXPECT_EQ(MathHelper::ClampAngle360(360), 360.0f);
  // Whole turns come off at once: these looped for ever, one turn at a time.
  struct Case {
    float angle, to180, to360;
  };
  // The sign of a whole number of turns matters: 720 ends at 360 but -720 at 0. In the same way
  // 900 gives 180 and -540 gives -180 in the half-turn form.
  const Case cases[] = {{720, 0, 360},          {-720, 0, 0},           {900, 180, 180},  {-540, -180, 180},
                        {1e30f, std::fmod(1e30f, 360.0f), std::fmod(1e30f, 360.0f)},
                        {-1e30f, std::fmod(-1e30f, 360.0f) + 360.0f, std::fmod(-1e30f, 360.0f) + 360.0f}};
  for (const Case& c : cases) {
    // The huge angles carry their remainder in 0..360 form, so a value above 180 is folded down by
    // one turn before the comparison.
    EXPECT_FLOAT_EQ(MathHelper::ClampAngle180(c.angle), c.to180 > 180 ? c.to180 - 360 : c.to180) << c.angle;
    EXPECT_FLOAT_EQ(MathHelper::ClampAngle360(c.angle), c.to360) << c.angle;
  }
  // An infinite angle has no remainder, so the answer is NaN rather than some angle in the range.
  EXPECT_TRUE(std::isnan(MathHelper::ClampAngle360(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(MathHelper::ClampAngle180(-std::numeric_limits<float>::infinity())));
  EXPECT_FLOAT_EQ(MathHelper::LerpAngle(350, 10, 0.5f), 360.0f);
  // The short way round is taken by lifting the smaller angle one turn: 10 counts as 370, and
  // halfway to 350 is 360.
  EXPECT_FLOAT_EQ(MathHelper::LerpAngle(10, 350, 0.5f), 360.0f);
  // A t above 1 stops at the second angle instead of running on to 30.
  EXPECT_FLOAT_EQ(MathHelper::LerpAngle(10, 20, 2), 20.0f);
}

TEST(MathHelper, HorizontalAndVerticalAngles) {
  // Angles in the plane count from +z towards +x, and the height of 5 plays no part.
  EXPECT_FLOAT_EQ(MathHelper::HorizontalAngle(Vector3(1, 5, 0)), 90.0f);
  EXPECT_FLOAT_EQ(MathHelper::HorizontalAngle(0, 1), 0.0f);
  EXPECT_NEAR(MathHelper::VerticalAngle(Vector3(1, 1, 0)), 45.0f, 1e-4f);
  EXPECT_NEAR(MathHelper::VerticalAngle(Vector3(1, -1, 0)), -45.0f, 1e-4f);
  // Straight up or down has no horizontal part to measure against, and the result is 0, not 90 or
  // -90.
  EXPECT_EQ(MathHelper::VerticalAngle(Vector3(0, 1, 0)), 0.0f);
  EXPECT_EQ(MathHelper::VerticalAngle(Vector3(0, -1, 0)), 0.0f);
  EXPECT_NEAR(MathHelper::HorizontalAngle(Vector3(1, 9, 0), Vector3(0, -3, 1)), 90.0f, 1e-4f);
  // The sign depends on the order of the two directions: about +y, x to z is a negative quarter
  // turn and z to x a positive one.
  EXPECT_NEAR(MathHelper::AngleAroundAxis(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)), -90.0f, 1e-4f);
  EXPECT_NEAR(MathHelper::AngleAroundAxis(Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
}

// The path starts at +z and goes by way of +x. Closing the loop repeats the first point, so four
// steps give five points.
TEST(MathHelper, CirclePath) {
  const auto p = MathHelper::GetCirclePath(4, true);
  ASSERT_EQ(p.size(), 5u);
  const Vector3 expected[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(p[i].x, expected[i].x, 1e-6f) << i;
    EXPECT_NEAR(p[i].z, expected[i].z, 1e-6f) << i;
  }
  EXPECT_EQ(MathHelper::GetCirclePath(3, false).size(), 3u);
  try {
    // Two is the largest count that is refused; three, just above, is accepted.
    MathHelper::GetCirclePath(2, false);
    FAIL();
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid resolution - must be at least 3");
  }
}

TEST(MathHelper, HorizontalVectors) {
  // A vector this short counts as zero: it is cleared and its length is reported as 0, rather than
  // being scaled up to a unit vector.
  Vector3 tiny(0, 0.000001f, 0);
  EXPECT_EQ(MathHelper::NormalizeAndMagnitude(tiny), 0.0f);
  EXPECT_EQ(tiny.y, 0.0f);
  Vector3 v(3, 7, 4);
  // The horizontal form drops the height before measuring: (3, 4) has length 5, so x becomes 3 / 5
  // and y is cleared.
  EXPECT_FLOAT_EQ(MathHelper::NormalizeAndMagnitudeH(v), 5.0f);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(MathHelper::HorizontalDistance(Vector3(0, 5, 0), Vector3(3, -2, 4)), 5.0f);
  // The points differ in height alone, so the horizontal direction is zero and must stay zero
  // instead of becoming NaN.
  EXPECT_EQ(MathHelper::HorizontalDirectionNormalized(Vector3(1, 0, 1), Vector3(1, 9, 1)).x, 0.0f);
}

TEST(MathHelper, RectangleGeometry) {
  const Rect a(0, 0, 2, 2);
  const Rect touching(2, 0, 2, 2);
  const Rect none = MathHelper::Intersect(a, touching);
  EXPECT_EQ(none.width, 0.0f);
  EXPECT_EQ(none.x, 0.0f);
  const Rect overlap = MathHelper::Intersect(a, Rect(1, 1, 5, 5));
  EXPECT_EQ(overlap.x, 1.0f);
  EXPECT_EQ(overlap.width, 1.0f);

  // The union spans x 0 to 4 and y -1 to 2, which makes it 4 wide and 3 high.
  const Rect u = MathHelper::Union(a, Rect(3, -1, 1, 1));
  EXPECT_EQ(u.x, 0.0f);
  EXPECT_EQ(u.y, -1.0f);
  EXPECT_EQ(u.width, 4.0f);
  EXPECT_EQ(u.height, 3.0f);
  EXPECT_EQ(MathHelper::Union(Rect(0, 0, -1, 1), a).width, 2.0f);  // negative width counts as empty
  EXPECT_EQ(MathHelper::Union(a, Rect(0, 0, std::numeric_limits<float>::infinity(), 1)).width,
            std::numeric_limits<float>::infinity());

  struct Row {
    Vector2 p;
    float d;
  };
  // Inside or on a corner the distance is 0. Past a corner both gaps count: (5, 6) is 3 to the
  // right and 4 above, so 5 away.
  for (const Row& row : {Row{{1, 1}, 0}, Row{{2, 2}, 0}, Row{{5, 1}, 3}, Row{{1, -4}, 4}, Row{{5, 6}, 5}}) {
    EXPECT_FLOAT_EQ(MathHelper::DistancePointToRectangle(row.p, a), row.d) << row.p.x << "," << row.p.y;
  }

  // The ray starts at the centre (1, 1) and the result is where it leaves the rectangle, not the
  // point passed in.
  const Vector2 hit = MathHelper::IntersectRectWithRayFromCenter(a, Vector2(3, 1));
  EXPECT_FLOAT_EQ(hit.x, 2.0f);
  EXPECT_FLOAT_EQ(hit.y, 1.0f);
  const Vector2 up = MathHelper::IntersectRectWithRayFromCenter(a, Vector2(1, 5));
  EXPECT_FLOAT_EQ(up.x, 1.0f);
  EXPECT_FLOAT_EQ(up.y, 2.0f);
  // A point on the centre gives the ray no direction, and the centre itself comes back.
  const Vector2 centre = MathHelper::IntersectRectWithRayFromCenter(a, Vector2(1, 1));
  EXPECT_EQ(centre.x, 1.0f);
  EXPECT_EQ(centre.y, 1.0f);
  // The result is the upright box around the turned square: its side is the diagonal, 2 * sqrt(2),
  // and the centre stays put.
  const Rect r = MathHelper::Rotate(Rect(0, 0, 2, 2), 45);
  EXPECT_NEAR(r.width, 2.828427f, 1e-5f);
  EXPECT_NEAR(r.center().x, 1.0f, 1e-5f);
}

TEST(MathHelper, TrianglesAndLines) {
  const Vector2 a(0, 0), b(4, 0), c(0, 4);
  EXPECT_TRUE(MathHelper::IsPointInTriangle(Vector2(1, 1), a, b, c));
  // The slanted side is x + y = 4, and (3, 3) lies beyond it with a sum of 6.
  EXPECT_FALSE(MathHelper::IsPointInTriangle(Vector2(3, 3), a, b, c));
  float u, v, w;
  MathHelper::Barycentric(b, a, b, c, u, v, w);
  EXPECT_EQ(v, 1.0f);
  // The weights belong to a, b and c in that order: 0.5 * (0, 0) + 0.25 * (4, 0) + 0.25 * (0, 4) =
  // (1, 1).
  MathHelper::Barycentric(Vector2(1, 1), a, b, c, u, v, w);
  EXPECT_FLOAT_EQ(u, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_FLOAT_EQ(w, 0.25f);
  // Starting from (9, 9) shows that the failing call overwrites the result.
  Vector2 result(9, 9);
  EXPECT_FALSE(MathHelper::LineLineIntersection(a, b, Vector2(0, 1), Vector2(1, 1), result));
  EXPECT_EQ(result.x, 0.0f);
  EXPECT_TRUE(MathHelper::LineLineIntersection(a, Vector2(2, 2), Vector2(0, 2), Vector2(2, 0), result));
  EXPECT_FLOAT_EQ(result.x, 1.0f);
  EXPECT_FLOAT_EQ(result.y, 1.0f);
}

TEST(MathHelper, RoundingAndSnapping) {
  EXPECT_EQ(MathHelper::SignedRoundToInt(2.5f), 2.0f);
  EXPECT_EQ(MathHelper::SignedRoundToInt(-2.5f), -2.0f);
  EXPECT_EQ(MathHelper::SignedRoundToInt(-3.5f), -4.0f);
  // Despite its name this goes away from zero on both sides, so -1.2 becomes -2.
  EXPECT_EQ(MathHelper::SignedCeilToInt(-1.2f), -2.0f);
  EXPECT_EQ(MathHelper::SignedCeilToInt(1.2f), 2.0f);
  // Ties in the quotient go to the even multiple: 7 / 2 = 3.5 gives 4 steps, but 5 / 2 = 2.5 gives
  // 2.
  EXPECT_EQ(MathHelper::Snap(7, 2), 8.0f);
  EXPECT_EQ(MathHelper::Snap(5, 2), 4.0f);
  EXPECT_FLOAT_EQ(MathHelper::TimeToNextUpdate(2.25f), 0.75f);
  // On a whole second the wait is a full second, never 0.
  EXPECT_EQ(MathHelper::TimeToNextUpdate(3.0f), 1.0f);
}

TEST(MathHelper, SizeSuffix) {
  struct Row {
    std::int64_t value;
    int places;
    const char* text;
  };
  // Units step by 1024, and trailing zeros are dropped after rounding: 1049088 is 1.00049 MB,
  // which is 1.000 at three places and prints as 1.
  const Row rows[] = {
      {0, 1, "0 bytes"},    {1536, 1, "1.5 KB"},       {1023, 1, "1023 bytes"}, {1024, 1, "1 KB"},
      {1048576, 2, "1 MB"}, {1049088, 3, "1 MB"},       {2621440, 1, "2.5 MB"},  {1100, 0, "1 KB"},
      {1536, 400, "1.5 KB"},  // more places than a double holds change nothing
  };
  for (const Row& row : rows) EXPECT_EQ(MathHelper::SizeSuffix(row.value, row.places), row.text) << row.value;
  try {
    MathHelper::SizeSuffix(-1, 1);
    FAIL();
  } catch (const Engine::ArgumentException& e) {
    // The message is searched rather than compared whole, as it may also carry the parameter name.
    EXPECT_NE(std::string(e.what()).find("Bytes should not be negative"), std::string::npos);
  }
}

TEST(MathHelper, LayerMasksAndProjections) {
  // Layer indices wrap at 32, so 35 sets the same bit as 3 and the mask is 1 + 8 = 9.
  const int layers[] = {0, 3, 35};
  EXPECT_EQ(MathHelper::GetLayerMask(layers), 0b1001 | 0b1000);
  EXPECT_TRUE(MathHelper::IsInLayerMask(8, 3));
  EXPECT_TRUE(MathHelper::IsInLayerMask(8, 35));
  EXPECT_FALSE(MathHelper::IsInLayerMask(8, 2));
  EXPECT_EQ(MathHelper::GetLayerMask({}), 0);
  // The direction has length 2, yet the foot point is still x = 1: its length must not affect the
  // projection. With a zero direction, below, the line shrinks to its start point.
  const Vector3 p = MathHelper::ProjectPointOnLine(Vector3(1, 5, 0), Vector3(0, 0, 0), Vector3(2, 0, 0));
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(MathHelper::ProjectPointOnLine(Vector3(1, 5, 0), Vector3(7, 0, 0), Vector3(0, 0, 0)).x, 7.0f);
  EXPECT_FLOAT_EQ(MathHelper::DistanceToLine(Vector3(1, 0, 0), Vector3(0, 0, 0), Vector3(5, 3, 4)), 5.0f);
  // At 90 degrees the half angle has a tangent of 1, so the height is twice the distance. The
  // Frame functions go the other way, from a size to the distance; a width of 4 at aspect 2 is a
  // height of 2.
  EXPECT_NEAR(MathHelper::FrustumHeightAtDistance(90, 1), 2.0f, 1e-5f);
  EXPECT_NEAR(MathHelper::FrameFrustumHeight(90, 2), 1.0f, 1e-5f);
  EXPECT_NEAR(MathHelper::FrameFrustumWidth(90, 2, 4), 1.0f, 1e-5f);
  // The orthographic size is half the height: 2 * 5 * 200 / 100 = 20.
  EXPECT_EQ(MathHelper::OrthographicWidth(5, 200, 100), 20.0f);
}

TEST(MathHelper, OccupiedSpaceAndOrientedBox) {
  // A quarter turn about y sends local x to -z and local z to +x. The 2-long side thus lies along
  // z from -2 to 0, and the 1-deep side along x from 10 to 11.
  const Engine::Matrix4x4 m = Engine::Matrix4x4::TRS(Vector3(10, 0, 0), Engine::Quaternion::Euler(0, 90, 0), Vector3(1, 1, 1));
  const Engine::Bounds b = MathHelper::GetOccupiedSpace(Vector3(0, 0, 0), Vector3(2, 1, 1), m);
  EXPECT_NEAR(b.min().x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.max().x, 11.0f, 1e-5f);
  EXPECT_NEAR(b.min().z, -2.0f, 1e-5f);
  const Engine::Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_TRUE(MathHelper::IsPointInOABB(Vector3(11, 0, 0), box, m.inverse()));
  EXPECT_FALSE(MathHelper::IsPointInOABB(Vector3(11.01f, 0, 0), box, m.inverse()));
}

TEST(GameScreen, SizeChangeReportsOnceThenOnChange) {
  Engine::UI::Screen::SetSize(800, 600);
  ScreenSizeChange change;
  // A fresh tracker reports a change on its first query, and each query that reports one also
  // takes over the new size.
  EXPECT_TRUE(change.IsChanged());
  EXPECT_FALSE(change.IsChanged());
  EXPECT_EQ(change.Width(), 800);
  EXPECT_FLOAT_EQ(MathHelper::GetScreenFactor(2), 280.0f);
  Engine::UI::Screen::SetSize(800, 480);
  EXPECT_TRUE(change.IsChanged());
  EXPECT_FALSE(change.IsChanged());
  Engine::UI::Screen::SetSize(1, 480);
  // Reset takes over the current size, so the switch to 1 x 480 goes unreported.
  change.Reset();
  EXPECT_FALSE(change.IsChanged());
  EXPECT_EQ(GameScreen::ScreenRect().width, 1.0f);
  Engine::UI::Screen::SetSize(540, 960);
}

TEST(RectOffsetF, TextAndSums) {
  const RectOffsetF r(1, 2, 3, 4);
  EXPECT_EQ(r.ToString(), "RectOffset (l:1 r:2 t:3 b:4)");
  EXPECT_EQ(RectOffsetF(0.5f, 0, 0, 0).ToString("F2"), "RectOffset (l:0.50 r:0.00 t:0.00 b:0.00)");
  EXPECT_EQ(RectOffsetF(0.5f, 0, 0, 0).ToString("F900"), "RectOffset (l:0.5 r:0 t:0 b:0)");  // too long: shortest
  // A culture's symbols replace the invariant ones; no provider is the invariant form.
  const NumberFormatInfo german{",", "\u2212"};
  // The provider replaces the symbols alone; the number of decimals still comes from the format.
  EXPECT_EQ(RectOffsetF(-1.5f, 2, 0, 0).ToString("F1", &german), "RectOffset (l:\u22121,5 r:2,0 t:0,0 b:0,0)");
  EXPECT_EQ(RectOffsetF(-1.25f, 2, 0, 0).ToString("", nullptr), "RectOffset (l:-1.25 r:2 t:0 b:0)");
  EXPECT_EQ(r.Horizontal(), 3.0f);
  EXPECT_EQ(r.Vertical(), 7.0f);
}

}  // namespace
}  // namespace Tarvo::Framework
