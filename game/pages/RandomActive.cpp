/*
 * Draws a new pause on each enable and whenever one ends, even if the target is still showing.
 */
#include "game/pages/RandomActive.h"

#include "engine/core/SceneObject.h"

void RandomActive::OnEnable() { _TW.Begin(Interval.Random()); }

void RandomActive::Update() {
  if (!_TW.IsOver()) return;
  _TW.Begin(Interval.Random());
  if (Engine::SceneObject* target = Target.Get()) target->SetActive(true);
}
