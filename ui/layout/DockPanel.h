// DockPanel and DockItem: children of a panel that carry a DockItem take, in child
// order, a strip of the panel's remaining area along their side; the strip is
// Factor of the screen's width (left, right) or height (top, bottom), clamped to
// what is left, so later strips may get zero thickness. An optional Fill takes the
// rest. Strips are set as anchors with zero offsets, so they follow the panel.
// The panel lays out in its step when marked dirty (an item enabled, disabled or
// given a new Factor; IgnoreInactiveChild changed), when its transform reports a
// change, or when its screen rectangle differs from the last layout (a moved
// parent, a resized window). A panel of zero width or height keeps the items'
// anchors as they are.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "ui/layout/Dock.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class DockPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::RectTransform> Fill;

  void SetDirty() { _IsDirty = true; }
  bool IsDirty() const { return _IsDirty; }
  bool IgnoreInactiveChild() const { return _IgnoreInactiveChild; }
  void SetIgnoreInactiveChild(bool value);
  void UpdateLayout();

 protected:
  void Awake() override;
  void OnEnable() override { SetDirty(); }
  void Update() override;

 private:
  bool _IsDirty = false;
  Engine::Ref<Engine::UI::RectTransform> _RT;
  Engine::Ref<Engine::UI::Canvas> _Canvas;
  bool _IgnoreInactiveChild = false;
  Engine::Rect _LastArea;
};

class DockItem : public Engine::Component {
 public:
  float Factor = 0.1f;
  GUI::Dock Dock = GUI::Dock::Left;

  Engine::UI::RectTransform* RectTransform();
  DockPanel* Panel();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Engine::Ref<DockPanel> _Panel;
  float _PreFactor = 0;
  Engine::Ref<Engine::UI::RectTransform> _RT;
};

}  // namespace Tarvo::Framework::UI
