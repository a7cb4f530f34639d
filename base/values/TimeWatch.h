// TimeWatch: a countdown polled by its owner; nothing ticks it, every query reads
// the clock anew (scaled game time, or real time since start when UseRealTime).
// A value type embedded by value; the zero value is a never-begun watch, which
// reads as over. States: idle (never begun / ended) and enabled (from a begin
// until End); an enabled watch past its end stays enabled and reports over.
#pragma once

namespace Tarvo::Framework {

class TimeWatch {
 public:
  void Begin(float length, bool useRealTime = false);
  // Extends a running watch (the clock choice then stays); otherwise Begin.
  void BeginOrAdd(float length, bool useRealTime = false);
  void End();

  bool IsEnabled() const { return _IsEnabled; }
  bool UseRealTime() const { return _UseRealTime; }
  float StartTime() const { return _StartTime; }
  float OverTime() const { return _OverTime; }
  float Length() const { return _Length; }
  // Changes only the length: the end stays, Percent uses the new length.
  void SetLength(float length) { _Length = length; }

  bool IsOver() const;
  bool IsEnabledAndOver() const;
  bool IsEnabledButNotOver() const;
  float ElapsedTime() const;
  float TimeLeft() const;
  float Percent() const;

 private:
  float Now() const;

  float _StartTime = 0.0f;
  float _OverTime = 0.0f;
  float _Length = 0.0f;
  bool _IsEnabled = false;
  bool _UseRealTime = false;
};

}  // namespace Tarvo::Framework
