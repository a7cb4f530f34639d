/*
 * Checks the scene helpers of Utility on a small object tree that SetUp builds anew for each test.
 * The tests cover paths and searches, destruction, activation and lookup by identity. Objects are
 * held by raw pointers, so tests that destroy something watch it through Ref, which turns false
 * once the object is gone. Destruction completes only when the clock is stepped, which separates
 * immediate effects from deferred ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/Utility.h"
#include "base/testing/TestClock.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework {
namespace {

class Marker : public StaticBehaviour {};

class UtilitySceneTest : public Testing::ClockTest {
 protected:
  // root
  //   a
  //     a1
  //     x
  //   b
  //     x
  void SetUp() override {
    ClockTest::SetUp();
    root = Engine::SceneObject::Create("root").Get();
    // Creation order sets sibling order: a comes before b, and the search for "x" relies on that
    // to reach ax before bx.
    a = Engine::SceneObject::Create("a", root).Get();
    a1 = Engine::SceneObject::Create("a1", a).Get();
    ax = Engine::SceneObject::Create("x", a).Get();
    b = Engine::SceneObject::Create("b", root).Get();
    bx = Engine::SceneObject::Create("x", b).Get();
  }
  Engine::SceneObject *root, *a, *a1, *ax, *b, *bx;
};

TEST_F(UtilitySceneTest, HierarchyAndPaths) {
  EXPECT_TRUE(Utility::IsInHierarchy(*root, *root));
  EXPECT_TRUE(Utility::IsInHierarchy(*root, *bx));
  EXPECT_FALSE(Utility::IsInHierarchy(*a, *bx));
  // The root given is left out of the path, whereas a null root yields the whole path from the
  // top.
  EXPECT_EQ(Utility::GetPath(root, *a), "a");
  EXPECT_EQ(Utility::GetPath(root, *a1), "a/a1");
  EXPECT_EQ(Utility::GetPath(a1, *a1), "root/a/a1");  // the walk never meets a1 again
  EXPECT_EQ(Utility::GetPath(nullptr, *bx), "root/b/x");
}

TEST_F(UtilitySceneTest, FindChildIsBreadthFirstFromRoot) {
  EXPECT_EQ(Utility::FindChildRecursive(*root, "root"), root);
  EXPECT_EQ(Utility::FindChildRecursive(*root, "b"), b);
  EXPECT_EQ(Utility::FindChildRecursive(*root, "x"), ax);  // level 2, a's children first
  EXPECT_EQ(Utility::FindChildRecursive(*b, "x"), bx);
  EXPECT_EQ(Utility::FindChildRecursive(*root, "X"), nullptr);
}

TEST_F(UtilitySceneTest, DestroyChildrenDetachesAtOnce) {
  // Held as a Ref because a1 itself would dangle after the step.
  Engine::Ref<Engine::SceneObject> child(a1);
  Engine::Frame();  // inside a frame the destruction is deferred to its end
  a->AddComponent<Marker>();
  Utility::DestroyChildren(*a);
  // The children must be gone from the parent already, although the objects themselves live until
  // the frame ends.
  EXPECT_EQ(a->ChildCount(), 0);
  Step(0.1);
  EXPECT_FALSE(child);
}

TEST_F(UtilitySceneTest, DestroySkipsObjectsWhoseBehaviourIsDestroyed) {
  Marker& gone = a->AddComponent<Marker>();
  // Marks the behaviour as destroyed while its object still exists; Destroy must then leave a
  // alone but still take b, past the null entry between them.
  gone.SetIsDestroyed(true);
  Engine::Ref<Engine::SceneObject> keep(a), drop(b);
  Engine::SceneObject* list[] = {a, nullptr, b};
  Utility::Destroy(list);
  Step(0.1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
}

TEST_F(UtilitySceneTest, ActivateAndFindAll) {
  std::vector<Engine::SceneObject*> objs = {a, nullptr, b};
  Utility::Activate(&objs, false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  Marker& m1 = a1->AddComponent<Marker>();
  Marker& m2 = bx->AddComponent<Marker>();
  // Both markers sit under objects just deactivated, so a search limited to active objects would
  // return an empty list.
  const std::vector<Marker*> all = Utility::FindObjectsOfTypeAll<Marker>();  // inactive included
  EXPECT_EQ(all, (std::vector<Marker*>{&m1, &m2}));
  std::vector<Marker*> comps = {&m1, nullptr};
  Utility::Activate(&comps, true);
  EXPECT_TRUE(a1->ActiveSelf());
  try {
    // Null entries in a list are skipped, but a null list throws. The cast gives the template its
    // element type, which a bare nullptr could not.
    Utility::Activate(static_cast<std::vector<Engine::SceneObject*>*>(nullptr), true);
    FAIL();
  } catch (const Engine::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Invalid objects");
  }
}

TEST_F(UtilitySceneTest, IndexOfIsIdentity) {
  Engine::SceneObject* arr[] = {a, b, a};
  // Elements are compared by address and the first match counts: b is at 1, and root is absent,
  // hence -1.
  EXPECT_EQ(Utility::IndexOf<Engine::SceneObject>(arr, b), 1);
  EXPECT_EQ(Utility::IndexOf<Engine::SceneObject>(arr, root), -1);
  Engine::Random::InitState(1);
  // With a single element every draw must return it, whatever the seed.
  const std::vector<int> one = {42};
  EXPECT_EQ(Utility::Random(one), 42);
}

}  // namespace
}  // namespace Tarvo::Framework
