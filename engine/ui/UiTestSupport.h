// Test helpers for the UI folder: a fresh core and UI per test, and UI objects made
// in one call. Used by the tests of this folder and of the SDL backend.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"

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

}  // namespace Engine::UI::Testing
