// Tween values: move From -> To over a duration, read through Value() whenever
// the owner likes; timing is an embedded TimeWatch (scaled or real time), so
// nothing ticks them. Not running: Value() is To. Finished: To. SmoothStep blends
// along 3t^2 - 2t^3. LerpAngle takes the shorter way and does not wrap (350 -> 10
// ends at 370); LerpRotation is a normalised linear blend along the shorter arc.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarvo::Framework {

namespace Detail {
float TweenBlend(float from, float to, float t, bool smooth);
Engine::Vector2 TweenBlend(const Engine::Vector2& from, const Engine::Vector2& to, float t, bool smooth);
Engine::Vector3 TweenBlend(const Engine::Vector3& from, const Engine::Vector3& to, float t, bool smooth);
Engine::Vector4 TweenBlend(const Engine::Vector4& from, const Engine::Vector4& to, float t, bool smooth);
Engine::Color TweenBlend(const Engine::Color& from, const Engine::Color& to, float t, bool smooth);
float TweenBlendAngle(float from, float to, float t, bool smooth);
Engine::Quaternion TweenBlend(const Engine::Quaternion& from, const Engine::Quaternion& to, float t, bool smooth);
// 3t^2 - 2t^3, evaluated as the original does.
inline float SmoothStepFactor(float t) { return t * (t * (t * -2.0f)) + t * (t * 3.0f); }
}  // namespace Detail

template <class T, bool IsAngle = false>
class TweenValue {
 public:
  bool SmoothStep = false;
  T From{};
  T To{};

  void Begin(const T& from, const T& to, float duration, bool useRealTime = false) {
    From = from;
    To = to;
    _TW.Begin(duration, useRealTime);
  }
  // Continues from wherever the tween stands, without a jump.
  void Begin(const T& to, float duration, bool useRealTime = false) {
    const T current = Value();
    From = current;
    To = to;
    _TW.Begin(duration, useRealTime);
  }
  void End() { _TW.End(); }

  T Value() const {
    if (!_TW.IsEnabled()) return To;
    const float t = _TW.Percent();
    if constexpr (IsAngle) {
      return Detail::TweenBlendAngle(From, To, t, SmoothStep);
    } else {
      return Detail::TweenBlend(From, To, t, SmoothStep);
    }
  }

  float Duration() const { return _TW.Length(); }
  float ElapsedTime() const { return _TW.ElapsedTime(); }
  bool IsEnabled() const { return _TW.IsEnabled(); }
  bool IsOver() const { return _TW.IsOver(); }
  float StartTime() const { return _TW.StartTime(); }
  float OverTime() const { return _TW.OverTime(); }
  float Percent() const { return _TW.Percent(); }
  bool IsEnabledAndOver() const { return _TW.IsEnabledAndOver(); }
  bool IsEnabledButNotOver() const { return _TW.IsEnabledButNotOver(); }
  float TimeLeft() const { return _TW.TimeLeft(); }
  bool UseRealTime() const { return _TW.UseRealTime(); }

 private:
  TimeWatch _TW;
};

using Lerp = TweenValue<float>;
using Lerp2 = TweenValue<Engine::Vector2>;
using Lerp3 = TweenValue<Engine::Vector3>;
using Lerp4 = TweenValue<Engine::Vector4>;
using LerpColor = TweenValue<Engine::Color>;
using LerpAngle = TweenValue<float, true>;
using LerpRotation = TweenValue<Engine::Quaternion>;

}  // namespace Tarvo::Framework
