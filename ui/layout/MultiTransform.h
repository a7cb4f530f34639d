// MultiTransform: named layout slots of one UI element. SaveTo captures the
// element into the first slot of that name, Restore applies it; a name no slot
// has logs a warning and changes nothing. Slots are shared records changed in
// place; the element's rectangle is looked up at creation (again when missing).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/RectTransformData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class MultiTransform : public Engine::Component {
 public:
  struct TransformData {
    std::string Name;
    RectTransformData Data;
  };

  std::vector<std::shared_ptr<TransformData>> Transforms;

  void SaveTo(std::string_view slotName);
  void Restore(std::string_view slotName);

 protected:
  void Awake() override;

 private:
  TransformData* Find(std::string_view slotName) const;
  Engine::UI::RectTransform* Rect();

  Engine::Ref<Engine::UI::RectTransform> _Transform;
};

}  // namespace Tarvo::Framework::UI
