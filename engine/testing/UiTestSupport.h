// Test helpers for the engine's UI: a fresh core and UI per test, and UI objects
// made in one call. Used by the UI tests and the SDL backend's tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace Engine::UI::Testing {

// Resets the core and the UI statics; call from SetUp and TearDown.
inline void ResetAll() {
  Engine::Shutdown();
  Engine::ResetCoreForTests();
  CanvasUpdate::ResetAll();
}

// A new object carrying a RectTransform, under `parent` (or at the root).
inline RectTransform& NewElement(const std::string& name, SceneObject* parent = nullptr) {
  auto object = SceneObject::Create(name, parent);
  return object->AddComponent<RectTransform>();
}

// A stretched child: anchors (0,0)-(1,1), no offsets.
inline RectTransform& NewStretched(const std::string& name, SceneObject* parent) {
  RectTransform& rt = NewElement(name, parent);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  return rt;
}

// A root canvas that follows the screen (constant pixel size).
inline Canvas& NewCanvas(const std::string& name = "Canvas") {
  RectTransform& rt = NewElement(name);
  return rt.gameObject().AddComponent<Canvas>();
}

// A round sprite: a white disc filling `size` x `size` texels, opaque inside, its
// edge smoothed over one texel, transparent in the corners.
inline std::shared_ptr<Sprite> RoundSprite(int size) {
  auto texture = std::make_shared<Texture2D>(size, size);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      const float alpha = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      texture->SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))));
    }
  }
  texture->Apply();
  auto sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f});
  sprite->name = "round";
  return sprite;
}

}  // namespace Engine::UI::Testing
