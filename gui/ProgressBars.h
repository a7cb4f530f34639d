// ProgressBar: a canvas of a background box and a fill image stretched over the
// value's share of the width (less FillMargin), growing from the left. Its value
// is kept in [0, 1]; setting any value other than the stored one notifies, even
// when it clamps to the stored one (2 twice notifies twice).
// RoundSidedProgressBar: three images over one texture - a rounded first end, a
// middle and a rounded far end, each shown and cut to the value - horizontal or
// vertical; every value set notifies, changed or not. A bar of no length or a
// texture of no size places nothing. Errors: a missing texture throws
// ArgumentNullException("Invalid texture for RoundSidedImage"); a round size
// below 0 (constructor) or below 1 (setter) ArgumentException("BorderInPixels can
// not be lower than i pixel"). SetValue over an empty range stores 0 or 1.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "gui/ImageControls.h"
#include "gui/LeafControls.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::GUI {

class ProgressBar : public CanvasPanel {
 public:
  ProgressBar();
  ControlEventHandler ValueChanged;
  Thickness FillMargin;

  float Value() const { return _Value; }
  void SetValue(float value);
  void SetValue(float min, float max, float value);
  const std::shared_ptr<Engine::UI::Texture>& FillImage() const { return _ImgFill->Texture(); }
  void SetFillImage(std::shared_ptr<Engine::UI::Texture> texture) { _ImgFill->SetTexture(std::move(texture)); }
  const std::shared_ptr<Engine::GUI::GUIStyle>& BackgroundStyle() const { return _Background->Style(); }
  void SetBackgroundStyle(std::shared_ptr<Engine::GUI::GUIStyle> style) { _Background->SetStyle(std::move(style)); }
  Engine::Color FillTintColor() const { return _ImgFill->TintColor(); }
  void SetFillTintColor(const Engine::Color& c) { _ImgFill->SetTintColor(c); }
  const Image& Fill() const { return *_ImgFill; }

 protected:
  void OnRenderAreaChanged() override;
  void Render() override;
  virtual void OnValueChanged();

 private:
  void Place();
  std::shared_ptr<Box> _Background = std::make_shared<Box>();
  std::shared_ptr<Image> _ImgFill = std::make_shared<Image>();
  bool _Changed = true;
  float _Value = 0.0f;
};

class RoundSidedProgressBar : public CanvasPanel {
 public:
  RoundSidedProgressBar(std::shared_ptr<Engine::UI::Texture> texture, GUI::Orientation orientation, float roundSize);
  ControlEventHandler ValueChanged;
  const GUI::Orientation Orientation;

  float Value() const { return _Value; }
  void SetValue(float value);
  void SetValue(float min, float max, float value);
  float RoundSize() const { return _RoundSize; }
  void SetRoundSize(float size);
  const std::shared_ptr<Engine::UI::Texture>& Texture() const { return _ImgLeft->Texture(); }
  void SetTexture(std::shared_ptr<Engine::UI::Texture> texture);
  const ImageWithTexCoords& Left() const { return *_ImgLeft; }
  const ImageWithTexCoords& Center() const { return *_ImgCenter; }
  const ImageWithTexCoords& Right() const { return *_ImgRight; }

 protected:
  void OnRenderAreaChanged() override;
  virtual void OnValueChanged();

 private:
  void Recompute();
  std::shared_ptr<ImageWithTexCoords> _ImgLeft = std::make_shared<ImageWithTexCoords>();
  std::shared_ptr<ImageWithTexCoords> _ImgCenter = std::make_shared<ImageWithTexCoords>();
  std::shared_ptr<ImageWithTexCoords> _ImgRight = std::make_shared<ImageWithTexCoords>();
  float _Value = 0.0f;
  float _RoundSize = 0.0f;
};

}  // namespace Tarvo::Framework::GUI
