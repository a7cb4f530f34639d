// ScenePainter: what a camera sees of the scene, as screen triangles for the SDL
// renderer: the camera's background over its viewport (when it clears with a
// colour), then the triangles of the mesh renderers it sees (culling mask and
// frustum) that face it (front faces wind clockwise seen from outside),
// farthest corner first, line renderers among them as strips facing the camera,
// then each particle system's quads in one geometry call (a movie playing on
// the camera's far plane goes under the triangles, one on its near plane over them); a camera with image
// effects is drawn on the CPU, run through them and shown as one picture. Unlit: a vertex's colour is the mesh's colour (white
// when it has none) times the material's "_Color" (white when never set); the
// material's main texture is drawn with its scale and offset. Triangles are
// cut at the near plane. World-space canvases the camera's culling mask holds
// are drawn among the triangles, cut by their clip rectangles in their own plane
// and at the near plane; with no depth buffer, each canvas's plane orders the
// rest (what lies beyond it is drawn first, what lies before it after, a
// triangle through it cut in two), canvases order each other by the side of
// each other's plane their centres lie on, and a canvas edge-on to the camera
// is not drawn. The window's list is made in the
// render pass (cameras by depth, each between its notices) and drawn under the
// screen UI; a camera with a render texture is drawn into it instead, through a
// software renderer of its own. Install() hooks both in; Uninstall() removes the
// painter when the backend goes.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

namespace Engine {

class Camera;

namespace ScenePainter {

// Appends the camera's view onto `viewport` (pixels, y up) to `out`.
void Paint(const Camera& camera, const Rect& viewport, UI::DrawList& out);
// The window's scene triangles of the last render pass (empty: nothing to draw).
const UI::DrawList& WindowList();
void Install();
void Uninstall();

}  // namespace ScenePainter
}  // namespace Engine
