#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Selectable.h"

namespace Engine::UI {

namespace {

struct State {
  Vector2 position;
  bool hasPosition = false;
  std::vector<Ref<SceneObject>> hovered;  // objects entered, innermost first
  // Spare buffers of a hover change, kept so that moving over the buttons allocates
  // nothing; a change made from a handler inside another finds them taken and makes its own.
  std::vector<Ref<SceneObject>> spareChain, spareHovered;
  Ref<SceneObject> press;                 // the object whose click handler was pressed
  Ref<SceneObject> rawPress;
  Ref<SceneObject> drag;
  Ref<SceneObject> selected;
  bool shift = false;
  bool command = false;
  // A Tab waiting for the end of the frame, and the selection it moves on from.
  bool tabPending = false;
  bool tabBack = false;
  Ref<SceneObject> selectedAtTab;
  Vector2 pressPosition;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool backDown = false;
  float dragThreshold = 10.0f;
  Event<> backKey;
  Event<std::string_view> textTyped;
  std::vector<RaycastHit> hits;
};

State& S() {
  static State s;
  return s;
}

SceneObject* Topmost(const Vector2& position, RaycastHit& hit) {
  auto& s = S();
  CanvasUpdate::RaycastAll(position, s.hits);
  if (s.hits.empty()) {
    hit = {};
    return nullptr;
  }
  hit = s.hits.front();
  return hit.object;
}

PointerEventData MakeData(const Vector2& position, PointerButton button) {
  auto& s = S();
  PointerEventData e;
  e.button = button;
  e.position = position;
  e.delta = s.hasPosition ? position - s.position : Vector2::zero;
  e.pressPosition = s.pressPosition;
  e.pointerPress = s.press.Get();
  e.rawPointerPress = s.rawPress.Get();
  e.pointerDrag = s.drag.Get();
  e.dragging = s.dragging;
  e.eligibleForClick = s.eligibleForClick;
  e.clickCount = s.clickCount;
  return e;
}

// Exit on the objects no longer under the pointer, enter on the new ones (outermost
// first for enter, innermost first for exit). Outside a frame a handler's destroy
// happens at once, so the chain is held by Refs and objects gone are skipped.
// Whether the objects from `target` up are the hovered ones, in order.
bool SameHover(const SceneObject* target) {
  const auto& hovered = S().hovered;
  size_t i = 0;
  for (const SceneObject* o = target; o != nullptr; o = o->Parent(), ++i)
    if (i >= hovered.size() || hovered[i].Get() != o) return false;
  return i == hovered.size();
}

void UpdateHover(SceneObject* target, PointerEventData& e) {
  // A pointer moving over the same element, as it does most frames, changes nothing.
  if (SameHover(target)) return;
  auto& s = S();
  std::vector<Ref<SceneObject>> chain = std::move(s.spareChain);
  chain.clear();
  for (SceneObject* o = target; o != nullptr; o = o->Parent()) chain.emplace_back(o);
  auto holds = [](const std::vector<Ref<SceneObject>>& refs, const SceneObject* o) {
    return std::any_of(refs.begin(), refs.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
  };
  std::vector<Ref<SceneObject>> old = std::move(s.hovered);
  s.hovered = std::move(s.spareHovered);
  s.hovered.clear();
  for (const auto& ref : old) {
    SceneObject* o = ref.Get();
    if (o == nullptr || holds(chain, o)) continue;
    e.pointerEnter = target;
    ExecuteEvent<IPointerExitHandler>(*o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    SceneObject* o = it->Get();
    if (o == nullptr || holds(old, o)) continue;
    e.pointerEnter = target;
    ExecuteEvent<IPointerEnterHandler>(*o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
  for (const auto& ref : chain)
    if (ref) s.hovered.push_back(ref);
  old.clear();
  chain.clear();
  s.spareHovered = std::move(old);
  s.spareChain = std::move(chain);
}

}  // namespace

void EventSystem::PointerMove(const Vector2& position) {
  auto& s = S();
  RaycastHit hit;
  SceneObject* target = Topmost(position, hit);
  PointerEventData e = MakeData(position, PointerButton::Left);
  e.pointerCurrentRaycast = hit;
  UpdateHover(target, e);
  if (s.pressed) {
    SceneObject* dragObject = s.drag.Get();
    if (dragObject != nullptr && !s.dragging &&
        (position - s.pressPosition).sqrMagnitude() >= s.dragThreshold * s.dragThreshold) {
      s.dragging = true;
      e.dragging = true;
      ExecuteEvent<IBeginDragHandler>(*dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // A drag that another object took cancels the press of the pressed one.
      if (SceneObject* press = s.press.Get(); press != nullptr && press != s.drag.Get()) {
        ExecuteEvent<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        s.eligibleForClick = false;
        s.press.Reset();
        s.rawPress.Reset();
      }
    }
    // Read again: the handlers above may have destroyed it.
    if (SceneObject* drag = s.drag.Get(); s.dragging && drag != nullptr) {
      ExecuteEvent<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }
  }
  s.position = position;
  s.hasPosition = true;
}

void EventSystem::PointerDown(const Vector2& position, PointerButton button) {
  PointerMove(position);
  auto& s = S();
  RaycastHit hit;
  // Held by Refs: outside a frame a handler's destroy happens at once.
  const Ref<SceneObject> target(Topmost(position, hit));
  s.pressed = true;
  s.dragging = false;
  s.pressPosition = position;
  PointerEventData e = MakeData(position, button);
  e.pointerCurrentRaycast = hit;
  e.pressPosition = position;
  const Ref<SceneObject> down(GetEventHandler<IPointerDownHandler>(target.Get()));
  // The selection follows the press: the selectable under it, or none (also for a
  // selectable whose navigation is None).
  SceneObject* selectable = GetEventHandler<ISelectHandler>(target.Get());
  if (selectable != nullptr) {
    const auto* control = selectable->GetComponent<Selectable>();
    if (control != nullptr && control->navigation() == Selectable::Navigation::None) selectable = nullptr;
  }
  SetSelectedGameObject(selectable);
  if (SceneObject* o = down.Get()) {
    ExecuteEvent<IPointerDownHandler>(*o, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  }
  SceneObject* click = GetEventHandler<IPointerClickHandler>(target.Get());
  s.press = down ? down : Ref<SceneObject>(click);
  s.rawPress = target;
  s.eligibleForClick = true;
  s.clickCount = 1;
  s.drag = Ref<SceneObject>(GetEventHandler<IDragHandler>(target.Get()));
}

void EventSystem::PointerUp(const Vector2& position, PointerButton button) {
  PointerMove(position);
  auto& s = S();
  RaycastHit hit;
  // Held by a Ref: outside a frame an up handler's destroy happens at once.
  const Ref<SceneObject> target(Topmost(position, hit));
  PointerEventData e = MakeData(position, button);
  e.pointerCurrentRaycast = hit;
  SceneObject* press = s.press.Get();
  if (press != nullptr) {
    ExecuteEvent<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  }
  SceneObject* click = GetEventHandler<IPointerClickHandler>(target.Get());
  const Ref<SceneObject> pressRef = s.press;
  if (s.eligibleForClick && click != nullptr && pressRef.Get() != nullptr &&
      (pressRef.Get() == click || GetEventHandler<IPointerClickHandler>(pressRef.Get()) == click)) {
    ExecuteEvent<IPointerClickHandler>(*click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (SceneObject* drag = s.drag.Get(); drag != nullptr && s.dragging) {
    ExecuteEvent<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  s.pressed = false;
  s.dragging = false;
  s.eligibleForClick = false;
  s.press.Reset();
  s.rawPress.Reset();
  s.drag.Reset();
}

void EventSystem::Scroll(const Vector2& position, const Vector2& delta) {
  RaycastHit hit;
  SceneObject* target = Topmost(position, hit);
  PointerEventData e = MakeData(position, PointerButton::Left);
  e.scrollDelta = delta;
  e.pointerCurrentRaycast = hit;
  if (SceneObject* handler = GetEventHandler<IScrollHandler>(target))
    ExecuteEvent<IScrollHandler>(*handler, [&](IScrollHandler& h) { h.OnScroll(e); });
}

namespace {

bool Navigable(const Selectable* s) {
  return s != nullptr && s->navigation() != Selectable::Navigation::None && s->IsInteractable();
}

// Controls in reading order: top to bottom, then left to right.
std::vector<Selectable*> InReadingOrder() {
  std::vector<Selectable*> order;
  for (const Ref<Selectable>& ref : Selectable::allSelectables())
    if (Navigable(ref.Get())) order.push_back(ref.Get());
  std::stable_sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
    const Vector2 pa = a->ScreenCenter(), pb = b->ScreenCenter();
    if (pa.y != pb.y) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return order;
}

Selectable* SelectedControl() {
  SceneObject* o = S().selected.Get();
  return o != nullptr ? o->GetComponent<Selectable>() : nullptr;
}

void SelectControl(Selectable* s) {
  if (s != nullptr) EventSystem::SetSelectedGameObject(&s->gameObject());
}

void Arrow(MoveDirection direction) {
  Selectable* current = SelectedControl();
  if (current == nullptr || !current->isActiveAndEnabled()) {
    const std::vector<Selectable*> order = InReadingOrder();
    if (!order.empty()) SelectControl(order.front());
    return;
  }
  SelectControl(current->FindSelectable(direction));
}

void Tab(bool back) {
  const std::vector<Selectable*> order = InReadingOrder();
  if (order.empty()) return;
  const Selectable* current = SelectedControl();
  const auto at = std::find(order.begin(), order.end(), current);
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t i = at == order.end() ? (back ? 0 : -1) : at - order.begin();
  i = ((back ? i - 1 : i + 1) % n + n) % n;
  SelectControl(order[static_cast<std::size_t>(i)]);
}

}  // namespace

bool EventSystem::shiftHeld() { return S().shift; }
bool EventSystem::commandHeld() { return S().command; }

void EventSystem::SetModifiers(bool shift, bool command) {
  S().shift = shift;
  S().command = command;
}

void EventSystem::KeyDown(Key key, bool shift, bool command) {
  auto& s = S();
  s.shift = shift;
  s.command = command;
  SceneObject* selected = s.selected.Get();
  if (key == Key::Escape) {
    s.backDown = true;
    if (selected != nullptr) ExecuteEvent<ICancelHandler>(*selected, [](ICancelHandler& h) { h.OnCancel(); });
    s.backKey.Raise();
    return;
  }
  bool used = false;
  if (selected != nullptr)
    ExecuteEvent<IKeyInputHandler>(*selected, [&](IKeyInputHandler& h) { used = h.OnKey(key) || used; });
  if (used) return;
  switch (key) {
    case Key::Return:
    case Key::Space:
      if (selected != nullptr) ExecuteEvent<ISubmitHandler>(*selected, [](ISubmitHandler& h) { h.OnSubmit(); });
      break;
    case Key::LeftArrow: Arrow(MoveDirection::Left); break;
    case Key::RightArrow: Arrow(MoveDirection::Right); break;
    case Key::UpArrow: Arrow(MoveDirection::Up); break;
    case Key::DownArrow: Arrow(MoveDirection::Down); break;
    case Key::Tab:
      s.tabPending = true;
      s.tabBack = shift;
      s.selectedAtTab = s.selected;
      break;
    default: break;
  }
}

void EventSystem::TextInput(std::string_view utf8) {
  S().textTyped.Raise(utf8);
  if (SceneObject* selected = S().selected.Get())
    ExecuteEvent<IKeyInputHandler>(*selected, [&](IKeyInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::ClickAt(const Vector2& position) {
  PointerDown(position);
  PointerUp(position);
}

void EventSystem::Click(SceneObject& object) {
  PointerEventData e = MakeData(S().position, PointerButton::Left);
  e.pointerPress = &object;
  e.eligibleForClick = true;
  const Ref<SceneObject> ref(&object);
  if (SceneObject* selectable = GetEventHandler<ISelectHandler>(&object)) SetSelectedGameObject(selectable);
  if (SceneObject* o = ref.Get())
    ExecuteEvent<IPointerDownHandler>(*o, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (SceneObject* o = ref.Get()) ExecuteEvent<IPointerUpHandler>(*o, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (SceneObject* o = ref.Get())
    ExecuteEvent<IPointerClickHandler>(*o, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

SceneObject* EventSystem::currentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  auto& s = S();
  SceneObject* old = s.selected.Get();
  if (old == object) return;
  s.selected = Ref<SceneObject>(object);
  if (old != nullptr) ExecuteEvent<IDeselectHandler>(*old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have chosen another selection already.
  if (object != nullptr && s.selected.Get() == object)
    ExecuteEvent<ISelectHandler>(*object, [](ISelectHandler& h) { h.OnSelect(); });
}

SceneObject* EventSystem::ObjectUnder(const Vector2& position) {
  RaycastHit hit;
  return Topmost(position, hit);
}

bool EventSystem::IsPointerOverGameObject() {
  auto& s = S();
  return s.hasPosition && ObjectUnder(s.position) != nullptr;
}

Vector2 EventSystem::pointerPosition() { return S().position; }

bool EventSystem::backKeyDown() { return S().backDown; }
Event<>& EventSystem::backKey() { return S().backKey; }
Event<std::string_view>& EventSystem::textTyped() { return S().textTyped; }
void EventSystem::EndFrame() {
  auto& s = S();
  s.backDown = false;
  if (s.tabPending) {
    s.tabPending = false;
    // A page that moved the selection itself on this Tab keeps its order.
    if (s.selected.Get() == s.selectedAtTab.Get()) Tab(s.tabBack);
    s.selectedAtTab.Reset();
  }
}

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels > 0 ? pixels : 0; }

void EventSystem::Reset() {
  auto& s = S();
  s.hovered.clear();
  s.press.Reset();
  s.rawPress.Reset();
  s.drag.Reset();
  s.selected.Reset();
  s.pressed = s.dragging = s.eligibleForClick = s.backDown = s.hasPosition = false;
  s.shift = s.tabPending = s.tabBack = false;
  s.selectedAtTab.Reset();
  s.dragThreshold = 10.0f;
  s.backKey.Clear();
  s.hits.clear();
}

}  // namespace Engine::UI
