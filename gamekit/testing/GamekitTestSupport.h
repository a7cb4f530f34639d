// Test support of the gameplay kit: a component that hands on every hit its
// object's hub raises, for tests to note.
#pragma once

#include <functional>

#include "base/components/EventManager.h"
#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Testing {

class HitRecorder : public StaticBehaviour {
 public:
  // Set by the test; cleared by it afterwards.
  static inline std::function<void(const Engine::SceneObject& target, const HitEventArgs& hit)> onHit;

 protected:
  void HookEvents() override {
    StaticBehaviour::HookEvents();
    if (Events() != nullptr) Events()->Hit.Add(this, &HitRecorder::OnHit);
  }
  void UnhookEvents() override {
    StaticBehaviour::UnhookEvents();
    if (Events() != nullptr) Events()->Hit.Remove(this, &HitRecorder::OnHit);
  }

 private:
  void OnHit(Engine::Object*, const HitEventArgs& e) {
    if (onHit) onHit(gameObject(), e);
  }
};

}  // namespace Tarvo::Framework::Testing
