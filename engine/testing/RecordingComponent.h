// RecordingComponent: appends "<label>.<Hook>" to a shared list at every hook, in
// call order, so tests compare whole sequences. onHook, when set, runs after the
// entry is written, inside the hook, to act there (destroy, deactivate, ...).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine::Testing {

using HookLog = std::vector<std::string>;

class RecordingComponent : public Component {
 public:
  RecordingComponent(std::shared_ptr<HookLog> log, std::string label) : log_(std::move(log)), label_(std::move(label)) {}

  const std::string& label() const { return label_; }
  // Only these hooks are written when set (others still run onHook).
  void RecordOnly(std::vector<std::string> hooks) { only_ = std::move(hooks); }
  std::function<void(RecordingComponent& self, std::string_view hook)> onHook;

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnGUI() override { Record("OnGUI"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
  void OnApplicationFocus(bool focused) override { Record(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
  void OnApplicationQuit() override { Record("OnApplicationQuit"); }

 private:
  void Record(std::string_view hook);

  std::shared_ptr<HookLog> log_;
  std::string label_;
  std::vector<std::string> only_;
};

}  // namespace Engine::Testing
