/*
 * Plays short animations on borrowed rigs and handles the button presses that start them. A press
 * goes from Click to the static Animate, which finds the entry for the type, takes a free rig from
 * it and points that rig at the target; the rig's own Update later applies the end state and
 * switches its object off. That active flag is the pool's whole bookkeeping, so switching a rig's
 * object on or off by other means also takes or returns it. The static calls reach the manager
 * through _Instance, set in Awake.
 */
#include "game/pages/MenuAnimations.h"

#include <utility>

#include "core/animation/ComponentAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"

using AnimType = MenuAnimationManager::AnimType;

// ---------------------------------------------------------------------------
// Manager

void MenuAnimationManager::Awake() { _Instance = this; }

void MenuAnimationManager::OnDestroy() {
  // Cleared only by the manager it refers to: if a second one has woken since, destroying the
  // first leaves the second in place.
  if (_Instance.Get() == this) _Instance.Reset();
}

void MenuAnimationManager::Animate(Engine::SceneObject* target, AnimType type) {
  MenuAnimationManager* manager = Instance();
  if (manager == nullptr) return;
  for (AnimDefine& define : manager->Defines) {
    if (define.Type != type) continue;
    if (MenuAnimator* rig = define.GetFree(&manager->gameObject())) rig->Animate(target);
    // The first entry of the type decides. A later duplicate is not tried, even when this one
    // yields no rig.
    return;
  }
}

bool MenuAnimationManager::IsAnimating() {
  const MenuAnimationManager* manager = Instance();
  if (manager == nullptr) return false;
  for (const AnimDefine& define : manager->Defines) {
    if (define.IsAnimating()) return true;
  }
  return false;
}

void MenuAnimationManager::DisableTemporarily(Engine::UI::Selectable* button) {
  if (MenuAnimationManager* manager = Instance()) manager->StartRoutine(DisableCoroutine(button, 1.0f));
}

void MenuAnimationManager::DelayAction(std::function<void()> action, float delay) {
  if (MenuAnimationManager* manager = Instance()) manager->StartRoutine(DelayActionCoroutine(std::move(action), delay));
}

// The bodies are lambdas: clang cannot lay out the function sanitizer's prologue
// for the split parts of a static or free coroutine in a build with coverage
// ("Cannot represent a difference across sections"); a member's call operator
// carries no such prologue.
Engine::Routine MenuAnimationManager::DisableCoroutine(Engine::Ref<Engine::UI::Selectable> button, float delay) {
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame while captures would die with the temporary lambda at the first
  // wait.
  return [](Engine::Ref<Engine::UI::Selectable> target, float seconds) -> Engine::Routine {
    if (Engine::UI::Selectable* b = target.Get()) b->SetInteractable(false);
    co_await Engine::WaitForSeconds(seconds);
    // Looked up again instead of keeping the pointer across the wait, as the button may be gone by
    // now.
    if (Engine::UI::Selectable* b = target.Get()) b->SetInteractable(true);
  }(std::move(button), delay);
}

Engine::Routine MenuAnimationManager::DelayActionCoroutine(std::function<void()> action, float delay) {
  return [](std::function<void()> work, float seconds) -> Engine::Routine {
    co_await Engine::WaitForSeconds(seconds);
    // Calling an empty std::function throws, so an empty action just waits and ends.
    if (work) work();
  }(std::move(action), delay);
}

MenuAnimator* MenuAnimationManager::AnimDefine::GetFree(Engine::SceneObject* parent) {
  // Searched in creation order, so when several rigs are idle the oldest is reused.
  for (const Engine::Ref<MenuAnimator>& rig : _List) {
    if (MenuAnimator* r = rig.Get(); r != nullptr && !r->gameObject().ActiveSelf()) return r;
  }
  Engine::SceneObject* object = Engine::Templates::Instantiate(Prefab, parent).Get();
  if (object == nullptr) return nullptr;
  MenuAnimator* rig = object->GetComponent<MenuAnimator>();
  if (rig == nullptr) {
    Engine::Log::Error("Menu animation template '" + Prefab + "' has no MenuAnimator");
    Engine::Destroy(object);
    return nullptr;
  }
  // Only a copy with a MenuAnimator joins the list, so a template without one is built, logged and
  // destroyed anew on each request.
  _List.emplace_back(rig);
  return rig;
}

bool MenuAnimationManager::AnimDefine::IsAnimating() const {
  for (const Engine::Ref<MenuAnimator>& rig : _List) {
    if (const MenuAnimator* r = rig.Get(); r != nullptr && r->gameObject().ActiveSelf()) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Rig

void MenuAnimator::CollectAnimations() {
  if (_Collected) return;
  // Set even when the rig has no animations. Ones added after the first Animate are not picked up.
  _Collected = true;
  for (Tarvo::Framework::ComponentAnimation* a : GetComponents<Tarvo::Framework::ComponentAnimation>()) _Animations.emplace_back(a);
}

void MenuAnimator::Animate(Engine::SceneObject* target) {
  CollectAnimations();
  _Target = target;
  if (target != nullptr) target->SetActive(true);
  for (const auto& a : _Animations) {
    if (a) a->SetTarget(target);
  }
  // Off and on again restarts the animations from their start.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void MenuAnimator::Update() {
  for (const auto& a : _Animations) {
    // A single playing animation keeps the rig busy.
    if (a && a->IsPlaying) return;
  }
  // Without an end state component the target stays as the animation left it.
  if (const auto* endState = GetComponent<MenuAnimatorEndState>()) endState->End(_Target.Get());
  gameObject().SetActive(false);
}

void MenuAnimatorEndState::End(Engine::SceneObject* target) const {
  if (target != nullptr) target->SetActive(Active);
}

// ---------------------------------------------------------------------------
// Button press

void ButtonClickAnimation::Start() {
  if (!Target) Target = &gameObject();
  Engine::UI::Button* button = GetComponent<Engine::UI::Button>();
  // A button on this object wins over one on the target.
  if (button == nullptr && Target) button = Target->GetComponent<Engine::UI::Button>();
  _Button = button;
  if (button == nullptr) return;
  button->onClick().Add(this, &ButtonClickAnimation::Click);
  if (Interactable) button->SetInteractable(true);
}

void ButtonClickAnimation::OnEnable() {
  // Start fills _Button, so an enable before that finds nothing here and Start makes the button
  // interactable itself.
  if (Engine::UI::Button* button = _Button.Get(); button != nullptr && Interactable) button->SetInteractable(true);
}

void ButtonClickAnimation::OnDestroy() {
  if (Engine::UI::Button* button = _Button.Get()) button->onClick().Remove(this, &ButtonClickAnimation::Click);
}

void ButtonClickAnimation::Click() {
  if (Engine::SceneObject* target = Target.Get()) MenuAnimationManager::Animate(target, AnimType::ButtonClick);
  Engine::UI::Button* button = _Button.Get();
  if (button == nullptr || !DisableOnClick) return;
  if (!Interactable) {
    button->SetInteractable(false);
    return;
  }
  // Without a manager the button still gets its one-second block, run here.
  if (MenuAnimationManager::Instance() != nullptr) {
    MenuAnimationManager::DisableTemporarily(button);
  } else {
    StartRoutine(MenuAnimationManager::DisableCoroutine(button, 1.0f));
  }
}
