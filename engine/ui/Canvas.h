// Canvas: the root of a screen UI tree, drawn over the scene in screen pixels
// (y up from the bottom-left corner). A root canvas sizes its RectTransform to the
// screen divided by its scale factor, which a CanvasScaler on the same object sets
// (reference resolution, match width or height). Root canvases draw in ascending
// sortingOrder, equal orders in the order they were enabled.
// CanvasGroup: alpha, interactable and raycast blocking for a whole subtree, combined
// with the groups above it unless ignoreParentGroups.
// Screen: the size of the window (or of the headless screen), set by the backend.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

class Screen {
 public:
  static int width();
  static int height();
  // Backends call this when the window is created or resized; 540 x 960 by default.
  static void SetSize(int width, int height);
  // Asks for a rendering resolution (the window's size here) and full-screen mode.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen();
};

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode m);
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float v) { _referencePixelsPerUnit = v; }
  // The camera a camera-space or world-space canvas is seen through (nullptr: none).
  Camera* worldCamera() const { return _worldCamera.Get(); }
  void SetWorldCamera(Camera* camera);
  // The camera whose ray hits a world-space canvas: worldCamera, else the main camera
  // (nullptr: none).
  Camera* eventCamera() const;
  // Canvas units (the root rectangle's, the pivot at the origin) to world: the
  // root's local-to-world matrix.
  Matrix4x4 canvasToWorldMatrix() const;
  // Where the ray meets the canvas's plane: the point in canvas units and its
  // distance along the ray. False when the plane is edge-on to the ray, lies behind
  // the ray's origin, or the canvas is squashed flat (a zero scale).
  bool RayToCanvas(const Ray& ray, Vector2& local, float& distance) const;
  // True when no canvas lies above this one.
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Root canvases that are active and enabled, in drawing order.
  static std::vector<Canvas*> RootCanvases();
  // The same into `out` (its capacity is kept: an idle frame allocates nothing).
  static void RootCanvases(std::vector<Canvas*>& out);
  // Sizes the root rectangle to the screen (the UI update calls it each frame); a
  // world-space canvas keeps its own.
  void UpdateRootRect(int screenWidth, int screenHeight);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  float _scaleFactor = 1.0f;
  float _referencePixelsPerUnit = 100.0f;
  Ref<Camera> _worldCamera;
  unsigned long _enableOrder = 0;
  // Where the canvas sits, found again only after a structure change: every frame
  // asks for each canvas.
  void Locate() const;
  mutable std::uint64_t _locatedAt = 0;
  mutable RectTransform* _rect = nullptr;
  mutable bool _root = true;
};

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // for ConstantPixelSize
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 matches width, 1 height, between: logarithmic blend
  float referencePixelsPerUnit = 100.0f;

  // The canvas scale for a screen of that size.
  float ComputeScaleFactor(const Vector2& screen) const;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float a);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v);

  // Whether the groups on the object and above it allow interaction.
  static bool AllowsInteraction(const SceneObject& object);
  // Moves whenever interaction may have changed somewhere (a group's flags, a group
  // switched on or off, a UI element re-parented): lets selectables cache the answer.
  static std::uint64_t InteractionVersion();
  static void BumpInteractionVersion();

 protected:
  void OnEnable() override { BumpInteractionVersion(); }
  void OnDisable() override { BumpInteractionVersion(); }

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
