// Time and version texts written into the text component of their own object:
// ChronometerText counts time up, TimerText counts a given time down (and can
// empty or hide itself at zero), GameVersionText shows the app's version. Digits
// and words follow the selected language unless ForceEnglish. Without a text
// component they compute and write nothing.
#pragma once

#include <string>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Game::UI {

class TimerText : public Engine::Component {
 public:
  enum class TimerType { Digital = 0, DigitalSeconds = 1, DigitalMiliSeconds = 2, Literal = 3, LiteralSeconds = 4, LiteralMinutes = 5, LiteralHours = 6 };

  // The text for t seconds in that format.
  static std::string FormatTime(float t, TimerType type, bool abbreviation, bool forceEnglish);

  TimerType Type = TimerType::Digital;
  bool Abbreviation = true;
  bool ForceEnglish = false;
  bool Realtime = false;
  bool EmptyOnZero = false;
  bool DeactiveOnZero = false;
  std::string Format;
  float Interval = 0.5f;

  float TimeLeft() const;
  // Starts a countdown of that length, enables the component and writes at once.
  void SetTimeLeft(float seconds);
  void SetText(const std::string& text);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateText();
  Engine::Ref<Engine::UI::Text> _Text;
  Framework::TimeWatch _TimeTW;
  Framework::TimeWatch _IntervalTW;
};

class ChronometerText : public Engine::Component {
 public:
  TimerText::TimerType Type = TimerText::TimerType::Digital;
  bool Abbreviation = true;
  bool ForceEnglish = false;
  bool Realtime = false;
  bool ResetOnEnable = false;
  float Interval = 0.1f;

  float ElapsedTime() const { return _ElapsedTime; }
  // Continues the count from that value.
  void SetElapsedTime(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void UpdateText();
  Framework::TimeWatch _TW;
  Engine::Ref<Engine::UI::Text> _Text;
  float _StartTime = 0.0f;
  float _ElapsedTime = 0.0f;
};

class GameVersionText : public Engine::Component {
 public:
  std::string Format = "{0} - {1}";

 protected:
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};

}  // namespace Tarvo::Game::UI
