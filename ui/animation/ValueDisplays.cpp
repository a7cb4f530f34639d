/*
 * Runs per-frame displays that poll a source or step a value, then write to a cached image, slider
 * or text. Fill and Reset write at once instead of waiting for the next Update. The fill text and
 * the counter latch a change in _UpdateText and hold it until Interval has passed, so the last of
 * several quick changes still appears. The counting sound polls the counters' Delta and needs no
 * call from them.
 */
#include "ui/animation/ValueDisplays.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Format.h"
#include "core/localization/StringFormat.h"
#include "core/settings/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

// ---- fill over a time -------------------------------------------------------------------

void ImageFillTimer::Awake() { _Image = GetComponent<Engine::UI::Image>(); }

void ImageFillTimer::Fill(float time, bool fill) {
  _TW.Begin(time);
  _Fill = fill;
  UpdateFill();
}

void ImageFillTimer::UpdateFill() {
  if (_Image == nullptr) return;
  // Clamped because a frame can land past the end. At 25 percent a fill shows 0.25 and a clear
  // 0.75.
  const float p = std::clamp(_TW.Percent(), 0.0f, 1.0f);
  _Image->SetFillAmount(_Fill ? p : 1.0f - p);
}

void ImageFillTimer::Update() {
  if (!_TW.IsEnabled()) return;
  UpdateFill();
  // Ended only after the fill was written, so the last frame still draws the final state.
  if (_TW.IsOver()) _TW.End();
}

// ---- gliding fill -------------------------------------------------------------------------

void ImageFillLinearValue::Awake() {
  _Image = GetComponent<Engine::UI::Image>();
  if (_Image) _Image->SetFillAmount(_Value.Current());
}

Engine::Color ImageFillLinearValue::Color() {
  if (_Image == nullptr) _Image = GetComponent<Engine::UI::Image>();
  return _Image ? _Image->color() : Engine::Color(1, 1, 1, 1);
}

void ImageFillLinearValue::SetColor(const Engine::Color& color) {
  if (_Image == nullptr) _Image = GetComponent<Engine::UI::Image>();
  if (_Image) _Image->SetColor(color);
}

void ImageFillLinearValue::Reset(float value) {
  _Value.Reset(value);
  if (_Image) _Image->SetFillAmount(value);
}

void ImageFillLinearValue::Update() {
  const float v = _Value.Update(Speed);
  if (_Image) _Image->SetFillAmount(v);
}

// ---- fill colour ----------------------------------------------------------------------------

void ImageFillGradiant::Awake() { _Image = GetComponent<Engine::UI::Image>(); }

void ImageFillGradiant::Update() {
  // _Fill starts at -1, so a fill of 0 is coloured on the first update. A changed Gradient shows
  // only once the fill moves.
  if (_Image == nullptr || _Image->fillAmount() == _Fill) return;
  _Fill = _Image->fillAmount();
  _Image->SetColor(Gradient.Evaluate(_Fill));
}

// ---- fill text ------------------------------------------------------------------------------

void ImageFillText::Awake() {
  if (Format.empty()) Format = "{0}";
  _Text = GetComponent<Engine::UI::Text>();
}

std::string ImageFillText::GetText() const {
  // With the default range a fill of 0.456 gives 45.6, shown as 45, so 100 appears only at a full
  // image.
  const float v = Offset + Min + (Max - Min) * std::clamp(_Value, 0.0f, 1.0f);
  if (CastInteger) return StringFormat(Format, {static_cast<std::int32_t>(std::floor(v))});
  return StringFormat(Format, {v});
}

void ImageFillText::Update() {
  if (Image == nullptr) return;
  if (Image->fillAmount() != _Value) {
    _Value = Image->fillAmount();
    _UpdateText = true;
  }
  // The sound shares this gate, so it plays once per write, not once per frame.
  if (!_UpdateText || !_TW.IsOver()) return;
  _UpdateText = false;
  if (_Text) _Text->SetText(GetText());
  _TW.Begin(Interval);
  if (Sound) Audio::SoundManager::PlaySound(Sound);
}

// ---- counter -----------------------------------------------------------------------------

void LinearText::Awake() {
  if (Format.empty()) Format = "{0}";
  _Text = GetComponent<Engine::UI::Text>();
  WriteText();
}

void LinearText::WriteText() {
  if (_Text) _Text->SetText(StringFormat(Format, {Framework::Format::Convert(static_cast<std::int32_t>(_IntValue))}));
}

void LinearText::Set(int from, int to, float duration) {
  // Reset also sets _Target, so the new target must follow it.
  Reset(from);
  _Target = to;
  // 0 to 500 in 2 seconds gives 250 per second. The subtraction uses long long because the
  // distance between two ints can exceed int. The new Speed stays in force for later SetValue
  // calls.
  Speed = duration > 0 ? static_cast<float>(std::abs(static_cast<long long>(to) - from)) / duration
                       : std::numeric_limits<float>::infinity();
}

void LinearText::Reset(int value) {
  _IntValue = _Target = value;
  _Value = static_cast<float>(value);
  WriteText();
}

void LinearText::Update() {
  const float dt = RealTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  const auto target = static_cast<float>(_Target);
  if (_Value > target) {
    // The argument order matters: infinite Speed times a zero dt is NaN, and std::max and std::min
    // then return their first argument, the target.
    _Value = std::max(target, _Value - dt * Speed);
  } else if (_Value < target) {
    _Value = std::min(target, _Value + dt * Speed);
  }
  // Truncation shows 9 for 9.99. Saturation matters at the top, where the largest int becomes
  // 2147483648 as a float, one more than int holds.
  const int n = Engine::Mathf::SaturatingToInt(std::trunc(_Value));
  if (n != _IntValue) {
    _IntValue = n;
    _UpdateText = true;
  }
  if (!_UpdateText || !_TW.IsOver()) return;
  _UpdateText = false;
  WriteText();
  _TW.Begin(Interval);
}

// ---- counting sound ----------------------------------------------------------------------

void LinearTextSound::Awake() {
  _Fading = GetComponent<Fading>();
  _Audio = GetComponent<Engine::AudioSource>();
}

void LinearTextSound::Update() {
  const bool counting = std::any_of(Texts.begin(), Texts.end(), [](const Engine::Ref<LinearText>& text) {
    const LinearText* t = text.Get();
    return t != nullptr && t->Delta() != 0 && t->gameObject().ActiveInHierarchy();
  });
  // Acts on changes only, so each fade is requested once. A count that resumes during the fade-out
  // finds the source still playing and does not restart it.
  if (counting && !_PlayState) {
    _PlayState = true;
    if (_Fading) _Fading->FadeToOne(false);
    if (_Audio && !_Audio->isPlaying()) _Audio->Play();
  } else if (!counting && _PlayState) {
    _PlayState = false;
    if (_Fading) _Fading->FadeToZero(false);
  }
  if (_Audio == nullptr) return;
  // Without a Fading the volume just switches. Alpha 0.5 and a category volume of 0.4 give 0.2.
  float volume = _Fading ? _Fading->Alpha() : (_PlayState ? 1.0f : 0.0f);
  if (Global* root = Global::Instance()) volume *= root->Settings().GetVolume(Cat);
  _Audio->SetVolume(volume);
  // Waits for silence so that a fade-out is heard; while counting, a muted category leaves the
  // source playing.
  if (!_PlayState && volume == 0 && _Audio->isPlaying()) _Audio->Stop();
}

// ---- slider -----------------------------------------------------------------------------------

void SliderLinearValue::Awake() {
  _Slider = GetComponent<Engine::UI::Slider>();
  if (_Slider) _Slider->SetValue(_Value.Current());
}

void SliderLinearValue::Reset(float value) {
  _Value.Reset(value);
  if (_Slider) _Slider->SetValue(value);
}

void SliderLinearValue::Update() {
  const float v = _Value.Update(Speed);
  if (_Slider) _Slider->SetValue(v);
}

void SliderText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

std::string SliderText::GetText() const {
  const float x = _Value * Multiplier;
  // Rounds toward zero, unlike the floor in ImageFillText: -0.7 gives 0 here and -1 there.
  if (CastInteger) return StringFormat(Format, {static_cast<std::int32_t>(std::trunc(x))});
  return StringFormat(Format, {x});
}

void SliderText::Update() {
  if (Slider == nullptr || Slider->value() == _Value) return;
  _Value = Slider->value();
  if (_Text) _Text->SetText(GetText());
}

}  // namespace Tarvo::Framework::UI
