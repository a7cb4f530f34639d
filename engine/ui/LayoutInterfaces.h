// The layout contracts. The rebuild of a layout root runs four steps, each over the
// whole subtree: horizontal input (children first), horizontal layout (parents first),
// vertical input (children first), vertical layout (parents first). Elements report
// min / preferred / flexible sizes (-1: not set) with a priority; controllers place.
#pragma once

namespace Engine::UI {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// The layout input of a graphic (an image, a text): no minimum, not flexible,
// priority 0 (a LayoutElement overrides it); only the preferred size is its own.
class GraphicLayoutElement : public ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Places its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Sizes its own element (size fitters); runs before the groups of the same element.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
