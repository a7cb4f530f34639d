// LinearText: a counter text on its own object counting to a target at Speed
// per second (or from one value to another over a duration), written at most
// every Interval seconds, in game or real time. It does nothing without the text,
// or once that is destroyed; it does not read the game-paused flag.
#pragma once

#include <string>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework::UI {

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

}  // namespace Tarvo::Framework::UI
