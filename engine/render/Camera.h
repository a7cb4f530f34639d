// Camera: the view of the scene from its object's pose (its scale is ignored),
// looking along +z with y up; orthographic (OrthographicSize: half the view's
// height in world units) or perspective (FieldOfView: the vertical angle in
// degrees), between the clip planes. rect is the viewport, a part of the screen
// in 0..1 units; screen points are pixels from the lower-left corner of the
// screen (Display), with the point's distance in front of the camera as z.
// Viewport points are 0..1 across the camera's rect. A point on or behind the
// camera plane of a perspective camera projects as from just in front of it
// (its z stays negative, so visibility tests refuse it).
// main(): the first enabled camera on an active object tagged "MainCamera",
// nullptr when there is none. allCameras(): enabled cameras by depth, then by
// enabling order. PreRender and PostRender are raised around each render of
// the camera (in the render pass of the frame, before the backend draws); the
// camera's pose may be moved in between and is read at PreRender's end.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  // Empty: the screen.
  std::shared_ptr<RenderTarget> targetTexture;

  bool Orthographic = false;
  float OrthographicSize = 5.0f;
  float FieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};
  float depth = 0;
  int cullingMask = -1;
  // Cleared to before the camera draws; alpha 0 keeps what is below.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  Event<Camera&> PreRender;
  Event<Camera&> PostRender;

  static Camera* main();
  static const std::vector<Camera*>& allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // Width over height of a screen of that size (1 for an empty screen).
  static float Aspect(const Vector2& screenSize);

  // The camera's part of the screen in pixels, and its width over height
  // (unless set: SetAspect holds a value until ResetAspect).
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  // Right-handed camera space (looking along -z) and the projection into clip space.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  Matrix4x4 projectionMatrix() const;
  Frustum frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }
  // Whether the box is in the frustum and the layer in the culling mask.
  bool Sees(const Bounds& worldBounds, int layer) const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the camera's near plane through the point (orthographic: along forward).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
  // As if the camera's view covered a whole screen of that size.
  Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;

  // The render pass: the hooks' begin, then each enabled camera by depth raises
  // PreRender, renders (the hooks' perCamera: culling, visibility, recording
  // draws) and raises PostRender; then the hooks' end. Any part may be null.
  struct RenderHooks {
    void (*begin)() = nullptr;
    void (*perCamera)(Camera& camera) = nullptr;
    void (*end)() = nullptr;
    bool operator==(const RenderHooks&) const = default;
  };
  static void AddRenderHooks(const RenderHooks& hooks);
  static void RenderAll();
  // Renders this camera now (even when disabled): PreRender, the hooks' perCamera,
  // its target cleared and painted, PostRender.
  void Render();
  // What draws the scene into a camera's target (a backend, or a test); nullptr: none.
  using TargetPainter = std::function<void(Camera& camera, RenderTarget& target)>;
  static void SetTargetPainter(TargetPainter painter);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's height at depth 1 (perspective) or in world units (orthographic).
  float HalfHeight(float depth) const;
  float aspect_ = 0;
};

}  // namespace Engine
