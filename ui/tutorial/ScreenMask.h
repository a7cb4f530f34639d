// ScreenMask: darkens the screen except for a hole. Four bands ("Top", "Bottom",
// "Left", "Right", named as the objects are; in screen coordinates "Top" lies at
// the lower edge) catch touches outside the hole, which is an instance of
// VisibleAreaPrefab (a plain rectangle when none is set). Mask(element) follows the
// element: the hole is placed again whenever the screen size changes. Unmask hides
// bands and hole. Areas are in screen pixels, origin at the lower left.
#pragma once

#include <memory>
#include <string>

#include "base/helpers/GameScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Image.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
class Sprite;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class ScreenMask : public Engine::Component {
 public:
  std::shared_ptr<Engine::UI::Sprite> MaskArea;
  Engine::Color MaskColor{0, 0, 0, 0.5f};
  std::string VisibleAreaPrefab;  // template name of the hole
  Engine::UI::Image::Type RectType = Engine::UI::Image::Type::Simple;

  void Mask(Engine::UI::RectTransform* visibleElement);
  void Mask(const Engine::Rect& visibleArea);
  virtual void Mask();
  virtual void Unmask();
  virtual void Initialize();
  void Initialize(Engine::UI::RectTransform& rt, std::shared_ptr<Engine::UI::Sprite> sprite, const Engine::Color& color,
                  Engine::UI::Image::Type rectType, bool raycastTarget);
  static void SetPosition(Engine::UI::RectTransform& rt, const Engine::Rect& rect);

  const Engine::Rect& VisibleArea() const { return _VisibleArea; }
  Engine::UI::RectTransform* VisibleElement() const { return _VisibleElement.Get(); }
  Engine::UI::RectTransform* Band(const std::string& name) const;
  Engine::UI::RectTransform* Hole() const { return _Hole.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Engine::UI::RectTransform* NewPart(const std::string& name);

  Engine::Ref<Engine::UI::RectTransform> _Hole, _Top, _Bottom, _Left, _Right;
  ScreenSizeChange _ScreenSizeChange;
  Engine::Ref<Engine::UI::Canvas> _Canvas;
  bool _Initialized = false;
  Engine::Rect _VisibleArea;
  Engine::Ref<Engine::UI::RectTransform> _VisibleElement;
};

}  // namespace Tarvo::Framework::UI
