#include "gui/ProgressBars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::GUI {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// The share of an empty range is 1 from its one value on, else 0, never NaN.
float Share(float min, float max, float value) {
  if (max == min) return value >= min ? 1.0f : 0.0f;
  return (value - min) / (max - min);
}
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- ProgressBar ----

ProgressBar::ProgressBar() {
  _ImgFill->Scale = Engine::GUI::ScaleMode::StretchToFill;
  Controls().Add(_Background);
  Controls().Add(_ImgFill);
}

void ProgressBar::SetValue(float value) {
  if (value == _Value) return;
  _Value = Clamp01(value);
  OnValueChanged();
}

void ProgressBar::SetValue(float min, float max, float value) { SetValue(Share(min, max, value)); }

void ProgressBar::OnValueChanged() {
  _Changed = true;
  ValueChanged.Raise(this, Engine::EventArgs::Empty);
}

void ProgressBar::Place() {
  const Engine::Rect& r = RenderArea();
  _Background->SetPosition({0, 0, r.width, r.height});
  _ImgFill->SetPosition({FillMargin.Left(), FillMargin.Top(), (r.width - FillMargin.Horizontal()) * _Value, r.height - FillMargin.Vertical()});
  _Changed = false;
}

void ProgressBar::OnRenderAreaChanged() {
  Place();
  CanvasPanel::OnRenderAreaChanged();
}

void ProgressBar::Render() {
  // A new value moves the fill; the relayout it asks for places it in the next pass.
  if (_Changed) Place();
  CanvasPanel::Render();
}

// ---- RoundSidedProgressBar ----

RoundSidedProgressBar::RoundSidedProgressBar(std::shared_ptr<Engine::UI::Texture> texture, GUI::Orientation orientation,
                                             float roundSize)
    : Orientation(orientation) {
  if (!texture) throw Engine::ArgumentNullException("Invalid texture for RoundSidedImage");
  if (roundSize < 0) throw Engine::ArgumentException("BorderInPixels can not be lower than i pixel");
  Controls().Add(_ImgLeft);
  Controls().Add(_ImgCenter);
  Controls().Add(_ImgRight);
  _RoundSize = roundSize;
  SetTexture(std::move(texture));
}

void RoundSidedProgressBar::SetValue(float value) {
  _Value = Clamp01(value);
  OnValueChanged();
}

void RoundSidedProgressBar::SetValue(float min, float max, float value) { SetValue(Share(min, max, value)); }

void RoundSidedProgressBar::OnValueChanged() {
  Recompute();
  ValueChanged.Raise(this, Engine::EventArgs::Empty);
}

void RoundSidedProgressBar::SetRoundSize(float size) {
  if (size < 1) throw Engine::ArgumentException("BorderInPixels can not be lower than i pixel");
  _RoundSize = size;
  Recompute();
}

void RoundSidedProgressBar::SetTexture(std::shared_ptr<Engine::UI::Texture> texture) {
  if (!texture) throw Engine::ArgumentNullException("Invalid texture for RoundSidedImage");
  _ImgLeft->SetTexture(texture);
  _ImgCenter->SetTexture(texture);
  _ImgRight->SetTexture(std::move(texture));
  Recompute();
}

void RoundSidedProgressBar::OnRenderAreaChanged() {
  SetWidth(RenderArea().width);
  SetHeight(RenderArea().height);
  Invalidate();
  Recompute();
  CanvasPanel::OnRenderAreaChanged();
}

void RoundSidedProgressBar::Recompute() {
  const bool horizontal = Orientation == GUI::Orientation::Horizontal;
  const Engine::UI::Texture* t = _ImgLeft->Texture().get();
  const float length = horizontal ? Width() : Height();
  const float across = horizontal ? Height() : Width();
  const float texLength = t == nullptr ? 0.0f : static_cast<float>(horizontal ? t->width() : t->height());
  // No length or no texture: nothing to divide by, nothing placed.
  if (!(length > 0) || !(texLength > 0)) {
    for (auto* img : {_ImgLeft.get(), _ImgCenter.get(), _ImgRight.get()}) img->SetVisibility(Visibility::Hidden);
    return;
  }
  const float R = _RoundSize, v = _Value;
  const float e = std::max(R / texLength, kEpsilon);
  const float k = R / length;
  // Along the bar: (start, extent) of each image's part of the texture.
  const float parts[3][2] = {{0, std::min(v, e)},
                             {e, std::max(e, std::min(v, 1 - e)) - e},
                             {1 - e, std::max(1 - e, v) - (1 - e)}};
  ImageWithTexCoords* images[3] = {_ImgLeft.get(), _ImgCenter.get(), _ImgRight.get()};
  for (int i = 0; i < 3; ++i) {
    images[i]->TextureCoordinate = horizontal ? Engine::Rect(parts[i][0], 0, parts[i][1], 1) : Engine::Rect(0, parts[i][0], 1, parts[i][1]);
  }
  images[0]->SetVisibility(v > kEpsilon ? Visibility::Visible : Visibility::Hidden);
  images[1]->SetVisibility(v > e ? Visibility::Visible : Visibility::Hidden);
  images[2]->SetVisibility(v > 1 - e ? Visibility::Visible : Visibility::Hidden);
  auto place = [horizontal, across](ImageWithTexCoords& img, float start, float extent) {
    img.SetPosition(horizontal ? Engine::Rect(start, 0, extent, across) : Engine::Rect(0, start, across, extent));
  };
  if (v <= k) {
    if (v > kEpsilon) place(*images[0], 0, v * length);
  } else if (v <= 1 - k) {
    place(*images[0], 0, R);
    place(*images[1], R, (v - k) * length);
  } else {
    place(*images[0], 0, R);
    place(*images[1], R, length - 2 * R);
    place(*images[2], length - R, (v - (1 - k)) * length);
  }
}

}  // namespace Tarvo::Framework::GUI
