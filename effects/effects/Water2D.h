// Water2D: a side-view water surface. A travelling sine wave read from a table,
// plus local splashes, each a chain of spring columns that pass part of their
// height differences to their neighbours, stepped at most 60 times a second (no
// catching up) until they fade. Heights are asked for by world x; MakeSplash adds
// an impulse. A live splash grows to cover later impulses, up to MaxSplashColumns
// columns (past that it widens its spacing instead). A WaveLength of 0 or less
// gives a flat wave, and so does a NaN or infinite x or phase. Tension, Dampening
// and Spread act as fractions of a step (clamped to 0..1); the counts are bounded
// by the Max constants below.
#pragma once

#include <algorithm>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"

namespace Tarvo::Framework::Effects {

class Water2D : public DynamicBehaviour {
 public:
  class Splash {
   public:
    struct Vertex {
      float Height = 0, Speed = 0, LeftDelta = 0, RightDelta = 0;
      void Update(float dampening, float tension);
    };

    // Fewer than 3 columns: ArgumentException "vertexCount must be at least 3".
    Splash(int vertexCount, float duration);
    float Duration;
    float LeftX() const { return _LeftX; }
    float RightX() const { return _RightX; }
    float Length() const { return _Length; }
    float StepX() const { return _StepX; }
    int ColumnCount() const { return static_cast<int>(_Vertices.size()); }
    const Vertex& Column(int i) const { return _Vertices.at(static_cast<size_t>(i)); }
    bool IsEnable() const { return _UpdateTW.IsEnabled() && !_UpdateTW.IsOver(); }

    void Apply(float x, float lenght, float speed);
    float GetHeight(float x) const;
    void GetIndex(float x, int& index1, int& index2, float& factor) const;
    bool Contains(float x) const { return _LeftX < x && x < _RightX; }
    void Update(float dampening, float tension, float spread, int pass);

   private:
    std::vector<Vertex> _Vertices;
    TimeWatch _UpdateTW;
    int _BaseVertexCount;
    float _StepX;
    float _LeftX = -1, _RightX = 1, _Length = 2;
  };

  static constexpr float FRAMERATE = 60.0f;
  static constexpr int MaxSplashColumns = 2000;
  // Bounds on the editor's counts: the work of a step never grows with a setting alone.
  static constexpr int MaxSplashBuffer = 64;
  static constexpr int MaxSplashPasses = 64;
  static constexpr int MaxWaveVertexCount = 4096;

  float Tension = 0.025f;
  float Dampening = 0.025f;
  float Spread = 0.3f;
  float SplashLenght = 10.0f;
  float SplashDuration = 5.0f;
  int SplashVertexCount = 200;
  int SplashBuffer = 3;
  int SplashPass = 8;
  int WaveVertexCount = 60;
  float Amplitude = 0.05f;
  float WaveLength = 2.5f;
  float Speed = 0.6f;
  int SplashCount = 0;

  float GetHeight(float x) const;
  float GetWaveHeight(float x) const;
  void MakeSplash(float x, float speed);
  Splash& GetFreeSplash();
  Splash& CreateSplash();
  const std::vector<Splash>& Splashes() const { return _Splashes; }
  const std::vector<float>& WaveFactors() const { return _WaveFactors; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  virtual std::vector<float> CalculateWaveFactors(int vertexCount);

 private:
  int SplashColumns() const { return std::clamp(SplashVertexCount, 3, MaxSplashColumns); }
  std::vector<float> _WaveFactors;
  std::vector<Splash> _Splashes;
  TimeWatch _FrameRateTW;
};

}  // namespace Tarvo::Framework::Effects
