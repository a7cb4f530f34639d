// JoyElementResizer: a layout editor for on-screen controls. While it is enabled the
// controls are switched off and the player selects one with a tap, moves it with a
// drag and resizes it with a pinch (never below MinSize pixels, or MinRelativeSize
// of the parent with a layout element); disabling switches them on again. Its
// three gesture detectors live from the first enable until it is destroyed. With
// an empty or missing Elements list, or missing entries, nothing is selected or
// edited.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/ui/RectTransformData.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"

namespace Tarvo::Framework::IO {

class JoyElement;
class ScaleGestureDetector;
class DragGestureDetector;
class TapGestureDetector;
class GestureDetector;
struct GestureEventArgs;
struct ScaleGestureEventArgs;
struct DragGestureEventArgs;
struct TapGestureEventArgs;

class JoyElementResizer : public DynamicBehaviour {
 public:
  std::optional<std::vector<Engine::Ref<JoyElement>>> Elements;
  Engine::GUI::GUIStyle BorderStyle;

  JoyElement* SelectedElement() const { return _SelectedElement.Get(); }
  void CreateGustures();
  const std::shared_ptr<ScaleGestureDetector>& ScaleDetector() const { return _ScaleDetector; }
  const std::shared_ptr<DragGestureDetector>& DragDetector() const { return _DragDetector; }
  const std::shared_ptr<TapGestureDetector>& TapDetector() const { return _TapDetector; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnGUI() override;

 private:
  void SetSelectedElement(JoyElement* element);
  void SetElementsEnabled(bool enabled);
  void OnTap(GestureDetector* sender, const TapGestureEventArgs& e);
  void OnScaleStart(GestureDetector* sender, const GestureEventArgs& e);
  void OnScale(GestureDetector* sender, const ScaleGestureEventArgs& e);
  void OnDrag(GestureDetector* sender, const DragGestureEventArgs& e);

  std::shared_ptr<ScaleGestureDetector> _ScaleDetector;
  std::shared_ptr<DragGestureDetector> _DragDetector;
  std::shared_ptr<TapGestureDetector> _TapDetector;
  UI::RectTransformData _StartScaleTransform;
  Engine::Rect _StartScalePosition;
  Engine::Ref<JoyElement> _SelectedElement;
};

}  // namespace Tarvo::Framework::IO
