#include "ui/pages/ScreenshotBlurBlockScreen.h"

#include <string_view>
#include <utility>

#include "core/animation/Fading.h"
#include "core/modules/ScreenQualityCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::UI {

namespace {
// The blur material's properties: radius as a fraction of the picture's height,
// darkening as a fraction taken off the colour.
constexpr std::string_view kRadius = "_Radius";
constexpr std::string_view kDarken = "_Darken";
}  // namespace

ScreenshotBlurBlockScreen::ScreenshotBlurBlockScreen() = default;

void ScreenshotBlurBlockScreen::FindFading() {
  if (_FadingLooked) return;
  _FadingLooked = true;
  _Image = Engine::Ref<Engine::UI::Image>(GetComponent<Engine::UI::Image>());
  _RawImage = Engine::Ref<Engine::UI::RawImage>(GetComponent<Engine::UI::RawImage>());
  if (Engine::UI::Image* i = _Image.Get()) i->SetEnabled(false);
  if (Engine::UI::RawImage* r = _RawImage.Get()) r->SetEnabled(false);
  _Fading = Engine::Ref<Tarvo::Framework::Fading>(GetComponent<Tarvo::Framework::Fading>());
  if (Tarvo::Framework::Fading* f = _Fading.Get()) f->FullyTransparent();
}

void ScreenshotBlurBlockScreen::Block() {
  if (IsBlocked()) return;
  BlockScreen::Block();
  FindFading();
  _TakeShot = true;
  if (Tarvo::Framework::Fading* f = _Fading.Get()) f->FadeToOne(false);
  _OutTW.End();
}

void ScreenshotBlurBlockScreen::Unblock() {
  SetIsBlocked(false);
  FindFading();
  if (!gameObject().ActiveSelf()) return;
  Tarvo::Framework::Fading* f = _Fading.Get();
  if (f != nullptr) f->FadeToZero(false);
  _OutTW.Begin(f != nullptr ? f->FadeInTime : 0.0f);
}

void ScreenshotBlurBlockScreen::Update() {
  if (_OutTW.IsEnabled() && _OutTW.IsOver()) {
    _OutTW.End();
    BlockScreen::Unblock();
  }
  Engine::UI::Graphic* target = _Image.Get();
  if (target == nullptr) target = _RawImage.Get();
  Tarvo::Framework::Fading* f = _Fading.Get();
  if (target == nullptr || f == nullptr) return;
  const float radius = f->Alpha() * BlurRadius * 0.01f;
  const float darken = f->Alpha() * Darken;
  // Written only on a change: a written material redraws the screen.
  const Engine::UI::Material& now = std::as_const(*target).material();
  if (now.HasProperty(kRadius) && now.GetFloat(kRadius) == radius && now.HasProperty(kDarken) &&
      now.GetFloat(kDarken) == darken) {
    return;
  }
  target->material().SetFloat(kRadius, radius);
  target->material().SetFloat(kDarken, darken);
}

void ScreenshotBlurBlockScreen::LateUpdate() {
  if (!_TakeShot) return;
  _TakeShot = false;
  TakeScreenShot();
}

bool ScreenshotBlurBlockScreen::ValidateTexture(int width, int height) {
  if (width == _PreWidth && height == _PreHeight && _RenderTexture && _ScreenShot) return false;
  _Sprite.reset();
  _ScreenShot.reset();
  _PreWidth = width;
  _PreHeight = height;
  _ScreenShot = std::make_shared<Engine::UI::Texture2D>(width, height, Engine::UI::TextureFormat::ARGB32);
  return true;
}

void ScreenshotBlurBlockScreen::TakeScreenShot() {
  Engine::UI::Image* image = _Image.Get();
  Engine::UI::RawImage* raw = _RawImage.Get();
  if (image != nullptr) image->SetSprite(nullptr);
  if (raw != nullptr) raw->SetTexture(nullptr);

  bool taken = false;
  auto fromQuality = [&](const Modules::ScreenQualityBase& camera) {
    if (camera.Width() <= 0 || camera.Height() <= 0) return;
    // No render texture of our own here, so the picture is made anew each time.
    _RenderTexture.reset();
    ValidateTexture(camera.Width(), camera.Height());
    camera.ReadPixels(*_ScreenShot);
    _ScreenShot->Apply();
    taken = true;
  };
  if (Modules::ScreenQualityCamera* q = Modules::ScreenQualityCamera::Instance()) {
    fromQuality(*q);
  } else if (Modules::ScreenQualityCameraUI* qu = Modules::ScreenQualityCameraUI::Instance()) {
    fromQuality(*qu);
  } else {
    const int width = Engine::UI::Screen::width();
    const int height = Engine::UI::Screen::height();
    Engine::Camera* camera = Engine::Camera::main();
    // A minimised window has no picture to take (the display reads it as 1 x 1).
    if (width > 1 && height > 1 && camera != nullptr) {
      if (ValidateTexture(width, height) || !_RenderTexture) {
        _RenderTexture = std::make_shared<Engine::UI::RenderTexture>(width, height, 24);
      }
      auto previousTarget = camera->targetTexture;
      camera->targetTexture = _RenderTexture;
      camera->Render();
      camera->targetTexture = previousTarget;
      Engine::UI::RenderTexture* previousActive = Engine::UI::RenderTexture::active();
      Engine::UI::RenderTexture::SetActive(_RenderTexture.get());
      _ScreenShot->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
      _ScreenShot->Apply();
      Engine::UI::RenderTexture::SetActive(previousActive);
      taken = true;
    }
  }
  if (!taken) return;
  ++_PicturesTaken;
  if (image != nullptr && _ScreenShot) {
    _Sprite = Engine::UI::Sprite::Create(
        _ScreenShot,
        Engine::Rect(0, 0, static_cast<float>(_ScreenShot->width()), static_cast<float>(_ScreenShot->height())),
        {0.5f, 0.5f});
    image->SetSprite(_Sprite);
    image->SetEnabled(true);
  }
  if (raw != nullptr) {
    raw->SetTexture(_ScreenShot);
    if (_ScreenShot) raw->SetEnabled(true);
  }
}

void ScreenshotBlurBlockScreen::OnDestroy() {
  if (Engine::UI::Image* i = _Image.Get()) i->SetSprite(nullptr);
  if (Engine::UI::RawImage* r = _RawImage.Get()) r->SetTexture(nullptr);
  _RenderTexture.reset();
  _Sprite.reset();
  _ScreenShot.reset();
}

}  // namespace Tarvo::Framework::UI
