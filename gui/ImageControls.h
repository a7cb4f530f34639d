// The image leaf controls. Image draws its texture by a scale mode, ImageWithTexCoords
// a part of it; both tint it with TintColor (its alpha replaced by AlphaFading's
// while a fader is set and alive) and give the GUI colour back afterwards.
// WrapImage tiles its texture over the render area, untinted; a tile under one
// pixel draws nothing. Without a texture nothing is drawn and the GUI colour is
// left alone. Textures are shared with whoever made them.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/gui/GuiBackend.h"
#include "engine/math/Color.h"
#include "gui/Control.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::GUI {

class IImage {
 public:
  virtual ~IImage() = default;
  virtual const std::shared_ptr<Engine::UI::Texture>& Texture() const = 0;
  virtual void SetTexture(std::shared_ptr<Engine::UI::Texture> texture) = 0;
  virtual bool AlphaBlend() const = 0;
  virtual void SetAlphaBlend(bool alphaBlend) = 0;
  virtual Engine::Color TintColor() const = 0;
  virtual void SetTintColor(const Engine::Color& color) = 0;
};

// What Image and ImageWithTexCoords share.
class TintedImage : public Control, public IImage {
 public:
  const std::shared_ptr<Engine::UI::Texture>& Texture() const override { return _Texture; }
  void SetTexture(std::shared_ptr<Engine::UI::Texture> texture) override { _Texture = std::move(texture); }
  bool AlphaBlend() const override { return _AlphaBlend; }
  void SetAlphaBlend(bool alphaBlend) override { _AlphaBlend = alphaBlend; }
  Engine::Color TintColor() const override { return _TintColor; }
  void SetTintColor(const Engine::Color& color) override { _TintColor = color; }
  Engine::Ref<Tarvo::Framework::Fading> AlphaFading;

 protected:
  void Render() override;
  virtual void DrawTexture() = 0;

 private:
  std::shared_ptr<Engine::UI::Texture> _Texture;
  bool _AlphaBlend = true;
  Engine::Color _TintColor{1, 1, 1, 1};
};

class Image : public TintedImage {
 public:
  Engine::GUI::ScaleMode Scale = Engine::GUI::ScaleMode::ScaleToFit;
  float ImageAspect = 0.0f;

 protected:
  void DrawTexture() override;
};

class ImageWithTexCoords : public TintedImage {
 public:
  // In texture space, from the bottom-left.
  Engine::Rect TextureCoordinate{0, 0, 1, 1};

 protected:
  void DrawTexture() override;
};

class WrapImage : public Control {
 public:
  std::shared_ptr<Engine::UI::Texture> Texture;
  bool AlphaBlend = true;
  bool WrapU = true;
  bool WrapV = true;

 protected:
  void Render() override;
};

}  // namespace Tarvo::Framework::GUI
