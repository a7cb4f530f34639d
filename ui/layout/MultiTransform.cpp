/*
 * Keeps several saved rectangles for one element and switches between them by name. Saving and
 * restoring both find the slot first and the rectangle second, so an unknown name is reported
 * before the element is touched.
 */
#include "ui/layout/MultiTransform.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

void MultiTransform::Awake() { _Transform = Engine::UI::RectTransform::Of(gameObject()); }

Engine::UI::RectTransform* MultiTransform::Rect() {
  // Looks again when the remembered rectangle is missing, which also covers a call made before
  // Awake.
  if (_Transform.Get() == nullptr) _Transform = Engine::UI::RectTransform::Of(gameObject());
  return _Transform.Get();
}

MultiTransform::TransformData* MultiTransform::Find(std::string_view slotName) const {
  for (const auto& slot : Transforms) {
    // Empty entries are skipped, and the first match hides later slots of the same name.
    if (slot && slot->Name == slotName) return slot.get();
  }
  return nullptr;
}

void MultiTransform::SaveTo(std::string_view slotName) {
  TransformData* slot = Find(slotName);
  if (slot == nullptr) {
    Engine::Log::Warning("can not find slot '" + std::string(slotName) + "' to save transform");
    return;
  }
  slot->Data.CopyFrom(Rect());
}

void MultiTransform::Restore(std::string_view slotName) {
  TransformData* slot = Find(slotName);
  if (slot == nullptr) {
    Engine::Log::Warning("can not find slot '" + std::string(slotName) + "' to restore transform");
    return;
  }
  // ApplyTo needs an element; one without a rectangle has nothing to restore.
  if (Engine::UI::RectTransform* rect = Rect()) slot->Data.ApplyTo(*rect);
}

}  // namespace Tarvo::Framework::UI
