// Finding an element's components by role: the only place the UI's walks pay for
// dynamic_cast, once per structure change instead of on every walk.
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void RectTransform::RebuildSlots() const {
  ElementSlots& s = _slots;
  // Read first: the casts below run no code that could change the structure, so
  // the slots hold exactly what this version describes.
  s.version = gameObject().StructureStamp();
  s.children.clear();
  s.graphics.clear();
  s.masks.clear();
  s.rectMasks.clear();
  s.groups.clear();
  s.shadows.clear();
  s.layoutElements.clear();
  s.controllers.clear();
  s.ignorers.clear();
  s.dimensionListeners.clear();
  s.childrenListeners.clear();
  s.canvas = nullptr;
  s.scaler = nullptr;
  const SceneObject& object = gameObject();
  const SceneObject* parent = object.Parent();
  s.parent = parent != nullptr ? dynamic_cast<RectTransform*>(&parent->transform()) : nullptr;
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(&object.GetChild(i)->transform())) s.children.push_back(child);
  }
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    if (auto* g = dynamic_cast<Graphic*>(c)) s.graphics.push_back(g);
    if (auto* m = dynamic_cast<Mask*>(c)) s.masks.push_back(m);
    if (auto* m = dynamic_cast<RectMask2D*>(c)) s.rectMasks.push_back(m);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) s.groups.push_back(g);
    if (auto* e = dynamic_cast<Shadow*>(c)) s.shadows.push_back({e, dynamic_cast<Outline*>(e) != nullptr});
    if (auto* k = dynamic_cast<Canvas*>(c); k != nullptr && s.canvas == nullptr) s.canvas = k;
    if (auto* k = dynamic_cast<CanvasScaler*>(c); k != nullptr && s.scaler == nullptr) s.scaler = k;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) s.layoutElements.push_back({c, e});
    if (auto* l = dynamic_cast<ILayoutController*>(c)) {
      s.controllers.push_back(
          {c, l, dynamic_cast<ILayoutSelfController*>(c) != nullptr, dynamic_cast<ILayoutGroup*>(c) != nullptr});
    }
    if (auto* g = dynamic_cast<ILayoutIgnorer*>(c)) s.ignorers.push_back({c, g});
    if (auto* l = dynamic_cast<IRectDimensionsListener*>(c)) s.dimensionListeners.push_back(l);
    if (auto* l = dynamic_cast<IChildrenListener*>(c)) s.childrenListeners.push_back(l);
  }
}

}  // namespace Engine::UI
