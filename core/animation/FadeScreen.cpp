#include "core/animation/FadeScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

Engine::Ref<FadeScreen> FadeScreen::_Instance;

void FadeScreen::Awake() {
  if (_Instance) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
  } else {
    Fading::Awake();
    _Instance = this;
    if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
  }
  if (Engine::UI::Graphic* graphic = UIElement.Get(); graphic != nullptr && !graphic->gameObject().ActiveSelf()) {
    graphic->gameObject().SetActive(true);
  }
}

void FadeScreen::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
  Fading::OnDestroy();
}

FadeScreen& FadeScreen::CreateCover(const Engine::Color& color, int order) {
  auto root = Engine::SceneObject::Create("FadeScreen");
  root->SetActive(false);
  root->AddComponent<Engine::UI::RectTransform>();
  root->AddComponent<Engine::UI::Canvas>().SetSortingOrder(order);

  auto cover = Engine::SceneObject::Create("Cover", root.Get());
  auto& rt = cover->AddComponent<Engine::UI::RectTransform>();
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  auto& image = cover->AddComponent<Engine::UI::Image>();
  image.SetColor(color);

  auto& fader = root->AddComponent<FadeScreen>();
  fader.UIElement = &image;
  root->SetActive(true);
  return fader;
}

}  // namespace Tarvo::Framework::UI
