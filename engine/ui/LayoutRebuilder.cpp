#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

struct State {
  std::vector<Ref<RectTransform>> pending;
  std::vector<RectTransform*> rebuilding;  // roots of the rebuild under way
  LayoutStats stats;
};

State& S() {
  static State s;
  return s;
}

bool IsLive(Component* c) { return c != nullptr && c->isActiveAndEnabled(); }

template <class T>
bool HasLive(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (dynamic_cast<T*>(c) != nullptr && IsLive(c)) return true;
  }
  return false;
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) ++d;
  return d;
}

enum class Step { HorizontalInput, HorizontalLayout, VerticalInput, VerticalLayout };

void Count(Step step) {
  auto& s = S().stats;
  switch (step) {
    case Step::HorizontalInput: ++s.horizontalInput; break;
    case Step::HorizontalLayout: ++s.horizontalLayout; break;
    case Step::VerticalInput: ++s.verticalInput; break;
    case Step::VerticalLayout: ++s.verticalLayout; break;
  }
}

// Input steps: children first, and only below elements that report layout input.
void Calculate(RectTransform& rect, Step step) {
  SceneObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy() || !HasLive<ILayoutElement>(object)) return;
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (RectTransform* child = RectTransform::Of(*object.GetChild(i))) Calculate(*child, step);
  }
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(c);
    if (element == nullptr || !IsLive(c)) continue;
    Count(step);
    if (step == Step::HorizontalInput) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

// Layout steps: parents first (size fitters before groups), and only below elements
// that control layout.
void Control(RectTransform& rect, Step step) {
  SceneObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy() || !HasLive<ILayoutController>(object)) return;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      Component* c = object.GetComponentAt(i);
      auto* controller = dynamic_cast<ILayoutController*>(c);
      if (controller == nullptr || !IsLive(c)) continue;
      const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
      if (self != (pass == 0)) continue;
      Count(step);
      if (step == Step::HorizontalLayout) {
        controller->SetLayoutHorizontal();
      } else {
        controller->SetLayoutVertical();
      }
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (RectTransform* child = RectTransform::Of(*object.GetChild(i))) Control(*child, step);
  }
}

void Rebuild(RectTransform& root) {
  ++S().stats.rebuilds;
  Calculate(root, Step::HorizontalInput);
  Control(root, Step::HorizontalLayout);
  Calculate(root, Step::VerticalInput);
  Control(root, Step::VerticalLayout);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.parentRect(); parent != nullptr; parent = parent->parentRect()) {
    if (!HasLive<ILayoutGroup>(parent->gameObject())) break;
    root = parent;
  }
  if (root == &rect && !HasLive<ILayoutController>(rect.gameObject())) return;
  auto& s = S();
  if (std::find(s.rebuilding.begin(), s.rebuilding.end(), root) != s.rebuilding.end()) return;
  for (const auto& p : s.pending)
    if (p.Get() == root) return;
  s.pending.emplace_back(root);
}

void LayoutRebuilder::MarkElementAndParentForRebuild(RectTransform& rect) {
  MarkLayoutForRebuild(rect);
  if (RectTransform* parent = rect.parentRect()) MarkLayoutForRebuild(*parent);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  auto& s = S();
  s.rebuilding.push_back(&rect);
  Rebuild(rect);
  s.rebuilding.pop_back();
}

void LayoutRebuilder::RebuildMarked() {
  auto& s = S();
  // A rebuild may mark other roots (a fitter resizing a group's parent); take them
  // in later passes, a bounded number of times so a feedback loop cannot hang a frame.
  for (int pass = 0; pass < 8 && !s.pending.empty(); ++pass) {
    std::vector<RectTransform*> roots;
    for (const auto& p : s.pending)
      if (RectTransform* r = p.Get()) roots.push_back(r);
    s.pending.clear();
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) {
      return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    s.rebuilding = roots;
    for (RectTransform* root : roots) {
      if (root->gameObject().ActiveInHierarchy()) Rebuild(*root);
    }
    s.rebuilding.clear();
  }
}

bool LayoutRebuilder::HasPending() { return !S().pending.empty(); }

void LayoutRebuilder::NotifyChildrenChanged(RectTransform& rect) {
  SceneObject& object = rect.gameObject();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (auto* listener = dynamic_cast<IChildrenListener*>(object.GetComponentAt(i)))
      listener->OnTransformChildrenChanged();
  }
}

const LayoutStats& LayoutRebuilder::stats() { return S().stats; }

void LayoutRebuilder::ResetStats() { S().stats = {}; }

void LayoutRebuilder::Reset() {
  S().pending.clear();
  S().rebuilding.clear();
  S().stats = {};
}

}  // namespace Engine::UI
