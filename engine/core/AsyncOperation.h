// AsyncOperation: work that finishes over frames (a scene load, a web request).
// A routine awaits it with `co_await operation`; it resumes in the first frame
// after IsDone() turns true. progress() runs from 0 to 1. Scene loads stop at 0.9
// until allowSceneActivation is set (it is set by default).
#pragma once

namespace Engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const { return done_; }
  virtual float progress() const { return progress_; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

 protected:
  void SetProgress(float progress) { progress_ = progress; }
  void MarkDone() {
    progress_ = 1.0f;
    done_ = true;
  }

 private:
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
};

}  // namespace Engine
