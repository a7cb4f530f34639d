#include "io/XmlDocument.h"

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/XmlParser.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework::IO {

// Rebuilds the element tree from the parser's events.
class XmlDocument::XmlDocumentContentHandler final : public Engine::XmlHandler {
 public:
  explicit XmlDocumentContentHandler(XmlDocument& document) : document_(document) {}

  void StartParsing() override { stack_.clear(); }

  void StartElement(std::string_view name, std::span<const Engine::XmlAttribute> attributes) override {
    if (stack_.size() >= static_cast<std::size_t>(MaxDepth)) throw XmlException("XML elements are nested too deeply.");
    auto element = std::make_unique<XmlElement>(name);
    const std::span<const Engine::XmlAttribute> kept = WithoutRepeats(attributes);
    element->ReserveAttributes(kept.size());
    for (const Engine::XmlAttribute& a : kept) element->AddAttribute(a.name, std::string(a.value));
    XmlElement* raw = element.get();
    if (stack_.empty()) {
      document_.AppendChild(std::move(element));
    } else {
      stack_.back()->AppendChild(std::move(element));
    }
    stack_.push_back(raw);
  }

  void EndElement(std::string_view name) override {
    if (stack_.empty() || stack_.back()->Name() != name) throw XmlException("Invalid xml content");
    stack_.pop_back();
  }

  void CharacterData(std::string_view text) override {
    if (stack_.empty()) return;
    stack_.back()->AppendValue(text);
  }

  void ProcessingInstruction(std::string_view target, std::string_view data) override {
    if (target != "xml") return;
    std::string declaration = "<?xml ";
    declaration += data;
    declaration += "?>";
    document_.SetDeclaration(std::move(declaration));
  }

 private:
  // Of two attributes with the same name the later value wins, in the first one's
  // place. Names are found through an index, not by comparing each with all
  // before it: a damaged save with one element of 50,000 attributes took seconds.
  std::span<const Engine::XmlAttribute> WithoutRepeats(std::span<const Engine::XmlAttribute> attributes) {
    if (attributes.size() < 2) return attributes;
    kept_.clear();
    firstOf_.clear();
    for (const Engine::XmlAttribute& a : attributes) {
      const auto [first, added] = firstOf_.try_emplace(a.name, kept_.size());
      if (added) {
        kept_.push_back(a);
      } else {
        kept_[first->second].value = a.value;
      }
    }
    return kept_;
  }

  XmlDocument& document_;
  std::vector<XmlElement*> stack_;
  // Scratch of WithoutRepeats; views into the parser's input, valid for one element.
  std::vector<Engine::XmlAttribute> kept_;
  std::unordered_map<std::string_view, std::size_t> firstOf_;
};

IXmlElement* XmlDocument::FirstChild() { return elements_.empty() ? nullptr : elements_.front().get(); }

std::string XmlDocument::OuterXml() const {
  std::string out = declaration_;
  for (const auto& e : elements_) e->ToString(out);
  return out;
}

IXmlElement& XmlDocument::AppendChild(std::unique_ptr<IXmlElement> newChild) {
  return XmlElement::Append(elements_, std::move(newChild), nullptr);
}

void XmlDocument::LoadXml(std::string_view xml) {
  elements_.clear();
  XmlDocumentContentHandler handler(*this);
  const Engine::XmlParseResult result = Engine::XmlParser::Parse(xml, handler);
  if (!result.ok) {
    throw XmlException(result.message + " (line " + std::to_string(result.line) + ", column " +
                       std::to_string(result.column) + ")");
  }
}

IXmlElement* XmlDocument::GetNextSibling(const IXmlElement* xmlElement) {
  return XmlElement::After(elements_, xmlElement, nullptr);
}

IXmlElement& XmlDocument::ChildAt(std::size_t index) { return XmlElement::At(elements_, index); }

XmlElement* XmlDocument::FindElement(std::string_view name) const { return XmlElement::Find(elements_, name); }

}  // namespace Tarvo::Framework::IO
