// RectTransformData: a snapshot of a UI element's rectangle (pivot, anchors,
// offsets, local scale), copied by value. A never-set record is all zeros; an
// all-zero scale counts as (1, 1, 1) (the scale check, run by ApplyTo and the
// factory). CopyFrom of a missing element leaves the record unchanged; ApplyTo
// needs a present element. Saved forms belong to the save helpers.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

struct RectTransformData {
  Engine::Vector2 Pivot;
  Engine::Vector2 AnchorMin;
  Engine::Vector2 AnchorMax;
  Engine::Vector2 OffsetMin;
  Engine::Vector2 OffsetMax;
  Engine::Vector3 LocalScale;

  // Reads anchor min, anchor max, pivot, offset min, offset max, local scale.
  void CopyFrom(const Engine::Ref<Engine::UI::RectTransform>& transform);
  // Writes pivot, offset min, offset max, anchor min, anchor max, local scale -
  // offsets before anchors, as stored layouts expect.
  void ApplyTo(Engine::UI::RectTransform& transform);
  // A scale whose three components are all approximately zero becomes (1, 1, 1).
  void CheckScale();

  static RectTransformData CreateRectTransformData();
};

}  // namespace Tarvo::Framework::UI
