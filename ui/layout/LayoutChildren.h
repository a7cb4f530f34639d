// Child lookups shared by the layout groups of this folder. A child counts as
// active by its own flag, whatever its parents' state; it ignores layout when it
// carries a LayoutElement with ignoreLayout set. Indices run over the element's
// direct children; out of range or no rectangle: nullptr.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Tarvo::Framework::UI::Layout {

inline bool IgnoresLayout(const Engine::SceneObject& child) {
  const auto* element = child.GetComponent<Engine::UI::LayoutElement>();
  return element != nullptr && element->ignoreLayout();
}

// The child at index, or at (count - 1 - index) when reversed, as a rectangle.
inline Engine::UI::RectTransform* ChildRect(const Engine::SceneObject& owner, int index, bool reversed) {
  const int i = reversed ? owner.ChildCount() - 1 - index : index;
  const Engine::SceneObject* child = owner.GetChild(i);
  return child != nullptr ? Engine::UI::RectTransform::Of(*child) : nullptr;
}

inline bool IsRightAlignment(Engine::UI::TextAnchor a) { return Engine::UI::Horizontal(a) == 2; }
inline bool IsCentreAlignment(Engine::UI::TextAnchor a) { return Engine::UI::Horizontal(a) == 1; }
inline bool IsLowerAlignment(Engine::UI::TextAnchor a) { return Engine::UI::Vertical(a) == 2; }
inline bool IsMiddleAlignment(Engine::UI::TextAnchor a) { return Engine::UI::Vertical(a) == 1; }

}  // namespace Tarvo::Framework::UI::Layout
