// Menu animations: short animations played on a button or page by a shared rig
// that is pointed at the object for the animation's length.
//   MenuAnimationManager  one per scene (not kept across loads); a pool of rigs per
//                         animation type, which only grows. Without a manager, or
//                         without an entry for the type, nothing is animated.
//   MenuAnimator          one rig: a scene object with component animations. Busy
//                         while its object is active; once none of its animations
//                         plays it applies its end state and switches itself off,
//                         which hands it back to the pool.
//   MenuAnimatorEndState  optional beside a rig: whether the target stays visible.
//   ButtonClickAnimation  plays the click rig on its target and blocks its button:
//                         for 1 s (Interactable true) or until other code enables
//                         it (Interactable false).
// A rig template without a MenuAnimator is a configuration error: logged, and the
// built copy is destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine::UI {
class Button;
class Selectable;
}  // namespace Engine::UI

namespace Tarvo::Framework {
class ComponentAnimation;
}

class MenuAnimator;

class MenuAnimationManager : public Engine::Component {
 public:
  enum class AnimType : int { PageIn = 0, PageOut = 1, ButtonClick = 2, FadeEnable = 3, FadeDisable = 4 };

  // The rigs of one animation type, made from one object template.
  struct AnimDefine {
    AnimType Type = AnimType::PageIn;
    std::string Prefab;
    std::vector<Engine::Ref<MenuAnimator>> _List;

    // The first idle rig, else a new one under parent; nullptr when the template
    // cannot be built or carries no MenuAnimator.
    MenuAnimator* GetFree(Engine::SceneObject* parent);
    bool IsAnimating() const;
  };

  // Set in the editor.
  std::vector<AnimDefine> Defines;

  static MenuAnimationManager* Instance() { return _Instance.Get(); }

  static void Animate(Engine::SceneObject* target, AnimType type);
  static bool IsAnimating();
  // The button not interactable for 1 s of scaled time; nothing without a manager.
  static void DisableTemporarily(Engine::UI::Selectable* button);
  // action after delay seconds of scaled time; nothing without a manager.
  static void DelayAction(std::function<void()> action, float delay);
  // The routines behind the two above; they run on whichever component starts them.
  static Engine::Routine DisableCoroutine(Engine::Ref<Engine::UI::Selectable> button, float delay);
  static Engine::Routine DelayActionCoroutine(std::function<void()> action, float delay);

  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<MenuAnimationManager> _Instance;
};

class MenuAnimator : public Engine::Component {
 public:
  // Shows target, points every animation of the rig at it and restarts the rig.
  void Animate(Engine::SceneObject* target);
  Engine::SceneObject* Target() const { return _Target.Get(); }

 protected:
  void Update() override;

 private:
  void CollectAnimations();

  std::vector<Engine::Ref<Tarvo::Framework::ComponentAnimation>> _Animations;
  bool _Collected = false;
  Engine::Ref<Engine::SceneObject> _Target;
};

class MenuAnimatorEndState : public Engine::Component {
 public:
  // Set in the editor: the target's visibility once the animation ends.
  bool Active = true;

  void End(Engine::SceneObject* target) const;
};

class ButtonClickAnimation : public Engine::Component {
 public:
  // Set in the editor. Target unset: the component's own object.
  Engine::Ref<Engine::SceneObject> Target;
  bool DisableOnClick = true;
  bool Interactable = true;

  void Click();
  Engine::UI::Button* Button() const { return _Button.Get(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::UI::Button> _Button;
};
