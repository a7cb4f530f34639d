#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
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

void RunPasses(const std::vector<void (*)()>& passes) {
  for (void (*run)() : passes) run();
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
    RunPasses(ThePasses().afterFixed);
    detail::ResumeRoutines(detail::WaitKind::FixedStep);
  }
  detail::TimeEndFixedSteps();
  RunPasses(ThePasses().beforeSteps);
  Lifecycle::RunStarts();
  Lifecycle::WalkList(detail::kUpdateHook);
  detail::ResumeRoutines(detail::WaitKind::NextFrame);
  RunPasses(ThePasses().afterSteps);
  Lifecycle::WalkList(detail::kLateHook);
  if (w.gui != nullptr) {
    w.gui->RunPasses(&RunGuiPass);
  } else {
    RunGuiPass();
  }
  RunPasses(ThePasses().beforeDraw);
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
