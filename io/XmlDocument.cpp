#include "io/XmlDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/platform/XmlParser.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework::IO {

// Rebuilds the element tree from the parser's events. An element's children
// wait in pending_ until its end tag, then move into it at once (one exact
// allocation instead of a list grown child by child); Finish hangs whatever is
// still open into place when a parse stops early, so the tree read so far
// stays, as if each element had been appended at its start.
class XmlDocument::XmlDocumentContentHandler final : public Engine::XmlHandler {
 public:
  XmlDocumentContentHandler(XmlDocument& document, std::int64_t budget, XmlLoadedText& text)
      : document_(document), budget_(budget), text_(text) {}

  // How many elements took a hold on the text.
  std::int64_t Holders() const { return holders_; }

  void StartParsing() override {
    stack_.clear();
    pending_.clear();
  }

  void StartElement(std::string_view name, std::span<const Engine::XmlAttribute> attributes) override {
    std::unique_ptr<XmlElement> element = Make(name, attributes);
    stack_.push_back({element.get(), pending_.size() + 1});
    pending_.push_back(std::move(element));
  }

  // Most elements of a save are empty-element tags: they wait for their parent
  // without being opened and closed.
  void EmptyElement(std::string_view name, std::span<const Engine::XmlAttribute> attributes) override {
    std::unique_ptr<XmlElement> element = Make(name, attributes);
    if (stack_.empty()) {
      document_.AppendChild(std::move(element));
    } else {
      pending_.push_back(std::move(element));
    }
  }

  void EndElement(std::string_view name) override {
    if (stack_.empty() || !SameName(stack_.back().element->Name(), name)) throw XmlException("Invalid xml content");
    Close();
  }

  void CharacterData(std::string_view text) override {
    if (stack_.empty()) return;
    Charge(static_cast<std::int64_t>(text.size()));
    stack_.back().element->AppendValue(text);
  }

  void ProcessingInstruction(std::string_view target, std::string_view data) override {
    if (target != "xml") return;
    std::string declaration = "<?xml ";
    declaration += data;
    declaration += "?>";
    document_.SetDeclaration(std::move(declaration));
  }

  // Most elements of a save have one attribute or none: their path stays
  // small enough to be inlined into the handlers.
  std::unique_ptr<XmlElement> Make(std::string_view name, std::span<const Engine::XmlAttribute> attributes) {
    if (stack_.size() >= static_cast<std::size_t>(MaxDepth)) throw XmlException("XML elements are nested too deeply.");
    if (attributes.size() > 1) return MakeWithAttributes(name, attributes);
    std::int64_t cost = kElementCost + static_cast<std::int64_t>(name.size());
    if (attributes.empty()) {
      Charge(cost);
      return std::make_unique<XmlElement>(name);
    }
    const Engine::XmlAttribute& a = attributes[0];
    Charge(cost + kAttributeCost + static_cast<std::int64_t>(a.name.size() + a.value.size()));
    XmlLoadedText::Attribute* kept = text_.AllocateAttributes(1);
    kept[0] = {text_.Keep(a.name), text_.Keep(a.value)};
    return Loaded(name, kept, 1);
  }

  [[gnu::noinline]] std::unique_ptr<XmlElement> MakeWithAttributes(std::string_view name,
                                                                   std::span<const Engine::XmlAttribute> attributes) {
    const std::span<const Engine::XmlAttribute> kept = WithoutRepeats(attributes);
    std::int64_t cost = kElementCost + static_cast<std::int64_t>(name.size());
    for (const Engine::XmlAttribute& a : kept) {
      cost += kAttributeCost + static_cast<std::int64_t>(a.name.size() + a.value.size());
    }
    Charge(cost);
    XmlLoadedText::Attribute* views = text_.AllocateAttributes(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) views[i] = {text_.Keep(kept[i].name), text_.Keep(kept[i].value)};
    return Loaded(name, views, kept.size());
  }

  // After a parse that stopped: the open elements take their children, the
  // outermost joins the document.
  void Finish() {
    while (!stack_.empty()) Close();
  }

 private:
  // What an element and an attribute take besides the bytes of their names,
  // values and text: the budget counts memory, not only text.
  // Fixed figures (what an element with its list entry and an attribute with
  // its own strings take at most), so that what one load may build does not
  // move with the layout of the model.
  static constexpr std::int64_t kElementCost = 160;
  static constexpr std::int64_t kAttributeCost = 72;

  std::unique_ptr<XmlElement> Loaded(std::string_view name, const XmlLoadedText::Attribute* attributes,
                                     std::size_t count) {
    auto element = std::make_unique<XmlElement>(XmlElement::LoadKey(), name, text_, attributes, count);
    ++holders_;
    return element;
  }

  struct Open {
    XmlElement* element;  // not a Ref: owned by the tree being built, which outlives the parse
    std::size_t firstChild;  // its children start there in pending_
  };

  // Names are a few bytes: a loop beats a library call.
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  void Charge(std::int64_t bytes) {
    if (bytes > budget_) throw XmlException("The XML text holds more than one document may load.");
    budget_ -= bytes;
  }

  // The top element takes its waiting children; it then waits for its own
  // parent, or joins the document when it is a top-level element.
  void Close() {
    const Open top = stack_.back();
    stack_.pop_back();
    if (top.firstChild < pending_.size()) {
      const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(top.firstChild);
      top.element->AdoptChildren(std::span<std::unique_ptr<XmlElement>>(first, pending_.end()));
      pending_.erase(first, pending_.end());
    }
    if (stack_.empty()) {
      document_.AppendChild(std::move(pending_.back()));
      pending_.pop_back();
    }
  }

  // Of two attributes with the same name the later value wins, in the first one's
  // place. Names are found through an index, not by comparing each with all
  // before it: a damaged save with one element of 50,000 attributes took seconds.
  std::span<const Engine::XmlAttribute> WithoutRepeats(std::span<const Engine::XmlAttribute> attributes) {
    if (attributes.size() < 2) return attributes;
    if (attributes.size() <= kFewAttributes) {
      // A few dozen: comparing each with those before is quicker than an
      // index, and mostly finds no repeat, so nothing needs copying. Tags
      // mostly name the attributes of the tag before (a list of records, a
      // row of tiles): names known to be distinct need no second look.
      if (SameNamesAsDistinct(attributes)) return attributes;
      if (!HasRepeat(attributes)) {
        distinct_.resize(attributes.size());
        distinctKeys_.resize(attributes.size());
        for (std::size_t i = 0; i < attributes.size(); ++i) {
          distinct_[i].assign(attributes[i].name);
          distinctKeys_[i] = NameKey::Of(attributes[i].name);
        }
        return attributes;
      }
      kept_.clear();
      for (const Engine::XmlAttribute& a : attributes) {
        const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.name == a.name; });
        if (same == kept_.end()) {
          kept_.push_back(a);
        } else {
          same->value = a.value;
        }
      }
      return kept_;
    }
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

  // A name of up to 16 bytes as two words that together hold every byte of it
  // (loads that overlap, never past the name), so two such names are the same
  // exactly when their keys are: one comparison instead of a loop over bytes.
  struct NameKey {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::size_t size = 0;

    static constexpr std::size_t kMaxSize = 16;

    static NameKey Of(std::string_view name) {
      NameKey key;
      key.size = name.size();
      const char* p = name.data();
      const std::size_t n = name.size();
      if (n > kMaxSize || n == 0) return key;
      if (n >= 8) {
        std::memcpy(&key.head, p, 8);
        std::memcpy(&key.tail, p + n - 8, 8);
      } else if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + n - 4, 4);
        key.head = head;
        key.tail = tail;
      } else {
        // Bytes 0, n/2 and n-1 are all of a name of 1 to 3 bytes.
        key.head = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) |
                   static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                   static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
      }
      return key;
    }
  };

  bool SameNamesAsDistinct(std::span<const Engine::XmlAttribute> attributes) const {
    if (attributes.size() != distinct_.size()) return false;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      const std::string_view name = attributes[i].name;
      const NameKey& known = distinctKeys_[i];
      if (name.size() != known.size) return false;
      if (name.size() > NameKey::kMaxSize) {
        if (!SameName(distinct_[i], name)) return false;
        continue;
      }
      const NameKey key = NameKey::Of(name);
      if (((key.head ^ known.head) | (key.tail ^ known.tail)) != 0) return false;
    }
    return true;
  }

  // At most kFewAttributes. Names are compared in full only where their
  // length and first and last bytes agree (names are never empty).
  static bool HasRepeat(std::span<const Engine::XmlAttribute> attributes) {
    std::uint32_t keys[kFewAttributes];
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      const std::string_view name = attributes[i].name;
      keys[i] = static_cast<std::uint32_t>(name.size()) << 16 |
                static_cast<std::uint32_t>(static_cast<unsigned char>(name.front())) << 8 |
                static_cast<unsigned char>(name.back());
    }
    for (std::size_t i = 1; i < attributes.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (keys[i] == keys[j] && SameName(attributes[i].name, attributes[j].name)) return true;
      }
    }
    return false;
  }

  static constexpr std::size_t kFewAttributes = 32;

  XmlDocument& document_;
  std::int64_t budget_;
  XmlLoadedText& text_;
  std::int64_t holders_ = 0;
  std::vector<Open> stack_;
  std::vector<std::unique_ptr<XmlElement>> pending_;
  // Scratch of WithoutRepeats; views into the parser's input, valid for one element.
  std::vector<Engine::XmlAttribute> kept_;
  std::unordered_map<std::string_view, std::size_t> firstOf_;
  // The names of the last tag of several attributes that had no repeat.
  std::vector<std::string> distinct_;
  std::vector<NameKey> distinctKeys_;  // of the names in distinct_, in their order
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
  // The loaded attributes are views of a copy of the text; the load's own
  // holds on it go when it ends, however it ends.
  std::unique_ptr<XmlLoadedText> copy = XmlLoadedText::Copy(xml);
  XmlDocumentContentHandler handler(*this, maxLoadBytes_, *copy);
  struct LoadHolds {
    XmlLoadedText* text;  // not a Ref: the load's holds on the copy, given up at the end
    const XmlDocumentContentHandler& handler;
    ~LoadHolds() { XmlLoadedText::Release(text, XmlLoadedText::Loading - handler.Holders()); }
  } const holds{copy.release(), handler};
  Engine::XmlParseResult result;
  try {
    result = Engine::XmlParser::Parse(xml, handler);
  } catch (...) {
    handler.Finish();
    throw;
  }
  if (!result.ok) {
    handler.Finish();
    throw XmlException(result.message + " (line " + std::to_string(result.line) + ", column " +
                       std::to_string(result.column) + ")");
  }
}

void XmlDocument::SetMaxLoadBytes(std::int64_t bytes) {
  if (bytes < 0) throw Engine::ArgumentOutOfRangeException("bytes");
  maxLoadBytes_ = bytes;
}

IXmlElement* XmlDocument::GetNextSibling(const IXmlElement* xmlElement) {
  return XmlElement::After(elements_, xmlElement, nullptr);
}

IXmlElement& XmlDocument::ChildAt(std::size_t index) { return XmlElement::At(elements_, index); }

XmlElement* XmlDocument::FindElement(std::string_view name) const { return XmlElement::Find(elements_, name); }

}  // namespace Tarvo::Framework::IO
