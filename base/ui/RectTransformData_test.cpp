/*
 * Checks the record against real elements on a fresh engine: the scale repair alone, a copy and
 * apply round trip, the repaired scale reaching the element, and copying from an element that is
 * absent or destroyed. Each case that needs an element builds it under a parent of its own.
 */
#include "base/ui/RectTransformData.h"

#include <gtest/gtest.h>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class RectTransformDataTest : public Testing::ClockTest {
 protected:
  // The parent gets a rectangle as well, since anchors are fractions of the parent's rectangle.
  // The references returned point into objects the engine holds, so they are valid until the
  // object is destroyed.
  Engine::UI::RectTransform& MakeElement(const char* name) {
    Engine::SceneObject& parent = *Engine::SceneObject::Create(std::string(name) + "Parent");
    parent.AddComponent<Engine::UI::RectTransform>();
    Engine::SceneObject& o = *Engine::SceneObject::Create(name, &parent);
    return o.AddComponent<Engine::UI::RectTransform>();
  }
};

TEST_F(RectTransformDataTest, FactoryAndScaleCheck) {
  const RectTransformData d = RectTransformData::CreateRectTransformData();
  EXPECT_EQ(d.LocalScale.x, 1.0f);
  EXPECT_EQ(d.LocalScale.z, 1.0f);
  EXPECT_EQ(d.Pivot.x, 0.0f);
  EXPECT_EQ(d.OffsetMax.y, 0.0f);

  struct Row {
    Vector3 in, out;
  };
  // The last two rows bracket the tolerance around zero: 1e-45 is replaced, while 1e-6 is already
  // large enough to survive.
  const Row rows[] = {
      {{0, 0, 0}, {1, 1, 1}},
      {{0, 2, 0}, {0, 2, 0}},  // only an all-zero scale is replaced
      {{1e-45f, 0, -1e-45f}, {1, 1, 1}},  // denormals count as zero
      {{1e-6f, 0, 0}, {1e-6f, 0, 0}},
  };
  for (const Row& row : rows) {
    RectTransformData r;
    r.LocalScale = row.in;
    r.CheckScale();
    EXPECT_EQ(r.LocalScale.x, row.out.x);
    EXPECT_EQ(r.LocalScale.y, row.out.y);
    EXPECT_EQ(r.LocalScale.z, row.out.z);
  }
}

TEST_F(RectTransformDataTest, CopyThenApplyRestoresTheLayout) {
  Engine::UI::RectTransform& t = MakeElement("panel");
  t.SetAnchorMin(Vector2(0.1f, 0.2f));
  t.SetAnchorMax(Vector2(0.9f, 0.8f));
  t.SetPivot(Vector2(0.25f, 0.75f));
  t.SetOffsetMin(Vector2(5, 6));
  t.SetOffsetMax(Vector2(-7, -8));
  RectTransformData saved;
  saved.CopyFrom(&t);
  EXPECT_FLOAT_EQ(saved.AnchorMin.y, 0.2f);
  EXPECT_FLOAT_EQ(saved.OffsetMax.x, -7.0f);

  // Overwrites each rectangle value that was saved, so the checks after ApplyTo can pass only if
  // the record wrote them back.
  t.SetAnchorMin(Vector2(0, 0));
  t.SetAnchorMax(Vector2(1, 1));
  t.SetPivot(Vector2(0.5f, 0.5f));
  t.SetOffsetMin(Vector2(0, 0));
  t.SetOffsetMax(Vector2(0, 0));
  saved.ApplyTo(t);
  EXPECT_FLOAT_EQ(t.anchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(t.anchorMax().y, 0.8f);
  // Offsets are written before the anchors, yet both read back as saved, so setting anchors must
  // leave the offsets alone.
  EXPECT_FLOAT_EQ(t.pivot().y, 0.75f);
  EXPECT_FLOAT_EQ(t.offsetMin().x, 5.0f);
  EXPECT_FLOAT_EQ(t.offsetMax().y, -8.0f);
  EXPECT_EQ(saved.LocalScale.x, 1.0f);  // the record keeps the checked scale
}

TEST_F(RectTransformDataTest, ApplyingPutsTheCheckedScaleOnTheElement) {
  struct Row {
    Vector3 stored, applied;
  };
  for (const Row& row : {Row{{0, 0, 0}, {1, 1, 1}}, Row{{0, 2, 0}, {0, 2, 0}}}) {
    Engine::UI::RectTransform& t = MakeElement("scaled");
    // A starting scale that matches neither row shows that ApplyTo really wrote the result.
    t.SetLocalScale(Vector3(3, 3, 3));
    RectTransformData d;
    d.LocalScale = row.stored;
    d.ApplyTo(t);
    EXPECT_EQ(t.localScale().x, row.applied.x);
    EXPECT_EQ(t.localScale().y, row.applied.y);
    EXPECT_EQ(d.LocalScale.z, row.applied.z);  // the record keeps what it applied
  }
}

TEST_F(RectTransformDataTest, CopyFromMissingElementLeavesTheRecord) {
  RectTransformData d;
  // A marker value that is not the default, so a copy that wrote zeros would be noticed.
  d.Pivot = Vector2(3, 4);
  d.CopyFrom(nullptr);
  EXPECT_EQ(d.Pivot.x, 3.0f);
  Engine::UI::RectTransform& t = MakeElement("gone");
  // The reference is taken while the element lives; once the element is destroyed it must read as
  // null, which is what CopyFrom tests for.
  Engine::Ref<Engine::UI::RectTransform> ref(t);
  Engine::Destroy(t.gameObject());  // outside a frame: at once
  d.CopyFrom(ref);
  EXPECT_EQ(d.Pivot.x, 3.0f);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
