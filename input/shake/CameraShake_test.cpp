/*
 * Drives camera receivers frame by frame and checks both sides of a shake: the pose a render saw,
 * read from the rendered list, and the pose the camera has between renders. Most scene tests make
 * a camera, send it a request directly or by broadcast, and then step time by hand. Their results
 * depend on how those steps add up against the default duration of 1 second and the default cycle
 * of 0.1 seconds. The clamping test needs no camera and works on the request alone.
 */
#include "input/shake/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/components/EventManager.h"
#include "engine/core/Exceptions.h"
#include "input/modules/ShakeModules.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

class CameraShakeTest : public Testing::InputFixture {
 protected:
  // A camera at the origin looking along +z, with its receiver; Step() once so
  // that CameraShake subscribes at its start and an idle receiver switches off.
  CameraShake& MakeCamera(const std::string& name = "cam") {
    Engine::Camera& camera = Make<Engine::Camera>(name);
    CameraShake& shake = camera.gameObject().AddComponent<CameraShake>();
    Step(0.0);
    return shake;
  }
  // Apart from the priority the request has its defaults: ByDistance is on with Range 50, so a
  // source at Vector3() coincides with a camera at the origin and gives the full factor.
  static std::shared_ptr<CameraShakeParams> Params(int priority = 0) {
    auto p = std::make_shared<CameraShakeParams>();
    p->Priority = priority;
    return p;
  }
  // The intensity of the default curve at real time t of a 1-second shake.
  static float DefaultK(float t) { return CameraShakeParams().Intensity.Evaluate(t); }
};

TEST_F(CameraShakeTest, ValidateClampsInPlace) {
  struct Case {
    float duration, frequency, roll, range;
    float wantDuration, wantFrequency, wantRoll, wantRange;
  };
  const Case cases[] = {
      {0.05f, 1.0f, 0.5f, 50.0f, 0.1f, 0.1f, 0.5f, 50.0f},    // short duration caps the frequency
      {1.0f, 0.01f, -1.0f, -3.0f, 1.0f, 0.02f, 0.0f, 0.0f},   // floor of the frequency, no negative roll or range
      {2.0f, 0.5f, 2.0f, 10.0f, 2.0f, 0.5f, 2.0f, 10.0f},     // valid values stay
  };
  for (const Case& c : cases) {
    CameraShakeParams p;
    p.Duration = c.duration;
    p.Frequency = c.frequency;
    p.Roll = c.roll;
    p.Range = c.range;
    p.Validate();
    EXPECT_FLOAT_EQ(p.Duration, c.wantDuration);
    EXPECT_FLOAT_EQ(p.Frequency, c.wantFrequency);
    EXPECT_FLOAT_EQ(p.Roll, c.wantRoll);
    EXPECT_FLOAT_EQ(p.Range, c.wantRange);
  }

  CameraShakeParams empty;
  empty.Intensity.ClearKeys();
  empty.Directions.clear();
  empty.Validate();
  ASSERT_EQ(empty.Intensity.length(), 2);
  EXPECT_EQ(empty.Intensity.keys()[0].time, 0.0f);
  EXPECT_EQ(empty.Intensity.keys()[0].value, 1.0f);
  EXPECT_EQ(empty.Intensity.keys()[1].time, 1.0f);
  EXPECT_EQ(empty.Intensity.keys()[1].value, 0.0f);
  ASSERT_EQ(empty.Directions.size(), 1u);
  EXPECT_EQ(empty.Directions[0], Vector3(0, 0.2f, 0));

  // The key that Validate adds sits one second after the existing one, 2 + 1 = 3, not at a fixed
  // time of 1.
  CameraShakeParams single;
  single.Intensity = Engine::AnimationCurve({Engine::Keyframe(2.0f, 0.7f)});
  single.Validate();
  ASSERT_EQ(single.Intensity.length(), 2);
  EXPECT_EQ(single.Intensity.keys()[1].time, 3.0f);
  EXPECT_EQ(single.Intensity.keys()[1].value, 0.0f);

  // Growing the clone must leave the source at one direction and two keys, which would fail if the
  // two shared either container.
  auto clone = single.Clone();
  clone->Directions.push_back(Vector3(1, 0, 0));
  clone->Intensity.AddKey(5.0f, 1.0f);
  EXPECT_EQ(single.Directions.size(), 1u);
  EXPECT_EQ(single.Intensity.length(), 2);
}

TEST_F(CameraShakeTest, PriorityDropsLowerAndReplacesEqual) {
  CameraShake& receiver = MakeCamera();
  auto first = Params(1);
  receiver.Shake(first, Vector3());
  Step(0.5);
  receiver.Shake(Params(0), Vector3());
  EXPECT_EQ(receiver.Params(), first) << "a lower priority is dropped";

  auto second = Params(1);
  receiver.Shake(second, Vector3());
  EXPECT_EQ(receiver.Params(), second);
  Step(0.9);  // 1.4 s after the first: the restarted duration still runs
  EXPECT_TRUE(receiver.enabled());
  EXPECT_EQ(receiver.Params(), second);
  // Now 1.1 s after the second request and past its duration, so the receiver switches itself off
  // and lets go of the request.
  Step(0.2);
  EXPECT_FALSE(receiver.enabled());
  EXPECT_EQ(receiver.Params(), nullptr);
}

TEST_F(CameraShakeTest, DistanceFactor) {
  struct Case {
    bool byDistance;
    float distance;
    float factor;
    bool shakes;
  };
  // With ByDistance the expected factor is 1 - distance / Range, so 25 of 50 gives 0.5; without it
  // the distance does not count, even far outside Range.
  const Case cases[] = {
      {true, 50.0f, 0.0f, false},  // exactly at Range: nothing
      {true, 25.0f, 0.5f, true},
      {true, 0.0f, 1.0f, true},
      {false, 1000.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    CameraShake& receiver = MakeCamera();
    auto p = Params();
    p->ByDistance = c.byDistance;
    receiver.Shake(p, Vector3(0, 0, c.distance));
    EXPECT_FLOAT_EQ(receiver.DistanceFactor(), c.factor) << c.distance;
    EXPECT_EQ(receiver.enabled(), c.shakes) << c.distance;
    EXPECT_EQ(receiver.Params(), p) << "an out-of-range request is still held";
    Engine::Destroy(receiver.gameObject());
    Step(0.0);
  }
}

TEST_F(CameraShakeTest, DefaultCycleQuarterHalfQuarterWithRoll) {
  CameraShake& receiver = MakeCamera();
  receiver.Shake(Params(), Vector3());
  // Renders made during the setup are dropped, so that rendered[i] belongs to frame i of the loop.
  rendered.clear();
  // Frames of a quarter cycle: each render shows where the last tick's blend ended.
  const float up[] = {0.0f, 0.2f, 0.0f, -0.2f, 0.0f, 0.2f, 0.0f, -0.2f};
  // The roll keeps step with the offset: both peak in the same frames, change sign together and
  // repeat after four frames, which is one 0.1 s cycle.
  const float roll[] = {0.0f, 0.5f, 0.0f, -0.5f, 0.0f, 0.5f, 0.0f, -0.5f};
  float t = 0.0f;
  for (int i = 0; i < 8; ++i) {
    Step(0.025);
    t += 0.025f;
    ASSERT_EQ(rendered.size(), static_cast<std::size_t>(i + 1));
    // The table gives the unfaded swing and the curve scales it by elapsed time: in the second
    // frame t is 0.05, so y should be 0.2 * DefaultK(0.05).
    const float k = DefaultK(t);
    EXPECT_NEAR(rendered[i].position.y, up[i] * k, 1e-5f) << "frame " << i;
    EXPECT_NEAR(rendered[i].position.x, 0.0f, 1e-6f);
    const Vector3 euler = rendered[i].rotation.eulerAngles();
    // Euler angles can come back in the range 0 to 360, where a roll of -0.5 reads as 359.5;
    // folding the upper half down makes it comparable with the signed table.
    const float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    EXPECT_NEAR(z, roll[i] * k, 1e-3f) << "frame " << i;
  }
  EXPECT_EQ(receiver.transform().position(), Vector3()) << "outside a render the pose is the camera's own";
  EXPECT_EQ(receiver.transform().rotation(), Quaternion::identity);
}

TEST_F(CameraShakeTest, DirectionsInTurnAndTimeScaleZeroWithRealTime) {
  CameraShake& receiver = MakeCamera();
  auto p = Params();
  p->Directions = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  receiver.Shake(p, Vector3());
  std::vector<int> visited;
  for (int i = 0; i < 16; ++i) {
    // Four frames of 0.026 s make 0.104 s, just over one cycle, so sixteen frames pass through
    // four cycles and the index wraps from 2 back to 0. Only changes of the index are recorded.
    Step(0.026);
    if (visited.empty() || visited.back() != receiver.CurrentDirectionIndex()) visited.push_back(receiver.CurrentDirectionIndex());
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));

  Engine::Time::SetTimeScale(0.0f);
  const int stopped = receiver.CurrentDirectionIndex();
  // About 0.416 s are used up. These ten frames bring real time to 0.666 s, still inside the
  // duration, and the thirty after them bring it to 1.416 s, well past it.
  StepFrames(10, 0.025);
  EXPECT_EQ(receiver.CurrentDirectionIndex(), stopped) << "ticks run on scaled time";
  EXPECT_TRUE(receiver.enabled());
  StepFrames(30, 0.025);
  EXPECT_FALSE(receiver.enabled()) << "the duration runs on real time";
}

TEST_F(CameraShakeTest, RollZeroLeavesRotationAndReportsZero) {
  CameraShake& receiver = MakeCamera();
  // The camera starts with a rotation of its own, so the exact comparison below also catches a
  // shake that resets the rotation instead of leaving it alone.
  receiver.transform().SetRotation(Quaternion::Euler(10, 20, 0));
  const Quaternion own = receiver.transform().rotation();
  std::vector<float> angles;
  receiver.Shaked.Add([&](const Vector3&, float angle) { angles.push_back(angle); });
  auto p = Params();
  p->Roll = 0.0f;
  receiver.Shake(p, Vector3());
  rendered.clear();
  StepFrames(4, 0.025);
  // One report is expected for each of the four renders, which lets the loop read angles and
  // rendered by the same index.
  ASSERT_EQ(angles.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(angles[i], 0.0f);
    EXPECT_EQ(rendered[i].rotation, own);
  }
}

TEST_F(CameraShakeTest, BroadcastReachesEveryCameraUnlessDisabled) {
  CameraShake& a = MakeCamera("a");
  CameraShake& b = MakeCamera("b");
  b.SetDisable(true);
  auto p = Params();
  // MakeCamera has already stepped both cameras, and the receivers subscribe in that step; a
  // broadcast sent before it would reach neither.
  CameraShake::RaiseShakeAll(nullptr, p, Vector3());
  EXPECT_EQ(a.Params(), p) << "the request is shared, not copied";
  EXPECT_TRUE(a.enabled());
  EXPECT_FALSE(b.enabled());
  b.Shake(p, Vector3());
  EXPECT_TRUE(b.enabled()) << "a direct request still shakes a Disable receiver";
}

TEST_F(CameraShakeTest, IdleReceiverIsOffAndUnhooked) {
  CameraShake& receiver = MakeCamera();
  Engine::Camera& camera = *receiver.GetComponent<Engine::Camera>();
  EXPECT_FALSE(receiver.enabled());
  EXPECT_TRUE(camera.PreRender.Empty());
  receiver.Shake(Params(), Vector3());
  // No step lies between the request and this check, so Shake itself has to do the hooking, and it
  // must do it just once.
  EXPECT_EQ(camera.PreRender.Count(), 1);
  // A single step longer than the whole duration is enough to end the shake, and the end has to
  // release both notices.
  Step(1.1);
  EXPECT_FALSE(receiver.enabled());
  EXPECT_TRUE(camera.PreRender.Empty());
  EXPECT_TRUE(camera.PostRender.Empty());
}

TEST_F(CameraShakeTest, RequestWithoutDirectionsThrowsAndTheShakeGoesOn) {
  CameraShake& receiver = MakeCamera();
  auto running = Params();
  receiver.Shake(running, Vector3());
  auto bad = Params();
  // Validate would fill an empty direction list with the default, so this error depends on Shake
  // looking at the list before any such repair.
  bad->Directions.clear();
  try {
    receiver.Shake(bad, Vector3());
    FAIL() << "no error";
  } catch (const Engine::ArgumentException& e) {
    EXPECT_NE(std::string(e.what()).find("Invalid CameraShakeParams"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Directions"), std::string::npos);
  }
  // The refusal must come before any state is touched, or the running shake would be lost along
  // with the bad request.
  EXPECT_EQ(receiver.Params(), running);
  EXPECT_TRUE(receiver.enabled());
}

// A rig moves the camera while the game is paused: the post-render must not
// write back the pose of the last unpaused render.
TEST_F(CameraShakeTest, PausedRenderRestoresOnlyWhatItApplied) {
  CameraShake& receiver = MakeCamera();
  receiver.Shake(Params(), Vector3());
  // These renders leave the origin behind as the saved pose. If the paused render wrote it back,
  // the position below would be 0 instead of 5.
  StepFrames(2, 0.025);
  GamePause::Paused = true;
  receiver.transform().SetPosition(Vector3(5, 0, 0));
  rendered.clear();
  Step(0.025);
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0].position, Vector3(5, 0, 0)) << "nothing applied while paused";
  EXPECT_EQ(receiver.transform().position(), Vector3(5, 0, 0));
}

TEST_F(CameraShakeTest, ForceStopFromAShakedHandlerPutsTheCameraBack) {
  CameraShake& receiver = MakeCamera();
  receiver.transform().SetPosition(Vector3(1, 2, 3));
  // The stop comes from inside the shake's own notification. It also unhooks the post-render
  // notice, so the pose has to be put back by the disabling itself.
  receiver.Shaked.Add([&](const Vector3&, float) { receiver.ForceStop(); });
  // The source is the camera's own position, which makes the distance 0 and the factor 1; the
  // default origin would weaken the shake.
  receiver.Shake(Params(), Vector3(1, 2, 3));
  StepFrames(3, 0.025);
  EXPECT_FALSE(receiver.enabled());
  EXPECT_EQ(receiver.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(receiver.transform().rotation(), Quaternion::identity);
}

TEST_F(CameraShakeTest, ShakeOnDieAndShakeOnEnable) {
  CameraShake& camera = MakeCamera();
  // ShakeOnDie: the object's hub reports Die.
  Engine::SceneObject& dying = *Engine::SceneObject::Create("dying").Get();
  // The object is 25 units from the camera at the origin, half of the default Range. A source
  // wrongly taken at the origin would give a factor of 1 instead of 0.5.
  dying.transform().SetPosition(Vector3(0, 0, 25));
  auto& events = dying.AddComponent<EventManager>();
  auto& onDie = dying.AddComponent<Modules::ShakeOnDie>();
  events.RaiseDie(nullptr, Engine::EventArgs::Empty);
  EXPECT_EQ(camera.Params(), onDie.Shake);
  EXPECT_FLOAT_EQ(camera.DistanceFactor(), 0.5f) << "measured from the dying object";
  // The receiver is made idle again, so a request found in it later can only come from the
  // enabler.
  camera.ForceStop();

  // ShakeOnEnable: every enable; to its receiver, else to every camera.
  CameraShake& other = MakeCamera("other");
  // Adding the component already enables it, so the first shake has gone out when Make returns.
  // Receiver is still empty at that point, hence both cameras hold the request.
  auto& onEnable = Make<Modules::ShakeOnEnable>("enabler");
  EXPECT_EQ(camera.Params(), onEnable.Shake);
  EXPECT_EQ(other.Params(), onEnable.Shake);
  camera.ForceStop();
  other.ForceStop();
  // With a receiver set, switching off and on sends one more shake to that receiver alone, and the
  // first camera stays idle.
  onEnable.Receiver = &other;
  onEnable.SetEnabled(false);
  onEnable.SetEnabled(true);
  EXPECT_EQ(camera.Params(), nullptr);
  EXPECT_EQ(other.Params(), onEnable.Shake);
}

}  // namespace
}  // namespace Tarvo::Framework
