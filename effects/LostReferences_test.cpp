// Effects whose sibling or linked components are destroyed by other code: a
// frame later each one does nothing for what is gone and keeps running.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/components/CheckPoint.h"
#include "core/animation/Fading.h"
#include "core/testing/CoreTestSupport.h"
#include "effects/AnimatorRagdoller.h"
#include "effects/dynamics/SwingRope.h"
#include "effects/effects/BatchRender.h"
#include "effects/effects/Beam.h"
#include "effects/effects/ProjectileCurve.h"
#include "effects/effects/RainController.h"
#include "effects/effects/RainLight.h"
#include "effects/effects/Water2D.h"
#include "effects/effects/Water2DRenderer.h"
#include "effects/sequence/Matinee.h"
#include "effects/sequence/MatineeBreak.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "input/modules/TransformModules.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;

// Declared early to break a cycle: LostCase takes the fixture as a parameter, while the fixture
// derives from an interface built on LostCase.
class LostEffectsTest;

// arrange builds the scene and runs it once; destroy removes the target; check
// runs after two more frames.
struct Arranged {
  // Both functions run after arrange has returned, so they may hold only what outlives it: scene
  // objects, the fixture, or copies of local values.
  std::function<void()> destroy;
  std::function<void()> check;
};
struct LostCase {
  // Becomes part of the test's name, so it must be unique and limited to letters, digits and
  // underscores.
  std::string name;
  std::function<Arranged(LostEffectsTest&)> arrange;
};

// The parameter interface is mixed in separately because CoreFixture already supplies the test
// base. Members are public since the cases are plain lambdas outside the class that step the
// clock, search the log and read the audio record through it.
class LostEffectsTest : public Testing::CoreFixture, public ::testing::WithParamInterface<LostCase> {
 public:
  using CoreFixture::Step;
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Physics::ResetForTests();
  }
  void TearDown() override {
    // The cutscene case leaves Escape held down; without this the next test would start with the
    // key pressed.
    Engine::Input::Reset();
    CoreFixture::TearDown();
    Engine::Physics::ResetForTests();
  }
  // Lets the cases search the log messages captured by the fixture.
  bool Logged(Engine::LogLevel level, const std::string& text) const { return logs.Contains(level, text); }

  // Keeps the audio events, which the lightning case searches for one-shot sounds.
  Engine::HeadlessAudio audio;
};

template <class T>
void Kill(T* target) {
  // A target that was never there fails the test, where otherwise the case would pass without
  // having lost anything. The assertion leaves only Kill, which must return void for it; the
  // calling lambda goes on.
  ASSERT_NE(target, nullptr);
  Engine::Destroy(target);
}

TEST_P(LostEffectsTest, ADestroyedTargetReadsAsMissing) {
  // Arrange receives the fixture because it steps the clock itself, so the effect has run with its
  // target present before losing it.
  Arranged a = GetParam().arrange(*this);
  a.destroy();
  // Two frames lie between destroy and check, so the per-frame methods have run without the target
  // even if its removal waits for the end of the first. In several cases getting through these
  // frames is the main point.
  Step(0.02);
  Step(0.02);
  a.check();
}

// hero (animator, ragdoller) / hips (body, capsule) / spine (joint, body, capsule,
// freezer) / head (joint, body, box); toes under the hips.
AnimatorRagdoller& Ragdoll() {
  Engine::SceneObject& hero = *Engine::SceneObject::Create("hero");
  // Kept inactive until the references below are set, because Start checks them once and stays
  // inert if one is missing.
  hero.SetActive(false);
  hero.AddComponent<Engine::Animator>();
  auto bone = [](const char* name, Engine::SceneObject& parent, const Vector3& at) -> Engine::SceneObject& {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name, &parent);
    o.transform().SetLocalPosition(at);
    return o;
  };
  // The hips carry a body but no joint, so the ragdoller learns of this body through RootChildBody
  // alone.
  Engine::SceneObject& h = bone("hips", hero, Vector3(0, 1, 0));
  auto& hipBody = h.AddComponent<Engine::Rigidbody>();
  h.AddComponent<Engine::CapsuleCollider>();
  Engine::SceneObject& s = bone("spine", h, Vector3(0, 0.5f, 0));
  auto& spineBody = s.AddComponent<Engine::Rigidbody>();
  s.AddComponent<Engine::CharacterJoint>().SetConnectedBody(&hipBody);
  s.AddComponent<Engine::CapsuleCollider>();
  s.AddComponent<Modules::FreezeTransform>();
  Engine::SceneObject& hd = bone("head", s, Vector3(0, 0.5f, 0));
  hd.AddComponent<Engine::Rigidbody>();
  hd.AddComponent<Engine::CharacterJoint>().SetConnectedBody(&spineBody);
  hd.AddComponent<Engine::BoxCollider>();
  Engine::SceneObject& lt = bone("leftToes", h, Vector3(-0.2f, -1, 0.1f));
  Engine::SceneObject& rt = bone("rightToes", h, Vector3(0.2f, -1, 0.1f));
  auto& r = hero.AddComponent<AnimatorRagdoller>();
  r.RootBone = &h.transform();
  r.Head = &hd.transform();
  r.RootChildBody = &hipBody;
  r.LeftToes = &lt.transform();
  r.RightToes = &rt.transform();
  hero.SetActive(true);
  // Start has not necessarily run yet: callers step once before they use the ragdoller.
  return r;
}

Engine::SceneObject* Child(Engine::Component& root, const std::string& name) {
  // Walks the hierarchy and returns the first match, or null. The callers pass names that Ragdoll
  // has just created.
  for (Engine::Transform* t : root.GetComponentsInChildren<Engine::Transform>(true)) {
    if (t->gameObject().Name() == name) return &t->gameObject();
  }
  return nullptr;
}

std::vector<LostCase> Cases() {
  // Only describes the cases. No scene object is created until a test calls its arrange function,
  // when the fixture has been set up.
  return {
      {"RagdollerSkipsADestroyedBodyColliderAndFreezer",
       [](LostEffectsTest& t) -> Arranged {
         AnimatorRagdoller& r = Ragdoll();
         // Start fills its lists here, so the components destroyed later are ones the ragdoller
         // already holds references to.
         t.Step(0.02);
         // Looked up in advance; the object itself survives, only three of its components go.
         Engine::SceneObject* spine = Child(r, "spine");
         return {[spine] {
                   Kill(spine->GetComponent<Engine::Rigidbody>());
                   Kill(spine->GetComponent<Engine::CapsuleCollider>());
                   Kill(spine->GetComponent<Modules::FreezeTransform>());
                 },
                 [&r, &t] {
                   // Three bodies were listed (spine, head, hips) and one was destroyed.
                   EXPECT_EQ(r.GetRigidbodies().size(), 2u) << "the spine's body is gone";
                   // Goes through SetKinematic and EnableFreezes, both of which now meet an empty
                   // reference and must pass over it.
                   r.SetIsRagdolled(true);
                   EXPECT_EQ(r.State(), AnimatorRagdoller::RagdollState::Ragdolled);
                   t.Step(0.02);
                   r.SetIsRagdolled(false);
                   EXPECT_EQ(r.State(), AnimatorRagdoller::RagdollState::BlendToAnim);
                   // 40 steps of 0.02 s are 0.8 s, enough to outlast the default blend of 0.5 s.
                   for (int i = 0; i < 40; ++i) t.Step(0.02);
                   EXPECT_EQ(r.State(), AnimatorRagdoller::RagdollState::Animated);
                 }};
       }},
      {"RagdollerWithADestroyedBoneTurnsInert",
       [](LostEffectsTest& t) -> Arranged {
         AnimatorRagdoller& r = Ragdoll();
         t.Step(0.02);
         // Falls while every bone is present, so the loss is first noticed when it is asked to get
         // up.
         r.SetIsRagdolled(true);
         return {[&r] { Engine::Destroy(Child(r, "head")); },
                 [&r, &t] {
                   r.SetIsRagdolled(false);  // would read the head's position
                   // BonesPresent fails before SetIsRagdolled changes anything, which is why the
                   // state below is still Ragdolled.
                   EXPECT_TRUE(r.IsInert());
                   EXPECT_EQ(r.State(), AnimatorRagdoller::RagdollState::Ragdolled) << "it stays as it lies";
                   EXPECT_TRUE(t.Logged(Engine::LogLevel::Error, "AnimatorRagdoller: Head was destroyed"));
                   // A further frame with the bone gone: LateUpdate leaves at its state test, as
                   // no blend was started.
                   t.Step(0.02);
                 }};
       }},
      {"BeamWithoutItsLineRenderer",
       [](LostEffectsTest& t) -> Arranged {
         Engine::SceneObject& o = *Engine::SceneObject::Create("beam");
         // Inactive so that OffTime is in place before the beam first runs.
         o.SetActive(false);
         o.AddComponent<Engine::LineRenderer>();
         auto& b = o.AddComponent<Effects::RandomizeBeam>();
         b.OffTime = 0.01f;  // the blinking path reads the renderer every frame
         o.SetActive(true);
         t.Step(0.02);
         // The two frames between destroy and check already exercise the blinking path; this only
         // confirms that the component was not switched off.
         return {[&o] { Kill(o.GetComponent<Engine::LineRenderer>()); },
                 [&b] { EXPECT_TRUE(b.enabled()) << "it keeps running, drawing nothing"; }};
       }},
      {"ProjectileCurveWithoutItsLineRenderer",
       [](LostEffectsTest& t) -> Arranged {
         Engine::SceneObject& o = *Engine::SceneObject::Create("arc");
         o.AddComponent<Engine::LineRenderer>();
         auto& c = o.AddComponent<Effects::ProjectileCurve>();
         t.Step(0.02);
         return {[&o] { Kill(o.GetComponent<Engine::LineRenderer>()); },
                 [&c] {
                   // Both overloads are called, the one taking a direction vector and the one
                   // taking two numbers. Nothing is compared: the case passes if they return
                   // without the renderer.
                   c.Simulate(Vector3(0, 1, 1), Vector3::zero, 10, -9.81f, 0);
                   c.Simulate(30, 45, Vector3::zero, 10, -9.81f, 0);
                 }};
       }},
      {"SwingRopeWithoutItsLineRenderer",
       [](LostEffectsTest& t) -> Arranged {
         Engine::SceneObject& top = *Engine::SceneObject::Create("top");
         top.transform().SetPosition(Vector3(0, 10, 0));
         Engine::SceneObject& o = *Engine::SceneObject::Create("rope");
         o.SetActive(false);
         o.AddComponent<Engine::LineRenderer>();
         auto& rope = o.AddComponent<Dynamics::SwingRope>();
         // The anchor is an object of its own and stays alive; only the line is lost.
         rope.TopConnected = Engine::Ref<Engine::Transform>(top.transform());
         rope.RopeLength = 3;
         rope.SectionLength = 1;
         o.SetActive(true);
         t.Step(0.02);
         return {[&o] { Kill(o.GetComponent<Engine::LineRenderer>()); },
                 [&top, &t] {
                   // Moving the anchor gives the rope new positions to work out after its line is
                   // gone.
                   top.transform().SetPosition(Vector3(1, 10, 0));
                   t.Step(0.02);
                 }};
       }},
      {"RainControllerWithoutItsSoundAndFader",
       [](LostEffectsTest& t) -> Arranged {
         // Lives on a separate object, so it survives the loss and its active flag can show
         // whether the rain has stopped.
         auto* particle = &Engine::SceneObject::Create("drops")->AddComponent<Engine::ParticleSystem>();
         Engine::SceneObject& o = *Engine::SceneObject::Create("rain");
         o.SetActive(false);
         o.AddComponent<Engine::AudioSource>().SetClip(std::make_shared<Engine::AudioClip>("rain", 5.0f));
         o.AddComponent<Fading>();
         auto& rain = o.AddComponent<Effects::RainController>();
         rain.Particle = particle;
         o.SetActive(true);
         t.Step(0.02);
         // Begun before the loss, so the sound and the fader disappear in the middle of the rain.
         rain.StartRain();
         t.Step(0.02);
         return {[&o] {
                   Kill(o.GetComponent<Engine::AudioSource>());
                   Kill(o.GetComponent<Fading>());
                 },
                 [&rain, &t, particle] {
                   // Half a second of rain without either component, then another half second
                   // after StopRain for the drops to be switched off.
                   for (int i = 0; i < 10; ++i) t.Step(0.05);
                   rain.StopRain();
                   for (int i = 0; i < 10; ++i) t.Step(0.05);
                   EXPECT_FALSE(particle->gameObject().ActiveSelf()) << "the rain still stops, at once without its fader";
                 }};
       }},
      {"RainLightWithoutItsSound",
       [](LostEffectsTest& t) -> Arranged {
         // Raises the cap on a frame's length so that it cannot shorten the steps taken here.
         Engine::Time::SetMaximumDeltaTime(1000.0f);
         auto* sun = &Engine::SceneObject::Create("sun")->AddComponent<Engine::Light>();
         Engine::SceneObject& o = *Engine::SceneObject::Create("lightning");
         o.SetActive(false);
         // Not started by itself, so thunder is the sound this case is about.
         o.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
         auto& l = o.AddComponent<Effects::RainLight>();
         l.SceneLight = sun;
         l.Curves = {Engine::AnimationCurve::Linear(0, 0, 0.1f, 1)};  // thunder 1.1 s after a flash
         l.Sounds = {std::make_shared<Engine::AudioClip>("thunder", 3.0f)};
         l.Interval = 4;  // the next flash 2.4 s to 4 s later
         o.SetActive(true);
         t.Step(0.02);
         return {[&o] { Kill(o.GetComponent<Engine::AudioSource>()); },
                 [&l, &t] {
                   // Counts frames in which a flash is showing, not separate flashes; the check
                   // only needs it to be above zero.
                   int flashes = 0;
                   for (int i = 0; i < 200; ++i) {  // 10 s: flashes and their thunder fall due
                     t.Step(0.05);
                     if (l.IsFlashing()) ++flashes;
                   }
                   EXPECT_GT(flashes, 0);
                   // Thunder falls due within the 10 s but has no source to play it, while the
                   // flashes counted above go on.
                   EXPECT_TRUE(t.audio.Lines(Engine::AudioEvent::Kind::PlayOneShot).empty());
                   EXPECT_TRUE(l.enabled());
                 }};
       }},
      {"Water2DRendererWithoutItsRendererAndMesh",
       [](LostEffectsTest& t) -> Arranged {
         Engine::SceneObject& w = *Engine::SceneObject::Create("water");
         auto& water = w.AddComponent<Effects::Water2D>();
         Engine::SceneObject& o = *Engine::SceneObject::Create("strip");
         o.SetActive(false);
         // Only the renderer is added by hand, yet the filter is destroyed below too. Kill asserts
         // that it exists, so it must have come with the components created here.
         o.AddComponent<Engine::MeshRenderer>();
         auto& r = o.AddComponent<Effects::Water2DRenderer>();
         r.Water = Engine::Ref<Effects::Water2D>(water);
         o.SetActive(true);
         t.Step(0.02);
         return {[&o] {
                   Kill(o.GetComponent<Engine::MeshRenderer>());
                   Kill(o.GetComponent<Engine::MeshFilter>());
                 },
                 [&o, &t] {
                   // One more frame without either component before the object itself is
                   // destroyed.
                   t.Step(0.02);
                   Engine::Destroy(o);  // its destroy hook finds no renderer to leave
                 }};
       }},
      {"BatchRendererWithoutItsMeshRenderer",
       [](LostEffectsTest& t) -> Arranged {
         auto& manager = Engine::SceneObject::Create("batches")->AddComponent<Effects::BatchRenderManager>();
         auto mesh = std::make_shared<Engine::Mesh>();
         // A single triangle is enough, as the case is about the batch's renderer and not about
         // what it draws.
         mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0)});
         mesh->SetTriangles({0, 1, 2});
         auto stone = std::make_shared<Engine::Material>("stone");
         // Captured by copy in the check below, because this local vector is gone by the time that
         // runs.
         std::vector<Effects::BatchRenderBehavior*> props;
         // Both props share one mesh and one material, so they are expected to end up in a single
         // batch.
         for (int i = 0; i < 2; ++i) {
           Engine::SceneObject& o = *Engine::SceneObject::Create("p" + std::to_string(i));
           o.SetActive(false);
           o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
           o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(stone);
           props.push_back(&o.AddComponent<Effects::BatchRenderBehavior>());
           o.SetActive(true);
         }
         t.Step(0.02);
         EXPECT_EQ(manager.Renderers().size(), 1u);
         // Falls back to null so that a failed expectation above does not lead to indexing an
         // empty list; the assertion in the destroy step then reports it.
         Effects::BatchRenderer* batch = manager.Renderers().empty() ? nullptr : manager.Renderers()[0].Get();
         return {[batch] {
                   ASSERT_NE(batch, nullptr);
                   Kill(batch->gameObject().GetComponent<Engine::MeshRenderer>());
                 },
                 [props, &t] {
                   props[0]->transform().SetPosition(Vector3(3, 0, 0));  // asks for a bake
                   t.Step(0.02);
                 }};
       }},
      {"MatineeBreakWithoutItsMatineeAndCheckPoint",
       [](LostEffectsTest& t) -> Arranged {
         // Starts active and is listed for deactivation by the check point, so it shows whether
         // the check point was applied.
         Engine::SceneObject* marker = Engine::SceneObject::Create("marker").Get();
         Engine::SceneObject& o = *Engine::SceneObject::Create("cutscene");
         o.SetActive(false);
         auto& matinee = o.AddComponent<Sequence::Matinee>();
         // Far beyond the second or so this case runs, so the cutscene cannot end by itself.
         matinee.EndTime = 100;
         o.AddComponent<CheckPoint>().Deactivates.push_back(marker);
         auto& skip = o.AddComponent<Sequence::MatineeBreak>();
         // With no start delay or hold time the skip begins on the first frame that sees the key,
         // while the 0.5 s delay leaves room to destroy both components before it completes.
         skip.StartDelay = 0;
         skip.KeyHoldTime = 0;
         skip.Delay = 0.5f;
         o.SetActive(true);
         matinee.Play();
         t.Step(0.02);
         Engine::Input::SetKey(Engine::KeyCode::Escape, true);
         t.Step(0.02);  // the skip has begun
         return {[&o] {
                   Kill(o.GetComponent<Sequence::Matinee>());
                   Kill(o.GetComponent<CheckPoint>());
                 },
                 [&skip, &t, marker] {
                   EXPECT_EQ(skip.Matinee(), nullptr);
                   // 0.8 s in all, well past the 0.5 s delay, so the skip reaches its end with
                   // nothing left to act on.
                   for (int i = 0; i < 40; ++i) t.Step(0.02);
                   EXPECT_TRUE(marker->ActiveSelf()) << "no check point applied";
                 }};
       }},
  };
}

// Each case becomes one test named after it, for instance
// "Effects/LostEffectsTest.ADestroyedTargetReadsAsMissing/BeamWithoutItsLineRenderer", and can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Effects, LostEffectsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvo::Framework
