// AudioListener: the ear of the scene - one master volume over every source and a
// pause of all playback (what pause menus and full-screen ads use). While paused
// nothing sounds and the clips' clock stands still, so a source that was playing
// is still playing, and further along, only after the pause ends. Statics of the
// process, main thread only; changes reach the current device when the value changes.
#pragma once

namespace Engine {

class AudioListener {
 public:
  static float volume();
  // Clamped to 0..1 (NaN gives 0).
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);

  // Real time since start-up less the time spent paused: the clock sources play on.
  static double AudioTime();
  // The audio clock that scheduled starts and ends are given on: seconds, advancing
  // with the sound played (the same clock as AudioTime).
  static double dspTime() { return AudioTime(); }

  // Volume 1, not paused, no paused time (tests; a HeadlessAudio starts this way).
  static void ResetForTests();
};

}  // namespace Engine
