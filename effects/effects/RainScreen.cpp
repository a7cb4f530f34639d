#include "effects/effects/RainScreen.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Effects {

void RainScreen::Awake() {
  useGUILayout = false;
  DynamicBehaviour::Awake();
}

void RainScreen::Rebuild() {
  const float w = static_cast<float>(GameScreen::Width()), h = static_cast<float>(GameScreen::Height());
  _Points.clear();
  _Offsets.clear();
  _Size = 0;
  if (w <= 0 || h <= 0) return;
  const float mean = (w + h) / 2;
  // NaN and anything below the floor take the floor; an infinite tile has no place.
  const float part = PartSize > MinTileFraction ? std::min(PartSize, MaxTileFraction) : MinTileFraction;
  _Size = part * mean;
  const int columns = Engine::Mathf::FloorToInt(w / _Size) + 3;
  const int rows = Engine::Mathf::FloorToInt(h / _Size) + 3;
  _Points.reserve(static_cast<size_t>(columns * rows));
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      _Points.emplace_back(static_cast<float>(i - 1) * _Size, static_cast<float>(j - 1) * _Size);
    }
  }
  _Offsets.assign(_Points.size(), Engine::Vector2(0, 0));
}

namespace {
// Back into [0, size]: one period at a time would not do for a long frame.
float WrapBelow(float v, float size) { return v < 0 ? v - std::floor(v / size) * size : v; }
float WrapAbove(float v, float size) { return v > size ? v - std::floor(v / size) * size : v; }
}  // namespace

void RainScreen::Update() {
  if (Global::IsGamePaused) return;
  const bool resized = _ScreenSizeChecker.IsChanged();
  if (resized || PartSize != _PartSize) {
    _PartSize = PartSize;
    Rebuild();
  }
  const float s = Speed * Engine::Time::deltaTime();
  // An infinite step has no place to wrap to (inf - inf is NaN): the drops stand still.
  if (_Size > 0 && std::isfinite(s)) {
    for (Engine::Vector2& o : _Offsets) {
      o.x += Direction.x * s;
      if (Direction.x < 0) o.x = WrapBelow(o.x, _Size);
      if (Direction.x > 0) o.x = WrapAbove(o.x, _Size);
      o.y -= Direction.y * s;
      if (Direction.y > 0) o.y = WrapBelow(o.y, _Size);
      if (Direction.y < 0) o.y = WrapAbove(o.y, _Size);
    }
  }
  DynamicBehaviour::Update();
}

void RainScreen::OnGUI() {
  namespace GUI = Engine::GUI;
  if (!useGUILayout && GUI::Event::current().type == GUI::EventType::Layout) return;
  const Engine::Matrix4x4 saved = GUI::GUI::matrix();
  const float half = _Size / 2;
  for (size_t i = 0; i < _Points.size(); ++i) {
    const Engine::Vector2 c = _Points[i] + _Offsets[i];
    if (UseRotation) {
      GUI::GUI::SetMatrix(saved);
      GUI::GUI::RotateAroundPivot(Rotation, c);
    }
    GUI::GUI::DrawTexture(Engine::Rect(c.x - half, c.y - half, _Size, _Size), RainTexture.get(), GUI::ScaleMode::StretchToFill, true);
  }
  GUI::GUI::SetMatrix(saved);
}

}  // namespace Tarvo::Framework::Effects
