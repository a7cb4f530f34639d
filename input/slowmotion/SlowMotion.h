// Slow motion: SlowMotionController, a singleton (the first one; at the scene
// root it survives scene loads) that answers the broadcast RaiseSlowAll with an
// optional full freeze, then a reduced time scale and audio pitch, with the
// fixed step kept proportional to the time scale. Timing runs on real time and
// holds still while the game is paused. A request that arrives while one runs
// is dropped; a request with a negative or non-finite TimeScale or Pitch is
// refused with a warning. The end - by time, by Cancel, or the controller's
// destruction mid-run - restores the time scale, the saved fixed step and the
// pitch exactly as they were.
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class SlowMotionInfo {
 public:
  SlowMotionInfo() = default;
  SlowMotionInfo(const SlowMotionInfo& other) = default;
  SlowMotionInfo& operator=(const SlowMotionInfo& other) = default;
  void CopyFrom(const SlowMotionInfo& other) { *this = other; }

  float Freez = 0.0f;
  float Duration = 2.0f;
  float TimeScale = 0.2f;
  float Pitch = 0.5f;
};

class SlowMotionEventArgs : public Engine::EventArgs {
 public:
  explicit SlowMotionEventArgs(std::shared_ptr<SlowMotionInfo> motion) : Motion(std::move(motion)) {}
  std::shared_ptr<SlowMotionInfo> Motion;
};

using SlowMotionEvent = Engine::Event<Engine::Object*, const SlowMotionEventArgs&>;

class SlowMotionController : public DynamicBehaviour {
 public:
  static SlowMotionEvent SlowAll;
  static SlowMotionController* Instance() { return _Instance.Get(); }
  // Hands every subscriber a copy of info; nothing without subscribers.
  static void RaiseSlowAll(Engine::Object* sender, const SlowMotionInfo& info);

  Engine::Event<Engine::Object*, const Engine::EventArgs&> StartSlowMotion;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> EndSlowMotion;

  float TimeScale() const { return _TimeScale; }
  void SetTimeScale(float scale) { _TimeScale = scale; }
  bool IsSlowingMotion() const { return _MotionTW.IsEnabled(); }
  float TimeLeft() const { return _MotionTW.TimeLeft(); }
  float Percent() const { return _MotionTW.IsEnabled() ? _MotionTW.Percent() : 1.0f; }
  const SlowMotionInfo* Info() const { return _Info.get(); }

  void SlowMotion(Engine::Object* sender, const SlowMotionEventArgs& args);
  void Cancel();

  static void ResetForTests();

 protected:
  void Awake() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void OnDestroy() override;
  void Update() override;
  virtual void OnStartSlowMotion();
  virtual void OnEndSlowMotion();

 private:
  void Restore();

  float _TimeScale = 1.0f;
  std::unique_ptr<SlowMotionInfo> _Info;
  TimeWatch _MotionTW;
  TimeWatch _FreezeTW;
  bool _Paused = false;
  float _TimeLeftWhenPaused = 0.0f;
  float _FreezTimeLeftWhenPaused = 0.0f;
  float _PreFixedDeltaTime = 0.02f;
  float _PreTimeScale = 1.0f;
  float _PrePitch = 1.0f;
  bool _Subscribed = false;
  static Engine::Ref<SlowMotionController> _Instance;
};

}  // namespace Tarvo::Framework
