#include "ui/pages/TimeTexts.h"

#include <algorithm>
#include <cmath>

#include "core/AppInfo.h"
#include "core/localization/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

namespace Tarvo::Game::UI {

namespace {


// Replaces every "{n}" of format by args[n].
std::string Fill(std::string format, std::initializer_list<std::string> args) {
  int i = 0;
  for (const std::string& arg : args) {
    const std::string key = "{" + std::to_string(i++) + "}";
    for (auto at = format.find(key); at != std::string::npos; at = format.find(key, at + arg.size())) format.replace(at, key.size(), arg);
  }
  return format;
}

int Whole(float t) { return Engine::Mathf::FloorToInt(t); }

float RealNow() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

}  // namespace

std::string TimerText::FormatTime(float t, TimerType type, bool abbreviation, bool forceEnglish) {
  switch (type) {
    case TimerType::Digital:
      return Framework::Format::TimeDigital(t, false, abbreviation, !forceEnglish);
    case TimerType::DigitalSeconds:
      return forceEnglish ? std::to_string(Whole(t)) : Framework::Format::Convert(static_cast<std::int32_t>(Whole(t)));
    case TimerType::DigitalMiliSeconds:
      return Framework::Format::TimeDigital(t, true, abbreviation, !forceEnglish);
    case TimerType::Literal:
      return Framework::Format::TimeLiteral(t, abbreviation, forceEnglish);
    case TimerType::LiteralSeconds:
      return Framework::Format::TimeSeconds(Whole(t), forceEnglish);
    case TimerType::LiteralMinutes:
      return Framework::Format::TimeMinutes(Whole(t / 60.0f), forceEnglish);
    case TimerType::LiteralHours:
      return Framework::Format::TimeHours(Whole(t / 3600.0f), forceEnglish);
  }
  return {};
}

// ---- countdown ----------------------------------------------------------------------

void TimerText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

float TimerText::TimeLeft() const {
  if (!_TimeTW.IsEnabled()) return 0.0f;
  return std::max(0.0f, _TimeTW.TimeLeft());
}

void TimerText::SetTimeLeft(float seconds) {
  _TimeTW.Begin(seconds, Realtime);
  SetEnabled(true);
  UpdateText();
}

void TimerText::SetText(const std::string& text) {
  if (_Text == nullptr) _Text = GetComponent<Engine::UI::Text>();
  if (_Text == nullptr) return;
  _Text->SetText(Format.empty() ? text : Fill(Format, {text}));
}

void TimerText::Update() {
  if (_IntervalTW.IsOver()) UpdateText();
}

void TimerText::UpdateText() {
  float left = 0.0f;
  if (_TimeTW.IsEnabled()) {
    left = _TimeTW.TimeLeft();
    if (left > 0) {
      _IntervalTW.Begin(Interval, Realtime);
    } else {
      _TimeTW.End();
      _IntervalTW.End();
    }
  } else {
    _IntervalTW.End();
  }
  if (_Text == nullptr) _Text = GetComponent<Engine::UI::Text>();
  if (_Text != nullptr) SetText(left <= 0 && EmptyOnZero ? std::string() : FormatTime(left, Type, Abbreviation, ForceEnglish));
  if (left > 0) return;
  if (DeactiveOnZero) gameObject().SetActive(false);
  SetEnabled(false);
}

// ---- count up -----------------------------------------------------------------------

void ChronometerText::Awake() { _Text = GetComponent<Engine::UI::Text>(); }

void ChronometerText::SetElapsedTime(float seconds) {
  _ElapsedTime = seconds;
  _StartTime = RealNow() - seconds;
}

void ChronometerText::OnEnable() {
  if (ResetOnEnable) {
    _StartTime = RealNow();
    _ElapsedTime = 0.0f;
  }
  UpdateText();
  _TW.Begin(Interval);
}

void ChronometerText::Update() {
  _ElapsedTime = Realtime ? RealNow() - _StartTime : _ElapsedTime + Engine::Time::deltaTime();
  if (_TW.IsOver()) {
    _TW.Begin(Interval);
    UpdateText();
  }
}

void ChronometerText::UpdateText() {
  if (_Text == nullptr) _Text = GetComponent<Engine::UI::Text>();
  if (_Text == nullptr) return;
  _Text->SetText(TimerText::FormatTime(_ElapsedTime, Type, Abbreviation, ForceEnglish));
}

// ---- version ------------------------------------------------------------------------

void GameVersionText::OnEnable() {
  if (_Text == nullptr) _Text = GetComponent<Engine::UI::Text>();
  if (_Text == nullptr) return;
  const Framework::AppInfo* info = Framework::AppInfo::Instance();
  _Text->SetText(info ? Fill(Format, {info->BundleVersion, std::to_string(info->AndroidBundleVersionCode)}) : std::string());
}

}  // namespace Tarvo::Game::UI
