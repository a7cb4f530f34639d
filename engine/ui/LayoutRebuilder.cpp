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
  std::vector<RectTransform*> roots;       // scratch of RebuildMarked (kept: no allocation)
  int forced = 0;                          // inside ForceRebuildLayoutImmediate: walk everything
  LayoutStats stats;
};

State& S() {
  static State s;
  return s;
}

bool IsLive(const Component* c) { return c->isActiveAndEnabled(); }

bool HasLiveElement(const RectTransform& rect) {
  for (const auto& slot : rect.slots().layoutElements)
    if (IsLive(slot.component)) return true;
  return false;
}

// A live layout controller; with `groupsOnly`, one that places children.
bool HasLiveController(const RectTransform& rect, bool groupsOnly = false) {
  for (const auto& slot : rect.slots().controllers)
    if ((slot.group || !groupsOnly) && IsLive(slot.component)) return true;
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

}  // namespace

// Whether the walk goes into the element: a forced rebuild walks everything.
bool LayoutRebuilder::Reaches(const RectTransform& rect) { return S().forced > 0 || rect._layoutPending; }

// Input steps: children first, and only below elements that report layout input.
// (Slots are read by index throughout: a layout component may change the hierarchy,
// and the slots are then found again.)
void LayoutRebuilder::Calculate(RectTransform& rect, int stepIndex) {
  const auto step = static_cast<Step>(stepIndex);
  SceneObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy() || !Reaches(rect) || !HasLiveElement(rect)) return;
  for (size_t i = 0; i < rect.slots().children.size(); ++i) Calculate(*rect.slots().children[i], stepIndex);
  for (size_t i = 0; i < rect.slots().layoutElements.size(); ++i) {
    const auto slot = rect.slots().layoutElements[i];
    ILayoutElement* element = slot.element;
    if (!IsLive(slot.component)) continue;
    Count(step);
    if (step == Step::HorizontalInput) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
  // Done with it unless its own layout steps are still to come. (An element whose
  // steps this root's walk never reaches, below a parent that places nothing, stays
  // marked for the rebuild of its own root.)
  if (step == Step::VerticalInput && !HasLiveController(rect)) rect._layoutPending = false;
}

// Layout steps: parents first (size fitters before groups), and only below elements
// that control layout. A child resized here is reached in the steps after.
void LayoutRebuilder::Control(RectTransform& rect, int stepIndex) {
  const auto step = static_cast<Step>(stepIndex);
  SceneObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy() || !Reaches(rect) || !HasLiveController(rect)) return;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < rect.slots().controllers.size(); ++i) {
      const auto slot = rect.slots().controllers[i];
      ILayoutController* controller = slot.controller;
      if (!IsLive(slot.component) || slot.self != (pass == 0)) continue;
      Count(step);
      if (step == Step::HorizontalLayout) {
        controller->SetLayoutHorizontal();
      } else {
        controller->SetLayoutVertical();
      }
    }
  }
  if (step == Step::VerticalLayout) rect._layoutPending = false;
  for (size_t i = 0; i < rect.slots().children.size(); ++i) Control(*rect.slots().children[i], stepIndex);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  ++S().stats.rebuilds;
  Calculate(root, static_cast<int>(Step::HorizontalInput));
  Control(root, static_cast<int>(Step::HorizontalLayout));
  Calculate(root, static_cast<int>(Step::VerticalInput));
  Control(root, static_cast<int>(Step::VerticalLayout));
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.parentRect(); parent != nullptr; parent = parent->parentRect()) {
    if (!HasLiveController(*parent, true)) break;
    root = parent;
  }
  if (root == &rect && !HasLiveController(rect)) return;
  // The marked element and every layout ancestor it feeds, up to the root: the
  // rebuild's walk follows this path.
  for (RectTransform* r = &rect; r != nullptr; r = r == root ? nullptr : r->parentRect()) r->_layoutPending = true;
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
  ++s.forced;
  Rebuild(rect);
  --s.forced;
  s.rebuilding.pop_back();
}

void LayoutRebuilder::RebuildMarked() {
  auto& s = S();
  // A rebuild may mark other roots (a fitter resizing a group's parent); take them
  // in later passes, a bounded number of times so a feedback loop cannot hang a frame.
  for (int pass = 0; pass < 8 && !s.pending.empty(); ++pass) {
    std::vector<RectTransform*>& roots = s.roots;
    roots.clear();
    for (const auto& p : s.pending)
      if (RectTransform* r = p.Get()) roots.push_back(r);
    s.pending.clear();
    // Shallowest first, ties in marking order: an insertion sort, stable and without
    // the buffer a stable sort allocates (a frame marks few roots).
    for (size_t i = 1; i < roots.size(); ++i) {
      RectTransform* root = roots[i];
      const int depth = Depth(root->gameObject());
      size_t j = i;
      for (; j > 0 && Depth(roots[j - 1]->gameObject()) > depth; --j) roots[j] = roots[j - 1];
      roots[j] = root;
    }
    s.rebuilding = roots;
    for (size_t i = 0; i < s.rebuilding.size(); ++i) {
      RectTransform* root = s.rebuilding[i];
      if (root->gameObject().ActiveInHierarchy()) Rebuild(*root);
    }
    s.rebuilding.clear();
  }
}

bool LayoutRebuilder::HasPending() { return !S().pending.empty(); }

void LayoutRebuilder::NotifyChildrenChanged(RectTransform& rect) {
  for (size_t i = 0; i < rect.slots().childrenListeners.size(); ++i)
    rect.slots().childrenListeners[i]->OnTransformChildrenChanged();
}

const LayoutStats& LayoutRebuilder::stats() { return S().stats; }

void LayoutRebuilder::ResetStats() { S().stats = {}; }

void LayoutRebuilder::Reset() {
  S().pending.clear();
  S().rebuilding.clear();
  S().forced = 0;
  S().stats = {};
}

}  // namespace Engine::UI
