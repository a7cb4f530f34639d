#include "ui/animation/CircularAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/Utility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

using Engine::UI::RectTransform;

void CircularAnimation::ValidateRoot() {
  if (!Root) Root = Engine::Ref<RectTransform>(RectTransform::Of(gameObject()));
}

void CircularAnimation::Update() {
  RectTransform* root = Root.Get();
  if (root == nullptr) return;
  const int n = root->gameObject().ChildCount();
  const float dt = Realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  const float t = _Time + dt * Speed;
  // An infinite or NaN Speed would leave NaN in the phase for good.
  _Time = std::isfinite(t) ? t - std::floor(t) : 0.0f;
  for (int i = 0; i < root->gameObject().ChildCount(); ++i) {
    float position = _Time + static_cast<float>(i) / static_cast<float>(n);
    while (position > 1) position -= 1;
    UpdateChild.Raise(i, position);
  }
}

// ---- carousel ----

void HorizontalOrVerticalCircularAnimation::Start() {
  CircularAnimation* animation = GetComponent<CircularAnimation>();
  if (animation == nullptr) return;
  _Animation = Engine::Ref<CircularAnimation>(animation);
  RectTransform* root = animation->Root.Get();
  if (root != nullptr && root->gameObject().ChildCount() > 0) {
    _HasChilds = true;
    for (int i = 0; i < root->gameObject().ChildCount(); ++i) {
      RectTransform* child = RectTransform::Of(*root->gameObject().GetChild(i));
      if (child != nullptr) Utility::FillToParent(*child);
      _Childs.emplace_back(child);
    }
  } else {
    Engine::Log::Warning("invalid root for CircularAnimation, animation is disabled");
  }
  _Token = animation->UpdateChild.Add([self = Engine::Ref<HorizontalOrVerticalCircularAnimation>(this)](int i, float p) {
    if (auto* s = self.Get()) s->Ca_UpdateChild(i, p);
  });
}

void HorizontalOrVerticalCircularAnimation::OnDestroy() {
  if (CircularAnimation* a = _Animation.Get()) a->UpdateChild.Remove(_Token);
}

void HorizontalOrVerticalCircularAnimation::Ca_UpdateChild(int childIndex, float position) {
  if (!_HasChilds || _Childs.empty()) return;
  // A child added after the start has no place here.
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= _Childs.size()) return;
  RectTransform* child = _Childs[static_cast<std::size_t>(childIndex)].Get();
  if (child == nullptr) return;
  const float span = 1 + 2 * EdgeOffset;
  const float p = std::clamp(position, 0.0f, 1.0f);
  const float start = p * span - EdgeOffset;
  const float size = (span / static_cast<float>(_Childs.size())) * ChildScale;
  UpdateChild(*child, start, size);
}

void HorizontalCircularAnimation::UpdateChild(RectTransform& child, float position, float size) {
  child.SetAnchorMin({position, 0});
  child.SetAnchorMax({position + size, 1});
}

void VerticalCircularAnimation::UpdateChild(RectTransform& child, float position, float size) {
  child.SetAnchorMin({0, position});
  child.SetAnchorMax({1, position + size});
}

// ---- colour ----

void ColorCircularAnimation::Start() {
  CircularAnimation* animation = GetComponent<CircularAnimation>();
  if (animation == nullptr) return;
  _Animation = Engine::Ref<CircularAnimation>(animation);
  RectTransform* root = animation->Root.Get();
  if (root != nullptr && root->gameObject().ChildCount() > 0) {
    _HasChilds = true;
    for (int i = 0; i < root->gameObject().ChildCount(); ++i) {
      Engine::SceneObject& child = *root->gameObject().GetChild(i);
      Engine::UI::Graphic* g = child.GetComponent<Engine::UI::Graphic>();
      if (g == nullptr) g = child.GetComponentInChildren<Engine::UI::Graphic>(true);
      if (g == nullptr) Engine::Log::Warning("invalid child for ColorCircularAnimation, can not find any graphics");
      _Childs.emplace_back(g);
    }
  } else {
    Engine::Log::Warning("invalid root for ColorCircularAnimation, animation is disabled");
  }
  _Token = animation->UpdateChild.Add([self = Engine::Ref<ColorCircularAnimation>(this)](int i, float p) {
    if (auto* s = self.Get()) s->Ca_UpdateChild(i, p);
  });
}

void ColorCircularAnimation::OnDestroy() {
  if (CircularAnimation* a = _Animation.Get()) a->UpdateChild.Remove(_Token);
}

void ColorCircularAnimation::Ca_UpdateChild(int childIndex, float position) {
  if (!_HasChilds || childIndex < 0 || static_cast<std::size_t>(childIndex) >= _Childs.size()) return;
  if (Engine::UI::Graphic* g = _Childs[static_cast<std::size_t>(childIndex)].Get()) g->SetColor(Color.Evaluate(position));
}

}  // namespace Tarvo::Framework::UI
