// Counters behind the retained UI frame. `draw` moves whenever anything the draw
// list shows may have changed (a colour, a mesh, a pose, a canvas group's alpha, a
// mask); `pose` whenever an element's rectangle or pose changed, which also stales the
// world matrices the walks keep per element. The UI's own setters move them; outside
// code that changes what is drawn in another way calls CanvasUpdate::MarkDrawListDirty.
#pragma once

#include <cstdint>

namespace Engine::UI::detail {

struct FrameCounters {
  std::uint64_t draw = 1;
  std::uint64_t pose = 1;
};

inline FrameCounters& Counters() {
  static FrameCounters counters;
  return counters;
}
inline void DrawChanged() { ++Counters().draw; }
inline void PoseChanged() {
  ++Counters().pose;
  ++Counters().draw;
}

}  // namespace Engine::UI::detail
