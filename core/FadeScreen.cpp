#include "core/FadeScreen.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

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
  // A white texture rather than no sprite: the window blends textured triangles by
  // their alpha, while plain ones are drawn opaque.
  auto white = std::make_shared<Engine::UI::Texture2D>(1, 1);
  white->SetPixel32(0, 0, Engine::Color32(255, 255, 255, 255));
  white->Apply();
  image.SetSprite(Engine::UI::Sprite::Create(white, Engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}));
  image.SetColor(color);

  auto& fader = root->AddComponent<FadeScreen>();
  fader.UIElement = &image;
  root->SetActive(true);
  return fader;
}

}  // namespace Tarvo::Framework::UI
