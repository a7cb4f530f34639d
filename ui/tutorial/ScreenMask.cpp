/*
 * Builds four bands and a hole as child objects once, then places them by turning pixel rectangles
 * into anchor fractions of the screen. Mask with an element works out its screen rectangle and
 * passes it to Mask with an area, which stores it, runs the placing step and makes the canvas
 * redraw. Update runs only to follow an element through screen size changes. The parts are
 * separate objects, so disabling this component does not hide them; Unmask does.
 */
#include "ui/tutorial/ScreenMask.h"

#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Tarvo::Framework::UI {

// The search starts at the parent, so a canvas on the mask's own object is not considered; the
// nearest one above wins.
void ScreenMask::Awake() {
  for (Engine::SceneObject* o = gameObject().Parent(); o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Engine::UI::Canvas>()) {
      _Canvas = canvas;
      break;
    }
  }
}

void ScreenMask::OnEnable() {
  if (!_Initialized) Initialize();
}

Engine::UI::RectTransform* ScreenMask::NewPart(const std::string& name) {
  auto object = Engine::SceneObject::Create(name, &gameObject());
  auto& rt = object->AddComponent<Engine::UI::RectTransform>();
  object->AddComponent<Engine::UI::Image>();
  return &rt;
}

// Runs from OnEnable or from the first Mask call, whichever comes first; the flag keeps the parts
// from being built twice. It ends in Unmask, so a new mask starts out hidden.
void ScreenMask::Initialize() {
  _Initialized = true;
  _Top = NewPart("Top");
  _Bottom = NewPart("Bottom");
  _Left = NewPart("Left");
  _Right = NewPart("Right");
  Engine::Ref<Engine::SceneObject> hole;
  if (!VisibleAreaPrefab.empty()) hole = Engine::Templates::Instantiate(VisibleAreaPrefab, &gameObject());
  if (hole) {
    if (Engine::UI::RectTransform::Of(*hole) == nullptr) hole->AddComponent<Engine::UI::RectTransform>();
    _Hole = Engine::UI::RectTransform::Of(*hole);
  } else {
    _Hole = &Engine::SceneObject::Create("VisibleArea", &gameObject())->AddComponent<Engine::UI::RectTransform>();
  }
  for (auto* band : {_Top.Get(), _Bottom.Get(), _Left.Get(), _Right.Get()}) {
    Initialize(*band, MaskArea, MaskColor, Engine::UI::Image::Type::Simple, true);
  }
  Initialize(*_Hole, nullptr, MaskColor, RectType, false);
  Unmask();
}

void ScreenMask::Initialize(Engine::UI::RectTransform& rt, std::shared_ptr<Engine::UI::Sprite> sprite, const Engine::Color& color,
                            Engine::UI::Image::Type rectType, bool raycastTarget) {
  rt.gameObject().SetParent(&gameObject(), false);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchorMin({0.5f, 0.5f});
  rt.SetAnchorMax({0.5f, 0.5f});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  auto* image = rt.GetComponent<Engine::UI::Image>();
  if (image == nullptr) return;
  image->SetColor(color);
  // Without a sprite (the hole) the template's sprite, type and raycast flag stay.
  if (!sprite) return;
  image->SetSprite(std::move(sprite));
  image->SetType(rectType);
  image->SetRaycastTarget(raycastTarget);
}

void ScreenMask::Mask(Engine::UI::RectTransform* visibleElement) {
  if (visibleElement == nullptr) {
    Engine::Log::Warning("Invalid element to mask");
    Unmask();
    return;
  }
  Engine::UI::Canvas* canvas = nullptr;
  // The element's own object is searched first, then its ancestors.
  for (Engine::SceneObject* o = &visibleElement->gameObject(); o != nullptr && canvas == nullptr; o = o->Parent()) {
    canvas = o->GetComponent<Engine::UI::Canvas>();
  }
  const Engine::Rect area = canvas ? MathHelper::GetScreenRect(*visibleElement, *canvas) : Engine::Rect();
  Mask(area);
  // Set last, because Mask may have to build the parts first, and that ends in Unmask, which
  // clears this reference.
  _VisibleElement = visibleElement;
}

void ScreenMask::Mask(const Engine::Rect& visibleArea) {
  _VisibleArea = visibleArea;
  Mask();
  SetEnabled(true);
  if (Engine::UI::Canvas* canvas = _Canvas.Get()) {
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
  }
  Engine::UI::CanvasUpdate::MarkDrawListDirty();
}

void ScreenMask::Mask() {
  if (!_Initialized) Initialize();
  const Engine::Rect& a = _VisibleArea;
  const auto w = static_cast<float>(GameScreen::Width());
  const auto h = static_cast<float>(GameScreen::Height());
  SetPosition(*_Hole, a);
  // Left and Right are only as tall as the hole, so no two bands overlap and a translucent colour
  // is not laid on twice. For the area (100, 200, 50, 60) on 500 x 1000, Top spans y 0 to 200,
  // Bottom 260 to 1000, Left x 0 to 100 and Right 150 to 500.
  SetPosition(*_Top, Engine::Rect(0, 0, w, a.y));
  SetPosition(*_Bottom, Engine::Rect(0, a.yMax(), w, h - a.yMax()));
  SetPosition(*_Left, Engine::Rect(0, a.yMin(), a.x, a.height));
  SetPosition(*_Right, Engine::Rect(a.xMax(), a.yMin(), w - a.xMax(), a.height));
}

void ScreenMask::SetPosition(Engine::UI::RectTransform& rt, const Engine::Rect& rect) {
  const auto w = static_cast<float>(GameScreen::Width());
  const auto h = static_cast<float>(GameScreen::Height());
  if (w <= 0 || h <= 0) {
    rt.gameObject().SetActive(false);
    return;
  }
  // The offsets were set to zero when the part was initialized, so these anchors alone fix its
  // place and size.
  const Engine::Vector2 min(rect.xMin() / w, rect.yMin() / h);
  const Engine::Vector2 max(rect.xMax() / w, rect.yMax() / h);
  const bool set = min.x < max.x && min.y < max.y;
  // A part without positive width and height is hidden and keeps its former anchors.
  if (set) {
    rt.SetAnchorMin(min);
    rt.SetAnchorMax(max);
  }
  rt.gameObject().SetActive(set);
}

void ScreenMask::Unmask() {
  _VisibleElement.Reset();
  for (auto* part : {_Top.Get(), _Bottom.Get(), _Left.Get(), _Right.Get(), _Hole.Get()}) {
    // The parts are still null if Unmask is called before they were built.
    if (part) part->gameObject().SetActive(false);
  }
}

Engine::UI::RectTransform* ScreenMask::Band(const std::string& name) const {
  if (name == "Top") return _Top.Get();
  if (name == "Bottom") return _Bottom.Get();
  if (name == "Left") return _Left.Get();
  if (name == "Right") return _Right.Get();
  return nullptr;
}

void ScreenMask::Update() {
  Engine::UI::RectTransform* element = _VisibleElement.Get();
  if (element == nullptr) {
    // With no element to follow there is nothing to do per frame; the parts stay as they were
    // placed.
    SetEnabled(false);
    return;
  }
  if (_ScreenSizeChange.IsChanged()) Mask(element);
}

}  // namespace Tarvo::Framework::UI
