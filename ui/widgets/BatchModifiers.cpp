/*
 * Pushes a value held by one component out to a list of referenced elements, overwriting what the
 * targets held. Each pass resolves the references again through Get(), so one that yields null is
 * passed over and the rest still receive the value.
 */
#include "ui/widgets/BatchModifiers.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

void BatchColorModifier::Validate() {
  for (const auto& g : Graphics) {
    if (Engine::UI::Graphic* graphic = g.Get()) graphic->SetColor(Color);
  }
}

void BatchSpriteModifier::Validate() {
  for (const auto& i : Images) {
    if (Engine::UI::Image* image = i.Get()) image->SetSprite(Sprite);
  }
}

void BatchTransformModifier::Validate() {
  Engine::UI::RectTransform* own = Engine::UI::RectTransform::Of(gameObject());
  if (own == nullptr) return;
  for (const auto& t : Transforms) {
    Engine::UI::RectTransform* rt = t.Get();
    if (rt == nullptr) continue;
    rt->SetPivot(own->pivot());
    rt->SetAnchorMin(own->anchorMin());
    rt->SetAnchorMax(own->anchorMax());
    rt->SetOffsetMin(own->offsetMin());
    rt->SetOffsetMax(own->offsetMax());
    // The three flags gate only these local values; the pivot, anchors and offsets above are
    // copied whatever the flags say.
    if (Position) rt->SetLocalPosition(own->localPosition());
    if (Rotation) rt->SetLocalRotation(own->localRotation());
    if (Scale) rt->SetLocalScale(own->localScale());
  }
}

}  // namespace Tarvo::Framework::UI
