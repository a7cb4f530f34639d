/*
 * Runs the triggers against the physics step on a manual clock. The fixture's helpers build zones
 * and kinematic bodies; a test moves or places a body, steps frames of 0.02 seconds and reads what
 * handlers recorded. Table-driven tests build and destroy their zone and bodies for each case,
 * with a step after the destruction before the next case starts. The last test sends one walker
 * through a row of zones and checks the order of all effects in a single log.
 */
#include "input/triggers/Triggers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "engine/core/Messages.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/cameras/IsometricCamera.h"
#include "input/cameras/IsometricCameraMotion.h"
#include "input/shake/CameraShake.h"
#include "input/slowmotion/SlowMotion.h"
#include "input/testing/SceneTestSupport.h"
#include "input/triggers/CameraTriggers.h"
#include "input/triggers/DamageTrigger.h"

namespace Tarvo::Framework::Triggers {
namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::SceneObject;
using Engine::Vector3;

// Records the entries it accepts; counts them.
class CountingTrigger : public Trigger {
 public:
  // Not owned, and must be set before a collider can enter, since OnEnter uses it unchecked.
  std::vector<std::string>* log = nullptr;

 protected:
  bool OnEnter(Collider& other) override {
    log->push_back(other.gameObject().Name());
    // Counts each entry it is handed, so Tags, TriggerCount and Unlimite alone decide what the log
    // holds.
    return true;
  }
};

// Lets a test hand a collider to the entry handlers directly.
class DamageProbe : public DamageTrigger {
 public:
  using DamageTrigger::OnEnter;
  using DamageTrigger::OnStay;
};

// Zone builds a trigger volume, Body something that can enter it, and MoveTo and Visit produce the
// entries and exits by moving bodies between frames.
class TriggerTest : public Testing::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // Equal to the frame length the tests step by, so that frames and fixed steps go together and
    // hits can be counted in frames.
    Engine::Time::SetFixedDeltaTime(0.02f);
  }
  // A trigger box of `size` at `at` with the component T.
  template <class T>
  T& Zone(const std::string& name, const Vector3& at, float size = 2.0f) {
    // The box is added before T because DamageTrigger::Awake looks up the collider on its own
    // object.
    auto& box = Make<BoxCollider>(name, at);
    box.SetIsTrigger(true);
    box.SetSize(Vector3(size, size, size));
    return box.gameObject().AddComponent<T>();
  }
  // A body of radius 0.25, tagged, with an event hub unless told otherwise.
  SceneObject& Body(const std::string& name, const Vector3& at, const std::string& tag = "Player", bool hub = true) {
    auto& body = Make<Engine::Rigidbody>(name, at);
    body.SetUseGravity(false);
    // Kinematic and without gravity, so a body stays where the test puts it.
    body.SetIsKinematic(true);
    body.gameObject().AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
    body.gameObject().SetTag(tag);
    // Without a hub DamageTrigger makes no entry for the body; the bare case relies on that.
    if (hub) body.gameObject().AddComponent<EventManager>();
    return body.gameObject();
  }
  void MoveTo(SceneObject& o, const Vector3& at) {
    o.transform().SetPosition(at);
    // The frame lets physics see the new position; without it two moves in a row would show just
    // the last one.
    Step(0.02);
  }
  // Each body in turn walks into the zone at the origin and out again.
  void Visit(const std::vector<SceneObject*>& bodies) {
    for (SceneObject* b : bodies) {
      MoveTo(*b, Vector3());
      // x = 20 is far outside the zone, so the exit is seen before the next body walks in.
      MoveTo(*b, Vector3(20, 0, 0));
    }
  }
  // Hits on a body's hub, as "<body>:<damage>".
  void RecordHits(SceneObject& body, std::vector<std::string>& log) {
    // Captures both arguments by reference, so the body and the log must outlive the subscription.
    body.GetComponent<EventManager>()->Hit.Add([&log, &body](Engine::Object*, const HitEventArgs& hit) {
      // Adds 0.5 before the cast cuts off the fraction, so 49.9999 is recorded as 50 and not 49.
      log.push_back(body.Name() + ":" + std::to_string(static_cast<int>(hit.Damage() + 0.5f)));
    });
  }
};

TEST_F(TriggerTest, TagsAndCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> tags;
    int count;
    bool unlimited;
    std::vector<std::string> accepted;
  };
  // The bodies visit in the order p1, e, p2, where e is tagged Enemy. With two tags and a count of
  // 2, p1 and e use up the count and p2 is refused. Without tags a count of 1 still lets in all
  // three, because such entries do not lower it.
  const Case cases[] = {
      {"default tags, one entry", {"Player"}, 1, false, {"p1"}},
      {"unlimited", {"Player"}, 1, true, {"p1", "p2"}},
      {"no tags: everyone, every time", {}, 1, false, {"p1", "e", "p2"}},
      {"two tags, two entries", {"Enemy", "Player"}, 2, false, {"p1", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto& trigger = Zone<CountingTrigger>("zone", Vector3());
    trigger.log = &log;
    trigger.Tags = c.tags;
    // Set after Zone has added the component to an active object; no body exists yet that could
    // enter with the default values.
    trigger.TriggerCount = c.count;
    trigger.Unlimite = c.unlimited;
    // The bodies are placed before the zone switches on.
    SceneObject& zone = trigger.gameObject();
    // Switched off and on again so that the bodies are already in place and have been through one
    // frame when the zone starts to listen.
    zone.SetActive(false);
    SceneObject* p1 = &Body("p1", Vector3(20, 0, 0));
    SceneObject* e = &Body("e", Vector3(20, 5, 0), "Enemy");
    SceneObject* p2 = &Body("p2", Vector3(20, 10, 0));
    Step(0.02);
    zone.SetActive(true);
    Visit({p1, e, p2});
    EXPECT_EQ(log, c.accepted);
    for (SceneObject* o : {&zone, p1, e, p2}) Engine::Destroy(o);
    // Gives the destruction a frame to finish before the next case builds objects with the same
    // names.
    Step(0.02);
  }
}

TEST_F(TriggerTest, CountZeroAtCreationBecomesOne) {
  SceneObject& zone = *SceneObject::Create("zone").Get();
  // With the object off, Awake waits until SetActive(true), so it sees the -3 set in between.
  zone.SetActive(false);
  auto& trigger = zone.AddComponent<CountingTrigger>();
  trigger.TriggerCount = -3;
  zone.SetActive(true);
  EXPECT_EQ(trigger.TriggerCount, 1);
}

TEST_F(TriggerTest, DamageByDistance) {
  struct Case {
    // The zone's half size must reach the body: size 4 spans x from -2 to 2, size 7 from -3.5 to
    // 3.5.
    float bodyX, zoneSize;
    bool decrease;
    int damage;
    bool zeroNormal;
  };
  // The body's radius of 0.25 is taken off its x: 1.75 gives distance 1.5 and 100 * (1 - 1.5 / 3)
  // = 50, while 3.25 gives distance 3 and so 0. The last row has the same distance but no falloff
  // and keeps the full 100.
  const Case cases[] = {
      {1.75f, 4.0f, true, 50, false},  // nearest bound point 1.5 of Range 3
      {3.25f, 7.0f, true, 0, false},   // at Range
      {0.0f, 4.0f, true, 100, true},   // the bounds hold the trigger's position
      {3.25f, 7.0f, false, 100, false},
  };
  for (const Case& c : cases) {
    auto& trigger = Zone<DamageTrigger>("zone", Vector3(), c.zoneSize);
    trigger.DecreaseByDistance = c.decrease;
    SceneObject& body = Body("body", Vector3(c.bodyX, 0, 0));
    std::vector<HitEventArgs> hits;
    Engine::Component* affected = nullptr;
    body.GetComponent<EventManager>()->Hit.Add([&](Engine::Object*, const HitEventArgs& hit) {
      hits.push_back(hit);
      affected = hit.AffectedCollider().Get();  // a copied record leaves it out
    });
    Step(0.02);
    // One frame gives the hit on entry and no repeat, since the default Interval is a full second.
    ASSERT_EQ(hits.size(), 1u) << c.bodyX;
    EXPECT_NEAR(hits[0].Damage(), static_cast<float>(c.damage), 1e-3f) << c.bodyX;
    EXPECT_EQ(hits[0].Normal() == Vector3(), c.zeroNormal) << c.bodyX;
    if (!c.zeroNormal) {
      // The normal runs from the body's nearest bound point to the trigger's position, so a body
      // on the positive x side yields -1.
      EXPECT_NEAR(hits[0].Normal().x, -1.0f, 1e-5f);
    }
    EXPECT_EQ(hits[0].Hitter().Get(), &trigger.gameObject());
    EXPECT_EQ(affected, body.GetComponent<Collider>());
    EXPECT_EQ(hits[0].CausedCollider().Get(), trigger.GetComponent<Collider>());
    EXPECT_EQ(hits[0].Source(), HitSource::Enemy);
    Engine::Destroy(trigger.gameObject());
    Engine::Destroy(body);
    Step(0.02);
  }
}

TEST_F(TriggerTest, RangeZeroIsTheFormulasLimit) {
  // DamageAt reads just the trigger's fields, so neither a zone nor a body is needed.
  auto& trigger = Make<DamageTrigger>("zone");
  trigger.DecreaseByDistance = true;
  trigger.Range = 0.0f;
  EXPECT_EQ(trigger.DamageAt(0.0f), 100.0f);
  EXPECT_EQ(trigger.DamageAt(0.5f), 0.0f);
}

TEST_F(TriggerTest, OneEntryPerColliderAndNoneWithoutAHub) {
  // The zone is far from both bodies, so physics reports no contact and the direct calls below are
  // the sole source of entries.
  auto& trigger = Zone<DamageProbe>("zone", Vector3(50, 0, 0));
  SceneObject& withHub = Body("hub", Vector3(20, 0, 0));
  SceneObject& noHub = Body("bare", Vector3(20, 5, 0), "Player", false);
  std::vector<std::string> hits;
  RecordHits(withHub, hits);
  Collider& a = *withHub.GetComponent<Collider>();
  // The first call adds the entry and hits. The second is stopped by Contains, and the stay finds
  // the entry and renews its IgnoreTW without a hit.
  trigger.OnEnter(a);
  trigger.OnEnter(a);
  trigger.OnStay(a);
  EXPECT_EQ(trigger.Count(), 1);
  EXPECT_EQ(hits.size(), 1u);
  // AddEntry finds no hub and returns -1, so neither the entry nor the stay leaves a record.
  trigger.OnEnter(*noHub.GetComponent<Collider>());
  trigger.OnStay(*noHub.GetComponent<Collider>());
  EXPECT_EQ(trigger.Count(), 1);
  EXPECT_FALSE(trigger.Contains(*noHub.GetComponent<Collider>()));
}

// Hit on entry, then once every Interval while inside, also after the count is
// used up; nothing after leaving.
TEST_F(TriggerTest, DamageOnEntryAndEveryInterval) {
  auto& trigger = Zone<DamageTrigger>("zone", Vector3());
  // 0.099 lies between four steps (0.08) and five (0.10), so a rounding error in the summed time
  // cannot move a hit to another step.
  trigger.Interval = 0.099f;  // five fixed steps, whatever the float sums give
  trigger.Damage = 10.0f;
  SceneObject& body = Body("body", Vector3(20, 0, 0));
  std::vector<int> hitFrames;
  body.GetComponent<EventManager>()->Hit.Add([&](Engine::Object*, const HitEventArgs&) {
    hitFrames.push_back(Engine::Time::frameCount());
  });
  Step(0.02);
  // MoveTo steps one frame, so the entry falls in the frame after the current one.
  const int entered = Engine::Time::frameCount() + 1;
  MoveTo(body, Vector3());
  // The single count goes with the entry; the later hits rest on stays, which ignore the count.
  EXPECT_EQ(trigger.TriggerCount, 0);
  for (int i = 0; i < 24; ++i) Step(0.02);
  MoveTo(body, Vector3(20, 0, 0));
  // With the count at 0 the exit does not reach OnExit, so the entry lasts 2 * 0.099 = 0.198
  // seconds from the last stay. Taking the entry as step 0, that stay is at step 24 and the entry
  // expires at step 34. Hits fall at 0, 5, 10, 15, 20, 25 and 30, which makes seven.
  for (int i = 0; i < 10; ++i) Step(0.02);
  ASSERT_FALSE(hitFrames.empty());
  EXPECT_EQ(hitFrames[0], entered);
  // Entry, then every 5 steps through the step that leaves: its fixed step runs
  // before the physics step notices the exit.
  EXPECT_EQ(hitFrames.size(), 6u + 1u);
  for (std::size_t i = 1; i < hitFrames.size(); ++i) EXPECT_EQ(hitFrames[i] - hitFrames[i - 1], 5) << i;
}

TEST_F(TriggerTest, HitHandlersMayDestroyAnythingDuringTheWalk) {
  auto& trigger = Zone<DamageTrigger>("zone", Vector3(), 6.0f);
  // Short enough for repeated hits within a few frames.
  trigger.Interval = 0.02f;
  // Without tags the count is not used up, so exits still reach OnExit; the removal of c's entry
  // depends on this.
  trigger.Tags.clear();
  SceneObject& a = Body("a", Vector3(-1, 0, 0));
  SceneObject& b = Body("b", Vector3(0, 0, 0));
  SceneObject& c = Body("c", Vector3(1, 0, 0));
  std::vector<std::string> hits;
  RecordHits(a, hits);
  RecordHits(b, hits);
  RecordHits(c, hits);
  StepFrames(3, 0.02);
  // The handlers below need all three entries in place, so a missing one ends the test here.
  ASSERT_EQ(trigger.Count(), 3);
  // a's hit disables c's collider (its exit removes c's entry), b's hit destroys
  // its own hub, c would disable the trigger.
  bool once = true;
  a.GetComponent<EventManager>()->Hit.Add([&](Engine::Object*, const HitEventArgs&) {
    // Done on the first hit alone, so that c can be switched on again later and stay on.
    if (once) c.GetComponent<Collider>()->SetEnabled(false);
    once = false;
  });
  b.GetComponent<EventManager>()->Hit.Add([&](Engine::Object*, const HitEventArgs&) {
    Engine::Destroy(b.GetComponent<EventManager>());
  });
  // Drops the hits of the setup frames, leaving the one walk under test.
  hits.clear();
  Step(0.02);
  // The walk hits a, sees the changed version and starts again at 0. It skips a by its Walk mark,
  // then hits b; c's entry is gone by then.
  EXPECT_EQ(hits, (std::vector<std::string>{"a:100", "b:100"})) << "no entry hit twice, the removed one skipped";
  Step(0.02);
  // The next walk drops the entry through IsDestroyed, and further stays cannot bring it back
  // because the object has no hub.
  EXPECT_FALSE(trigger.Contains(*b.GetComponent<Collider>())) << "a hub that is gone drops its entry";
  c.GetComponent<Collider>()->SetEnabled(true);
  c.GetComponent<EventManager>()->Hit.Add([&](Engine::Object*, const HitEventArgs&) { trigger.SetEnabled(false); });
  StepFrames(3, 0.02);
  EXPECT_FALSE(trigger.enabled());
  // Disabling the trigger from inside a hit clears the list through OnDisable while the walk is
  // still running.
  EXPECT_EQ(trigger.Count(), 0);
}

// With the count used up exits are ignored; a collider destroyed on its own
// (its hub staying) must not be hit through a dead entry.
TEST_F(TriggerTest, EntryWhoseColliderIsGoneIsDropped) {
  auto& trigger = Zone<DamageTrigger>("zone", Vector3());
  trigger.Interval = 0.02f;
  SceneObject& body = Body("body", Vector3());
  std::vector<std::string> hits;
  RecordHits(body, hits);
  StepFrames(3, 0.02);
  // Makes sure that exits are ignored from here on, so the entry has to be dropped by FixedUpdate
  // and not by OnExit.
  ASSERT_EQ(trigger.TriggerCount, 0);
  ASSERT_EQ(trigger.Count(), 1);
  // Takes away the collider alone; the hub stays, so IsDestroyed is false and the test of
  // entry.Collider does the dropping.
  Engine::Destroy(body.GetComponent<Collider>());
  StepFrames(3, 0.02);
  EXPECT_EQ(trigger.Count(), 0);
  // Hits up to this point do not matter; the count must stay the same once the entry is gone.
  const std::size_t before = hits.size();
  StepFrames(3, 0.02);
  EXPECT_EQ(hits.size(), before);
}

// Takes a float, a string or no argument, and prefixes what it records so that the text shows
// which handler ran.
class MessageReceiver : public Engine::Component {
 public:
  std::vector<std::string> got;
  void OnFloat(float v) { got.push_back("float " + std::to_string(static_cast<int>(v))); }
  void OnText(std::string v) { got.push_back("text " + v); }
  void OnPlain() { got.push_back("plain"); }
};

TEST_F(TriggerTest, SendMessageTrigger) {
  // A static initializer runs once per process, so repeating the test does not register the names
  // again.
  static const bool registered = [] {
    Engine::Messages::Register("OnFloat", &MessageReceiver::OnFloat);
    Engine::Messages::Register("OnText", &MessageReceiver::OnText);
    Engine::Messages::Register("OnPlain", &MessageReceiver::OnPlain);
    return true;
  }();
  (void)registered;
  using Sequence::SendMessageParameter;
  using Engine::LogLevel;
  using Engine::SendMessageOptions;
  // Shared by all cases and placed far from the zone; its record is cleared at the start of each
  // case.
  auto& receiver = Make<MessageReceiver>("receiver", Vector3(100, 0, 0));
  struct Case {
    const char* name;
    bool hasReceiver;
    const char* function;
    SendMessageParameter kind;
    SendMessageOptions options;
    const char* got;      // what the receiver records, "" for nothing
    LogLevel level;
    const char* logged;   // "" for nothing
  };
  // The last four rows pair the same two failures, an unknown name and a wrong argument kind, with
  // both options: optional gives a warning, required an error.
  const Case cases[] = {
      {"float", true, "OnFloat", SendMessageParameter::Float, SendMessageOptions::RequireReceiver, "float 3", LogLevel::Warning, ""},
      {"string", true, "OnText", SendMessageParameter::String, SendMessageOptions::RequireReceiver, "text hi", LogLevel::Warning, ""},
      {"none", true, "OnPlain", SendMessageParameter::None, SendMessageOptions::DontRequireReceiver, "plain", LogLevel::Warning, ""},
      {"no receiver", false, "OnFloat", SendMessageParameter::Float, SendMessageOptions::RequireReceiver, "", LogLevel::Warning,
       "You must specify a valid Receiver for SendMessage event"},
      {"no name", true, "", SendMessageParameter::Float, SendMessageOptions::RequireReceiver, "", LogLevel::Warning,
       "You must specify a valid FunctionName for SendMessage event"},
      {"unknown, optional", true, "Nope", SendMessageParameter::None, SendMessageOptions::DontRequireReceiver, "", LogLevel::Warning,
       "SendMessage Nope has no receiver"},
      {"wrong kind, optional", true, "OnFloat", SendMessageParameter::Int, SendMessageOptions::DontRequireReceiver, "", LogLevel::Warning,
       "refused"},
      {"unknown, required", true, "Nope", SendMessageParameter::None, SendMessageOptions::RequireReceiver, "", LogLevel::Error,
       "SendMessage Nope has no receiver"},
      {"wrong kind, required", true, "OnFloat", SendMessageParameter::Int, SendMessageOptions::RequireReceiver, "", LogLevel::Error,
       "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receiver.got.clear();
    logs.Clear();
    auto& trigger = Zone<SendMessageTrigger>("zone", Vector3());
    // Left unset for the case without a receiver, which leads to the first warning in OnEnter.
    if (c.hasReceiver) trigger.Receiver = &receiver.gameObject();
    trigger.FunctionName = c.function;
    trigger.ParameterType = c.kind;
    trigger.MessageOptions = c.options;
    // Each kind has its own value, so sending the wrong field would show in the record.
    trigger.Float = 3.0f;
    trigger.Int = 7;
    trigger.String = "hi";
    // Placed inside the zone after the trigger is fully set up, so the next step delivers the
    // entry with these settings.
    SceneObject& body = Body("body", Vector3());
    Step(0.02);
    EXPECT_EQ(trigger.TriggerCount, 0) << "the entry counts in every case";
    // An empty expectation stands for an empty list, not for a list holding one empty string.
    EXPECT_EQ(receiver.got, std::string(c.got).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.got});
    if (std::string(c.logged).empty()) {
      // The successful sends must leave no warning and no error behind.
      EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
    } else {
      EXPECT_TRUE(logs.Contains(c.level, c.logged));
    }
    Engine::Destroy(trigger.gameObject());
    Engine::Destroy(body);
    Step(0.02);
  }
}

TEST_F(TriggerTest, SlowMotionTriggerWithoutDurationStillCounts) {
  // A controller has to exist so that Instance() can be asked below.
  Make<SlowMotionController>("slow");
  auto& trigger = Zone<SlowMotionTrigger>("zone", Vector3());
  trigger.Motion.Duration = 0.0f;
  Body("body", Vector3());
  Step(0.02);
  // Shows that the entry arrived and counted, so the missing slow motion comes from the Duration
  // of 0.
  EXPECT_EQ(trigger.TriggerCount, 0);
  EXPECT_FALSE(SlowMotionController::Instance()->IsSlowingMotion());
}

// A body walks through a row of triggers: a shake, a freeze, an activation after
// its delay, and a damage zone that hits on entry and every Interval.
TEST_F(TriggerTest, EndToEndWalkThroughARow) {
  std::vector<std::string> log;
  Engine::Camera& camera = Make<Engine::Camera>("camera", Vector3(0, 10, -10));
  auto& iso = camera.gameObject().AddComponent<IsometricCamera>();
  // The camera and its motion component exist before the glide zone is built, because that trigger
  // searches for them in its Awake.
  camera.gameObject().AddComponent<IsometricCameraMotion>();
  auto& shake = camera.gameObject().AddComponent<CameraShake>();
  shake.Shaked.Add([&](const Vector3&, float) {
    // Runs of the event are folded into one log line, so the log does not depend on how often a
    // shake reports.
    if (log.empty() || log.back() != "shaking") log.push_back("shaking");
  });
  auto& slow = Make<SlowMotionController>("slow");
  slow.StartSlowMotion.Add([&](Engine::Object*, const Engine::EventArgs&) { log.push_back("slow start"); });
  slow.EndSlowMotion.Add([&](Engine::Object*, const Engine::EventArgs&) { log.push_back("slow end"); });

  // The zones have size 2 and the walker radius 0.25, so an entry comes 1.25 before a zone's
  // centre: here at x = -5.25, then at -1.25, 2.75, 6.75 and 10.75.
  auto& glideZone = Zone<IsometricCameraMotionTrigger>("glide zone", Vector3(-4, 0, 0));
  glideZone.ZoomIn = 4;
  glideZone.ZoomOut = 4;
  glideZone.Preview = 0;
  glideZone.LookAngle = 45;
  // 0.3 seconds are 15 steps or 1.5 units of walking, so the glide ends near x = -3.75, well
  // before the shake zone.
  glideZone.MotionTime = 0.3f;
  auto& shakeZone = Zone<CameraShakeTrigger>("shake zone", Vector3(0, 0, 0));
  shakeZone.Shake->ByDistance = false;
  shakeZone.Shake->Duration = 0.3f;
  auto& slowZone = Zone<SlowMotionTrigger>("slow zone", Vector3(4, 0, 0));
  slowZone.Motion.Freez = 0.2f;
  slowZone.Motion.Duration = 0.2f;
  SceneObject& door = *SceneObject::Create("door").Get();
  auto& activate = Zone<ActivateTrigger>("door zone", Vector3(8, 0, 0));
  activate.Objects = {&door};
  activate.Active = false;
  // 0.1 seconds are about five steps or 0.5 units, so the door goes off before the walker reaches
  // the damage zone.
  activate.Delay = 0.1f;
  auto& damage = Zone<DamageTrigger>("damage zone", Vector3(12, 0, 0));
  damage.Interval = 0.099f;
  damage.Damage = 10.0f;

  SceneObject& walker = Body("walker", Vector3(-6, 0, 0));
  iso.Target = &walker.transform();
  auto& health = walker.AddComponent<Health>();
  health.Damage.Add([&](const Vector3&, float amount, const HitEventArgs&) {
    log.push_back("hit " + std::to_string(static_cast<int>(health.CurrentHealth())));
  });
  auto& rb = *walker.GetComponent<Engine::Rigidbody>();
  bool doorWasOn = true, gliding = false, glided = false;
  const int before = Engine::Time::frameCount();
  // 0.1 a step; the freeze stops fixed steps (and the walk) for 0.2 real seconds.
  for (int i = 0; i < 250 && walker.transform().position().x < 12.0f; ++i) {
    // No move is requested while the fixed step is 0, so the freeze cannot pile up distance.
    if (Engine::Time::fixedDeltaTime() > 0.0f) rb.MovePosition(walker.transform().position() + Vector3(0.1f, 0, 0));
    Step(0.02);
    // The flags still hold the previous frame's state here and are renewed below, so each change
    // is logged once when it happens.
    if (iso.ZoomIn < 8.0f && !gliding) log.push_back("gliding");
    if (iso.ZoomIn == 4.0f && gliding && !glided) log.push_back("glided");
    gliding = iso.ZoomIn < 8.0f;
    glided = iso.ZoomIn == 4.0f;
    if (doorWasOn && !door.ActiveSelf()) {
      log.push_back("door off");
      doorWasOn = false;
    }
  }
  while (health.CurrentHealth() > 60.0f && Engine::Time::frameCount() - before < 400) Step(0.02);
  // The walk of 18 units takes about 180 steps and the freeze of 0.2 seconds about ten frames; the
  // rest is room for the last hits.
  EXPECT_LT(Engine::Time::frameCount() - before, 240) << "the frame loop kept running through the freeze";
  EXPECT_EQ(log, (std::vector<std::string>{"gliding", "glided", "shaking", "slow start", "slow end", "door off", "hit 90", "hit 80", "hit 70",
                                           "hit 60"}));
  // Both time settings must be back at their normal values once the slow motion has ended.
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
  // The glide's zoom of 4 at 45 degrees, after the walker.
  const Vector3 behind = camera.transform().position() - walker.transform().position();
  // At 45 degrees sine and cosine are both 0.7071, so a zoom of 4 puts the camera about 2.83 above
  // the walker and 2.83 behind it.
  EXPECT_NEAR(behind.y, 4 * 0.7071068f, 0.05f);
  EXPECT_NEAR(behind.z, -4 * 0.7071068f, 0.05f);
}

}  // namespace
}  // namespace Tarvo::Framework::Triggers
