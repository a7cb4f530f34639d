// One attribute of an XML element: a name and a value that may be null.
// ToString gives name="value" with the value written as held; the element's
// writer escapes it (XmlElement.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Tarvo::Framework::IO {

struct XmlAttribute {
  std::string Name;
  std::optional<std::string> Value;

  XmlAttribute() = default;
  explicit XmlAttribute(std::string name) : Name(std::move(name)) {}
  XmlAttribute(std::string name, std::optional<std::string> value) : Name(std::move(name)), Value(std::move(value)) {}
  // Built in place from views of the text read (no string made twice); the tag
  // keeps XmlAttribute("n", "v") unambiguous.
  XmlAttribute(std::in_place_t, std::string_view name, std::string_view value)
      : Name(name), Value(std::in_place, value) {}

  std::string ToString() const { return Name + "=\"" + Value.value_or("") + "\""; }
  void ToString(std::string& buffer) const { buffer += ToString(); }
};

}  // namespace Tarvo::Framework::IO
