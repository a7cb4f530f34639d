#include "engine/ui/MaskCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI::detail {
namespace {

struct Triangles {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// A quad over [x0, x1] x [y0, y1] with texture coordinates 0..1 across it.
Triangles Quad(float x0, float y0, float x1, float y1, Color32 color = Color32(255, 255, 255, 255)) {
  Triangles t;
  t.vertices = {{{x0, y0}, color, {0, 0}}, {{x0, y1}, color, {0, 1}}, {{x1, y1}, color, {1, 1}}, {{x1, y0}, color, {1, 0}}};
  t.indices = {0, 1, 2, 2, 3, 0};
  return t;
}

MaskCoverage Make(const Rect& region, const Triangles& shape, const Texture* texture,
                  const MaskCoverage* above = nullptr) {
  MaskCoverage coverage;
  MaskCoverage::Source source;
  source.region = region;
  source.above = above != nullptr ? above->revision() : 0;
  coverage.Make(source, shape.vertices, shape.indices, texture, above);
  return coverage;
}

Triangles Cut(const MaskCoverage& coverage, const Triangles& content) {
  Triangles out;
  coverage.Cut(content.vertices, content.indices.data(), static_cast<std::uint32_t>(content.indices.size()),
               out.vertices, out.indices);
  return out;
}

float Area(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
         2;
}

// The area the triangles cover, each part weighted by its alpha (exact for alpha
// that varies linearly over each triangle).
double Shown(const Triangles& t) {
  double sum = 0;
  for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    const UIVertex &a = t.vertices[t.indices[i]], &b = t.vertices[t.indices[i + 1]], &c = t.vertices[t.indices[i + 2]];
    sum += Area(a, b, c) * (a.color.a + b.color.a + c.color.a) / (3.0 * 255.0);
  }
  return sum;
}

// A plain shape covering its whole region cuts the content to the region alone:
// the area inside is kept exactly, with colours and texture coordinates as the
// content had them at each new corner.
TEST(MaskCoverageTest, APlainFullShapeCutsTheContentToItsRegionOnly) {
  const Rect region(10, 20, 50, 40);
  const MaskCoverage coverage = Make(region, Quad(10, 20, 60, 60), nullptr);
  EXPECT_TRUE(coverage.ownFull());
  EXPECT_FLOAT_EQ(coverage.At({35, 40}), 1.0f);
  EXPECT_FLOAT_EQ(coverage.At({9, 40}), 0.0f) << "outside the region";
  const struct {
    const char* content;
    Rect quad;
    double inside;
  } cases[] = {
      {"inside", Rect(20, 30, 10, 10), 100},
      {"across the left edge", Rect(0, 30, 20, 10), 100},
      {"over every edge", Rect(-100, -100, 400, 400), 2000},
      {"outside", Rect(70, 30, 10, 10), 0},
  };
  for (const auto& c : cases) {
    const Triangles content = Quad(c.quad.xMin(), c.quad.yMin(), c.quad.xMax(), c.quad.yMax(), Color32(10, 20, 30, 200));
    const Triangles cut = Cut(coverage, content);
    double area = 0;
    for (size_t i = 0; i + 2 < cut.indices.size(); i += 3)
      area += Area(cut.vertices[cut.indices[i]], cut.vertices[cut.indices[i + 1]], cut.vertices[cut.indices[i + 2]]);
    EXPECT_NEAR(area, c.inside, 1e-3) << c.content;
    for (const UIVertex& v : cut.vertices) {
      EXPECT_TRUE(v.position.x >= region.xMin() && v.position.x <= region.xMax() && v.position.y >= region.yMin() &&
                  v.position.y <= region.yMax())
          << c.content;
      EXPECT_EQ(v.color, Color32(10, 20, 30, 200)) << c.content;
      EXPECT_NEAR(v.uv.x, (v.position.x - c.quad.xMin()) / c.quad.width, 1e-4) << c.content;
      EXPECT_NEAR(v.uv.y, (v.position.y - c.quad.yMin()) / c.quad.height, 1e-4) << c.content;
    }
  }
  // Content inside one whole block of the grid is passed on as it is.
  const Triangles small = Quad(20, 30, 21, 31);
  const Triangles cut = Cut(coverage, small);
  ASSERT_EQ(cut.vertices.size(), 6u);
  EXPECT_EQ(cut.vertices[0].position, small.vertices[0].position);
}

// A round sprite's alpha makes a round shape: full in the middle, none in the
// corners, the edge where the sprite's own edge is; cut content shows over the
// disc's area.
TEST(MaskCoverageTest, ARoundSpriteGivesARoundShape) {
  const auto round = Testing::RoundSprite(64);
  const Rect region(50, 50, 100, 100);
  const MaskCoverage coverage = Make(region, Quad(50, 50, 150, 150), round->texture().get());
  EXPECT_FALSE(coverage.ownFull());
  const struct {
    Vector2 point;
    float least, most;
  } probes[] = {
      {{100, 100}, 1, 1}, {{53, 53}, 0, 0},      {{147, 147}, 0, 0},   {{100, 147}, 0.95f, 1},
      {{100, 153}, 0, 0}, {{100 + 46.0f, 100}, 0.95f, 1}, {{100 + 35.36f + 2, 100 + 35.36f + 2}, 0, 0.05f},
  };
  for (const auto& p : probes) {
    const float at = coverage.At(p.point);
    EXPECT_GE(at, p.least) << p.point.x << "," << p.point.y;
    EXPECT_LE(at, p.most) << p.point.x << "," << p.point.y;
  }
  const Triangles cut = Cut(coverage, Quad(0, 0, 200, 200));
  EXPECT_NEAR(Shown(cut), std::numbers::pi * 50 * 50, 0.02 * std::numbers::pi * 50 * 50);
  // Left whole where the disc is full, cut finer only along its edge.
  EXPECT_LT(cut.indices.size() / 3, 3000u);
}

// A mask inside a mask: the inner one's coverage is its own shape times the outer
// one's, so content shows only where both discs are.
TEST(MaskCoverageTest, NestedShapesIntersect) {
  const auto round = Testing::RoundSprite(64);
  const MaskCoverage outer = Make(Rect(0, 0, 100, 100), Quad(0, 0, 100, 100), round->texture().get());
  const MaskCoverage inner = Make(Rect(50, 0, 100, 100), Quad(50, 0, 150, 100), round->texture().get(), &outer);
  EXPECT_FLOAT_EQ(inner.At({75, 50}), 1.0f) << "in both";
  EXPECT_FLOAT_EQ(inner.At({55, 90}), 0.0f) << "in the outer disc only";
  EXPECT_FLOAT_EQ(inner.At({120, 50}), 0.0f) << "in the inner disc only";
  // Two discs of radius r whose centres are r apart share r^2 (2pi/3 - sqrt(3)/2).
  const double lens = 50.0 * 50.0 * (2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2);
  EXPECT_NEAR(Shown(Cut(inner, Quad(-50, -50, 200, 200))), lens, 0.04 * lens);
}

// The shape is the graphic's triangles (a filled or trimmed image) read through
// its texture as the renderers read it: bilinear, or the nearest texel when
// point-filtered.
TEST(MaskCoverageTest, TheShapeFollowsTheTrianglesAndTheFilter) {
  Triangles half = Quad(0, 0, 40, 40);
  half.indices = {0, 1, 3};  // the lower-left half, below the diagonal
  const MaskCoverage triangle = Make(Rect(0, 0, 40, 40), half, nullptr);
  EXPECT_FLOAT_EQ(triangle.At({5, 5}), 1.0f);
  EXPECT_FLOAT_EQ(triangle.At({35, 35}), 0.0f);
  EXPECT_FALSE(triangle.ownFull());

  // Two texels: transparent on the left, opaque on the right.
  Texture2D texture(2, 1);
  texture.SetPixel32(0, 0, Color32(255, 255, 255, 0));
  texture.SetPixel32(1, 0, Color32(255, 255, 255, 255));
  const struct {
    FilterMode filter;
    float quarter, middle, threeQuarters;
  } cases[] = {{FilterMode::Point, 0, 1, 1}, {FilterMode::Bilinear, 0, 0.5f, 1}};
  for (const auto& c : cases) {
    texture.filterMode = c.filter;
    const MaskCoverage halves = Make(Rect(0, 0, 40, 4), Quad(0, 0, 40, 4), &texture);
    EXPECT_NEAR(halves.At({10, 2}), c.quarter, 0.02f) << static_cast<int>(c.filter);
    EXPECT_NEAR(halves.At({20, 2}), c.middle, 0.02f) << static_cast<int>(c.filter);
    EXPECT_NEAR(halves.At({30, 2}), c.threeQuarters, 0.02f) << static_cast<int>(c.filter);
  }
}

// Regions and triangles from hostile numbers: the grid stays bounded, nothing
// broken is drawn, and nothing shows for a region that is no region.
TEST(MaskCoverageTest, HostileNumbersStayBounded) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const Rect regions[] = {Rect(kNaN, 0, 10, 10), Rect(0, 0, kInf, 10), Rect(0, 0, 0, 10), Rect(0, 0, -5, 10),
                          Rect(-1e30f, -1e30f, 2e30f, 2e30f)};
  for (const Rect& region : regions) {
    const MaskCoverage coverage = Make(region, Quad(-1e30f, -1e30f, 1e30f, 1e30f), nullptr);
    const float at = coverage.At({0, 5});
    EXPECT_TRUE(at >= 0 && at <= 1) << region.x << " " << region.width;
    const Triangles cut = Cut(coverage, Quad(-10, -10, 10, 10));
    EXPECT_LE(cut.vertices.size(), 12u * MaskCoverage::kMaxCells * MaskCoverage::kMaxCells);
  }
  const MaskCoverage coverage = Make(Rect(0, 0, 10, 10), Quad(0, 0, 10, 10), nullptr);
  Triangles broken = Quad(0, 0, 5, 5);
  broken.vertices[1].position.x = kNaN;
  broken.indices.insert(broken.indices.end(), {0, 2, 99});
  const Triangles cut = Cut(coverage, broken);
  EXPECT_EQ(cut.indices.size(), 3u) << "only the sound triangle";
  for (const UIVertex& v : cut.vertices) EXPECT_TRUE(std::isfinite(v.position.x));
}

}  // namespace
}  // namespace Engine::UI::detail
