#include "ui/layout/WidescreenAspectRatio.h"

#include <cmath>

#include "base/helpers/GameScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

using Engine::Vector2;

namespace {

float ScreenW() { return static_cast<float>(GameScreen::Width()); }
float ScreenH() { return static_cast<float>(GameScreen::Height()); }

}  // namespace

void WidescreenAspectRatio::OnEnable() {
  const float aspect = ScreenW() / ScreenH();
  // 1366x768 is 1.7786: close enough to count as 16:9.
  if (std::fabs(aspect - _WIDE1) <= 0.01f || std::fabs(aspect - _WIDE2) <= 0.01f) return;
  if (_Transform.Get() == nullptr) _Transform = Engine::UI::RectTransform::Of(gameObject());
  Engine::UI::RectTransform* rt = _Transform.Get();
  if (rt == nullptr) return;
  // Kept from the first correction: later ones start from here, not from our own result.
  if (!_Initialized) {
    _InitialScale = rt->localScale();
    _InitialOffsetMin = rt->offsetMin();
    _InitialOffsetMax = rt->offsetMax();
    _Initialized = true;
  }
  if (UseScale) {
    rt->SetLocalScale(Engine::Vector3(_InitialScale.x, _InitialScale.y * aspect / Aspect, _InitialScale.z));
    return;
  }
  const float shift = (ScreenH() - (aspect / Aspect) * ScreenH()) * 0.5f;
  rt->SetOffsetMin(Vector2(_InitialOffsetMin.x, _InitialOffsetMin.y + shift));
  rt->SetOffsetMax(Vector2(_InitialOffsetMax.x, _InitialOffsetMax.y - shift));
}

}  // namespace Tarvo::Framework::UI
