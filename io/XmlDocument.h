// The XML model's document: a declaration (by default the UTF-8 standalone one)
// and the top-level elements. OuterXml is the declaration followed by each
// element's compact text. LoadXml parses with the platform's event-style parser
// and rebuilds the tree: text runs of an element are joined, white space that
// stands alone between tags is dropped, a repeated attribute keeps its first
// place and takes its last value, the "xml" instruction becomes the
// declaration. Malformed text, an end tag that does not close the open element
// ("Invalid xml content"), nesting deeper than MaxDepth and a tree larger than
// the load budget throw XmlException; the elements read before the error stay.
// The budget (MaxLoadBytes, by default DefaultMaxLoadBytes) bounds the memory
// one load may build, counted as a fixed size per element and attribute plus
// the bytes of names, values and text, so that a small (or inflated) damaged
// text cannot demand gigabytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/IXmlDocument.h"
#include "io/XmlElement.h"

namespace Tarvo::Framework::IO {

class XmlDocument final : public IXmlDocument {
 public:
  static constexpr const char* DefaultDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>";
  static constexpr int MaxDepth = 256;
  static constexpr std::int64_t DefaultMaxLoadBytes = std::int64_t{256} << 20;

  XmlDocument() = default;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  IXmlElement* Item(std::string_view name) override { return FindElement(name); }
  IXmlElement* FirstChild() override;
  std::string OuterXml() const override;
  IXmlElement& AppendChild(std::unique_ptr<IXmlElement> newChild) override;
  void LoadXml(std::string_view xml) override;
  IXmlElement* GetNextSibling(const IXmlElement* xmlElement) override;
  std::size_t ChildCount() const override { return elements_.size(); }
  IXmlElement& ChildAt(std::size_t index) override;

  // A negative budget is an ArgumentOutOfRangeException.
  void SetMaxLoadBytes(std::int64_t bytes);
  std::int64_t MaxLoadBytes() const { return maxLoadBytes_; }

  void SetDeclaration(std::string declaration) { declaration_ = std::move(declaration); }
  const std::string& Declaration() const { return declaration_; }
  XmlElement* FindElement(std::string_view name) const;

 private:
  class XmlDocumentContentHandler;
  XmlElement::ElementList elements_;
  std::string declaration_ = DefaultDeclaration;
  std::int64_t maxLoadBytes_ = DefaultMaxLoadBytes;
};

}  // namespace Tarvo::Framework::IO
