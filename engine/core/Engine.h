// The frame loop, in one place. One frame, in order:
//   1 fixed steps owed by time (FixedUpdate, the simulation pass, then FixedStep
//     waits, per step), then the early passes (input hubs)
//   2 start hooks due          3 steps (Update)        4 routines, then the after-steps passes (poses)
//   5 late steps (LateUpdate)  6 GUI passes (OnGUI, driven by the GUI's pass driver)
//   7 render pass (cameras), draw (the backend)       8 end-of-frame waits    9 deferred destroys
//  10 scene loads requested during the frame, asynchronous loads advanced
// An idle frame allocates nothing.
#pragma once

#include <cstdint>

namespace Engine {

class Backend;

// Runs the passes of one frame; runPass calls OnGUI on every active component once.
class GuiPassDriver {
 public:
  virtual ~GuiPassDriver() = default;
  virtual void RunPasses(void (*runPass)()) = 0;
};

// One frame. The draw step calls the current backend, if any.
void Frame();
// Frames until a quit is requested, the backend asks to close, or maxFrames (-1:
// no limit) have run; then OnApplicationQuit and the destruction of every object.
// Returns the exit code (0).
int Run(Backend& backend, std::int64_t maxFrames = -1);
void SetBackend(Backend* backend);

// Passes that engine modules add to the frame: the simulation after each fixed
// step's FixedUpdate (physics), an early pass before the start hooks and steps
// (input that every step reads), a pass after the steps and routines, before the
// late steps (animation poses), the render pass before the backend draws (cameras). A module adds its pass when its first component is made; adding
// the same function again does nothing. Passes stay for the process. A pass that
// throws (and the GUI's pass driver) is guarded as a component hook is: the error is
// logged and the frame goes on with the next pass.
enum class FramePass { AfterFixedStep, BeforeDraw, BeforeSteps, AfterSteps };
void AddFramePass(FramePass pass, void (*run)());
// nullptr: one pass per frame.
void SetGuiPassDriver(GuiPassDriver* driver);
// OnApplicationQuit to active components, then destroys every object (disable and
// destroy hooks run); the scenes stay loaded, empty.
void Shutdown();
bool InFrame();
// Seconds of real time until a frame has work that the engine knows of: 0 while a
// component steps every frame (FixedUpdate, Update, LateUpdate, OnGUI) or waits to
// start, a module's pass is installed, a destroy or scene load is pending, or a
// routine waits on a frame, a condition, an operation or another routine; the
// nearest timed wait (a routine's seconds, a delayed destroy) otherwise; infinity
// when nothing is due. A GUI pass driver is no work of its own: its passes run only
// the OnGUI hooks. A window may wait this long for input between frames whose
// picture did not change.
double SecondsUntilDue();

// Resets every static of the core (scenes, objects, time, random, registries of
// scenes, templates, assets and start-up hooks; not the message registry).
void ResetCoreForTests();

}  // namespace Engine
