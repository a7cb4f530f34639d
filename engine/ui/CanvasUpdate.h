// CanvasUpdate: the per-frame work of the screen UI, shared by every backend so that
// the window and headless runs lay out and hit-test alike.
//   Update()         root canvases follow the screen; elements whose parent, local
//                    position or children changed are refreshed; marked layouts are
//                    rebuilt (a frame where nothing changed does no layout work)
//   BuildDrawList()  the graphics of every root canvas drawn over the scene (all but
//                    the world-space ones) in hierarchy order (canvas group alpha,
//                    masks clipping to their rectangle and their sprite's shape,
//                    shadow and outline effects), into a list a backend draws;
//                    meshes are rebuilt only when dirty
//   RaycastAll()     the raycast targets under a screen point, topmost first, that
//                    canvas groups and masks let through: those of the canvases
//                    over the scene, then those of world-space canvases that their
//                    event camera's ray through the point meets, the nearest first
//   BuildWorldDrawList()  one world-space canvas's graphics as BuildDrawList draws
//                    them, in the canvas's own units (Canvas::canvasToWorldMatrix
//                    takes them into the world); built anew on every call
// The frame is retained: while no pose, rectangle, colour, mesh, material, canvas
// group, mask, canvas, effect or hierarchy change marks it dirty, Update walks
// nothing and BuildDrawList leaves the list it filled last as it is (no layout,
// allocation or component search). MarkDrawListDirty() is for code that changes what
// is drawn behind the UI's setters (a subclass writing its own fields).
// ResetAll() resets every static of the UI folder (tests).
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/DrawList.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Canvas;
class Graphic;

struct RaycastHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  int order = 0;  // drawing order; higher is nearer the viewer
  float distance = 0;  // along the camera's ray, on a world-space canvas (else 0)
};

class CanvasUpdate {
 public:
  static void Update();
  static void BuildDrawList(DrawList& list);
  static void RaycastAll(const Vector2& screenPoint, std::vector<RaycastHit>& hits);
  static void MarkDrawListDirty();
  // The world-space root canvases that are active and enabled, in drawing order.
  static void WorldCanvases(std::vector<Canvas*>& out);
  // Empty for a canvas that is not a world-space root (or squashed flat).
  static void BuildWorldDrawList(Canvas& canvas, DrawList& list);
  static void ResetAll();
};

}  // namespace Engine::UI
