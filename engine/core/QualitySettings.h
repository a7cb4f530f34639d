// QualitySettings: the renderer, screen and audio-output controls the application
// sets and the backends read. The window backend applies vsync and the frame pacing
// every frame; the audio device takes the output values when it is opened. Values
// out of range are clamped where they are used. Main thread only.
// Honoured by the SDL backend: vSyncCount (0 off, 1 every blank, 2 every second
// blank, paced at half the refresh rate), Application::targetFrameRate when vsync is
// off, outputSampleRate, speakerMode (channels) and dspBufferSize. The rest are kept
// for the application to read back: this renderer has no anti-aliasing, anisotropic
// filtering, texture mip limits, shadows, skinning or LOD levels to switch.
#pragma once

namespace Engine {

struct QualitySettings {
  // Audio output.
  int outputSampleRate = 44100;
  int speakerMode = 2;  // 0 raw, 1 mono, 2 stereo, 3 quad, 4 surround, 5 for 5.1, 6 for 7.1, 7 pro-logic
  int dspBufferSize = 1024;  // sample frames per mix
  // Renderer.
  int qualityLevel = 0;
  bool lastLevelChangeExpensive = false;
  int anisotropicFiltering = 1;
  int antiAliasing = 0;
  int skinWeights = 2;
  float lodBias = 1.0f;
  int masterTextureLimit = 0;
  int maximumLODLevel = 0;
  int maxQueuedFrames = -1;
  int particleRaycastBudget = 256;
  int pixelLightCount = 2;
  int shadows = 0;
  int shadowCascades = 2;
  float shadowDistance = 40.0f;
  int shadowProjection = 1;
  bool softVegetation = false;
  int vSyncCount = 1;
  int globalMaximumLOD = 10000;
  // Screen.
  bool fullScreen = false;
  int refreshRate = 60;

  static QualitySettings& Current();
  static void ResetForTests() { Current() = QualitySettings(); }

  // What the audio device opens with, clamped: 8000..192000 Hz, 1, 2, 4, 6 or 8
  // channels (raw and pro-logic are stereo), a power of two of 256..8192 frames.
  int OutputRate() const;
  int OutputChannels() const;
  int OutputBufferFrames() const;
};

}  // namespace Engine
