/*
 * Sizes a layout element as a fraction of the screen, each dimension by its own factor. Refactor
 * writes the values; Update calls it when a factor differs from the one last seen, and UpdateAll
 * calls it regardless.
 */
#include "ui/layout/DynamicPreferredSize.h"

#include <string>

#include "base/helpers/GameScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/LayoutElement.h"

namespace Tarvo::Framework::UI {

namespace {

float ScreenW() { return static_cast<float>(GameScreen::Width()); }
float ScreenH() { return static_cast<float>(GameScreen::Height()); }

void Missing(const Engine::Component& c, const char* component, const char* needs) {
  Engine::Log::Error(std::string(component) + " on '" + c.gameObject().Name() + "' needs " + needs);
}

}  // namespace

void DynamicPreferredSize::Awake() {
  _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
  if (_LayoutElement.Get() == nullptr) Missing(*this, "DynamicPreferredSize", "a LayoutElement");
}

void DynamicPreferredSize::Update() {
  // Screen size is not compared here, so after a resize the old sizes stay until UpdateAll or the
  // next enable.
  if (ScreenWidthFactor == _PreScreenWidthFactor && ScreenHeightFactor == _PreScreenHeightFactor) return;
  _PreScreenWidthFactor = ScreenWidthFactor;
  _PreScreenHeightFactor = ScreenHeightFactor;
  Refactor();
}

void DynamicPreferredSize::UpdateAll() {
  for (auto* c : Engine::FindObjectsOfType<DynamicPreferredSize>(Engine::FindMode::ActiveObjects)) c->Refactor();
}

void DynamicPreferredSize::Refactor() {
  if (_LayoutElement.Get() == nullptr) _LayoutElement = gameObject().GetComponent<Engine::UI::LayoutElement>();
  Engine::UI::LayoutElement* element = _LayoutElement.Get();
  if (element == nullptr) return;
  // Factor 0 means "leave this dimension alone": going back to 0 later keeps the last written
  // sizes and does not reset them.
  if (ScreenWidthFactor != 0) {
    element->SetPreferredWidth(ScreenWidthFactor * ScreenW());
    // Minimum equals preferred, so 0.5 on a 1080 wide screen gives 540 for both.
    element->SetMinWidth(ScreenWidthFactor * ScreenW());
  }
  if (ScreenHeightFactor != 0) {
    element->SetPreferredHeight(ScreenHeightFactor * ScreenH());
    element->SetMinHeight(ScreenHeightFactor * ScreenH());
  }
}

}  // namespace Tarvo::Framework::UI
