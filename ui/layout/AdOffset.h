// AdOffset: shifts its element's anchors by Offset while the class-wide IsEnable
// is set; applied when enabled and when IsEnable changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class AdOffset : public Engine::Component {
 public:
  Engine::Vector2 Offset{0, 0.08f};
  bool AnchorMin = true;
  bool AnchorMax = false;

  static bool IsEnable() { return _IsEnable; }
  static void SetIsEnable(bool value);
  void Apply();
  static void ResetForTests() { _IsEnable = false; }

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }

 private:
  static inline bool _IsEnable = false;
  Engine::Ref<Engine::UI::RectTransform> _Rect;
  Engine::Vector2 _SavedAnchorMin, _SavedAnchorMax;
};

}  // namespace Tarvo::Framework::UI
