// The platform's audio output and renderer quality controls as plain values:
// what Settings::ApplyAudioSettings / ApplyQualitySettings push and the Reload
// operations read back. The engine has no quality switches of its own yet;
// a renderer or audio backend reads these when it starts a frame or a device.
#pragma once

namespace Tarvo::Framework {

struct PlatformQuality {
  // Audio output.
  int outputSampleRate = 44100;
  int speakerMode = 2;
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

  static PlatformQuality& Current();
  static void ResetForTests() { Current() = PlatformQuality(); }
};

}  // namespace Tarvo::Framework
