#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

struct Registry {
  std::vector<Ref<Camera>> enabled;  // in enabling order
  std::vector<Camera*> sorted;       // answer of allCameras, rebuilt per call
  std::vector<Camera::RenderHooks> hooks;
  Camera::TargetPainter painter;
};

Registry& R() {
  static Registry registry;
  return registry;
}

constexpr float kNearest = 1e-6f;

// Camera space with the view along +z (the object's local axes, unscaled).
Vector3 ToLocal(const Transform& t, const Vector3& world) {
  return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

}  // namespace

Camera* Camera::main() {
  // The first in scene order, found without gathering a list: effects ask every frame.
  Camera* found = nullptr;
  detail::VisitComponents(FindMode::ActiveAndEnabled, &found, [](void* context, Component& c) {
    auto* camera = dynamic_cast<Camera*>(&c);
    if (camera == nullptr || !camera->gameObject().CompareTag("MainCamera")) return true;
    *static_cast<Camera**>(context) = camera;
    return false;
  });
  return found;
}

const std::vector<Camera*>& Camera::allCameras() {
  Registry& r = R();
  r.sorted.clear();
  for (const Ref<Camera>& ref : r.enabled) {
    if (Camera* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) r.sorted.push_back(c);
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer, so a
  // frame allocates nothing (cameras are few).
  for (std::size_t i = 1; i < r.sorted.size(); ++i) {
    Camera* c = r.sorted[i];
    std::size_t j = i;
    for (; j > 0 && r.sorted[j - 1]->depth > c->depth; --j) r.sorted[j] = r.sorted[j - 1];
    r.sorted[j] = c;
  }
  return r.sorted;
}

float Camera::Aspect(const Vector2& screenSize) {
  return screenSize.x > 0 && screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

void Camera::Awake() {
  AddFramePass(FramePass::BeforeDraw, &Camera::RenderAll);
  static const bool registered = [] {
    using R = PropertyRegistry;
    R::RegisterClass<Camera>();
    R::AddField("fieldOfView", &Camera::FieldOfView);
    R::AddField("orthographicSize", &Camera::OrthographicSize);
    R::AddField("orthographic", &Camera::Orthographic);
    R::AddField("nearClipPlane", &Camera::nearClipPlane);
    R::AddField("farClipPlane", &Camera::farClipPlane);
    R::AddField("depth", &Camera::depth);
    R::AddField("cullingMask", &Camera::cullingMask);
    R::AddField("backgroundColor", &Camera::backgroundColor);
    return true;
  }();
  (void)registered;
}

void Camera::OnEnable() {
  auto& all = R().enabled;
  std::erase_if(all, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
  all.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(R().enabled, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Display::width()), h = static_cast<float>(Display::height());
  const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const Rect r = pixelRect();
  return Aspect(Vector2(r.width, r.height));
}

float Camera::HalfHeight(float d) const {
  if (Orthographic) return OrthographicSize;
  return std::max(d, kNearest) * std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (!Orthographic) return Matrix4x4::Perspective(FieldOfView, a, nearClipPlane, farClipPlane);
  const float h = OrthographicSize;
  return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
}

bool Camera::Sees(const Bounds& worldBounds, int layer) const {
  if ((cullingMask & (1 << (layer & 31))) == 0) return false;
  return frustum().Intersects(worldBounds);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = ToLocal(transform(), world);
  const float halfHeight = HalfHeight(local.z);
  const float x = local.x / (halfHeight * aspect());
  const float y = local.y / halfHeight;
  return Vector3((x + 1) * 0.5f, (y + 1) * 0.5f, local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = HalfHeight(viewport.z);
  const Vector3 local((viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight, viewport.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  const float x = r.width > 0 ? (screen.x - r.x) / r.width : 0;
  const float y = r.height > 0 ? (screen.y - r.y) / r.height : 0;
  return Vector3(x, y, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Transform& t = transform();
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  if (Orthographic) return Ray(nearPoint, t.forward());
  return Ray(nearPoint, nearPoint - t.position());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
  const Vector3 local = ToLocal(transform(), world);
  const float halfHeight = HalfHeight(local.z);
  const float x = local.x / (halfHeight * Aspect(screenSize));
  const float y = local.y / halfHeight;
  return Vector3((x + 1) * 0.5f * screenSize.x, (y + 1) * 0.5f * screenSize.y, local.z);
}

void Camera::AddRenderHooks(const RenderHooks& hooks) {
  auto& all = R().hooks;
  if (std::find(all.begin(), all.end(), hooks) == all.end()) all.push_back(hooks);
}

void Camera::RenderAll() {
  // A handler may enable or disable cameras: walk a snapshot, by Ref. A throwing
  // handler is logged, as a throwing hook is, and the frame goes on.
  static std::vector<Ref<Camera>> snapshot;
  auto guarded = [](auto&& run) {
    try {
      run();
    } catch (const std::exception& e) {
      Log::Error(std::string("Camera render: ") + e.what());
    }
  };
  for (const RenderHooks& h : R().hooks) {
    if (h.begin != nullptr) guarded(h.begin);
  }
  snapshot.clear();
  for (Camera* c : allCameras()) snapshot.emplace_back(c);
  for (const Ref<Camera>& ref : snapshot) {
    Camera* camera = ref.Get();
    if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
    guarded([camera] { camera->Render(); });
  }
  for (const RenderHooks& h : R().hooks) {
    if (h.end != nullptr) guarded(h.end);
  }
}

void Camera::Render() {
  PreRender.Raise(*this);
  for (const RenderHooks& h : R().hooks) {
    if (h.perCamera != nullptr) h.perCamera(*this);
  }
  if (RenderTarget* target = targetTexture.get()) {
    if (clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox) target->ClearTarget(backgroundColor);
    if (R().painter) R().painter(*this, *target);
  }
  PostRender.Raise(*this);
}

void Camera::SetTargetPainter(TargetPainter painter) { R().painter = std::move(painter); }

// ---- RenderSettings ----

namespace {
std::shared_ptr<Material>& Sky() {
  static std::shared_ptr<Material> sky;
  return sky;
}
}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() { return Sky(); }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { Sky() = std::move(sky); }

// ---- SystemInfo ----

namespace {
struct DeviceInfo {
  int maxTextureSize = 8192;
  bool renderTextures = true;
  unsigned unsupported = 0;
};
DeviceInfo& D() {
  static DeviceInfo info;
  return info;
}
}  // namespace

int SystemInfo::maxTextureSize() { return D().maxTextureSize; }
bool SystemInfo::supportsRenderTextures() { return D().renderTextures; }
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
  return (D().unsupported & (1u << static_cast<unsigned>(format))) == 0;
}
void SystemInfo::SetMaxTextureSizeForTests(int size) { D().maxTextureSize = size; }
void SystemInfo::SetSupportsRenderTexturesForTests(bool supported) { D().renderTextures = supported; }
void SystemInfo::SetUnsupportedFormatsForTests(unsigned mask) { D().unsupported = mask; }
void SystemInfo::ResetForTests() { D() = DeviceInfo{}; }

}  // namespace Engine
