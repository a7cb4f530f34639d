// A document of the XML model: a declaration and owned top-level elements.
// Lookups return the first match or null. LoadXml replaces the elements with
// those of the text; malformed text throws XmlException (the elements read
// before the error stay). OuterXml is the compact text (XmlElement.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "io/IXmlElement.h"

namespace Tarvo::Framework::IO {

class IXmlDocument {
 public:
  virtual ~IXmlDocument() = default;

  virtual IXmlElement* Item(std::string_view name) = 0;
  virtual IXmlElement* FirstChild() = 0;
  virtual std::string OuterXml() const = 0;
  // Appends at the end of the top-level list (Parent becomes null) and returns it.
  virtual IXmlElement& AppendChild(std::unique_ptr<IXmlElement> newChild) = 0;
  virtual void LoadXml(std::string_view xml) = 0;
  virtual IXmlElement* GetNextSibling(const IXmlElement* xmlElement) = 0;
  virtual std::size_t ChildCount() const = 0;
  virtual IXmlElement& ChildAt(std::size_t index) = 0;

  IXmlElement* operator[](std::string_view name) { return Item(name); }
};

}  // namespace Tarvo::Framework::IO
