// Test helpers of the list screens: a scroll view w x h under a parent, with a
// clamped scroll rect whose content stretches across the view's width from its top.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/testing/UiTestSupport.h"
#include "ui/layout/DynamicScrollView.h"

namespace Tarvo::Framework::UI::Testing {

inline DynamicScrollView& NewScrollView(Engine::SceneObject& parent, float w, float h, const char* name = "View") {
  Engine::UI::RectTransform& rt = Engine::UI::Testing::NewElement(name, &parent);
  rt.SetSizeDelta({w, h});
  auto& scroll = rt.gameObject().AddComponent<Engine::UI::ScrollRect>();
  scroll.movementType = Engine::UI::ScrollRect::MovementType::Clamped;
  Engine::UI::RectTransform& content = Engine::UI::Testing::NewElement("Content", &rt.gameObject());
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  scroll.SetContent(&content);
  return rt.gameObject().AddComponent<DynamicScrollView>();
}

}  // namespace Tarvo::Framework::UI::Testing
