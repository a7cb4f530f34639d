// Counters behind the retained UI frame. `draw` moves whenever anything the draw
// list shows may have changed (a colour, a mesh, a pose, a canvas group's alpha, a
// mask); `world` numbers the world matrices the walks compute and keep per element,
// so that a kept matrix names the parent matrix it was made from; `build` numbers
// the draw lists built whole, so that a graphic can tell whether the kept list
// holds its vertices (a colour change alone then patches them in place). The UI's own
// setters move `draw`; outside code that changes what is drawn in another way calls
// CanvasUpdate::MarkDrawListDirty.
#pragma once

#include <cstdint>

namespace Engine::UI::detail {

struct FrameCounters {
  std::uint64_t draw = 1;
  std::uint64_t world = 1;
  std::uint64_t build = 1;
};

inline FrameCounters& Counters() {
  static FrameCounters counters;
  return counters;
}
inline void DrawChanged() { ++Counters().draw; }
inline void PoseChanged() { ++Counters().draw; }

}  // namespace Engine::UI::detail
