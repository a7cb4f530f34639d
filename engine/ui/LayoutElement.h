// LayoutElement: overrides the sizes its element reports to the layout group above
// it (priority 1, above the element's own graphics and groups), or takes the element
// out of layout altogether. Sizes of -1 are not set. Every setter marks the layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::UI {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return _ignoreLayout; }
  void SetIgnoreLayout(bool v);
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return _minWidth; }
  float preferredWidth() const override { return _preferredWidth; }
  float flexibleWidth() const override { return _flexibleWidth; }
  float minHeight() const override { return _minHeight; }
  float preferredHeight() const override { return _preferredHeight; }
  float flexibleHeight() const override { return _flexibleHeight; }
  int layoutPriority() const override { return _layoutPriority; }
  void SetMinWidth(float v);
  void SetPreferredWidth(float v);
  void SetFlexibleWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int v);

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void SetDirty();
  void Set(float& field, float v);

  bool _ignoreLayout = false;
  float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1;
  float _flexibleWidth = -1, _flexibleHeight = -1;
  int _layoutPriority = 1;
};

}  // namespace Engine::UI
