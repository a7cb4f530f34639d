#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/math/MathText.h"
#include "engine/ui/Canvas.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::NewElement;

class RectTransformTest : public ::testing::Test {
 protected:
  void SetUp() override { Testing::ResetAll(); }
  void TearDown() override { Testing::ResetAll(); }
  // A 400 x 300 root rectangle centred on the origin.
  RectTransform& Root() {
    RectTransform& root = NewElement("root");
    root.SetSizeDelta({400, 300});
    root.SetAnchoredPosition({0, 0});
    return root;
  }
};

struct RectCase {
  const char* name;
  std::function<void(RectTransform& child)> apply;
  Rect rect;            // local rect
  Vector2 local;        // local position
  Vector2 offsetMin, offsetMax;
};

TEST_F(RectTransformTest, TableOfAnchorsPivotsAndOffsets) {
  const std::vector<RectCase> cases = {
      {"point anchors at the centre",
       [](RectTransform& c) {
         c.SetAnchoredPosition({10, 20});
         c.SetSizeDelta({100, 50});
       },
       Rect(-50, -25, 100, 50), {10, 20}, {-40, -5}, {60, 45}},
      {"stretched anchors with a negative size delta",
       [](RectTransform& c) {
         c.SetAnchorMin({0, 0});
         c.SetAnchorMax({1, 1});
         c.SetSizeDelta({-20, -10});
         c.SetAnchoredPosition({0, 0});
       },
       Rect(-190, -145, 380, 290), {0, 0}, {10, 5}, {-10, -5}},
      {"lower-left point anchor with a lower-left pivot",
       [](RectTransform& c) {
         c.SetAnchorMin({0, 0});
         c.SetAnchorMax({0, 0});
         c.SetPivot({0, 0});
         c.SetAnchoredPosition({10, 10});
         c.SetSizeDelta({50, 50});
       },
       Rect(0, 0, 50, 50), {-190, -140}, {10, 10}, {60, 60}},
      {"pivot change keeps anchored position and size delta (the rect moves)",
       [](RectTransform& c) {
         c.SetAnchoredPosition({10, 20});
         c.SetSizeDelta({100, 50});
         c.SetPivot({1, 1});
       },
       Rect(-100, -50, 100, 50), {10, 20}, {-90, -30}, {10, 20}},
      {"anchor change keeps anchored position and size delta (the local position follows)",
       [](RectTransform& c) {
         c.SetAnchoredPosition({10, 20});
         c.SetSizeDelta({100, 50});
         c.SetAnchorMin({1, 1});
         c.SetAnchorMax({1, 1});
       },
       Rect(-50, -25, 100, 50), {210, 170}, {-40, -5}, {60, 45}},
      {"horizontal stretch, vertical point anchor",
       [](RectTransform& c) {
         c.SetAnchorMin({0, 0.5f});
         c.SetAnchorMax({1, 0.5f});
         c.SetSizeDelta({0, 40});
         c.SetAnchoredPosition({0, -30});
       },
       Rect(-200, -20, 400, 40), {0, -30}, {0, -50}, {0, -10}},
      {"offsets set on a stretched element",
       [](RectTransform& c) {
         c.SetAnchorMin({0, 0});
         c.SetAnchorMax({1, 1});
         c.SetOffsetMin({10, 20});
         c.SetOffsetMax({-30, -40});
       },
       Rect(-180, -120, 360, 240), {-10, -10}, {10, 20}, {-30, -40}},
      {"size with current anchors and inset from an edge",
       [](RectTransform& c) {
         c.SetAnchorMin({0, 0});
         c.SetAnchorMax({1, 1});
         c.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
         c.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
       },
       Rect(-50, -15, 100, 30), {0, 125}, {150, -40}, {-150, -10}},
  };
  for (const auto& c : cases) {
    Testing::ResetAll();
    RectTransform& root = Root();
    RectTransform& child = NewElement("child", &root.gameObject());
    c.apply(child);
    const Rect r = child.rect();
    EXPECT_EQ(r, c.rect) << c.name << ": " << r.x << "," << r.y << "," << r.width << "," << r.height;
    EXPECT_EQ(Vector2(child.localPosition().x, child.localPosition().y), c.local) << c.name;
    EXPECT_EQ(child.offsetMin(), c.offsetMin) << c.name;
    EXPECT_EQ(child.offsetMax(), c.offsetMax) << c.name;
  }
}

TEST_F(RectTransformTest, NestedParentsGiveWorldCorners) {
  RectTransform& root = Root();
  root.SetAnchoredPosition({200, 150});  // lower-left corner at the world origin
  RectTransform& panel = NewElement("panel", &root.gameObject());
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 1});
  panel.SetOffsetMin({10, 10});
  panel.SetOffsetMax({-10, -10});
  RectTransform& badge = NewElement("badge", &panel.gameObject());
  badge.SetAnchorMin({1, 1});
  badge.SetAnchorMax({1, 1});
  badge.SetPivot({1, 1});
  badge.SetAnchoredPosition({-5, -5});
  badge.SetSizeDelta({20, 20});
  Vector3 corners[4];
  badge.GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vector3(365, 265, 0));
  EXPECT_EQ(corners[2], Vector3(385, 285, 0));
  EXPECT_TRUE(badge.ContainsWorldPoint({370, 270}));
  EXPECT_FALSE(badge.ContainsWorldPoint({360, 270}));

  // Resizing the root moves and resizes what hangs from it.
  root.SetSizeDelta({600, 300});
  root.SetAnchoredPosition({300, 150});
  badge.GetWorldCorners(corners);
  EXPECT_EQ(corners[2], Vector3(585, 285, 0));
  EXPECT_EQ(panel.rect().width, 580);

  // A scaled parent scales the corners.
  panel.SetLocalScale({2, 2, 1});
  badge.GetWorldCorners(corners);
  EXPECT_EQ(corners[2], Vector3(300 + 2 * 285, 150 + 2 * 135, 0));
}

TEST_F(RectTransformTest, DifferentOrdersEndInTheSameRect) {
  using Step = std::function<void(RectTransform&)>;
  const Step pivot = [](RectTransform& c) { c.SetPivot({0.25f, 0.75f}); };
  const Step offMin = [](RectTransform& c) { c.SetOffsetMin({12, 8}); };
  const Step offMax = [](RectTransform& c) { c.SetOffsetMax({-20, -4}); };
  const Step aMin = [](RectTransform& c) { c.SetAnchorMin({0.1f, 0.2f}); };
  const Step aMax = [](RectTransform& c) { c.SetAnchorMax({0.9f, 0.6f}); };
  // The order a saved layout is applied in, and others that must agree with it: the
  // offsets do not depend on the anchors, only on the pivot set first.
  const std::vector<std::vector<Step>> orders = {
      {pivot, offMin, offMax, aMin, aMax},
      {pivot, aMin, aMax, offMin, offMax},
      {aMax, pivot, offMax, aMin, offMin},
      {aMin, aMax, pivot, offMax, offMin},
  };
  std::vector<Vector3> results;
  for (const auto& order : orders) {
    Testing::ResetAll();
    RectTransform& root = Root();
    RectTransform& child = NewElement("child", &root.gameObject());
    for (const auto& step : order) step(child);
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    results.push_back(corners[0]);
    results.push_back(corners[2]);
  }
  for (size_t i = 2; i < results.size(); i += 2) {
    EXPECT_EQ(results[i], results[0]) << "order " << i / 2;
    EXPECT_EQ(results[i + 1], results[1]) << "order " << i / 2;
  }
  // Expected: anchors span x -160..160 (of -200..200) and y -90..30; offsets move the edges.
  EXPECT_NEAR(results[0].x, -160 + 12, 1e-3f);
  EXPECT_NEAR(results[0].y, -90 + 8, 1e-3f);
  EXPECT_NEAR(results[1].x, 160 - 20, 1e-3f);
  EXPECT_NEAR(results[1].y, 30 - 4, 1e-3f);
}

TEST_F(RectTransformTest, LocalPositionWrittenDirectlyBecomesTheAnchoredPosition) {
  RectTransform& root = Root();
  RectTransform& child = NewElement("child", &root.gameObject());
  child.SetAnchorMin({0, 0});
  child.SetAnchorMax({0, 0});
  child.SetLocalPosition({-150, -100, 3});
  EXPECT_EQ(child.anchoredPosition(), Vector2(50, 50));
  EXPECT_EQ(child.anchoredPosition3D(), Vector3(50, 50, 3));
  // Re-parenting keeps the local values; the anchored position follows the new parent.
  RectTransform& other = NewElement("other", &root.gameObject());
  other.SetSizeDelta({100, 100});
  child.gameObject().SetParent(&other.gameObject(), false);
  child.Refresh();
  EXPECT_EQ(child.anchoredPosition(), Vector2(-100, -50));

  // Keeping the world pose: the same corners on screen under a moved, scaled parent.
  RectTransform& moved = NewElement("moved", &root.gameObject());
  moved.SetAnchoredPosition({40, -30});
  moved.SetLocalScale({2, 2, 1});
  Vector3 before[4], after[4];
  child.GetWorldCorners(before);
  child.gameObject().SetParent(&moved.gameObject(), true);
  child.GetWorldCorners(after);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << "corner " << i;
  EXPECT_EQ(child.localScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(RectTransformTest, CanvasScalerSizesTheRootToTheScreen) {
  Screen::SetSize(1080, 1920);
  Canvas& canvas = Testing::NewCanvas();
  auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {540, 960};
  scaler.matchWidthOrHeight = 0.5f;
  RectTransform& full = Testing::NewStretched("full", &canvas.gameObject());
  CanvasUpdate::Update();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(540, 960));
  Vector3 corners[4];
  full.GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vector3(0, 0, 0));
  EXPECT_EQ(corners[2], Vector3(1080, 1920, 0));
  // A wider screen with width matched: the canvas keeps the reference width.
  scaler.matchWidthOrHeight = 0;
  Screen::SetSize(1080, 1080);
  CanvasUpdate::Update();
  EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(540, 540));
  // Half-way match blends in log space: 2x wide and 1x high gives sqrt(2).
  scaler.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler.ComputeScaleFactor({1080, 960}), std::sqrt(2.0f), 1e-5f);
}

}  // namespace
}  // namespace Engine::UI
