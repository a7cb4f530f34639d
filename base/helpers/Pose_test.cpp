// Helpers that read or write poses: the pool's placement, offsets to the parent,
// filling the parent's rectangle and the relative layout of a UI element.
#include <gtest/gtest.h>

#include <memory>

#include "base/helpers/Layers.h"
#include "base/helpers/MathHelper.h"
#include "base/helpers/Utility.h"
#include "base/managers/CacheManager.h"
#include "base/testing/TestClock.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Managers::CacheBehavior;
using Managers::CacheGroup;
using Managers::CacheManager;
using Managers::CacheObject;

using PoseTest = Testing::ClockTest;

// Compares component by component, so a failure shows which axis is off; the label tells which
// case it was.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(PoseTest, SpawnPlacesPooledAndPlainInstancesInWorldSpace) {
  // The two templates differ only in CacheBehavior, the component that marks an instance for the
  // pool; Spawn has to place both kinds alike.
  Engine::Templates::Register("Pooled", [](Engine::SceneObject& root) { root.AddComponent<CacheBehavior>(); });
  Engine::Templates::Register("Plain", [](Engine::SceneObject&) {});
  Engine::SceneObject& g = *Engine::SceneObject::Create("Group");
  g.transform().SetPosition(Vector3(100, 0, 0));  // clones hang under a moved group
  // The group stays inactive while its list is filled, so that it becomes active with the pool
  // entry already in Caches.
  g.SetActive(false);
  CacheGroup& group = g.AddComponent<CacheGroup>();
  CacheObject pool;
  pool.Prefab = Engine::Templates::Prototype("Pooled");
  pool.CacheSize = 1;
  group.Caches.push_back(pool);
  g.SetActive(true);

  const Vector3 p(1, 2, 3);
  const Engine::Quaternion r = Engine::Quaternion::Euler(0, 90, 0);
  for (const char* name : {"Pooled", "Plain"}) {
    Engine::SceneObject* s = CacheManager::Spawn(Engine::Templates::Prototype(name), p, r, false);
    ASSERT_NE(s, nullptr) << name;
    // The group stands at x = 100, so a pooled clone placed in its local space would show up at x
    // = 101 instead of 1.
    ExpectNear(s->transform().position(), p, name);
    EXPECT_NEAR(Engine::Quaternion::Angle(s->transform().rotation(), r), 0.0f, 0.05f) << name;
  }
}

TEST_F(PoseTest, ClearOffsetAndRotateAroundPivot) {
  Engine::SceneObject& parent = *Engine::SceneObject::Create("parent");
  parent.transform().SetPosition(Vector3(5, 0, 0));
  Engine::SceneObject& child = *Engine::SceneObject::Create("child", &parent);
  // Position, scale and rotation all start away from their defaults, so a reset that skips one of
  // them is noticed.
  child.transform().SetLocalPosition(Vector3(1, 1, 1));
  child.transform().SetLocalScale(Vector3(2, 2, 2));
  child.transform().SetLocalRotation(Engine::Quaternion::Euler(10, 20, 30));
  Utility::ClearOffsetToParent(child);
  ExpectNear(child.transform().position(), Vector3(5, 0, 0), "on the parent");
  // Only the position is disturbed again; scale and rotation are still as the first call left them
  // when they are checked below.
  child.transform().SetLocalPosition(Vector3(3, 0, 0));
  Utility::ClearOffsetToParent(child.transform());
  ExpectNear(child.transform().position(), Vector3(5, 0, 0), "the transform form");
  ExpectNear(child.transform().localScale(), Vector3(1, 1, 1), "unit scale");
  EXPECT_NEAR(Engine::Quaternion::Angle(child.transform().localRotation(), Engine::Quaternion::identity), 0, 0.01f);

  // The offset from the pivot is (1, 0, 0); a quarter turn makes it (0, 0, -1), and adding the
  // pivot back gives (1, 0, -1).
  ExpectNear(MathHelper::RotatePointAroundPivot(Vector3(2, 0, 0), Vector3(1, 0, 0), Vector3(0, 90, 0)),
             Vector3(1, 0, -1), "a quarter turn about y");
}

TEST_F(PoseTest, OccupiedSpaceAndOrientedBoxOfATransform) {
  Engine::SceneObject& crate = *Engine::SceneObject::Create("crate");
  crate.transform().SetPosition(Vector3(10, 0, 0));
  crate.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  crate.transform().SetLocalScale(Vector3(1, 2, 1));
  // The local box 0..2 x 0..1 x 0..1 turned a quarter about y lies at x 10..11, z -2..0, y 0..2.
  const Engine::Bounds parts[] = {Engine::Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1)),
                                  Engine::Bounds(Vector3(1.5f, 0.5f, 0.5f), Vector3(1, 1, 1))};
  // Corner pair, centre with size, and list of parts must agree on one world box.
  for (const Engine::Bounds& b : {MathHelper::GetOccupiedSpace(Vector3(0, 0, 0), Vector3(2, 1, 1), crate.transform()),
                                  MathHelper::GetOccupiedSpace(Engine::Bounds(Vector3(1, 0.5f, 0.5f), Vector3(2, 1, 1)),
                                                               crate.transform()),
                                  MathHelper::GetOccupiedSpace(parts, crate.transform())}) {
    ExpectNear(b.min(), Vector3(10, 0, -2), "min");
    ExpectNear(b.max(), Vector3(11, 2, 0), "max");
  }
  const Engine::Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));  // extents 1 in local space
  struct Row {
    Vector3 world;
    bool inside;
  };
  // World x maps to local z after the turn, so x = 11 is local z 1, right on the face. Height is
  // halved by the scale: 2.1 is local 1.05 and falls outside.
  const Row rows[] = {{Vector3(11, 0, 0), true},     // on a face: inside
                      {Vector3(11.01f, 0, 0), false},
                      {Vector3(10, 2, 0), true},     // local y 1 (scale 2)
                      {Vector3(10, 2.1f, 0), false}};
  for (const Row& row : rows) {
    EXPECT_EQ(MathHelper::IsPointInOABB(row.world, box, crate.transform()), row.inside)
        << row.world.x << "," << row.world.y << "," << row.world.z;
  }
}

// Gives each test a fresh panel with one item under it. A test sets the layout it needs on the
// child before measuring.
class UiPoseTest : public PoseTest {
 protected:
  // A 200 x 100 parent rectangle with a child at given anchors.
  void SetUp() override {
    // The clock fixture is set up first, before any scene object is created.
    PoseTest::SetUp();
    Engine::SceneObject& p = *Engine::SceneObject::Create("panel");
    parent = &p.AddComponent<Engine::UI::RectTransform>();
    parent->SetSizeDelta(Vector2(200, 100));
    Engine::SceneObject& c = *Engine::SceneObject::Create("item", &p);
    child = &c.AddComponent<Engine::UI::RectTransform>();
  }
  // Plain pointers to components of the scene objects made in SetUp; the fixture does not own
  // them.
  Engine::UI::RectTransform* parent = nullptr;
  Engine::UI::RectTransform* child = nullptr;
};

TEST_F(UiPoseTest, FillToParentCoversTheParent) {
  // Anchors and offsets all start at values that do not fill the parent, so each one has to be
  // rewritten for the rectangle to match.
  child->SetAnchorMin(Vector2(0.3f, 0.3f));
  child->SetAnchorMax(Vector2(0.4f, 0.4f));
  child->SetOffsetMin(Vector2(3, 3));
  child->SetOffsetMax(Vector2(4, 4));
  Utility::FillToParent(*child);
  // With anchors at 0 and 1 and zero offsets, the child's size is exactly the parent's 200 x 100.
  const Engine::Rect r = child->rect();
  EXPECT_FLOAT_EQ(r.width, 200.0f);
  EXPECT_FLOAT_EQ(r.height, 100.0f);
  EXPECT_EQ(child->offsetMin().x, 0.0f);
  EXPECT_EQ(child->anchorMax().y, 1.0f);
}

TEST_F(UiPoseTest, RelativeLayoutBecomesAnchors) {
  child->SetAnchorMin(Vector2(0.5f, 0.5f));
  child->SetAnchorMax(Vector2(0.5f, 0.5f));
  child->SetPivot(Vector2(0.5f, 0.5f));
  child->SetSizeDelta(Vector2(100, 50));
  child->SetAnchoredPosition(Vector2(50, 0));  // the right half, vertically centred
  // The bounds are measured from the parent's centre: a 100 wide child centred at x = 50 reaches
  // from 0 to 100.
  const Engine::Bounds c = MathHelper::CalculateRelativeRectTransformBounds(*parent, *child);
  EXPECT_NEAR(c.min().x, 0.0f, 1e-3f);
  EXPECT_NEAR(c.max().x, 100.0f, 1e-3f);
  const UI::RectTransformData d = MathHelper::GetRelative(*child);
  EXPECT_NEAR(d.AnchorMin.x, 0.5f, 1e-5f);
  EXPECT_NEAR(d.AnchorMax.x, 1.0f, 1e-5f);
  // Vertically the child covers -25 to 25 in a parent covering -50 to 50, so the anchors are 25 /
  // 100 and 75 / 100.
  EXPECT_NEAR(d.AnchorMin.y, 0.25f, 1e-5f);
  EXPECT_NEAR(d.AnchorMax.y, 0.75f, 1e-5f);
  EXPECT_EQ(d.OffsetMin.x, 0.0f);
  EXPECT_EQ(d.LocalScale.x, 0.0f);  // left zero: reads as one when applied
  // The pivot is the element's own, carried over unchanged, since anchors alone cannot express it.
  EXPECT_EQ(d.Pivot.x, 0.5f);

  // A plain transform in the way: no rect, zero box.
  Engine::SceneObject& plain = *Engine::SceneObject::Create("plain");
  const Engine::Bounds none = MathHelper::CalculateRelativeRectTransformBounds(*parent, plain.transform());
  EXPECT_EQ(none.extents.x, 0.0f);
  // Without a rect parent: a copy of the element's own layout.
  const UI::RectTransformData own = MathHelper::GetRelative(parent->gameObject().transform());
  // The panel has no parent, which takes the copying branch instead of the one that computes
  // anchors.
  EXPECT_EQ(own.AnchorMin.x, parent->anchorMin().x);
}

TEST_F(UiPoseTest, ScreenRectOfAnOverlayElement) {
  Engine::UI::Canvas& canvas = parent->gameObject().AddComponent<Engine::UI::Canvas>();
  child->SetSizeDelta(Vector2(40, 20));
  child->SetAnchoredPosition(Vector2(30, 15));
  // The expected corner is taken relative to the panel after the canvas was added, so the test
  // does not depend on where the panel stands.
  const Vector3 origin = parent->position();
  const Engine::Rect r = MathHelper::GetScreenRect(*child, canvas);
  // The child's centre is 30 right and 15 up from the panel's, and half its size is 20 x 10, which
  // puts the lower left corner at (10, 5).
  EXPECT_NEAR(r.x, origin.x + 10, 1e-3f);
  EXPECT_NEAR(r.y, origin.y + 5, 1e-3f);
  EXPECT_NEAR(r.width, 40.0f, 1e-3f);
  EXPECT_NEAR(r.height, 20.0f, 1e-3f);
}

// A world-space or camera-space canvas is seen through its camera; without one, or
// as an overlay, its world points are screen points.
TEST_F(UiPoseTest, ScreenRectThroughTheCanvasCamera) {
  // This size matches the camera's view below, so one world unit is one pixel and the width stays
  // 40 whether or not the camera is used.
  Engine::UI::Screen::SetSize(200, 100);
  Engine::UI::Canvas& canvas = parent->gameObject().AddComponent<Engine::UI::Canvas>();
  Engine::SceneObject& eye = *Engine::SceneObject::Create("eye");
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.Orthographic = true;
  camera.OrthographicSize = 50;  // the view is 200 x 100 world units around the camera
  child->SetSizeDelta(Vector2(40, 20));
  const Vector3 centre = child->position();
  // The camera stands straight in front of the element's centre, so through it the element appears
  // at the middle of the screen, (100, 50).
  eye.transform().SetPosition(Vector3(centre.x, centre.y, -10));
  canvas.SetWorldCamera(&camera);
  struct Row {
    Engine::UI::Canvas::RenderMode mode;
    bool throughCamera;
  };
  // The camera is set for all three rows; in overlay mode it must be ignored.
  const Row rows[] = {{Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay, false},
                      {Engine::UI::Canvas::RenderMode::ScreenSpaceCamera, true},
                      {Engine::UI::Canvas::RenderMode::WorldSpace, true}};
  for (const Row& row : rows) {
    canvas.SetRenderMode(row.mode);
    const Engine::Rect r = MathHelper::GetScreenRect(*child, canvas);
    // Through the camera the element is centred on the screen.
    EXPECT_NEAR(r.x, row.throughCamera ? 100 - 20 : centre.x - 20, 1e-3f);
    EXPECT_NEAR(r.y, row.throughCamera ? 50 - 10 : centre.y - 10, 1e-3f);
    EXPECT_NEAR(r.width, 40, 1e-3f);
  }
  // The canvas is still in world-space mode from the last row, so here the missing camera alone
  // leads to plain world coordinates.
  canvas.SetWorldCamera(nullptr);
  EXPECT_NEAR(MathHelper::GetScreenRect(*child, canvas).x, centre.x - 20, 1e-3f) << "no camera: as an overlay";
}

TEST_F(PoseTest, LayersInstanceFallsBackToEmpty) {
  // The instance is static and may remain from an earlier test; without this reset the fallback
  // might not be reached.
  Layers::ResetForTests();
  const auto empty = Layers::Instance();
  EXPECT_TRUE(empty->Groups.empty());
  EXPECT_EQ(empty->ClassName, "Layers");
  EXPECT_EQ(empty->BuildPath, "Scripts");
  // The fallback object is kept: a second call returns the same one rather than building another.
  EXPECT_EQ(Layers::Instance(), empty);
  // Once the fallback is destroyed, the next Instance call looks again and finds the asset
  // registered below.
  empty->OnDestroy();
  auto asset = std::make_shared<Layers>();
  // A group holds a layer mask, not an index: 1 << 9 selects layer 9.
  asset->Groups.push_back({"Enemies", 1 << 9});
  Engine::Assets::Register<Layers>("Layers", asset);
  EXPECT_EQ(Layers::Instance(), asset);
  // Leaves no held instance behind for tests that run later in the same process.
  Layers::ResetForTests();
}

}  // namespace
}  // namespace Tarvo::Framework
