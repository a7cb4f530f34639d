/*
 * Turns pinch, drag and tap events into edits of one selected on-screen control. CreateGustures
 * builds the detectors and hooks their events to the handlers, which choose or edit
 * _SelectedElement, and OnGUI frames that element. An element with a Transform is edited through
 * its anchors and offsets, one without through its Position rectangle. OnScaleStart has to run
 * before OnScale, since a pinch is computed from the geometry saved there, while a drag adds small
 * steps to the live geometry.
 */
#include "input/io/JoyElementResizer.h"

#include <algorithm>
#include <string>

#include "base/helpers/GameScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "input/io/InputManager.h"
#include "input/io/JoyControls.h"
#include "input/io/SwipeScaleRotation.h"
#include "input/io/TapHoldDrag.h"

namespace Tarvo::Framework::IO {

// Drag detection is switched together with the selection, so changes go through here rather than
// writing _SelectedElement directly.
void JoyElementResizer::SetSelectedElement(JoyElement* element) {
  if (element == _SelectedElement.Get()) return;
  _SelectedElement = element != nullptr ? Engine::Ref<JoyElement>(*element) : Engine::Ref<JoyElement>();
  if (_DragDetector) _DragDetector->SetIsEnabled(element != nullptr);
}

// Can run again without harm: a detector that exists is kept, so its handlers are not added twice.
// Without an InputManager the missing detectors stay null and the next OnEnable tries again, which
// is why callers test them first.
void JoyElementResizer::CreateGustures() {
  if (InputManager::Instance() == nullptr) {
    if (Engine::Application::isPlaying()) {
      Engine::Log::Warning("You must place an instance of InputManager in scene to make JoyElementResizer works correctly");
    }
    return;
  }
  if (!_ScaleDetector) {
    _ScaleDetector = std::make_shared<ScaleGestureDetector>();
    _ScaleDetector->SetLockTouches(true);
    // Taken from the list size once, at creation: four elements give 5, a missing list gives 1.
    // Changing Elements later leaves it as it is.
    _ScaleDetector->Priority = static_cast<unsigned>((Elements ? Elements->size() : 0) + 1);
    _ScaleDetector->Scale.Add(this, &JoyElementResizer::OnScale);
    _ScaleDetector->ScaleStart.Add(this, &JoyElementResizer::OnScaleStart);
    InputManager::Add(_ScaleDetector);
  }
  if (!_DragDetector) {
    _DragDetector = std::make_shared<DragGestureDetector>();
    _DragDetector->SetFingerCount(1);
    _DragDetector->SetLockTouches(true);
    _DragDetector->MinimumDrag = 2;
    _DragDetector->SetIsEnabled(false);
    _DragDetector->Drag.Add(this, &JoyElementResizer::OnDrag);
    InputManager::Add(_DragDetector);
  }
  if (!_TapDetector) {
    _TapDetector = std::make_shared<TapGestureDetector>();
    _TapDetector->Tap.Add(this, &JoyElementResizer::OnTap);
    InputManager::Add(_TapDetector);
  }
}

void JoyElementResizer::SetElementsEnabled(bool enabled) {
  if (!Elements) return;
  for (const auto& e : *Elements) {
    if (JoyElement* element = e.Get()) element->SetEnabled(enabled);
  }
}

void JoyElementResizer::OnEnable() {
  DynamicBehaviour::OnEnable();
  CreateGustures();
  if (_ScaleDetector) _ScaleDetector->SetIsEnabled(true);
  if (_TapDetector) _TapDetector->SetIsEnabled(true);
  if (_DragDetector) _DragDetector->SetIsEnabled(_SelectedElement.Get() != nullptr);
  SetElementsEnabled(false);
  // OnDisable clears the selection, so enabling again starts at the first element.
  if (!_SelectedElement && Elements && !Elements->empty()) SetSelectedElement((*Elements)[0].Get());
}

void JoyElementResizer::OnDisable() {
  SetSelectedElement(nullptr);
  for (GestureDetector* d : {static_cast<GestureDetector*>(_ScaleDetector.get()), static_cast<GestureDetector*>(_DragDetector.get()),
                             static_cast<GestureDetector*>(_TapDetector.get())}) {
    if (d != nullptr) d->SetIsEnabled(false);
  }
  SetElementsEnabled(true);
  DynamicBehaviour::OnDisable();
}

void JoyElementResizer::OnDestroy() {
  if (InputManager::Instance() != nullptr) {
    // Removing the detectors lets go of the fingers they hold.
    if (_ScaleDetector) {
      // ScaleDetector() and its siblings hand out shared pointers, so a detector can outlive this
      // object; with its handlers removed it cannot call back into it.
      _ScaleDetector->Scale.Remove(this, &JoyElementResizer::OnScale);
      _ScaleDetector->ScaleStart.Remove(this, &JoyElementResizer::OnScaleStart);
      InputManager::Remove(_ScaleDetector.get());
    }
    if (_DragDetector) {
      _DragDetector->Drag.Remove(this, &JoyElementResizer::OnDrag);
      InputManager::Remove(_DragDetector.get());
    }
    if (_TapDetector) {
      _TapDetector->Tap.Remove(this, &JoyElementResizer::OnTap);
      InputManager::Remove(_TapDetector.get());
    }
    _ScaleDetector.reset();
    _DragDetector.reset();
    _TapDetector.reset();
  }
  DynamicBehaviour::OnDestroy();
}

void JoyElementResizer::OnTap(GestureDetector*, const TapGestureEventArgs& e) {
  if (!Elements || e.Positions.empty()) return;
  const Engine::Vector2 at = e.Positions[0];
  // The first match in list order wins where elements overlap. A tap inside an excluded rectangle
  // passes on to later elements, and a tap that hits none keeps the current selection.
  for (const auto& ref : *Elements) {
    JoyElement* element = ref.Get();
    if (element == nullptr || !Contains(element->Position, at)) continue;
    bool excluded = false;
    if (element->Excludes()) {
      for (const Engine::Rect& r : *element->Excludes()) excluded = excluded || Contains(r, at);
    }
    if (excluded) continue;
    SetSelectedElement(element);
    return;
  }
}

void JoyElementResizer::OnScaleStart(GestureDetector*, const GestureEventArgs&) {
  JoyElement* element = _SelectedElement.Get();
  if (element == nullptr) return;
  // TotalScale is measured from the start of the pinch, so the size must be too. Scaling the live
  // size would compound: events of 1.1 and 1.2 would end at 1.32 times, not 1.2.
  _StartScalePosition = element->Position;
  if (element->Transform) _StartScaleTransform.CopyFrom(element->Transform);
}

void JoyElementResizer::OnScale(GestureDetector*, const ScaleGestureEventArgs& e) {
  JoyElement* element = _SelectedElement.Get();
  if (element == nullptr) return;
  const float s = e.TotalScale;
  if (Engine::UI::RectTransform* rt = element->Transform.Get()) {
    UI::RectTransformData data = _StartScaleTransform;
    // The anchors grow about their midpoint. Anchors 0.2 and 0.4 at scale 1.5 give a width of 0.3
    // and end at 0.15 and 0.45, as long as MinRelativeSize is no larger than 0.3.
    const Engine::Vector2 centre = (data.AnchorMin + data.AnchorMax) * 0.5f;
    const float w = std::max(element->MinRelativeSize, s * (data.AnchorMax.x - data.AnchorMin.x));
    const float h = std::max(element->MinRelativeSize, s * (data.AnchorMax.y - data.AnchorMin.y));
    data.AnchorMin = centre - Engine::Vector2(w / 2, h / 2);
    data.AnchorMax = centre + Engine::Vector2(w / 2, h / 2);
    data.ApplyTo(*rt);
    element->UpdatePosition();
    return;
  }
  const Engine::Vector2 centre = _StartScalePosition.center();
  // Width and height are limited separately, so the proportions change once one of them reaches
  // MinSize.
  const float w = std::max(element->MinSize, _StartScalePosition.width * s);
  const float h = std::max(element->MinSize, _StartScalePosition.height * s);
  element->Position = Engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

void JoyElementResizer::OnDrag(GestureDetector*, const DragGestureEventArgs& e) {
  JoyElement* element = _SelectedElement.Get();
  if (element == nullptr) return;
  if (Engine::UI::RectTransform* rt = element->Transform.Get()) {
    UI::RectTransformData data;
    data.CopyFrom(element->Transform);
    // DeltaTranslation covers just the latest step, so it is added to the live offsets. Moving
    // both by the same amount keeps the size.
    data.OffsetMin = data.OffsetMin + e.DeltaTranslation;
    data.OffsetMax = data.OffsetMax + e.DeltaTranslation;
    data.ApplyTo(*rt);
    element->UpdatePosition();
    return;
  }
  element->Position.x += e.DeltaTranslation.x;
  element->Position.y += e.DeltaTranslation.y;
}

void JoyElementResizer::OnGUI() {
  JoyElement* element = _SelectedElement.Get();
  if (element == nullptr) return;
  const Engine::Rect p = element->Position;
  // Position counts y from the bottom, the GUI from the top: on a screen 1080 high, y 100 with
  // height 200 is drawn at 780.
  Engine::GUI::GUI::Box(Engine::Rect(p.x, static_cast<float>(GameScreen::Height()) - p.y - p.height, p.width, p.height),
                        Engine::GUI::GUIContent(""), BorderStyle);
}

}  // namespace Tarvo::Framework::IO
