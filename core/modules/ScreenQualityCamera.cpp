#include "core/modules/ScreenQualityCamera.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "core/settings/Settings.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {

namespace {

// The first format the device renders into, in order of preference.
Engine::RenderTextureFormat ChooseFormat() {
  using F = Engine::RenderTextureFormat;
  for (F f : {F::ARGB32, F::RGB565, F::ARGBHalf, F::ARGB4444})
    if (Engine::SystemInfo::SupportsRenderTextureFormat(f)) return f;
  return F::RGB565;
}

float MainAspect() {
  Engine::Camera* main = Engine::Camera::main();
  return main != nullptr ? main->aspect() : 0.0f;
}

}  // namespace

// ---- ScreenQualityBase ----

Engine::Vector2 ScreenQualityBase::ToScreenSpace(Engine::Vector2 p) const {
  return {p.x * static_cast<float>(_Width) / static_cast<float>(GameScreen::Width()),
          p.y * static_cast<float>(_Height) / static_cast<float>(GameScreen::Height())};
}

Engine::Vector2 ScreenQualityBase::ToCameraSpace(Engine::Vector2 p) const {
  return {p.x * static_cast<float>(GameScreen::Width()) / static_cast<float>(_Width),
          p.y * static_cast<float>(GameScreen::Height()) / static_cast<float>(_Height)};
}

void ScreenQualityBase::ReadPixels(Engine::UI::Texture2D& texture) const {
  if (!_RenderTexture || texture.width() != _RenderTexture->width() || texture.height() != _RenderTexture->height()) {
    Engine::Log::Error("invalid texture resolusion to read (" + gameObject().Name() + ")");
    return;
  }
  Engine::UI::RenderTexture* previous = Engine::UI::RenderTexture::active();
  Engine::UI::RenderTexture::SetActive(_RenderTexture.get());
  texture.ReadPixels(Engine::Rect(0, 0, static_cast<float>(_RenderTexture->width()), static_cast<float>(_RenderTexture->height())), 0, 0);
  Engine::UI::RenderTexture::SetActive(previous);
}

float ScreenQualityBase::CurrentQuality() {
  Global* root = Global::Instance();
  if (root == nullptr) return _PreQuality;
  QualityStep = std::clamp(QualityStep, 0.1f, 0.5f);
  // In float, as the setting is stored: 1 / 0.1 is 10 here, not 9.99...
  const float q = root->Settings().ScreenQuality();
  const float r = std::clamp(q - QualityStep * std::floor(q / QualityStep), 0.0f, QualityStep);
  return q - r >= 0.1f ? std::min(q - r, 1.0f) : 0.1f;
}

void ScreenQualityBase::HookEvents() {
  DynamicBehaviour::HookEvents();
  Settings::QualityChanged().Add(this, &ScreenQualityBase::OnQualityChanged);
}

void ScreenQualityBase::UnhookEvents() {
  Settings::QualityChanged().Remove(this, &ScreenQualityBase::OnQualityChanged);
  DynamicBehaviour::UnhookEvents();
}

void ScreenQualityBase::OnQualityChanged(const Tarvo::Framework::Settings*, const Engine::EventArgs&) { Apply(); }

void ScreenQualityBase::TakeCameras() {
  _PreQuality = 1.0f;
  if (!SceneCamera) SceneCamera = Engine::Camera::main();
}

void ScreenQualityBase::ReleaseTexture() {
  if (Engine::Camera* scene = _LastSceneCamera.Get(); scene != nullptr && _RenderTexture &&
                                                       scene->targetTexture == _RenderTexture)
    scene->targetTexture.reset();
  if (Engine::Camera* scene = SceneCamera.Get(); scene != nullptr && _RenderTexture && scene->targetTexture == _RenderTexture)
    scene->targetTexture.reset();
  _RenderTexture.reset();
}

void ScreenQualityBase::SizeFor(float quality) {
  const int screenWidth = GameScreen::Width(), screenHeight = GameScreen::Height();
  if (_SetWidth == 0 || screenWidth != _SetWidth || screenHeight != _SetHeight) {
    // Changed from outside (start, rotation, a resized window): this is the native size.
    _NativeWidth = screenWidth;
    _NativeHeight = screenHeight;
    _SetWidth = _SetHeight = 0;
  }
  const int maxSize = Engine::SystemInfo::maxTextureSize();
  _Width = std::max(256, std::min(Engine::Mathf::FloorToInt(quality * static_cast<float>(_NativeWidth)), maxSize));
  _Height = std::max(256, std::min(Engine::Mathf::FloorToInt(quality * static_cast<float>(_NativeHeight)), maxSize));
  const float aspect = MainAspect();
  if (aspect > 1.0f) _Height = Engine::Mathf::FloorToInt(static_cast<float>(_Width) / aspect);
  if (_Width % 2 != 0) ++_Width;
  if (_Height % 2 != 0) ++_Height;
  _Width = std::min(_Width, maxSize);
  _Height = std::min(_Height, maxSize);
}

void ScreenQualityBase::LowerResolution(int width, int height) {
  Engine::UI::Screen::SetResolution(width, height, Engine::UI::Screen::fullScreen());
  _SetWidth = width;
  _SetHeight = height;
}

// ---- ScreenQualityCamera ----

Engine::Ref<ScreenQualityCamera> ScreenQualityCamera::_Instance;

void ScreenQualityCamera::SetSupportsRenderTarget(bool supports) {
  if (supports != _SupportsRenderTarget) _Rebuild = true;
  _SupportsRenderTarget = supports;
}

void ScreenQualityCamera::Awake() {
  if (_Instance) {
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  ScreenQualityBase::Awake();
  TakeCameras();
  if (!Plane) throw Engine::InvalidOperationException("you must specify a valid plane infront of ScreenQualityCamera");
  if (Plane->gameObject().Parent() != &gameObject())
    throw Engine::InvalidOperationException("plane must be child of ScreenQualityCamera (and very close to it)");
  _MyCamera = GetComponent<Engine::Camera>();
  if (Engine::Camera* mine = _MyCamera.Get()) mine->SetEnabled(true);
  _DefaultScreenWidth = GameScreen::Width();
  _DefaultScreenHeight = GameScreen::Height();
  SetSupportsRenderTarget(true);
  _Rebuild = _Apply = true;
  _RenderTextureFormat = ChooseFormat();
}

void ScreenQualityCamera::OnDestroy() {
  ScreenQualityBase::OnDestroy();
  if (_Instance.Get() == this) _Instance.Reset();
}

void ScreenQualityCamera::Update() {
  ScreenQualityBase::Update();
  if (_ScreenSizeChange.IsChanged()) {
    _Rebuild = _Apply = true;
    Engine::Camera* mine = _MyCamera.Get();
    if (Engine::Renderer* plane = Plane.Get(); plane != nullptr && mine != nullptr) {
      Engine::Transform& t = plane->transform();
      t.SetLocalPosition(Engine::Vector3(0, 0, PlaneDistance));
      const float width = MathHelper::FrustumWidthAtDistance(mine->FieldOfView, mine->aspect(), PlaneDistance);
      float height = MathHelper::FrustumHeightAtDistance(mine->FieldOfView, PlaneDistance);
      const float aspect = MainAspect();
      if (aspect > 1.0f) height = width / aspect;
      t.SetLocalScale(Engine::Vector3(width, height, 1));
    }
  }
  const float quality = CurrentQuality();
  if (quality != _PreQuality || (!_RenderTexture && _SupportsRenderTarget) ||
      (SceneCamera && SceneCamera.Get() != _LastSceneCamera.Get()))
    _Rebuild = true;
  if (_Rebuild && (_Apply || (AutoApply && Engine::Input::touchCount() == 0))) Rebuild(quality);
  if (_RenderTexture && !_RenderTexture->IsCreated()) {
    _RenderTexture->Create();
    if (Engine::Camera* scene = _LastSceneCamera.Get()) scene->targetTexture = _RenderTexture;
  }
}

void ScreenQualityCamera::Rebuild(float quality) {
  _LastSceneCamera = SceneCamera;
  _Rebuild = _Apply = false;
  _PreQuality = quality;
  Engine::Camera* mine = _MyCamera.Get();
  if (quality >= 0.98f && IgnoreBestQuality) {
    ReleaseTexture();
    if (_SupportsRenderTarget) {
      _Width = GameScreen::Width();
      _Height = GameScreen::Height();
    } else {
      Engine::UI::Screen::SetResolution(_DefaultScreenWidth, _DefaultScreenHeight, Engine::UI::Screen::fullScreen());
      _SetWidth = _SetHeight = 0;
      _Width = _DefaultScreenWidth;
      _Height = _DefaultScreenHeight;
    }
    if (mine != nullptr) mine->SetEnabled(false);
    return;
  }
  SizeFor(quality);
  ReleaseTexture();
  Engine::Camera* scene = SceneCamera.Get();
  if (_SupportsRenderTarget && scene != nullptr) {
    _RenderTexture = std::make_shared<Engine::UI::RenderTexture>(_Width, _Height, 24, _RenderTextureFormat);
    scene->targetTexture = _RenderTexture;
    scene->SetEnabled(true);
    if (Engine::Renderer* plane = Plane.Get()) plane->material()->SetMainTexture(_RenderTexture);
    if (mine != nullptr) mine->SetEnabled(true);
    return;
  }
  LowerResolution(_Width, _Height);
  if (mine != nullptr) mine->SetEnabled(false);
}

// ---- ScreenQualityCameraUI ----

Engine::Ref<ScreenQualityCameraUI> ScreenQualityCameraUI::_Instance;

void ScreenQualityCameraUI::Awake() {
  if (_Instance) {
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  ScreenQualityBase::Awake();
  TakeCameras();
  _MyCamera = GetComponent<Engine::Camera>();
  if (Engine::Camera* mine = _MyCamera.Get()) mine->SetEnabled(true);
  _Rebuild = _Apply = true;
  _RenderTextureFormat = ChooseFormat();
}

void ScreenQualityCameraUI::OnDestroy() {
  ScreenQualityBase::OnDestroy();
  if (_Instance.Get() == this) _Instance.Reset();
}

void ScreenQualityCameraUI::Update() {
  ScreenQualityBase::Update();
  if (_ScreenSizeChange.IsChanged()) _Rebuild = _Apply = true;
  const float quality = CurrentQuality();
  // Without a scene camera no texture can be made: a missing one asks for no rebuild, or the
  // screen resolution would be set again every frame.
  if (quality != _PreQuality || (!_RenderTexture && SceneCamera) ||
      (SceneCamera && SceneCamera.Get() != _LastSceneCamera.Get()))
    _Rebuild = true;
  if (_Rebuild && (_Apply || (AutoApply && Engine::Input::touchCount() == 0))) Rebuild(quality);
  if (_RenderTexture && !_RenderTexture->IsCreated()) {
    _RenderTexture->Create();
    if (Engine::Camera* scene = _LastSceneCamera.Get()) scene->targetTexture = _RenderTexture;
  }
}

void ScreenQualityCameraUI::Rebuild(float quality) {
  _LastSceneCamera = SceneCamera;
  _Rebuild = _Apply = false;
  _PreQuality = quality;
  SizeFor(quality);
  ReleaseTexture();
  Engine::Camera* mine = _MyCamera.Get();
  Engine::Camera* scene = SceneCamera.Get();
  if (scene != nullptr) {
    _RenderTexture = std::make_shared<Engine::UI::RenderTexture>(_Width, _Height, 24, _RenderTextureFormat);
    scene->targetTexture = _RenderTexture;
    scene->SetEnabled(true);
    if (Engine::UI::RawImage* image = Image.Get()) image->SetTexture(_RenderTexture);
    if (mine != nullptr) mine->SetEnabled(true);
    return;
  }
  LowerResolution(_Width, _Height);
  if (mine != nullptr) mine->SetEnabled(false);
}

}  // namespace Tarvo::Framework::Modules
