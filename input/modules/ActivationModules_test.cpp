/*
 * Runs the activation modules in a small scene with a stepped clock and checks which objects and
 * components end up on. Modules whose fields must be set before they wake or enable are added to
 * an inactive host, which is then switched on. Waits are stepped to clearly before and clearly
 * after the delay, so no check depends on the exact frame it ends. Visibility is simulated by
 * raising the renderer's events directly.
 */
#include "input/modules/ActivationModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules {
namespace {

using Engine::SceneObject;

class ActivationTest : public Testing::InputFixture {
 protected:
  SceneObject& Object(const std::string& name, SceneObject* parent = nullptr) {
    return *SceneObject::Create(name, parent).Get();
  }
};

TEST_F(ActivationTest, ActiveDelayOffAtOnceOnADelayLater) {
  SceneObject& a = Object("a");
  SceneObject& b = Object("b");
  SceneObject& host = Object("host");
  host.SetActive(false);
  auto& delay = host.AddComponent<ActiveDelay>();
  delay.Objects->assign({&a, &b});
  // Delay stays at its default of 1 second and Active at true.
  delay.EveryTime = false;
  host.SetActive(true);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  // Ten frames make 0.5 s, short of the delay; the twelve below bring it to 1.1 s.
  StepFrames(10, 0.05);
  EXPECT_FALSE(a.ActiveSelf());
  StepFrames(12, 0.05);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  // Runs OnEnable a second time. Without the _Played test it would switch both objects off again.
  delay.SetEnabled(false);
  delay.SetEnabled(true);
  EXPECT_TRUE(a.ActiveSelf()) << "EveryTime false: a second enable does nothing";
}

TEST_F(ActivationTest, ActiveDelayWithoutObjectsReportsInvalidObjects) {
  SceneObject& host = Object("host");
  host.SetActive(false);
  host.AddComponent<ActiveDelay>().Objects.reset();
  host.SetActive(true);
  // The exception from OnEnable doesn't reach the test; it shows up as an error in the log.
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Invalid objects"));
}

// An empty behaviour whose enabled flag shows what the modules did to it.
class Probe : public DynamicBehaviour {};

TEST_F(ActivationTest, ActiveOnVisible) {
  struct Case {
    bool deactive;
    bool onAfterHidden;
  };
  // The cases differ after the renderer is hidden: with Deactive true the parts go off again, with
  // false they stay on.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SceneObject& root = Object("root");
    SceneObject& part = Object("part", &root);
    auto& probe = part.AddComponent<Probe>();
    auto& collider = part.AddComponent<Engine::BoxCollider>();
    // The watcher has no body of its own, so this one is found through Root's children.
    auto& body = part.AddComponent<Engine::Rigidbody>();
    SceneObject& watcher = Object("watcher");
    watcher.SetActive(false);
    auto& renderer = watcher.AddComponent<Engine::Renderer>();
    auto& visible = watcher.AddComponent<ActiveOnVisible>();
    visible.Root = &root.transform();
    visible.Deactive = c.deactive;
    watcher.SetActive(true);
    // Awake has switched everything off before any renderer event.
    EXPECT_FALSE(probe.enabled());
    EXPECT_FALSE(collider.enabled());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());

    renderer.BecameVisible.Raise(renderer);
    EXPECT_TRUE(visible.IsActivated());
    EXPECT_TRUE(probe.enabled());
    EXPECT_TRUE(collider.enabled());
    EXPECT_FALSE(body.isKinematic()) << "the recorded flags come back";
    EXPECT_TRUE(body.useGravity());

    renderer.BecameInvisible.Raise(renderer);
    EXPECT_EQ(probe.enabled(), c.onAfterHidden) << c.deactive;
    EXPECT_EQ(collider.enabled(), c.onAfterHidden) << c.deactive;
    Engine::Destroy(root);
    Engine::Destroy(watcher);
    // A frame of zero length lets the destruction run before the next case builds objects with the
    // same names.
    Step(0.0);
  }
}

TEST_F(ActivationTest, ActiveOnVisibleWithoutRootSwitchesNothing) {
  SceneObject& root = Object("root");
  auto& probe = root.AddComponent<Probe>();
  auto& renderer = root.AddComponent<Engine::Renderer>();
  root.AddComponent<ActiveOnVisible>();
  renderer.BecameVisible.Raise(renderer);
  renderer.BecameInvisible.Raise(renderer);
  // The events are still handled, but EnableBehaviors returns at once without a Root, so the probe
  // beside the module is never touched.
  EXPECT_TRUE(probe.enabled());
}

TEST_F(ActivationTest, DelayColliderOnScaledTimeDelayRenderOnRealTime) {
  SceneObject& o = Object("o");
  o.SetActive(false);
  auto& collider = o.AddComponent<Engine::BoxCollider>();
  auto& renderer = o.AddComponent<Engine::Renderer>();
  o.AddComponent<DelayCollider>();
  o.AddComponent<DelayRender>();
  // Scale 0 separates the two clocks: only real time runs on.
  Engine::Time::SetTimeScale(0.0f);
  o.SetActive(true);
  EXPECT_FALSE(collider.enabled());
  EXPECT_FALSE(renderer.enabled());
  // 0.12 s of real time and none of scaled time.
  StepFrames(6, 0.02);
  EXPECT_FALSE(collider.enabled()) << "scaled time stands still";
  EXPECT_TRUE(renderer.enabled()) << "0.05 real seconds passed";
  Engine::Time::SetTimeScale(1.0f);
  // Now 0.06 s of scaled time pass, more than the collider's 0.05 s.
  StepFrames(3, 0.02);
  EXPECT_TRUE(collider.enabled());
}

TEST_F(ActivationTest, LinkActivationFollowsAndCyclesStop) {
  SceneObject& a = Object("a");
  SceneObject& b = Object("b");
  SceneObject& c = Object("c");
  auto& plain = a.AddComponent<LinkActivation>();
  plain.Links = {&b};
  auto& inverse = a.AddComponent<LinkActivation>();
  inverse.Inverse = true;
  inverse.Links = {&c};
  // Both links run on the same switch: plain gives false for b, inverse gives true for c.
  a.SetActive(false);
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_TRUE(c.ActiveSelf());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(c.ActiveSelf());

  // An object linked inversely to itself, and two objects linked inversely to
  // each other: each switch ends instead of recursing.
  SceneObject& self = Object("self");
  auto& selfLink = self.AddComponent<LinkActivation>();
  selfLink.Inverse = true;
  selfLink.Links = {&self};
  // Going off makes the link switch its own object on again, which calls Relink a second time; the
  // guard ends it there.
  self.SetActive(false);
  SceneObject& x = Object("x");
  SceneObject& y = Object("y");
  auto& xy = x.AddComponent<LinkActivation>();
  xy.Inverse = true;
  xy.Links = {&y};
  auto& yx = y.AddComponent<LinkActivation>();
  yx.Inverse = true;
  yx.Links = {&x};
  x.SetActive(false);
  // y going off asks for x on; x being on asks for y off, which leads back to a link that is still
  // running.
  y.SetActive(false);
  // Reaching this line is the check, as endless recursion would have crashed; the final states
  // aren't tested.
  SUCCEED();
}

TEST_F(ActivationTest, StartupDelayRaisesOnceAfterItsDelay) {
  auto& startup = Object("s").AddComponent<StartupDelay>();
  int raised = 0;
  startup.Events.Add([&] { ++raised; });
  // Half the default delay of 1 second.
  Step(0.5);
  EXPECT_EQ(raised, 0);
  // Runs on to 1.5 s, so a second raise in the time after the delay would show.
  StepFrames(10, 0.1);
  EXPECT_EQ(raised, 1);
}

TEST_F(ActivationTest, PlatformObjectAndEditorObject) {
  using P = Engine::RuntimePlatform;
  SceneObject& android = Object("android");
  SceneObject& ios = Object("ios");
  SceneObject& linux = Object("linux");
  SceneObject& editor = Object("editor");
  editor.SetActive(false);
  // The tests run as LinuxPlayer. Without a Linux entry nothing matches and the editor object
  // comes on; with one it stays off.
  for (bool withLinux : {false, true}) {
    SceneObject& host = Object("host");
    host.SetActive(false);
    auto& platform = host.AddComponent<PlatformObject>();
    platform.EditorObject = &editor;
    platform.Platforms = {{"", P::Android, &android}, {"", P::IPhonePlayer, &ios}};
    if (withLinux) platform.Platforms.push_back({"", P::LinuxPlayer, &linux});
    platform.OnValidate();
    EXPECT_EQ(platform.Platforms[0].Name, "Android");
    host.SetActive(true);
    EXPECT_FALSE(android.ActiveSelf());
    EXPECT_FALSE(ios.ActiveSelf());
    EXPECT_EQ(editor.ActiveSelf(), !withLinux);
    // True in both passes: at first because no entry names the object, then because its entry
    // matches.
    EXPECT_TRUE(linux.ActiveSelf());
    // PlatformObject never switches this object off itself, so the next pass needs it put back.
    editor.SetActive(false);
  }
  SceneObject& tool = Object("tool");
  tool.AddComponent<EditorObject>();
  EXPECT_FALSE(tool.ActiveSelf());
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
