// One attribute of an XML element, as a view: a name and a value that may be
// null. It points into the element and stays valid until the element's
// attributes change or the element goes. ToString gives name="value" with the
// value written as held; the element's writer escapes it (XmlElement.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Framework::IO {

struct XmlAttribute {
  std::string_view Name;
  std::optional<std::string_view> Value;

  std::string ToString() const {
    std::string text;
    ToString(text);
    return text;
  }
  void ToString(std::string& buffer) const {
    buffer += Name;
    buffer += "=\"";
    buffer += Value.value_or(std::string_view());
    buffer += '"';
  }
};

}  // namespace Tarvo::Framework::IO
