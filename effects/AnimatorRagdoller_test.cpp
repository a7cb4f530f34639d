/*
 * Runs the ragdoller on a small hand-built skeleton under a test clock and checks its state, its
 * colliders and the blended pose. Build creates the hero and steps once so that Start has run; a
 * test then toggles, sets the lying pose directly through Lie, toggles again and steps through the
 * blend. StandingPose plays the part of the animation the blend aims at. The fixture's pointers
 * refer to the hero built last.
 */
#include "effects/AnimatorRagdoller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/helpers/MathHelper.h"
#include "base/testing/TestClock.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "input/modules/TransformModules.h"

namespace Tarvo::Framework {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using State = AnimatorRagdoller::RagdollState;

// Stands in for the animation: while the animator runs, the bones take the
// standing pose each step (the hip one unit above the root, nothing turned).
class StandingPose : public Engine::Component {
 public:
  Engine::Transform* hips = nullptr;
  Engine::Transform* spine = nullptr;
  Engine::Animator* animator = nullptr;
  // Changeable, so a test can move the animated hip in the middle of a blend.
  Vector3 hipLocal{0, 1, 0};

 protected:
  void Update() override {
    // The ragdoller switches the animator off, and from then on the bones are left alone.
    if (animator == nullptr || !animator->enabled()) return;
    hips->SetLocalPosition(hipLocal);
    hips->SetLocalRotation(Quaternion::identity);
    spine->SetLocalRotation(Quaternion::identity);
  }
};

std::shared_ptr<Engine::AnimatorController> GetUpStates() {
  auto c = std::make_shared<Engine::AnimatorController>();
  const int base = c->AddLayer("Base");
  // The state the animator is expected to stay in when no get-up state is played.
  c->AddState(base, "Idle");
  c->AddState(base, "GetUpFromBack");
  c->AddState(base, "GetUpFromBelly");
  return c;
}

// hero (animator, ragdoller) / hips (body, capsule) / spine (joint, body, capsule,
// freezer) / head (joint, body, box); toes under the hips.
class RagdollTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    // Reset before and after each test, so bodies left by one cannot meet those of the next.
    Engine::Physics::ResetForTests();
  }
  void TearDown() override {
    ClockTest::TearDown();
    Engine::Physics::ResetForTests();
  }
  AnimatorRagdoller& Build(bool meshColliders, const std::function<void(AnimatorRagdoller&)>& configure = {}) {
    Engine::SceneObject& hero = *Engine::SceneObject::Create("hero");
    // Inactive while it is assembled: Start would otherwise find the bones unset and leave the
    // ragdoller inert.
    hero.SetActive(false);
    animator = &hero.AddComponent<Engine::Animator>();
    animator->SetController(GetUpStates());
    auto bone = [](const char* name, Engine::SceneObject& parent, const Vector3& at) -> Engine::SceneObject& {
      Engine::SceneObject& o = *Engine::SceneObject::Create(name, &parent);
      o.transform().SetLocalPosition(at);
      return o;
    };
    // Positions are local to the parent. From a hero at the origin the hips stand at height 1, the
    // spine at 1.5, the head at 2 and the toes at 0.
    Engine::SceneObject& h = bone("hips", hero, Vector3(0, 1, 0));
    hipBody = &h.AddComponent<Engine::Rigidbody>();
    h.AddComponent<Engine::CapsuleCollider>();
    Engine::SceneObject& s = bone("spine", h, Vector3(0, 0.5f, 0));
    spineBody = &s.AddComponent<Engine::Rigidbody>();
    s.AddComponent<Engine::CharacterJoint>().SetConnectedBody(hipBody);
    s.AddComponent<Engine::CapsuleCollider>();
    freezer = &s.AddComponent<Modules::FreezeTransform>();
    Engine::SceneObject& hd = bone("head", s, Vector3(0, 0.5f, 0));
    headBody = &hd.AddComponent<Engine::Rigidbody>();
    hd.AddComponent<Engine::CharacterJoint>().SetConnectedBody(spineBody);
    headBox = &hd.AddComponent<Engine::BoxCollider>();
    Engine::SceneObject& lt = bone("leftToes", h, Vector3(-0.2f, -1, 0.1f));
    Engine::SceneObject& rt = bone("rightToes", h, Vector3(0.2f, -1, 0.1f));
    if (meshColliders) {
      mesh = &s.AddComponent<Engine::MeshCollider>();
      mesh->SetSharedMesh(Engine::Primitives::Cube());
    }
    auto& poser = *(this->poser = &hero.AddComponent<StandingPose>());
    poser.hips = &h.transform();
    poser.spine = &s.transform();
    poser.animator = animator;
    auto& r = hero.AddComponent<AnimatorRagdoller>();
    r.RootBone = &h.transform();
    r.Head = &hd.transform();
    r.RootChildBody = hipBody;
    r.LeftToes = &lt.transform();
    r.RightToes = &rt.transform();
    // Logs the state as a number at each event: 1 for Ragdolled, 2 for BlendToAnim.
    r.StateChanged.Add([this, &r] { changes.push_back(static_cast<int>(r.State())); });
    // Runs after the defaults and before activation, so a test can override or clear any of them
    // in time for Start.
    if (configure) configure(r);
    hero.SetActive(true);
    Step(0.01);
    return r;
  }
  // The ragdoll fell: the hips lie at (3, 0.2, 4), head towards +z, facing `forward`.
  void Lie(const Quaternion& hipRotation) {
    // The pose is set, not simulated, which gives the blend an exact starting point; the child
    // bones move along.
    hipBody->transform().SetPositionAndRotation(Vector3(3, 0.2f, 4), hipRotation);
  }
  bool In(const char* path) const {
    // The full path is layer and state joined by a dot, such as "Base.Idle".
    return animator->GetCurrentAnimatorStateInfo(0).fullPathHash == Engine::Animator::StringToHash(path);
  }

  Engine::Animator* animator = nullptr;
  StandingPose* poser = nullptr;
  Engine::Rigidbody *hipBody = nullptr, *spineBody = nullptr, *headBody = nullptr;
  Engine::BoxCollider* headBox = nullptr;
  Engine::MeshCollider* mesh = nullptr;
  Modules::FreezeTransform* freezer = nullptr;
  std::vector<int> changes;
};

TEST_F(RagdollTest, RagdollingHandsTheBonesToTheBodies) {
  AnimatorRagdoller& r = Build(true);
  ASSERT_FALSE(r.IsInert());
  // Spine and head are found through their joints; the hip has none and is appended last.
  EXPECT_EQ(r.GetRigidbodies(), (std::vector<Engine::Rigidbody*>{spineBody, headBody, hipBody})) << "joint order, the hip once";
  for (Engine::Rigidbody* b : r.GetRigidbodies()) EXPECT_TRUE(b->isKinematic());
  EXPECT_FALSE(freezer->enabled());
  EXPECT_TRUE(mesh->enabled());
  EXPECT_FALSE(headBox->enabled()) << "animated: the mesh colliders stand in";
  r.Toggle();
  EXPECT_EQ(r.State(), State::Ragdolled);
  for (Engine::Rigidbody* b : r.GetRigidbodies()) {
    EXPECT_FALSE(b->isKinematic());
    EXPECT_EQ(b->collisionDetectionMode(), Engine::CollisionDetectionMode::Continuous);
  }
  EXPECT_TRUE(freezer->enabled());
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(headBox->enabled()) << "ragdolled: the rigid colliders";
  // Already ragdolled, so the call returns before raising an event and the list below keeps its
  // single entry.
  r.SetIsRagdolled(true);
  EXPECT_EQ(changes, (std::vector<int>{1})) << "a request that matches no arrow is ignored";
}

TEST_F(RagdollTest, GettingUpPlacesTheRootAndBlendsEveryBone) {
  // A non-zero offset, so that leaving it out would show in the heading check.
  AnimatorRagdoller& r = Build(true, [](AnimatorRagdoller& x) { x.GetUpRotationOffset = 30; });
  Engine::Transform& hero = r.transform();
  r.Toggle();
  Step(0.01);
  Lie(Quaternion::Euler(-90, 0, 0));  // forward up: on the back
  Engine::Transform& spine = spineBody->transform();
  spine.SetLocalRotation(Quaternion::Euler(0, 0, 80));
  const Quaternion spineRagdolled = spine.rotation();
  // Repeats the ragdoller's own heading calculation, and must do so before the toggle while the
  // lying pose is in place.
  Vector3 along = r.Head->position() - (r.LeftToes->position() + r.RightToes->position()) * 0.5f;
  along.y = 0;
  const float heading = MathHelper::HorizontalAngle(along) + 30;
  r.Toggle();
  EXPECT_EQ(r.State(), State::BlendToAnim);
  EXPECT_TRUE(In("Base.GetUpFromBack"));
  EXPECT_TRUE(animator->enabled());
  // Toggle asks for false whenever the state is not Animated, and false is accepted only from
  // Ragdolled.
  r.Toggle();
  EXPECT_EQ(r.State(), State::BlendToAnim) << "Toggle during the blend does nothing";
  // No time passes, so the blend stands at 0 while the root is already moved: its height becomes 0
  // + (0.2 - 1) = -0.8.
  Step(0.0);  // the first late step: the root is placed
  EXPECT_NEAR(hero.position().x, 3, 1e-4f);
  EXPECT_NEAR(hero.position().y, -0.8f, 1e-4f) << "moved by the hip's offset";
  // A quaternion and its negative are the same rotation, hence the absolute value; 1 means equal.
  EXPECT_NEAR(std::abs(Quaternion::Dot(hero.rotation(), Quaternion::Euler(0, heading, 0))), 1, 1e-5f)
      << "turned to the head-minus-feet heading plus the offset";
  EXPECT_FALSE(freezer->enabled());
  // Without this shift the animated hip would coincide with the lying one, since the root was just
  // moved to make them meet, and a wrong position blend would go unseen.
  poser->hipLocal = Vector3(0, 1, 2);  // the get-up animation moves the hip on
  // Half of the default blend time of 0.5 s, so t is 0.5.
  Step(0.25);
  const Vector3 standingHip = hero.TransformPoint(Vector3(0, 1, 2));
  const Vector3 hip = hipBody->transform().position();
  const Vector3 halfway = (Vector3(3, 0.2f, 4) + standingHip) * 0.5f;
  EXPECT_NEAR(hip.x, halfway.x, 1e-3f) << "the hip's position half-way";
  EXPECT_NEAR(hip.z, halfway.z, 1e-3f);
  const Quaternion hipHalf = Quaternion::Slerp(Quaternion::Euler(-90, 0, 0), hero.rotation(), 0.5f);
  EXPECT_NEAR(std::abs(Quaternion::Dot(hipBody->transform().rotation(), hipHalf)), 1, 1e-4f) << "rotations half-way";
  // The spine's animated rotation is read under its already blended parent.
  const Quaternion spineHalf = Quaternion::Slerp(spineRagdolled, hipBody->transform().rotation(), 0.5f);
  EXPECT_NEAR(std::abs(Quaternion::Dot(spine.rotation(), spineHalf)), 1, 1e-4f);
  // Reaches the full 0.5 s. The state returns to Animated, yet the list still ends with 2.
  Step(0.25);
  EXPECT_EQ(r.State(), State::Animated);
  EXPECT_EQ(changes, (std::vector<int>{1, 2})) << "the blend's end raises nothing";
}

TEST_F(RagdollTest, TheBellyStateFaceDownOrLevelAndNoStateForAnEmptyName) {
  struct Row {
    const char* what;
    Quaternion hip;
    std::string backState;
    const char* expected;
  };
  // The level row has a forward y of 0, which is not above 0, so it takes the belly state. In the
  // last row the empty name hashes to -1, no cross-fade starts and Idle remains.
  const Row rows[] = {
      {"face down", Quaternion::Euler(90, 0, 0), "GetUpFromBack", "Base.GetUpFromBelly"},
      {"level", Quaternion::identity, "GetUpFromBack", "Base.GetUpFromBelly"},
      {"on the back, no back state", Quaternion::Euler(-90, 0, 0), "", "Base.Idle"},
  };
  for (const Row& row : rows) {
    AnimatorRagdoller& r = Build(false, [&](AnimatorRagdoller& x) { x.GetUpFromBackState = row.backState; });
    r.Toggle();
    Step(0.01);
    Lie(row.hip);
    r.Toggle();
    EXPECT_TRUE(In(row.expected)) << row.what;
    EXPECT_TRUE(headBox->enabled()) << row.what << ": without mesh colliders the rigid ones stay on";
    // Removes this row's hero, with a step to carry it out, before the next row builds another
    // one.
    Engine::Destroy(r.gameObject());
    Step(0.0);
  }
}

TEST_F(RagdollTest, AMissingBoneIsNamedAndLeavesItInert) {
  // Start logs the name and returns early, so the component stays inert and the toggle below
  // changes nothing.
  AnimatorRagdoller& r = Build(false, [](AnimatorRagdoller& x) { x.Head = nullptr; });
  EXPECT_TRUE(r.IsInert());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Head"));
  r.Toggle();
  EXPECT_EQ(r.State(), State::Animated);
}

}  // namespace
}  // namespace Tarvo::Framework
