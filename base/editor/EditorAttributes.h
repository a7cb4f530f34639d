// Inspector attributes: how an editor shows arrays, curves and exposed
// properties. Plain records; nothing in a built game reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Attribute.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework {

class ArrayElementTitleAttribute : public Engine::PropertyAttribute {
 public:
  // The strings are taken by value and moved into the fields, so passing a temporary costs no
  // copy.
  ArrayElementTitleAttribute(std::string format, std::string tooltipFormat, std::vector<std::string> variables)
      : Format(std::move(format)), TooltipFormat(std::move(tooltipFormat)), Variables(std::move(variables)) {}
  std::string Format;
  std::string TooltipFormat;
  std::vector<std::string> Variables;
};

class CurveEditorAttribute : public Engine::Attribute {
 public:
  // Alpha is always 1 here, so (1, 0.5, 0) is stored as Color(1, 0.5, 0, 1).
  CurveEditorAttribute(float r, float g, float b, std::string name) : Color(r, g, b, 1), Name(std::move(name)) {}
  Engine::Color Color;
  std::string Name;
};

class ExposePropertyAttribute : public Engine::Attribute {
 public:
  // Takes the order and the two texts; the flags and the height below keep their initial values
  // until code assigns them on the finished object.
  ExposePropertyAttribute(int order, std::string name, std::string description)
      : Order(order), Name(std::move(name)), Description(std::move(description)) {}
  int Order;
  std::string Name;
  std::string Description;
  bool RightToLeft = false;
  bool PasteEnable = false;
  bool TextArea = false;
  int TextAreaHeight = 18;
  bool Left = false;
  bool Delayed = false;
  // The one flag that starts true: a property is editable unless this is cleared.
  bool Editable = true;
};

}  // namespace Tarvo::Framework
