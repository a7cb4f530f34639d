/*
 * Moves a float towards an integer target and shows its whole part through the local number
 * format. Set and Reset write the start value at once; Update then advances the count and writes
 * at most once per Interval.
 */
#include "ui/animation/LinearText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/localization/Format.h"
#include "core/localization/StringFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

void LinearText::Awake() {
  if (Format.empty()) Format = "{0}";
  _Text = GetComponent<Engine::UI::Text>();
  WriteText();
}

void LinearText::WriteText() {
  if (_Text) _Text->SetText(StringFormat(Format, {Framework::Format::Convert(static_cast<std::int32_t>(_IntValue))}));
}

void LinearText::Set(int from, int to, float duration) {
  // Reset must come first, because it also sets _Target to the start value.
  Reset(from);
  _Target = to;
  // From 0 to 50 in 1 s gives a speed of 50. The difference is taken as long long, since two
  // distant ints could overflow.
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
    // The bound stops the count exactly at the target. With infinite Speed and a dt of 0 the
    // product is NaN; as target is the first argument, it is still what max and min return.
    _Value = std::max(target, _Value - dt * Speed);
  } else if (_Value < target) {
    _Value = std::min(target, _Value + dt * Speed);
  }
  const int n = Engine::Mathf::SaturatingToInt(std::trunc(_Value));
  if (n != _IntValue) {
    _IntValue = n;
    _UpdateText = true;
  }
  // A change inside the interval stays pending, so the last number is still written after the
  // count has stopped.
  if (!_UpdateText || !_TW.IsOver()) return;
  _UpdateText = false;
  WriteText();
  _TW.Begin(Interval);
}

}  // namespace Tarvo::Framework::UI
