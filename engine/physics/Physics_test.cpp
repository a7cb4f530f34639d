#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class PhysicsTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::ResetForTests();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Physics::ResetForTests();
  }

  template <class C>
  C& Make(const std::string& name, const Vector3& at, int layer = 0) {
    SceneObject* o = SceneObject::Create(name).Get();
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    return o->AddComponent<C>();
  }
  // One fixed step of 0.02 s.
  void FixedStep() { Step(0.02); }
};

// Records notices as "<receiver>:<kind>:<other>", in arrival order.
class Recorder : public Component, public CollisionListener {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string&)> onNotice;

  void Note(const std::string& kind, Collider& other) {
    const std::string entry = gameObject().Name() + ":" + kind + ":" + other.gameObject().Name();
    log->push_back(entry);
    if (onNotice) onNotice(entry);
  }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
};

TEST_F(PhysicsTest, RaysHitEachKindOfColliderAtItsSurface) {
  Make<BoxCollider>("box", Vector3(0, 0, 10)).SetSize(Vector3(2, 2, 2));
  Make<SphereCollider>("sphere", Vector3(10, 0, 10)).SetRadius(1.5f);
  auto& capsule = Make<CapsuleCollider>("capsule", Vector3(20, 0, 10));
  capsule.SetRadius(0.5f);
  auto& mesh = Make<MeshCollider>("mesh", Vector3(30, 0, 10));
  mesh.SetSharedMesh(Primitives::Cube());
  struct Case {
    float x;
    const char* name;
    float distance;
  } cases[] = {{0, "box", 9}, {10, "sphere", 8.5f}, {20, "capsule", 9.5f}, {30, "mesh", 9.5f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(c.x, 0, 0), Vector3(0, 0, 1), hit)) << c.name;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.name;
  }
}

TEST_F(PhysicsTest, RaysHonourMaskTriggerRuleAndLength) {
  Make<BoxCollider>("near trigger", Vector3(0, 0, 3)).SetIsTrigger(true);
  Make<BoxCollider>("layer 8", Vector3(0, 0, 6), 8);
  Make<BoxCollider>("far", Vector3(0, 0, 9));
  const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
  struct Case {
    int mask;
    QueryTriggerInteraction rule;
    float length;
    const char* first;  // nullptr: no hit
    int all;
  } cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 100, "near trigger", 3},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, 100, "layer 8", 2},
      {~(1 << 8), QueryTriggerInteraction::Ignore, 100, "far", 1},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, 5, nullptr, 0},
      {Physics::AllLayers, QueryTriggerInteraction::Collide, 5.6f, "near trigger", 2},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, c.length, c.mask, c.rule);
    EXPECT_EQ(found, c.first != nullptr);
    if (found && c.first) {
      EXPECT_EQ(hit.collider->gameObject().Name(), c.first);
    }
    const auto all = Physics::RaycastAll(ray, c.length, c.mask, c.rule);
    ASSERT_EQ(static_cast<int>(all.size()), c.all);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance) << "nearest first";
  }
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject().Name(), "layer 8") << "the global rule skips triggers";
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderDoesNotHitIt) {
  Make<BoxCollider>("around", Vector3(0, 0, 0)).SetSize(Vector3(4, 4, 4));
  Make<BoxCollider>("ahead", Vector3(0, 0, 10));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "ahead");
}

TEST_F(PhysicsTest, ClosestPointsOfEachShape) {
  auto& box = Make<BoxCollider>("box", Vector3(0, 0, 0));
  box.transform().SetEulerAngles(Vector3(0, 90, 0));
  box.SetSize(Vector3(2, 2, 4));  // 4 deep along local z: along world x once turned
  auto& sphere = Make<SphereCollider>("sphere", Vector3(0, 10, 0));
  auto& capsule = Make<CapsuleCollider>("capsule", Vector3(0, 20, 0));
  struct Case {
    const Collider* c;
    Vector3 from;
    Vector3 expected;
  } cases[] = {
      {&box, Vector3(5, 0, 0), Vector3(2, 0, 0)},
      {&box, Vector3(0, 0, 5), Vector3(0, 0, 1)},
      {&box, Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f)},  // inside: the point itself
      {&sphere, Vector3(0, 10, 3), Vector3(0, 10, 0.5f)},
      {&capsule, Vector3(0, 25, 0), Vector3(0, 21, 0)},
      {&capsule, Vector3(3, 20.2f, 0), Vector3(0.5f, 20.2f, 0)},
  };
  for (const Case& c : cases) {
    const Vector3 p = c.c->ClosestPoint(c.from);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.c->gameObject().Name();
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.c->gameObject().Name();
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.c->gameObject().Name();
  }
  EXPECT_NEAR(box.bounds().extents.x, 2, 1e-4f);
  EXPECT_NEAR(box.ClosestPointOnBounds(Vector3(0, 9, 0)).y, 1, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesOnTwoKilogramsOverOneStep) {
  struct Case {
    ForceMode mode;
    float speed;
  } cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5}, {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    auto& body = Make<Rigidbody>("body", Vector3(0, 0, 0));
    body.gameObject().AddComponent<SphereCollider>();
    body.SetMass(2);
    body.SetUseGravity(false);
    body.AddForce(Vector3(10, 0, 0), c.mode);
    FixedStep();
    EXPECT_NEAR(body.velocity().x, c.speed, 1e-4f) << static_cast<int>(c.mode);
    Destroy(&body.gameObject());
    Step(0.0);
  }
  EXPECT_THROW(Make<Rigidbody>("b", Vector3()).SetMass(0), ArgumentOutOfRangeException);
}

TEST_F(PhysicsTest, AFallMatchesGravityTimesTime) {
  auto& body = Make<Rigidbody>("ball", Vector3(0, 100, 0));
  body.gameObject().AddComponent<SphereCollider>();
  for (int i = 0; i < 50; ++i) FixedStep();  // one second
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps: y drops by g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(body.transform().position().y, 100 - 9.81f * 0.0004f * 1275, 1e-2f);
}

TEST_F(PhysicsTest, AFixedStepOfZeroMovesNothing) {
  auto& body = Make<Rigidbody>("ball", Vector3(0, 10, 0));
  body.gameObject().AddComponent<SphereCollider>();
  Time::SetFixedDeltaTime(0);
  StepFrames(10, 0.02);
  EXPECT_EQ(body.transform().position().y, 10);
}

TEST_F(PhysicsTest, ABodyRestsOnTheFloorAndSendsCollisionNotices) {
  std::vector<std::string> log;
  auto& floor = Make<BoxCollider>("floor", Vector3(0, -0.5f, 0));
  floor.SetSize(Vector3(20, 1, 20));
  auto& body = Make<Rigidbody>("box", Vector3(0, 0.6f, 0));
  body.gameObject().AddComponent<BoxCollider>();
  body.gameObject().AddComponent<Recorder>().log = &log;
  for (int i = 0; i < 100; ++i) FixedStep();
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "box:CollisionEnter:floor");
  EXPECT_EQ(std::count(log.begin(), log.end(), "box:CollisionEnter:floor"), 1);
  body.transform().SetPosition(Vector3(0, 5, 0));
  FixedStep();
  EXPECT_EQ(log.back(), "box:CollisionExit:floor");
}

class TriggerCrossing : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    trigger = &Make<BoxCollider>("zone", Vector3(0, 0, 0));
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3(2, 2, 2));
    trigger->gameObject().AddComponent<Recorder>().log = &log;
    body = &Make<Rigidbody>("runner", Vector3(-3, 0, 0));
    body->SetUseGravity(false);
    body->gameObject().AddComponent<SphereCollider>().SetRadius(0.25f);
    body->gameObject().AddComponent<Recorder>().log = &log;
    body->SetVelocity(Vector3(10, 0, 0));  // 0.2 per step
  }
  BoxCollider* trigger = nullptr;
  Rigidbody* body = nullptr;
  std::vector<std::string> log;
};

TEST_F(TriggerCrossing, OneEnterStaysThenOneExitOnBothSides) {
  for (int i = 0; i < 40; ++i) FixedStep();
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(log[0], "zone:TriggerEnter:runner");
  EXPECT_EQ(log[1], "runner:TriggerEnter:zone");
  EXPECT_EQ(log[2], "zone:TriggerStay:runner");
  EXPECT_EQ(log[3], "runner:TriggerStay:zone");
  EXPECT_EQ(log[log.size() - 2], "zone:TriggerExit:runner");
  EXPECT_EQ(log.back(), "runner:TriggerExit:zone");
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone:TriggerEnter:runner"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone:TriggerExit:runner"), 1);
  // A 2.5-wide crossing at 0.2 a step: about 12 steps inside.
  const auto stays = std::count(log.begin(), log.end(), "zone:TriggerStay:runner");
  EXPECT_GE(stays, 10);
  EXPECT_LE(stays, 13);
}

TEST_F(TriggerCrossing, DisablingOrDestroyingInsideSendsTheExit) {
  for (int i = 0; i < 15; ++i) FixedStep();
  ASSERT_EQ(log.back(), "runner:TriggerStay:zone");
  body->GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(log[log.size() - 2], "zone:TriggerExit:runner");
  EXPECT_EQ(log.back(), "runner:TriggerExit:zone");
  body->GetComponent<SphereCollider>()->SetEnabled(true);
  FixedStep();
  EXPECT_EQ(log[log.size() - 2], "zone:TriggerEnter:runner");
  log.clear();
  Destroy(&trigger->gameObject());
  Step(0.0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "runner:TriggerExit:zone");
}

TEST_F(TriggerCrossing, DestroyingInsideANoticeIsSafe) {
  auto* recorder = trigger->gameObject().GetComponent<Recorder>();
  recorder->onNotice = [&](const std::string& entry) {
    if (entry == "zone:TriggerEnter:runner") {
      Destroy(&body->gameObject());
      Destroy(&trigger->gameObject());
    }
  };
  for (int i = 0; i < 40; ++i) FixedStep();
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone:TriggerEnter:runner"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone:TriggerStay:runner"), 0);
}

TEST_F(PhysicsTest, QueriesSeePosesMovedSinceTheStep) {
  auto& box = Make<BoxCollider>("box", Vector3(0, 0, 10));
  FixedStep();
  box.transform().SetPosition(Vector3(5, 0, 10));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
  EXPECT_TRUE(Physics::Raycast(Vector3(5, 0, 0), Vector3(0, 0, 1)));
  auto& body = Make<Rigidbody>("body", Vector3(0, 0, 20));
  body.gameObject().AddComponent<SphereCollider>();
  body.SetUseGravity(false);
  FixedStep();
  body.transform().SetPosition(Vector3(-5, 0, 20));
  EXPECT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(0, 0, 1)));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(-5, 0, 19), 0.6f).size(), 1u);
}

TEST_F(PhysicsTest, IgnoredLayersAndPairsPassThroughEachOther) {
  Make<BoxCollider>("floor", Vector3(0, -0.5f, 0), 9).SetSize(Vector3(10, 1, 10));
  auto& a = Make<Rigidbody>("a", Vector3(-2, 1, 0), 10);
  a.gameObject().AddComponent<BoxCollider>();
  auto& b = Make<Rigidbody>("b", Vector3(2, 1, 0));
  auto& bc = b.gameObject().AddComponent<BoxCollider>();
  auto* floor = SceneObject::Find("floor")->GetComponent<BoxCollider>();
  Physics::IgnoreLayerCollision(9, 10);
  Physics::IgnoreCollision(bc, *floor);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, bc));
  for (int i = 0; i < 50; ++i) FixedStep();
  EXPECT_LT(a.transform().position().y, -1);
  EXPECT_LT(b.transform().position().y, -1);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0))) << "queries still see the floor";
}

TEST_F(PhysicsTest, SphereCastsAndOverlapsByDistance) {
  Make<BoxCollider>("wall", Vector3(0, 0, 10));
  Make<SphereCollider>("near", Vector3(3, 0, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0.3f, 0, 4), Vector3(0, 0, 1)), 0.5f, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "wall");
  EXPECT_NEAR(hit.distance, 5, 0.05f);
  EXPECT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 20)));
  EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 9)));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 2.4f).size(), 0u);
  ASSERT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 2.6f).size(), 1u);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 8), 1.6f));
}

TEST_F(PhysicsTest, KinematicBodiesStayAndPushOthers) {
  auto& pusher = Make<Rigidbody>("pusher", Vector3(-2, 0, 0));
  pusher.gameObject().AddComponent<BoxCollider>();
  pusher.SetIsKinematic(true);
  auto& box = Make<Rigidbody>("box", Vector3(0, 0, 0));
  box.gameObject().AddComponent<BoxCollider>();
  box.SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    pusher.MovePosition(pusher.transform().position() + Vector3(0.1f, 0, 0));
    FixedStep();
  }
  EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f);
  EXPECT_GT(box.transform().position().x, 1.5f);
  pusher.AddForce(Vector3(100, 0, 0), ForceMode::VelocityChange);
  FixedStep();
  EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f) << "forces do not move a kinematic body";
}

TEST_F(PhysicsTest, AJointHoldsAHangingChain) {
  auto& top = Make<Rigidbody>("top", Vector3(0, 10, 0));
  top.gameObject().AddComponent<CapsuleCollider>();
  top.gameObject().AddComponent<CharacterJoint>().anchor = Vector3(0, 1, 0);  // to the world
  auto& bottom = Make<Rigidbody>("bottom", Vector3(0, 8, 0));
  bottom.gameObject().AddComponent<CapsuleCollider>();
  auto& joint = bottom.gameObject().AddComponent<CharacterJoint>();
  joint.anchor = Vector3(0, 1, 0);
  joint.SetConnectedBody(&top);
  for (int i = 0; i < 200; ++i) FixedStep();
  EXPECT_NEAR(top.transform().position().y, 10, 0.05f);
  EXPECT_NEAR(bottom.transform().position().y, 8, 0.1f);
  EXPECT_NEAR(bottom.transform().position().x, 0, 0.05f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithLinearFalloff) {
  auto& near = Make<Rigidbody>("near", Vector3(1, 0, 0));
  auto& far = Make<Rigidbody>("far", Vector3(3, 0, 0));
  auto& out = Make<Rigidbody>("out", Vector3(5, 0, 0));
  for (Rigidbody* b : {&near, &far, &out}) {
    b->gameObject().AddComponent<SphereCollider>().SetRadius(0.1f);
    b->SetUseGravity(false);
    b->AddExplosionForce(8, Vector3(0, 0, 0), 4, 0, ForceMode::VelocityChange);
  }
  FixedStep();
  EXPECT_NEAR(near.velocity().x, 6, 1e-3f);
  EXPECT_NEAR(far.velocity().x, 2, 1e-3f);
  EXPECT_EQ(out.velocity().x, 0);
}

}  // namespace
}  // namespace Engine
