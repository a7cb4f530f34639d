// ScreenQualityCamera and ScreenQualityCameraUI: the scene drawn at a reduced
// resolution, chosen by the user's screen-quality setting (snapped down to a
// multiple of QualityStep, at least 0.1), into a render texture that fills the
// screen: shown on a plane in front of this object's camera, or on a UI raw
// image. Without render-texture support the screen resolution itself is lowered.
// Rebuilt on quality, screen-size or scene-camera changes; a rebuild is applied
// when asked (Apply, a quality change) or, with AutoApply, while no finger
// touches the screen. First-wins scene singletons: a later one destroys its own
// scene object. A missing or misplaced plane is a configuration error, thrown
// from the creation hook (the engine logs it).
#pragma once

#include <memory>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderTarget.h"

namespace Engine {
class Camera;
class Renderer;
namespace UI {
class RawImage;
class RenderTexture;
class Texture2D;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Framework {
class Settings;
}

namespace Tarvo::Framework::Modules {

// The state both variants share.
class ScreenQualityBase : public DynamicBehaviour {
 public:
  float QualityStep = 0.1f;
  Engine::Ref<Engine::Camera> SceneCamera;
  bool AutoApply = true;

  int Width() const { return _Width; }
  int Height() const { return _Height; }
  const std::shared_ptr<Engine::UI::RenderTexture>& RenderTexture() const { return _RenderTexture; }
  Engine::RenderTextureFormat RenderTextureFormat() const { return _RenderTextureFormat; }

  void Apply() { _Apply = true; }
  Engine::Vector2 ToScreenSpace(Engine::Vector2 point) const;
  Engine::Vector2 ToCameraSpace(Engine::Vector2 point) const;
  // Copies the render texture into a texture of its size; another size logs an error.
  void ReadPixels(Engine::UI::Texture2D& texture) const;
  // The quality the settings ask for, snapped down to the step (QualityStep is
  // clamped to 0.1 .. 0.5 and stored back); _PreQuality without an application root.
  float CurrentQuality();

 protected:
  void HookEvents() override;
  void UnhookEvents() override;
  void OnQualityChanged(const Tarvo::Framework::Settings* sender, const Engine::EventArgs& e);
  // The creation steps both share, after the singleton check.
  void TakeCameras();
  void ReleaseTexture();
  // Width and Height from the quality and the screen's native size, even and within the
  // device's maximum. The native size is the screen's unless the screen has the resolution
  // this component set: lowering the resolution must not lower the next rebuild's base.
  void SizeFor(float quality);
  // Sets the screen resolution and remembers it as this component's own.
  void LowerResolution(int width, int height);

  std::shared_ptr<Engine::UI::RenderTexture> _RenderTexture;
  float _PreQuality = 1.0f;
  Engine::Ref<Engine::Camera> _LastSceneCamera;
  Engine::Ref<Engine::Camera> _MyCamera;
  ScreenSizeChange _ScreenSizeChange;
  Engine::RenderTextureFormat _RenderTextureFormat = Engine::RenderTextureFormat::RGB565;
  bool _Rebuild = false;
  bool _Apply = false;
  int _Width = 0;
  int _Height = 0;
  int _NativeWidth = 0;
  int _NativeHeight = 0;
  int _SetWidth = 0;  // the resolution last set here; 0 when none
  int _SetHeight = 0;
};

class ScreenQualityCamera : public ScreenQualityBase {
 public:
  Engine::Ref<Engine::Renderer> Plane;
  float PlaneDistance = 0.5f;
  bool IgnoreBestQuality = true;

  bool SupportsRenderTarget() const { return _SupportsRenderTarget; }
  void SetSupportsRenderTarget(bool supports);
  static ScreenQualityCamera* Instance() { return _Instance.Get(); }
  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Rebuild(float quality);

  int _DefaultScreenWidth = 0;
  int _DefaultScreenHeight = 0;
  bool _SupportsRenderTarget = false;
  static Engine::Ref<ScreenQualityCamera> _Instance;
};

class ScreenQualityCameraUI : public ScreenQualityBase {
 public:
  Engine::Ref<Engine::UI::RawImage> Image;

  static ScreenQualityCameraUI* Instance() { return _Instance.Get(); }
  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Rebuild(float quality);

  static Engine::Ref<ScreenQualityCameraUI> _Instance;
};

}  // namespace Tarvo::Framework::Modules
