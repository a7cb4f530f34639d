// Followers of the toggle on their own object.
//   ToggleColor  blends Target's colour toward On, Off or Disable (not
//                interactable) over BlendTime whenever the wanted state changes;
//                a fresh one blends from transparent black. SetColor blends to any
//                colour until the next state change.
//   ToggleInOut  brings an InOutTransform in while the toggle is on, out while off
//                (at once at creation); the toggle's state decides, not the notice.
//   ToggleObject On is active exactly while the toggle is on, Off while it is off.
// Without a toggle (or a target) they do nothing.
#pragma once

#include "base/values/Lerp.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Graphic;
class Toggle;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class InOutTransform;

class ToggleColor : public Engine::Component {
 public:
  enum class ToggleState { None = 0, Checked = 1, Unchecked = 2, Disabled = 3 };

  Engine::Ref<Engine::UI::Graphic> Target;
  Engine::Color On{1, 1, 1, 1};
  Engine::Color Off{1, 1, 1, 1};
  Engine::Color Disable{0.5f, 0.5f, 0.5f, 1};
  float BlendTime = 0.5f;

  ToggleState State() const { return _State; }
  void SetState(ToggleState state);
  void SetColor(const Engine::Color& color);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BlendTo(ToggleState state);
  ToggleState _State = ToggleState::None;
  Engine::Ref<Engine::UI::Toggle> _Toggle;
  LerpColor _Color;
};

class ToggleInOut : public Engine::Component {
 public:
  Engine::Ref<InOutTransform> Target;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Changed();
  Engine::Ref<Engine::UI::Toggle> _Toggle;
  std::uint64_t _Token = 0;
};

class ToggleObject : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> On;
  Engine::Ref<Engine::SceneObject> Off;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateObjects();
  Engine::Ref<Engine::UI::Toggle> _Toggle;
  std::uint64_t _Token = 0;
};

}  // namespace Tarvo::Framework::UI
