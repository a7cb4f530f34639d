#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

class Host : public Component {
 public:
  Trace* trace = nullptr;
  bool noteFixed = false;
  void Note(std::string s) { trace->push_back(std::move(s)); }

 protected:
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void FixedUpdate() override {
    if (noteFixed) Note("FixedUpdate");
  }
};

// Sets a flag when the routine's frame (and so its locals) is destroyed.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

class RoutineTest : public Testing::EngineFixture {
 public:
  Trace trace;
  Ref<SceneObject> object;
  Host* host = nullptr;

  void SetUp() override {
    EngineFixture::SetUp();
    object = SceneObject::Create("host");
    host = &object->AddComponent<Host>();
    host->trace = &trace;
    Step(0.001);  // start hooks done
    trace.clear();
  }
};

// A lambda, not a free function: clang cannot lay out the function sanitizer's
// prologue for the parts of a free coroutine in a build with coverage.
const auto Counter = [](Trace& t, int& count, bool& destroyed) -> Routine {
  Guard guard{&destroyed};
  t.push_back("begin");
  for (;;) {
    co_await NextFrame();
    ++count;
  }
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStart) {
  int count = 0;
  bool destroyed = false;
  auto handle = host->StartRoutine(Counter(trace, count, destroyed));
  EXPECT_EQ(trace, Trace{"begin"});
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(handle.IsDone());
  Step();
  EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsTheRoutineForGood) {
  int count = 0;
  bool destroyed = false;
  auto handle = host->StartRoutine(Counter(trace, count, destroyed));
  StepFrames(2);
  ASSERT_EQ(count, 2);
  object->SetActive(false);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(handle.IsDone());
  object->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsTheRoutine) {
  int count = 0;
  bool destroyed = false;
  auto handle = host->StartRoutine(Counter(trace, count, destroyed));
  Destroy(*object);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(handle.IsDone());
  StepFrames(2);
  EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
  object->SetActive(false);
  int count = 0;
  bool destroyed = false;
  auto handle = host->StartRoutine(Counter(trace, count, destroyed));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(trace.empty());  // its body never ran
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, StartFromADestroyHookIsRefused) {
  auto& doomed = object->AddComponent<Testing::RecordingComponent>(nullptr, "doomed");
  int count = 0;
  bool destroyed = false;
  RoutineHandle handle;
  doomed.onHook = [&](Testing::RecordingComponent& self, std::string_view hook) {
    if (hook == "OnDestroy") handle = self.StartRoutine(Counter(trace, count, destroyed));
  };
  Destroy(doomed);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "because its component is destroyed"));
}

const auto Timed = [](Trace& t, std::string label, bool real, float seconds) -> Routine {
  if (real) {
    co_await WaitForSecondsRealtime(seconds);
  } else {
    co_await WaitForSeconds(seconds);
  }
  t.push_back(label);
};

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitMoves) {
  Trace done;
  host->StartRoutine(Timed(done, "scaled", false, 1.0f));
  host->StartRoutine(Timed(done, "real", true, 1.0f));
  Time::SetTimeScale(0.0f);
  StepFrames(30, 0.1);
  EXPECT_EQ(done, (Trace{"real"})) << "after 3 real seconds at scale 0";
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  Time::SetTimeScale(1.0f);
  StepFrames(9, 0.1);
  EXPECT_EQ(done, (Trace{"real"}));
  Step(0.11);
  EXPECT_EQ(done, (Trace{"real", "scaled"}));
}

TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
  host->noteFixed = true;
  auto routine = [](Host& h) -> Routine {
    co_await NextFrame();
    h.Note("after NextFrame");
    co_await EndOfFrame();
    h.Note("after EndOfFrame");
    co_await FixedStep();
    h.Note("after FixedStep");
  };
  host->StartRoutine(routine(*host));
  Step(0.01);  // no fixed step owed yet
  Step(0.02);
  EXPECT_EQ(trace, (Trace{"Update", "after NextFrame", "LateUpdate", "OnGUI", "after EndOfFrame", "FixedUpdate",
                          "after FixedStep", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(RoutineTest, WaitUntilAndWhileTestAtOnceThenEachFrame) {
  bool open = true;
  int frames = 0;
  auto routine = [](Trace& t, bool& flag, int& n) -> Routine {
    co_await WaitUntil([&] { return flag; });  // already true: no wait
    t.push_back("until passed");
    co_await WaitWhile([&] { return ++n < 3; });
    t.push_back("while passed");
  };
  auto handle = host->StartRoutine(routine(trace, open, frames));
  EXPECT_EQ(trace, Trace{"until passed"});
  trace.clear();
  StepFrames(2);
  EXPECT_EQ(trace, (Trace{"Update", "LateUpdate", "OnGUI", "Update", "while passed", "LateUpdate", "OnGUI"}));
  EXPECT_TRUE(handle.IsDone());
}

const auto Child = [](Host& h, int frames) -> Routine {
  h.Note("child begins");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  h.Note("child ends");
};

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
  auto parent = [](Host& h) -> Routine {
    RoutineHandle child = h.StartRoutine(Child(h, 2));
    h.Note("parent waits");
    co_await child;
    h.Note("parent resumes");
    co_await Child(h, 0);  // a routine that ends at once does not suspend
    h.Note("parent ends");
  };
  auto handle = host->StartRoutine(parent(*host));
  EXPECT_EQ(trace, (Trace{"child begins", "parent waits"}));
  trace.clear();
  StepFrames(2);
  EXPECT_EQ(trace, (Trace{"Update", "LateUpdate", "OnGUI", "Update", "child ends", "parent resumes", "child begins", "child ends",
                          "parent ends", "LateUpdate", "OnGUI"}));
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, StoppedChildReleasesItsWaiter) {
  RoutineHandle child;
  auto parent = [](Host& h, RoutineHandle& c) -> Routine {
    c = h.StartRoutine(Child(h, 100));
    co_await c;
    h.Note("parent resumes");
  };
  host->StartRoutine(parent(*host, child));
  host->StopRoutine(child);
  trace.clear();
  Step();
  EXPECT_EQ(trace, (Trace{"Update", "parent resumes", "LateUpdate", "OnGUI"}));
}

class Operation : public AsyncOperation {
 public:
  void Finish() { MarkDone(); }
};

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
  auto operation = std::make_shared<Operation>();
  auto routine = [](Host& h, std::shared_ptr<Operation> op) -> Routine {
    co_await *op;
    h.Note("operation done");
  };
  host->StartRoutine(routine(*host, operation));
  StepFrames(2);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "operation done"), 0);
  operation->Finish();
  trace.clear();
  Step();
  EXPECT_EQ(trace, (Trace{"Update", "operation done", "LateUpdate", "OnGUI"}));
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnerIsSafe) {
  bool destroyed = false;
  auto routine = [](Host& h, bool& gone) -> Routine {
    Guard guard{&gone};
    co_await NextFrame();
    h.gameObject().SetActive(false);  // ends this very routine
    h.Note("runs on to its next wait");
    co_await NextFrame();
    h.Note("never");
  };
  host->StartRoutine(routine(*host, destroyed));
  trace.clear();
  Step();
  EXPECT_EQ(trace, (Trace{"Update", "runs on to its next wait"}));
  EXPECT_TRUE(destroyed);
  object->SetActive(true);
  Step();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "never"), 0);
}

// Started from outside any frame or hook, the first stretch may destroy its
// owner at once and still read the owner until its first wait.
TEST_F(RoutineTest, RoutineDestroyingItsOwnerBeforeItsFirstWaitIsSafe) {
  bool destroyed = false;
  auto routine = [](Host& h, bool& gone) -> Routine {
    Guard guard{&gone};
    DestroyImmediate(h.gameObject());
    h.Note("owner still readable");
    co_await NextFrame();
    h.Note("never");
  };
  host->StartRoutine(routine(*host, destroyed));
  EXPECT_FALSE(object);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(trace, (Trace{"owner still readable"}));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideOne) {
  int count = 0;
  bool destroyed = false;
  host->StartRoutine(Counter(trace, count, destroyed));
  auto stopper = [](Host& h) -> Routine {
    co_await NextFrame();
    h.StopAllRoutines();
    co_await NextFrame();
    h.Note("never");
  };
  host->StartRoutine(stopper(*host));
  StepFrames(3);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "never"), 0);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  auto routine = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  };
  auto handle = host->StartRoutine(routine());
  Step();
  EXPECT_TRUE(handle.IsDone());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "routine failed"));
}

TEST_F(RoutineTest, UnstartedRoutineIsDestroyedWithItsValue) {
  int count = 0;
  bool destroyed = false;
  {
    Routine r = Counter(trace, count, destroyed);
    EXPECT_TRUE(r.Valid());
  }
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace Engine
