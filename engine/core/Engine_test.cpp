#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Routine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

using Testing::HookLog;
using Testing::RecordingComponent;

class TraceBackend : public Backend {
 public:
  explicit TraceBackend(HookLog& log) : log_(log) {}
  void PollEvents() override { log_.push_back("poll"); }
  void Draw() override { log_.push_back("draw"); }
  bool ShouldQuit() const override { return false; }

 private:
  HookLog& log_;
};

class TwoPasses : public GuiPassDriver {
 public:
  explicit TwoPasses(HookLog& log) : log_(log) {}
  void RunPasses(void (*runPass)()) override {
    log_.push_back("layout");
    runPass();
    log_.push_back("repaint");
    runPass();
  }

 private:
  HookLog& log_;
};

// A lambda, not a free function: clang cannot lay out the function sanitizer's
// prologue for the parts of a free coroutine in a build with coverage.
const auto AtEndOfFrame = [](HookLog& log) -> Routine {
  co_await EndOfFrame();
  log.push_back("end of frame");
};

class EngineTest : public Testing::EngineFixture {};

TEST_F(EngineTest, OneFrameInOrder) {
  auto log = std::make_shared<HookLog>();
  TraceBackend backend(*log);
  TwoPasses passes(*log);
  SetBackend(&backend);
  SetGuiPassDriver(&passes);
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<RecordingComponent>(log, "A");
  auto doomed = SceneObject::Create("doomed");
  doomed->AddComponent<RecordingComponent>(log, "D").RecordOnly({"OnDestroy"});
  bool armed = false;
  r.onHook = [&](RecordingComponent& self, std::string_view hook) {
    if (hook != "Update" || !armed) return;
    self.StartRoutine(AtEndOfFrame(*log));
    Destroy(doomed.Get());
  };
  Step(0.015);
  log->clear();
  armed = true;
  Step(0.02);
  EXPECT_EQ(*log, (HookLog{"A.FixedUpdate", "A.Update", "A.LateUpdate", "layout", "A.OnGUI", "repaint", "A.OnGUI", "draw",
                           "end of frame", "D.OnDestroy"}));
  SetBackend(nullptr);
  SetGuiPassDriver(nullptr);
}

// Frame passes stay registered for the process, so the ones of these tests trace and
// throw only while a test arms them.
HookLog* passLog = nullptr;
int throwingPass = -1;
template <FramePass P>
void TracedPass() {
  if (passLog == nullptr) return;
  passLog->push_back("pass " + std::to_string(static_cast<int>(P)));
  if (throwingPass == static_cast<int>(P)) throw std::runtime_error("pass fault");
}

struct PassesDisarmed {
  ~PassesDisarmed() {
    passLog = nullptr;
    throwingPass = -1;
  }
};

class ThrowingGuiDriver : public GuiPassDriver {
 public:
  void RunPasses(void (*runPass)()) override {
    runPass();
    throw std::runtime_error("driver fault");
  }
};

// A component that steps only through its routines.
class Waiter : public Component {};

const auto WaitSeconds = [](float seconds) -> Routine { co_await WaitForSeconds(seconds); };
const auto WaitRealSeconds = [](float seconds) -> Routine { co_await WaitForSecondsRealtime(seconds); };
const auto WaitFrame = []() -> Routine { co_await NextFrame(); };

// What is due: nothing, the nearest timed wait at the time scale, or the next frame
// while a component steps or a routine looks at every frame. (Before the test that
// installs frame passes: a pass keeps every frame due for the rest of the process.)
TEST_F(EngineTest, SecondsUntilDueIsTheNearestWorkTheEngineKnowsOf) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  Time::SetMaximumDeltaTime(10.0f);  // whole seconds a step
  auto object = SceneObject::Create("waiter");
  Waiter& waiter = object->AddComponent<Waiter>();
  // A component stays on the lists of the hooks it leaves alone until each was called once.
  StepFrames(3, 0.1);
  EXPECT_EQ(SecondsUntilDue(), kNever) << "nothing";
  RoutineHandle scaled = waiter.StartRoutine(WaitSeconds(2.0f));
  EXPECT_NEAR(SecondsUntilDue(), 2.0, 1e-6) << "a wait of scaled seconds";
  Time::SetTimeScale(0.5f);
  EXPECT_NEAR(SecondsUntilDue(), 4.0, 1e-6) << "at half speed";
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(SecondsUntilDue(), kNever) << "scaled time standing still";
  RoutineHandle real = waiter.StartRoutine(WaitRealSeconds(1.5f));
  EXPECT_NEAR(SecondsUntilDue(), 1.5, 1e-6) << "real seconds move at any scale";
  Time::SetTimeScale(1.0f);
  Step(1.0);
  EXPECT_NEAR(SecondsUntilDue(), 0.5, 1e-3) << "the nearer wait, a second later";
  Step(1.1);
  EXPECT_TRUE(scaled.IsDone() && real.IsDone());
  EXPECT_EQ(SecondsUntilDue(), kNever) << "both waits over";
  auto doomed = SceneObject::Create("doomed");
  Destroy(*doomed, 3.0f);
  EXPECT_NEAR(SecondsUntilDue(), 3.0, 1e-3) << "a delayed destroy";
  waiter.StartRoutine(WaitFrame());
  EXPECT_EQ(SecondsUntilDue(), 0.0) << "a routine waiting for the next frame";
  Step();
  EXPECT_NEAR(SecondsUntilDue(), 3.0 - 1.0 / 60.0, 1e-3) << "its frame came";
  object->AddComponent<RecordingComponent>(std::make_shared<HookLog>(), "stepping");
  EXPECT_EQ(SecondsUntilDue(), 0.0) << "a component to start and step every frame";
}

// A component with only an immediate-mode GUI hook.
class GuiOnly : public Component {
 public:
  int calls = 0;

 private:
  void OnGUI() override { ++calls; }
};

// The GUI passes run only the GUI hooks: with none, an installed pass driver is no
// work, and a window may rest (as the game's does: it always installs one).
TEST_F(EngineTest, AGuiPassDriverIsWorkOnlyWhileAGuiHookIsThere) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  HookLog log;
  TwoPasses passes(log);
  SetGuiPassDriver(&passes);
  StepFrames(2, 0.1);
  EXPECT_EQ(log, (HookLog{"layout", "repaint", "layout", "repaint"})) << "the passes run every frame";
  EXPECT_EQ(SecondsUntilDue(), kNever) << "with nothing in them";
  auto object = SceneObject::Create("gui");
  GuiOnly& gui = object->AddComponent<GuiOnly>();
  EXPECT_EQ(SecondsUntilDue(), 0.0) << "a GUI hook to start";
  StepFrames(2, 0.1);
  EXPECT_EQ(gui.calls, 4) << "twice a frame";
  EXPECT_EQ(SecondsUntilDue(), 0.0) << "a GUI hook to call every frame";
  gui.SetEnabled(false);
  EXPECT_EQ(SecondsUntilDue(), kNever) << "the hook switched off";
  SetGuiPassDriver(nullptr);
}

TEST_F(EngineTest, AThrowingFramePassIsLoggedAndTheFrameGoesOn) {
  AddFramePass(FramePass::AfterFixedStep, &TracedPass<FramePass::AfterFixedStep>);
  AddFramePass(FramePass::BeforeSteps, &TracedPass<FramePass::BeforeSteps>);
  AddFramePass(FramePass::AfterSteps, &TracedPass<FramePass::AfterSteps>);
  AddFramePass(FramePass::BeforeDraw, &TracedPass<FramePass::BeforeDraw>);
  PassesDisarmed disarm;
  auto log = std::make_shared<HookLog>();
  TraceBackend backend(*log);
  SetBackend(&backend);
  auto o = SceneObject::Create("o");
  o->AddComponent<RecordingComponent>(log, "A").RecordOnly({"FixedUpdate", "Update", "LateUpdate", "OnGUI"});
  passLog = log.get();
  Step(0.015);
  const HookLog whole{"A.FixedUpdate", "pass 0", "pass 2", "A.Update", "pass 3", "A.LateUpdate", "A.OnGUI", "pass 1", "draw"};
  for (FramePass p : {FramePass::AfterFixedStep, FramePass::BeforeSteps, FramePass::AfterSteps, FramePass::BeforeDraw}) {
    SCOPED_TRACE(static_cast<int>(p));
    log->clear();
    logs.Clear();
    throwingPass = static_cast<int>(p);
    Step(0.02);
    EXPECT_EQ(*log, whole);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "pass fault"));
  }
  // The GUI's pass driver is guarded too: the render pass and the draw still come.
  ThrowingGuiDriver driver;
  SetGuiPassDriver(&driver);
  throwingPass = -1;
  log->clear();
  logs.Clear();
  Step(0.02);
  EXPECT_EQ(*log, whole);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "driver fault"));
  SetGuiPassDriver(nullptr);
  SetBackend(nullptr);
}

TEST_F(EngineTest, NestedFrameIsRefused) {
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<RecordingComponent>(nullptr, "A");
  int frames = 0;
  r.onHook = [&](RecordingComponent&, std::string_view hook) {
    if (hook != "Update") return;
    ++frames;
    Frame();
  };
  Step();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "inside a frame"));
}

TEST_F(EngineTest, ShutdownRunsQuitThenDestroyHooks) {
  auto log = std::make_shared<HookLog>();
  auto a = SceneObject::Create("a");
  a->AddComponent<RecordingComponent>(log, "A");
  auto b = SceneObject::Create("b");
  b->AddComponent<RecordingComponent>(log, "B");
  b->DontDestroyOnLoad();
  Application::quitting().Add([log] { log->push_back("quitting"); });
  Step();
  log->clear();
  Shutdown();
  EXPECT_EQ(*log, (HookLog{"A.OnApplicationQuit", "B.OnApplicationQuit", "quitting", "A.OnDisable", "A.OnDestroy", "B.OnDisable",
                           "B.OnDestroy"}));
}

TEST_F(EngineTest, SceneLoadAskedForDuringShutdownIsDropped) {
  int built = 0;
  Scenes::Register("Next", [&](Scene&) { ++built; });
  auto log = std::make_shared<HookLog>();
  auto a = SceneObject::Create("a");
  auto& r = a->AddComponent<RecordingComponent>(log, "A");
  r.onHook = [](RecordingComponent&, std::string_view hook) {
    if (hook == "OnApplicationQuit" || hook == "OnDestroy") Scenes::Load("Next");
  };
  Step();
  Shutdown();
  EXPECT_EQ(built, 0);
  EXPECT_EQ(Scenes::GetSceneByName("Next"), nullptr);
  Step();
  EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace Engine
