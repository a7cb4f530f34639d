// Components that show a changing value smoothly on the UI element of their own
// object: an image's fill over a time (ImageFillTimer) or gliding to a target
// (ImageFillLinearValue), a fill-dependent colour (ImageFillGradiant), a number
// text following a fill (ImageFillText) or a slider (SliderText), a slider gliding
// to a target (SliderLinearValue), a counter text counting to a target (LinearText)
// and its counting sound (LinearTextSound). Each does nothing without the image,
// slider or text it drives, or once that is destroyed; none reads the game-paused
// flag.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/values/Smoothing.h"
#include "base/values/TimeWatch.h"
#include "core/audio/SoundCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Engine::UI {
class Image;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class ImageFillTimer : public Engine::Component {
 public:
  Engine::UI::Image* Image() const { return _Image.Get(); }
  float Time() const { return _TW.IsEnabled() ? _TW.ElapsedTime() : 0.0f; }
  float Duration() const { return _TW.Length(); }
  void Fill(float time) { Fill(time, true); }
  void Clear(float time) { Fill(time, false); }
  void Fill(float time, bool fill);
  void UpdateFill();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _Fill = true;
  Engine::Ref<Engine::UI::Image> _Image;
  TimeWatch _TW;
};

class ImageFillLinearValue : public Engine::Component {
 public:
  float Speed = 1.0f;
  Engine::Color Color();
  void SetColor(const Engine::Color& color);
  float Value() const { return _Value.Target(); }
  void SetValue(float value) { _Value.SetTarget(value); }
  float Delta() const { return _Value.Target() - _Value.Current(); }
  void Reset(float value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::Image> _Image;
  LinearSmoothing _Value;
};

class ImageFillGradiant : public Engine::Component {
 public:
  Engine::Gradient Gradient;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Fill = -1.0f;
  Engine::Ref<Engine::UI::Image> _Image;
};

class ImageFillText : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Image;
  float Offset = 0.0f;
  float Min = 0.0f;
  float Max = 100.0f;
  std::string Format = "{0}";
  bool CastInteger = true;
  float Interval = 0.2f;
  std::shared_ptr<Engine::AudioClip> Sound;

  virtual std::string GetText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Value = std::numeric_limits<float>::lowest();
  Engine::Ref<Engine::UI::Text> _Text;
  TimeWatch _TW;
  bool _UpdateText = false;
};

class LinearText : public Engine::Component {
 public:
  float Speed = 100.0f;
  std::string Format = "{0}";
  bool RealTime = false;
  float Interval = 0.05f;

  int Value() const { return _Target; }
  void SetValue(int value) { _Target = value; }
  int Delta() const { return _Target - _IntValue; }
  int IntValue() const { return _IntValue; }
  Engine::UI::Text* Component() const { return _Text.Get(); }
  // Counts from `from` to `to` in `duration` seconds.
  void Set(int from, int to, float duration);
  void Reset(int value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void WriteText();
  Engine::Ref<Engine::UI::Text> _Text;
  float _Value = 0.0f;
  int _IntValue = 0;
  int _Target = 0;
  TimeWatch _TW;
  bool _UpdateText = false;
};

class LinearTextSound : public Engine::Component {
 public:
  Audio::SoundCategory Cat = Audio::SoundCategory::FX;
  std::vector<Engine::Ref<LinearText>> Texts;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
  Engine::Ref<Fading> _Fading;
  bool _PlayState = false;
};

class SliderLinearValue : public Engine::Component {
 public:
  float Speed = 1.0f;
  float Value() const { return _Value.Target(); }
  void SetValue(float value) { _Value.SetTarget(value); }
  void Reset(float value);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UI::Slider> _Slider;
  LinearSmoothing _Value;
};

class SliderText : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Slider> Slider;
  float Multiplier = 1.0f;
  std::string Format = "{0:F2}";
  bool CastInteger = false;

  virtual std::string GetText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Value = std::numeric_limits<float>::lowest();
  Engine::Ref<Engine::UI::Text> _Text;
};

}  // namespace Tarvo::Framework::UI
