// LayoutRebuilder: collects the layout roots marked dirty and rebuilds each one in
// the four steps of LayoutInterfaces.h. Marking an element climbs to the topmost
// ancestor that still carries an active layout group; a root is rebuilt once per UI
// update however often it was marked. The rebuild is local: it walks only the marked
// elements, the layout ancestors they feed and the elements resized on the way; a
// subtree where nothing was marked or resized keeps its layout (its input and sizes
// are what the last rebuild left). Marks made while a root is being rebuilt, for that
// same root, are dropped (its rebuild is already under way). Counters let tests and
// benchmarks see how much layout work a frame did.
#pragma once

#include <cstdint>

namespace Engine::UI {

class RectTransform;

struct LayoutStats {
  std::uint64_t rebuilds = 0;  // roots rebuilt
  std::uint64_t horizontalInput = 0;  // calls of each step on layout components
  std::uint64_t horizontalLayout = 0;
  std::uint64_t verticalInput = 0;
  std::uint64_t verticalLayout = 0;
  std::uint64_t total() const { return horizontalInput + horizontalLayout + verticalInput + verticalLayout; }
};

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  // Marks the element's own layout and the one of its parent, which its sizes feed
  // (what a graphic or a layout element does when its sizes may have changed).
  static void MarkElementAndParentForRebuild(RectTransform& rect);
  // Rebuilds the element's whole subtree now (the four steps), whether marked or not.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // Rebuilds every marked root; the UI update calls it before drawing.
  static void RebuildMarked();
  static bool HasPending();
  // Tells the element's children listeners that its children changed.
  static void NotifyChildrenChanged(RectTransform& rect);

  static const LayoutStats& stats();
  static void ResetStats();
  // Forgets every pending root and the counters (tests).
  static void Reset();

 private:
  static bool Reaches(const RectTransform& rect);
  static void Calculate(RectTransform& rect, int step);
  static void Control(RectTransform& rect, int step);
  static void Rebuild(RectTransform& root);
};

}  // namespace Engine::UI
