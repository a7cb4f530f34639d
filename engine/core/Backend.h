// Backend: what the frame loop needs of a window system (or of none): events
// polled before each frame, drawing at the frame's draw step, and whether the
// user asked to close. Engine::Run drives one; the app picks which.
#pragma once

namespace Engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void PollEvents() = 0;
  virtual void Draw() = 0;
  virtual bool ShouldQuit() const = 0;
  // Called after each frame; a windowed backend waits here to pace the frames.
  virtual void EndFrame() {}
};

}  // namespace Engine
