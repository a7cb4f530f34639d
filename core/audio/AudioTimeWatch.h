// AudioTimeWatch: a timer on the audio clock (AudioListener::dspTime), a value.
// Disabled it reads as over, with no elapsed time, time left or percent.
#pragma once

namespace Tarvo::Framework::Audio {

class AudioTimeWatch {
 public:
  void Begin(double length);
  void End();

  double StartTime() const { return _StartTime; }
  double OverTime() const { return _OverTime; }
  double Length() const { return _Length; }
  void SetLength(double length) { _Length = length; }
  bool IsEnabled() const { return _IsEnabled; }

  bool IsOver() const;
  bool IsEnabledAndOver() const;
  bool IsEnabledButNotOver() const;
  double ElapsedTime() const;
  double TimeLeft() const;
  double Percent() const;

 private:
  double _StartTime = 0.0;
  double _OverTime = 0.0;
  double _Length = 0.0;
  bool _IsEnabled = false;
};

}  // namespace Tarvo::Framework::Audio
