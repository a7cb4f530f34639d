#include "engine/core/Engine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

using detail::Lifecycle;
using detail::W;

namespace {

void RunGuiPass() { Lifecycle::WalkList(detail::kGuiHook); }

struct Passes {
  std::vector<void (*)()> afterFixed;
  std::vector<void (*)()> beforeDraw;
  std::vector<void (*)()> beforeSteps;
  std::vector<void (*)()> afterSteps;
};
Passes& ThePasses() {
  static Passes passes;
  return passes;
}

// A pass that throws is logged and the frame goes on, as a component hook's throw is:
// one module's fault (a gesture handler, a pose) must not end the program.
template <class F>
void GuardedPass(const char* what, F&& pass) {
  try {
    pass();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in the ") + what + " pass: " + e.what());
  } catch (...) {
    Log::Error(std::string("Exception in the ") + what + " pass: unknown exception");
  }
}

void RunPasses(const char* what, const std::vector<void (*)()>& passes) {
  // By index: a pass may add another pass (a module's first component made inside it).
  for (std::size_t i = 0; i < passes.size(); ++i) {
    void (*run)() = passes[i];
    GuardedPass(what, run);
  }
}

struct FrameScope {
  FrameScope() { W().inFrame = true; }
  ~FrameScope() { W().inFrame = false; }
};

}  // namespace

void Frame() {
  detail::World& w = W();
  if (w.inFrame) {
    Log::Error("Frame() called inside a frame; ignored");
    return;
  }
  FrameScope frame;
  detail::TimeBeginFrame();
  while (detail::TimeNextFixedStep()) {
    Lifecycle::WalkList(detail::kFixedHook);
    RunPasses("after-fixed-step", ThePasses().afterFixed);
    detail::ResumeRoutines(detail::WaitKind::FixedStep);
  }
  detail::TimeEndFixedSteps();
  RunPasses("before-steps", ThePasses().beforeSteps);
  Lifecycle::RunStarts();
  Lifecycle::WalkList(detail::kUpdateHook);
  detail::ResumeRoutines(detail::WaitKind::NextFrame);
  RunPasses("after-steps", ThePasses().afterSteps);
  Lifecycle::WalkList(detail::kLateHook);
  if (w.gui != nullptr) {
    GuardedPass("GUI", [&] { w.gui->RunPasses(&RunGuiPass); });
  } else {
    RunGuiPass();
  }
  RunPasses("render", ThePasses().beforeDraw);
  if (w.backend != nullptr) w.backend->Draw();
  detail::ResumeRoutines(detail::WaitKind::EndOfFrame);
  Lifecycle::RunDeferredDestroys();
  detail::ProcessSceneLoads();
  Lifecycle::RunDeferredDestroys();
  Lifecycle::FreeGraveyard();
}

int Run(Backend& backend, std::int64_t maxFrames) {
  SetBackend(&backend);
  for (std::int64_t n = 0; maxFrames < 0 || n < maxFrames; ++n) {
    backend.PollEvents();
    if (backend.ShouldQuit() || Application::isQuitRequested()) break;
    Frame();
    backend.EndFrame();
    if (Application::isQuitRequested()) break;
  }
  Shutdown();
  SetBackend(nullptr);
  return 0;
}

void SetBackend(Backend* backend) { W().backend = backend; }

void AddFramePass(FramePass pass, void (*run)()) {
  auto& list = pass == FramePass::AfterFixedStep ? ThePasses().afterFixed
               : pass == FramePass::BeforeDraw   ? ThePasses().beforeDraw
               : pass == FramePass::AfterSteps   ? ThePasses().afterSteps
                                                 : ThePasses().beforeSteps;
  if (std::find(list.begin(), list.end(), run) == list.end()) list.push_back(run);
}

void SetGuiPassDriver(GuiPassDriver* driver) { W().gui = driver; }

bool InFrame() { return W().inFrame; }

double SecondsUntilDue() {
  const detail::World& w = W();
  // A GUI pass driver's passes reach only the GUI hooks' list, counted here.
  for (const detail::HookList& list : w.lists)
    if (std::any_of(list.items.begin(), list.items.end(), [](const Component* c) { return c != nullptr; })) return 0;
  const Passes& passes = ThePasses();
  if (!passes.afterFixed.empty() || !passes.beforeDraw.empty() || !passes.beforeSteps.empty() ||
      !passes.afterSteps.empty() || !w.loads.empty() || !w.destroyObjects.empty() ||
      !w.destroyComponents.empty())
    return 0;
  double due = std::numeric_limits<double>::infinity();
  // Scaled seconds pass at the time scale; at 0 they stand still until a step changes it.
  const double scale = Time::timeScale();
  const auto scaledDue = [scale](double seconds) {
    return scale > 0 ? std::max(0.0, seconds) / scale : std::numeric_limits<double>::infinity();
  };
  for (const detail::DelayedDestroy& d : w.delayed) due = std::min(due, scaledDue(d.at - Time::time()));
  for (const detail::RoutineState* r : w.routines) {
    if (r == nullptr || r->done) continue;
    switch (r->wait) {
      case detail::WaitKind::Seconds: due = std::min(due, scaledDue(r->until - Time::time())); break;
      case detail::WaitKind::Realtime:
        due = std::min(due, std::max(0.0, r->until - Time::realtimeSinceStartup()));
        break;
      default: return 0;  // a frame, a condition, an operation or a routine to look at
    }
  }
  return due;
}

void Shutdown() {
  detail::World& w = W();
  if (w.shuttingDown) return;
  w.shuttingDown = true;
  {
    detail::DispatchScope scope;
    Lifecycle::Notify([](Component& c, bool) { Lifecycle::CallQuit(c); }, false);
    Application::quitting().Raise();
    for (auto& scene : w.scenes) Lifecycle::DestroyRoots(*scene);
    Lifecycle::DestroyRoots(*w.persistent);
  }
  Lifecycle::FreeGraveyard();
  w.shuttingDown = false;
}

void ResetCoreForTests() {
  detail::ResetWorld();
  detail::ResetScenes();
  detail::ResetTemplates();
  detail::ResetAssets();
  detail::ResetStartup();
  detail::ResetApplication();
  Time::SetClock(nullptr);  // restarts every time value too
  Random::InitState(0);
}

}  // namespace Engine
