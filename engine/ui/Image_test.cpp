/*
 * Checks the meshes Image builds, and the texture and sprite classes behind them. NewImage makes
 * an element with an Image centred on the origin; a test sets its type and options, then calls
 * mesh() and judges the result by vertex count, single vertices, Area or Covers. Area and Covers
 * walk the index list, so their answers do not depend on how a shape is cut into triangles. The
 * fixture resets the shared scene state before and after each test. The last test builds no
 * element and works on pixels, encoded bytes and sprite rectangles.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/math/MathText.h"
#include "engine/platform/ImageCodec.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Testing::ResetAll(); }
  void TearDown() override { Testing::ResetAll(); }

  // The expected coordinates in the tests rely on sizeDelta being the whole size and on a centred
  // pivot: a 200 x 100 image runs from (-100, -50) to (100, 50).
  Engine::UI::Image& NewImage(Vector2 size) {
    RectTransform& rt = Testing::NewElement("image");
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({0, 0});
    return rt.gameObject().AddComponent<Engine::UI::Image>();
  }
};

// Area covered by the mesh's triangles.
float Area(const Mesh& mesh) {
  float area = 0;
  // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round for an empty
  // mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position;
    const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges: legs of 100 and 100 give 5000. fabs lets either winding
    // count as positive. Overlapping triangles are counted twice, so a doubled piece shows up as
    // too much area.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Whether a point lies in one of the mesh's triangles.
bool Covers(const Mesh& mesh, Vector2 p) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position;
    const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // The sign tells on which side of the line from u to v the point p lies.
    auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside, the three signs agree, whichever way the triangle winds. A zero is neither negative
    // nor positive, so a point on an edge counts as covered; sample points must therefore keep
    // clear of the fill's boundary.
    if (!(neg && pos)) return true;
  }
  return false;
}

// One fill setting with points that must and must not be drawn. The meaning of origin depends on
// the method: 1 is Right for Horizontal but Top for Vertical, and 2 is Top for Radial360.
struct FillCase {
  const char* name;
  Engine::UI::Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Vector2> inside, outside;  // points of the 100 x 100 image, centred at 0
};

TEST_F(ImageTest, FilledImagesCoverTheirFraction) {
  using M = Engine::UI::Image::FillMethod;
  // For example, a quarter of Radial360 from the top, clockwise, is the upper right quadrant: (20,
  // 30) is inside, (-20, 30) and (20, -30) are not. Half of Radial90 from the lower left,
  // clockwise, sweeps 45 degrees from the left edge, leaving the triangle above the diagonal.
  const std::vector<FillCase> cases = {
      {"horizontal from the left", M::Horizontal, 0, true, 0.25f, {{-40, 0}}, {{-10, 0}, {40, 0}}},
      {"horizontal from the right", M::Horizontal, 1, true, 0.25f, {{40, 0}}, {{10, 0}, {-40, 0}}},
      {"vertical from the top", M::Vertical, 1, true, 0.5f, {{0, 40}}, {{0, -10}}},
      {"radial 360 from the top, clockwise", M::Radial360, 2, true, 0.25f, {{20, 30}}, {{-20, 30}, {20, -30}}},
      {"radial 360 from the top, counter-clockwise", M::Radial360, 2, false, 0.25f, {{-20, 30}}, {{20, 30}}},
      {"radial 360 from the bottom, clockwise", M::Radial360, 0, true, 0.5f, {{-30, 10}, {-30, -10}}, {{30, 0}}},
      {"radial 180 from the bottom, clockwise", M::Radial180, 0, true, 0.5f, {{-30, 0}}, {{30, 0}}},
      {"radial 90 from the lower left, clockwise", M::Radial90, 0, true, 0.5f, {{-45, 40}}, {{40, -45}}},
      {"full radial", M::Radial360, 0, true, 1.0f, {{45, 45}, {-45, -45}, {45, -45}, {-45, 45}}, {}},
  };
  for (const auto& c : cases) {
    Testing::ResetAll();
    auto& image = NewImage({100, 100});
    image.SetType(Engine::UI::Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const Mesh& mesh = image.mesh();
    // The area alone would pass a fill of the right size in the wrong place, and the points alone
    // one of the wrong size, so both are checked. An amount of 0.25 must give 2500.
    EXPECT_NEAR(Area(mesh), 10000 * c.amount, 1.0f) << c.name;
    for (const Vector2& p : c.inside) EXPECT_TRUE(Covers(mesh, p)) << c.name << " at " << p.x << "," << p.y;
    for (const Vector2& p : c.outside) EXPECT_FALSE(Covers(mesh, p)) << c.name << " at " << p.x << "," << p.y;
  }
  auto& image = NewImage({100, 100});
  image.SetType(Engine::UI::Image::Type::Filled);
  // Out of range amounts are clamped, and an amount of 0 gives a mesh without vertices rather than
  // flat triangles.
  image.SetFillAmount(-1);
  EXPECT_EQ(image.fillAmount(), 0);
  EXPECT_TRUE(image.mesh().vertices.empty());
  image.SetFillAmount(7);
  EXPECT_EQ(image.fillAmount(), 1);
}

TEST_F(ImageTest, SlicedKeepsBordersAndPreserveAspectFits) {
  auto texture = std::make_shared<Texture2D>(30, 30);
  // A border of 10 on a 30 pixel sprite cuts it into a 3 x 3 grid of 10 pixel cells, hence nine
  // quads of four vertices when sliced.
  auto sprite = Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
  auto& image = NewImage({200, 100});
  image.SetSprite(sprite);
  image.SetType(Engine::UI::Image::Type::Sliced);
  const Mesh& sliced = image.mesh();
  ASSERT_EQ(sliced.vertices.size(), 9u * 4u);
  // The lower-left corner piece keeps 10 units and the texture's first 10 pixels.
  EXPECT_EQ(sliced.vertices[2].position, Vector2(-90, -40));
  // Vertex 2 is the corner opposite vertex 0 of the first quad. Its position is 10 units in from
  // (-100, -50), and its u is 10 / 30.
  EXPECT_NEAR(sliced.vertices[2].uv.x, 1.0f / 3.0f, 1e-6f);
  image.SetFillCenter(false);
  EXPECT_EQ(image.mesh().vertices.size(), 8u * 4u);
  EXPECT_FLOAT_EQ(image.preferredWidth(), 30);

  image.SetType(Engine::UI::Image::Type::Simple);
  image.SetPreserveAspect(true);
  const Mesh& fitted = image.mesh();
  // The square sprite is limited by the height of 100, so it becomes 100 x 100 in the middle of
  // the 200 wide rectangle.
  EXPECT_EQ(fitted.vertices[0].position, Vector2(-50, -50));
  EXPECT_EQ(fitted.vertices[2].position, Vector2(50, 50));
}

// Tiles at the sprite's own size from the lower left, the last column and row cut
// (with the matching part of the sprite); a border keeps its corners once.
TEST_F(ImageTest, TiledRepeatsTheSpriteAtItsSizeAndCutsTheLastTiles) {
  auto texture = std::make_shared<Texture2D>(30, 30);
  auto& image = NewImage({200, 100});
  image.SetSprite(Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100));
  image.SetType(Engine::UI::Image::Type::Tiled);
  const Mesh& plain = image.mesh();
  ASSERT_EQ(plain.vertices.size(), 7u * 4u * 4u) << "7 columns (the last 20 wide) by 4 rows (the last 10 high)";
  EXPECT_NEAR(Area(plain), 200 * 100, 0.5f);
  float uMax = 0, vMax = 0, xMax = -1000, yMax = -1000;
  for (const UIVertex& v : plain.vertices) {
    xMax = std::max(xMax, v.position.x);
    yMax = std::max(yMax, v.position.y);
  }
  // A second pass, since the outermost x and y must be known first. The exact comparison works
  // because xMax and yMax are copies of vertex coordinates.
  for (const UIVertex& v : plain.vertices) {
    if (v.position.x == xMax) uMax = std::max(uMax, v.uv.x);
    if (v.position.y == yMax) vMax = std::max(vMax, v.uv.y);
  }
  EXPECT_EQ(xMax, 100);
  EXPECT_NEAR(uMax, 20.0f / 30.0f, 1e-5f) << "the last column shows the sprite's first 20 pixels";
  EXPECT_NEAR(vMax, 10.0f / 30.0f, 1e-5f);

  // Border 10 on every side: four corners, edges of 10-unit tiles, a middle of 18 x 8 tiles.
  image.SetSprite(Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10)));
  const Mesh& bordered = image.mesh();
  // The middle is 200 - 20 = 180 by 100 - 20 = 80, so 10-unit tiles give 18 x 8. That is 4 + 36 +
  // 16 + 144 = 200 quads; without the centre, 56 remain.
  EXPECT_EQ(bordered.vertices.size(), (4u + 2u * 18u + 2u * 8u + 18u * 8u) * 4u);
  EXPECT_NEAR(Area(bordered), 200 * 100, 0.5f);
  image.SetFillCenter(false);
  EXPECT_EQ(image.mesh().vertices.size(), (4u + 2u * 18u + 2u * 8u) * 4u);
}

// A tiny sprite over a huge rectangle stays within kMaxTiles a side.
TEST_F(ImageTest, TiledKeepsItsTileCountBounded) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  auto& image = NewImage({1e6f, 1e6f});
  image.SetSprite(Sprite::Create(texture, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100));
  image.SetType(Engine::UI::Image::Type::Tiled);
  const Mesh& mesh = image.mesh();
  const auto side = static_cast<std::size_t>(Engine::UI::Image::kMaxTiles);
  // At its own size the sprite would need a million tiles a side. Capped at 100, each tile grows
  // to 10,000 units and the whole area is still covered.
  EXPECT_EQ(mesh.vertices.size(), side * side * 4u);
  EXPECT_NEAR(Area(mesh), 1e12f, 1e8f);
}

TEST_F(ImageTest, TexturePixelsSpritesAndDecoding) {
  Texture2D texture(4, 2, TextureFormat::ARGB32);
  EXPECT_EQ(texture.GetPixel32(3, 1), Color32(0, 0, 0, 0));
  texture.SetPixel32(3, 1, Color32(1, 2, 3, 4));
  texture.SetPixel32(9, 9, Color32(9, 9, 9, 9));  // outside: ignored
  EXPECT_EQ(texture.GetPixel32(3, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(texture.GetPixel32(99, 99), Color32(1, 2, 3, 4));  // clamped to the edge
  const auto version = texture.version();
  texture.Apply();
  EXPECT_GT(texture.version(), version);
  // Eight colours are needed for 4 x 2 pixels, so three are refused.
  EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3)), ArgumentException);
  EXPECT_THROW(Texture2D(0, 4), ArgumentException);

  // Bytes as files and SDL hold them run from the top: the texture's y = 1 comes first.
  Bytes topDown;
  texture.GetRgbaTopDown(topDown);
  ASSERT_EQ(topDown.size(), 4u * 2u * 4u);
  // Pixel (3, 1) is the fourth of the first row written, so its four bytes start at 3 * 4 = 12.
  EXPECT_EQ(Bytes(topDown.begin() + 12, topDown.begin() + 16), (Bytes{1, 2, 3, 4}));

  // PNG round trip: y = 0 is the bottom row in the texture, the top row in the file.
  const Bytes png = texture.EncodeToPNG();
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.width(), 4);
  EXPECT_EQ(loaded.height(), 2);
  EXPECT_EQ(loaded.GetPixel32(3, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(loaded.GetPixel32(3, 0), Color32(0, 0, 0, 0));
  EXPECT_FALSE(loaded.LoadImage(Bytes{1, 2, 3}));
  // A file cut in half still has a valid start, so this checks that a failure part way through
  // decoding is reported too.
  EXPECT_FALSE(loaded.LoadImage(Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))));
  EXPECT_EQ(loaded.width(), 4) << "bad data leaves the texture as it was";

  // JPEG decodes too (lossy: colours within a few steps).
  std::vector<std::uint8_t> rgba(8 * 8 * 4, 128);
  Texture2D fromJpeg(1, 1);
  ASSERT_TRUE(fromJpeg.LoadImage(EncodeJpeg(8, 8, rgba, 90)));
  EXPECT_EQ(fromJpeg.width(), 8);
  EXPECT_NEAR(fromJpeg.GetPixel32(4, 4).r, 128, 4);
  // JPEG stores no alpha, so the 128 put in comes back as opaque.
  EXPECT_EQ(fromJpeg.GetPixel32(4, 4).a, 255);

  auto shared = std::make_shared<Texture2D>(4, 4);
  auto sprite = Sprite::Create(shared, Rect(0, 0, 4, 4), {0.5f, 0.5f});
  // Create takes the pivot as a fraction of the rectangle, while pivot() gives pixels: 0.5 of 4 is
  // 2.
  EXPECT_EQ(sprite->pivot(), Vector2(2, 2));
  EXPECT_EQ(sprite->uvRect(), Rect(0, 0, 1, 1));
  // The rectangle would reach 2 + 4 = 6 in a texture 4 pixels wide.
  EXPECT_THROW(Sprite::Create(shared, Rect(2, 2, 4, 4), {0.5f, 0.5f}), ArgumentException);

  RenderTexture target(2, 2);
  target.Clear(Color32(5, 6, 7, 8));
  EXPECT_EQ(target.GetPixel32(1, 1), Color32(5, 6, 7, 8));
}

}  // namespace
}  // namespace Engine::UI
