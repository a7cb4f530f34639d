#include "effects/effects/Water2D.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Effects {

namespace {
constexpr float kMaxHalfLength = 1e37f;
float Fraction(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }
}  // namespace

// --- Splash --------------------------------------------------------------------------

void Water2D::Splash::Vertex::Update(float dampening, float tension) {
  Speed = Speed - Speed * dampening - Height * tension;
  Height += Speed;
}

Water2D::Splash::Splash(int vertexCount, float duration) : Duration(duration), _BaseVertexCount(vertexCount) {
  if (vertexCount < 3) throw Engine::ArgumentException("vertexCount must be at least 3");
  _Vertices.resize(static_cast<size_t>(vertexCount));
  _StepX = 2.0f / static_cast<float>(vertexCount - 1);
}

void Water2D::Splash::GetIndex(float x, int& index1, int& index2, float& factor) const {
  const int last = ColumnCount() - 1;
  index1 = std::clamp(Engine::Mathf::FloorToInt((x - _LeftX) / _Length * static_cast<float>(last)), 0, last);
  index2 = std::min(index1 + 1, last);
  factor = (x - _LeftX - _StepX * static_cast<float>(index1)) / _StepX;
}

float Water2D::Splash::GetHeight(float x) const {
  if (std::isnan(x)) return 0;
  if (x < _LeftX) return _Vertices.front().Height;
  if (x > _RightX) return _Vertices.back().Height;
  const int last = ColumnCount() - 1;
  const int i = std::clamp(Engine::Mathf::FloorToInt((x - _LeftX) / (_RightX - _LeftX) * static_cast<float>(last)), 0, last);
  return _Vertices[static_cast<size_t>(i)].Height;
}

void Water2D::Splash::Apply(float x, float lenght, float speed) {
  // At least 0.1 (NaN too) and small enough that the splash's span stays a finite float.
  const float half = lenght * 0.5f;
  const float h = half > 0.1f ? std::min(half, kMaxHalfLength) : 0.1f;
  float left = x - h, right = x + h;
  if (!IsEnable()) {
    _Vertices.resize(static_cast<size_t>(_BaseVertexCount));
  } else {
    const float newLeft = std::min(_LeftX, left), newRight = std::max(_RightX, right);
    const bool leftMoved = newLeft < _LeftX;
    const float growth = leftMoved ? _LeftX - newLeft : newRight - _RightX;
    // Bounded: impulses keep landing, but a live splash stops gaining columns at the cap.
    const int room = std::max(0, MaxSplashColumns - ColumnCount());
    const int n = std::clamp(Engine::Mathf::FloorToInt(growth / _StepX), 0, room);
    if (leftMoved) {
      _Vertices.insert(_Vertices.begin(), static_cast<size_t>(n), Vertex{});
    } else if (newRight > _RightX) {
      _Vertices.insert(_Vertices.end(), static_cast<size_t>(n), Vertex{});
    }
    left = newLeft;
    right = newRight;
  }
  _LeftX = left;
  _RightX = right;
  _Length = right - left;
  _StepX = _Length / static_cast<float>(ColumnCount() - 1);
  int i1 = 0, i2 = 0;
  float factor = 0;
  GetIndex(x, i1, i2, factor);
  if (i1 == i2) {
    _Vertices[static_cast<size_t>(i1)].Speed += speed;
  } else {
    _Vertices[static_cast<size_t>(i1)].Speed += (1 - factor) * speed;
    _Vertices[static_cast<size_t>(i2)].Speed += factor * speed;
  }
  _UpdateTW.Begin(Duration);
}

void Water2D::Splash::Update(float dampening, float tension, float spread, int pass) {
  if (_UpdateTW.IsEnabled() && _UpdateTW.IsOver()) _UpdateTW.End();
  if (!_UpdateTW.IsEnabled()) return;
  // Fractions of a step: outside 0..1 (or NaN) the springs diverge to infinities.
  dampening = Fraction(dampening);
  tension = Fraction(tension);
  spread = Fraction(spread);
  pass = std::min(pass, MaxSplashPasses);
  for (Vertex& v : _Vertices) v.Update(dampening, tension);
  const size_t n = _Vertices.size();
  for (int p = 0; p < pass; ++p) {
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) {
        _Vertices[i].LeftDelta = (_Vertices[i].Height - _Vertices[i - 1].Height) * spread;
        _Vertices[i - 1].Speed += _Vertices[i].LeftDelta;
      }
      if (i + 1 < n) {
        _Vertices[i].RightDelta = (_Vertices[i].Height - _Vertices[i + 1].Height) * spread;
        _Vertices[i + 1].Speed += _Vertices[i].RightDelta;
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) _Vertices[i - 1].Height += _Vertices[i].LeftDelta;
      if (i + 1 < n) _Vertices[i + 1].Height += _Vertices[i].RightDelta;
    }
  }
}

// --- Water2D -------------------------------------------------------------------------

std::vector<float> Water2D::CalculateWaveFactors(int vertexCount) {
  const int n = std::clamp(vertexCount, 10, MaxWaveVertexCount);
  std::vector<float> factors(static_cast<size_t>(n));
  const float step = 2.0f * 3.14159265f / static_cast<float>(n);
  float angle = 0;
  for (int k = 0; k < n; ++k, angle += step) factors[static_cast<size_t>(k)] = std::sin(angle);
  return factors;
}

void Water2D::Awake() {
  DynamicBehaviour::Awake();
  _WaveFactors = CalculateWaveFactors(WaveVertexCount);
}

void Water2D::Start() {
  DynamicBehaviour::Start();
  for (int i = 0; i < std::min(SplashBuffer, MaxSplashBuffer); ++i) _Splashes.emplace_back(SplashColumns(), SplashDuration);
}

float Water2D::GetWaveHeight(float x) const {
  // No period, or no finite height: flat.
  if (!(WaveLength > 0) || !std::isfinite(WaveLength) || !std::isfinite(Amplitude) || _WaveFactors.empty()) return 0;
  float p = x + Engine::Time::time() * Speed;
  if (!std::isfinite(p)) return 0;  // no phase to read the table at
  // fmod: with a tiny WaveLength, p / WaveLength is infinite and the subtraction NaN.
  p = std::fmod(p, WaveLength);
  if (p < 0) p += WaveLength;
  p = std::clamp(p, 0.0f, WaveLength);
  const int n = static_cast<int>(_WaveFactors.size());
  const float f = p / WaveLength * static_cast<float>(n);
  const int i = std::min(Engine::Mathf::FloorToInt(f), n - 1);
  const int j = i + 1 >= n ? 0 : i + 1;
  const float seg = WaveLength / static_cast<float>(n);
  if (!(seg > 0)) return Amplitude * _WaveFactors[static_cast<size_t>(i)];  // segments too short to tell apart
  const float t = std::clamp((p - static_cast<float>(i) * seg) / seg, 0.0f, 1.0f);
  const float a = _WaveFactors[static_cast<size_t>(i)], b = _WaveFactors[static_cast<size_t>(j)];
  return Amplitude * (a + (b - a) * t);
}

float Water2D::GetHeight(float x) const {
  const float w = GetWaveHeight(x);
  int k = 0;
  float s = 0;
  for (const Splash& splash : _Splashes) {
    if (splash.IsEnable() && splash.Contains(x)) {
      ++k;
      s += splash.GetHeight(x);
    }
  }
  return (w + s) / static_cast<float>(std::max(2, 1 + k));
}

Water2D::Splash& Water2D::CreateSplash() {
  _Splashes.emplace_back(SplashColumns(), SplashDuration);
  return _Splashes.back();
}

Water2D::Splash& Water2D::GetFreeSplash() {
  for (Splash& s : _Splashes) {
    if (!s.IsEnable()) return s;
  }
  return CreateSplash();
}

void Water2D::MakeSplash(float x, float speed) {
  if (!std::isfinite(x) || !std::isfinite(speed)) return;
  for (Splash& s : _Splashes) {
    if (s.IsEnable() && s.Contains(x)) {
      s.Apply(x, SplashLenght, speed);
      return;
    }
  }
  GetFreeSplash().Apply(x, SplashLenght, speed);
}

void Water2D::Update() {
  DynamicBehaviour::Update();
  if (Global::IsGamePaused || _FrameRateTW.IsEnabledButNotOver()) return;
  _FrameRateTW.Begin(1.0f / FRAMERATE);
  if (static_cast<int>(_WaveFactors.size()) != WaveVertexCount) {
    WaveVertexCount = std::clamp(WaveVertexCount, 10, MaxWaveVertexCount);
    _WaveFactors = CalculateWaveFactors(WaveVertexCount);
    if (static_cast<int>(_WaveFactors.size()) != WaveVertexCount) {
      throw Engine::InvalidOperationException(
          "Invalid WaveFactors- length of WaveFactors must be equal to WaveVertexCount");
    }
  }
  for (size_t i = 0; i < _Splashes.size(); ++i) {
    if (_Splashes[i].IsEnable()) {
      _Splashes[i].Update(Dampening, Tension, Spread, SplashPass);
    } else if (static_cast<int>(_Splashes.size()) > SplashBuffer) {
      _Splashes.erase(_Splashes.begin() + static_cast<std::ptrdiff_t>(i));
      break;  // the rest wait for the next step
    }
  }
  SplashCount = static_cast<int>(_Splashes.size());
}

}  // namespace Tarvo::Framework::Effects
