#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class TransformTest : public Testing::EngineFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseThroughParents) {
  auto parent = SceneObject::Create("parent");
  auto child = SceneObject::Create("child", parent.Get());
  Transform& p = parent->transform();
  Transform& c = child->transform();
  p.SetPosition({10, 0, 0});
  p.SetEulerAngles({0, 90, 0});  // local +z points along world +x
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({0, 0, 1});

  ExpectNear(c.position(), {12, 0, 0}, "position");
  ExpectNear(c.forward(), {1, 0, 0}, "forward");
  ExpectNear(c.lossyScale(), {2, 2, 2}, "lossy scale");
  ExpectNear(p.TransformPoint({0, 0, 1}), {12, 0, 0}, "TransformPoint");
  ExpectNear(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1}, "InverseTransformPoint");
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0}, "TransformDirection ignores scale");
  ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0}, "TransformVector scales");
  ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "InverseTransformDirection");
  ExpectNear(p.worldToLocalMatrix().MultiplyPoint3x4(p.localToWorldMatrix().MultiplyPoint3x4({3, 4, 5})), {3, 4, 5},
             "matrices invert each other");

  c.SetPosition({10, 5, 0});
  ExpectNear(c.localPosition(), {0, 2.5f, 0}, "world position set through a scaled parent");
  ExpectNear(c.eulerAngles(), {0, 90, 0}, "inherited rotation");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  struct Case {
    const char* name;
    bool worldPositionStays;
    Vector3 expectedPosition;
    Vector3 expectedLocal;
  };
  const Case cases[] = {
      {"keeps the world pose", true, {1, 2, 3}, {-4, 2, 3}},
      {"keeps the local values", false, {6, 2, 3}, {1, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto parent = SceneObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    auto o = SceneObject::Create("o");
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetEulerAngles({0, 30, 0});
    o->SetParent(parent.Get(), k.worldPositionStays);
    ExpectNear(o->transform().position(), k.expectedPosition, "position");
    ExpectNear(o->transform().localPosition(), k.expectedLocal, "local position");
    ExpectNear(o->transform().eulerAngles(), {0, 30, 0}, "rotation");
  }
}

TEST_F(TransformTest, ReparentingUnderAScaledParentKeepsTheWorldScale) {
  auto parent = SceneObject::Create("parent");
  parent->transform().SetLocalScale({2, 4, 1});
  auto o = SceneObject::Create("o");
  o->SetParent(parent.Get());
  ExpectNear(o->transform().localScale(), {0.5f, 0.25f, 1}, "local scale");
  ExpectNear(o->transform().lossyScale(), {1, 1, 1}, "world scale");
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  auto o = SceneObject::Create("o");
  Transform& t = o->transform();
  t.Rotate({0, 90, 0});
  t.Translate({0, 0, 2});  // along its own forward, now world +x
  ExpectNear(t.position(), {2, 0, 0}, "translate in self space");
  t.Translate({0, 1, 0}, Space::World);
  ExpectNear(t.position(), {2, 1, 0}, "translate in world space");
  t.LookAt({2, 1, -5});
  ExpectNear(t.forward(), {0, 0, -1}, "look at");
  t.SetLocalEulerAngles({0, 0, 0});
  ExpectNear(t.up(), {0, 1, 0}, "up");
  ExpectNear(t.right(), {1, 0, 0}, "right");
}

class Rectangle : public Transform {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

TEST_F(TransformTest, NonFinitePosesAreRefusedAndEachRefusalIsLogged) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  auto parent = SceneObject::Create("parent");
  auto child = SceneObject::Create("child", parent.Get());
  Transform& t = child->transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalEulerAngles({0, 90, 0});
  t.SetLocalScale({2, 2, 2});
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  struct Case {
    const char* what;
    void (*set)(Transform&);
  };
  const Case cases[] = {
      {"local position NaN", [](Transform& x) { x.SetLocalPosition({kNaN, 0, 0}); }},
      {"world position +inf", [](Transform& x) { x.SetPosition({0, kInf, 0}); }},
      {"translate by -inf", [](Transform& x) { x.Translate({0, 0, -kInf}); }},
      {"rotation NaN", [](Transform& x) { x.SetRotation(Quaternion(kNaN, 0, 0, 1)); }},
      {"rotate by +inf", [](Transform& x) { x.Rotate({kInf, 0, 0}); }},
      {"scale NaN", [](Transform& x) { x.SetLocalScale({1, kNaN, 1}); }},
      {"scale +inf", [](Transform& x) { x.SetLocalScale({kInf, 1, 1}); }},
  };
  for (const Case& c : cases) {
    c.set(t);
    EXPECT_EQ(t.position(), position) << c.what;
    EXPECT_EQ(t.rotation(), rotation) << c.what;
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2)) << c.what;
  }
  EXPECT_EQ(logs.Count(LogLevel::Warning), static_cast<int>(std::size(cases))) << "each refusal is logged";
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "'child' refused a position"));
  t.SetLocalPosition({std::numeric_limits<float>::max(), 0, 0});
  EXPECT_EQ(t.localPosition().x, std::numeric_limits<float>::max()) << "large but finite is kept";
}

TEST_F(TransformTest, SubclassReplacesTheTransformAndKeepsTheLocalPose) {
  auto parent = SceneObject::Create("parent");
  auto o = SceneObject::Create("o", parent.Get());
  o->transform().SetLocalPosition({1, 2, 3});
  o->transform().SetLocalScale({2, 2, 2});
  auto& r = o->AddComponent<Rectangle>();
  EXPECT_EQ(&o->transform(), &r);
  EXPECT_EQ(o->GetComponentAt(0), &r);
  EXPECT_EQ(o->ComponentCount(), 1);
  EXPECT_EQ(o->GetComponent<Transform>(), &r);
  ExpectNear(r.localPosition(), {1, 2, 3}, "position kept");
  ExpectNear(r.localScale(), {2, 2, 2}, "scale kept");
  EXPECT_EQ(r.enables, 1);
  EXPECT_EQ(r.parent(), &parent->transform());
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(r.enables, 2);
}

}  // namespace
}  // namespace Engine
