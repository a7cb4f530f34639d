// The XML model's element. Writing (ToString) is compact: "<" name, each
// attribute as ` name="value"`, one blank always, then "/>" when there are no
// children and no text, else ">" text children "</" name ">". No line breaks,
// no indentation.
//
// The model holds text unescaped; the writer escapes what XML needs, so any
// text reads back as it was held:
//   text        & -> &amp;   < -> &lt;   > -> &gt; only where it would close "]]>"
//   attribute   & -> &amp;   " -> &quot;   ' -> &apos;   < -> &lt;   > -> &gt;
// A value set with SetMarkupValue (a CDATA section from the XML save stream)
// is markup already and is written as it stands. Ill-formed UTF-8 in a text or
// value is written with U+FFFD in its place, as the platform's encoder does.
#pragma once

#include <cassert>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/IXmlElement.h"
#include "io/XmlAttribute.h"

namespace Tarvo::Framework::IO {

class XmlElement final : public IXmlElement {
 public:
  // An empty name is an ArgumentException "Invalid name for XmlElement".
  explicit XmlElement(std::string_view name);
  // With one attribute (as the loader makes most elements).
  XmlElement(std::string_view name, std::string_view attributeName, std::string_view attributeValue)
      : name_(name), first_(std::in_place, attributeName, attributeValue), hasFirst_(true) {
    if (name_.empty()) ThrowBadName();
  }
  // The same, made where the pool's allocation is seen and folded in (the loader's hot path).
  static std::unique_ptr<XmlElement> New(std::string_view name, std::string_view attributeName,
                                         std::string_view attributeValue);
  ~XmlElement() override;
  XmlElement(const XmlElement&) = delete;
  XmlElement& operator=(const XmlElement&) = delete;

  IXmlElement* Item(std::string_view name) override { return FindChild(name); }
  IXmlElement* FirstChild() override;
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override;
  const std::optional<std::string>& Value() const override;
  void SetValue(std::optional<std::string> value) override;
  bool HasAttributes() const override { return !Attributes().empty(); }
  IXmlElement* GetNextSibling(const IXmlElement* xmlElement) override;
  IXmlElement* Parent() override { return parent_; }
  IXmlElement& AppendChild(std::unique_ptr<IXmlElement> newChild) override;
  std::optional<std::string_view> GetAttribute(std::string_view name) const override;
  using IXmlElement::SetAttributeValue;
  void SetAttributeValue(std::string_view name, std::string_view value) override;
  void SetAttributeValue(std::string_view name, bool value) override;
  void SetAttributeValue(std::string_view name, std::int32_t value) override;
  void SetAttributeValue(std::string_view name, float value) override;
  void SetAttributeValue(std::string_view name, double value) override;
  bool HasAttribute(std::string_view name) const override { return FindAttribute(name) != nullptr; }
  void RemoveAttribute(std::string_view name) override;
  float GetAttributeValueAsFloat(std::string_view attName, float defaultValue) const override;
  double GetAttributeValueAsDouble(std::string_view attName, double defaultValue) const override;
  std::int32_t GetAttributeValueAsInt(std::string_view attName, std::int32_t defaultValue) const override;
  bool GetAttributeValueAsBoolean(std::string_view attName, bool defaultValue) const override;
  std::string GetAttributeValueAsString(std::string_view attName, std::string defaultValue) const override;
  std::size_t ChildCount() const override { return extra_ ? extra_->elements.size() : 0; }
  IXmlElement& ChildAt(std::size_t index) override;

  // Elements come from slabs of a pool, not one heap block each: a document
  // makes and frees thousands of them together (SlabPool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* element, std::size_t size) noexcept;

  XmlElement* AsXmlElement() override { return this; }
  void SetParent(XmlElement* parent) { parent_ = parent; }
  void ReserveAttributes(std::size_t count);
  void ReserveChildren(std::size_t count);
  XmlElement* FindChild(std::string_view name) const;
  XmlAttribute* FindAttribute(std::string_view name);
  const XmlAttribute* FindAttribute(std::string_view name) const;
  std::span<const XmlAttribute> Attributes() const;
  // Every child's Parent becomes null, then all children and attributes go; Value
  // stays. The removed children are handed back (dropping them destroys them).
  std::vector<std::unique_ptr<XmlElement>> RemoveAll();
  void RemoveAllAttributes();

  // Text that is markup already (a CDATA section), written without escaping.
  void SetMarkupValue(std::string markup);
  bool ValueIsMarkup() const { return valueIsMarkup_; }

  // Appends the element's text to buffer.
  void ToString(std::string& buffer) const;

  // Fast paths of the save and load streams: no lookup of an existing attribute.
  void AddAttribute(std::string_view name, std::string_view value);
  // The loader's: every item of attributes (with .name and .value views, no
  // two names alike) is added, in order, to an element that has none yet.
  template <class Range>
  void AddDistinctAttributes(const Range& attributes) {
    assert(!HasAttributes() && "for a new element only");
    if (std::size(attributes) == 1) {
      for (const auto& a : attributes) AddAttribute(a.name, a.value);
      return;
    }
    std::vector<XmlAttribute>& all = Extras().attributes;
    all.reserve(std::size(attributes));
    for (const auto& a : attributes) all.emplace_back(std::in_place, a.name, a.value);
  }
  void AppendValue(std::string_view text);
  // Takes children in order, as AppendChild does each (for the document's loader).
  void AdoptChildren(std::span<std::unique_ptr<XmlElement>> children);

 private:
  friend class XmlDocument;
  [[noreturn]] static void ThrowBadName();
  // The attribute's value parsed as T; defaultValue when missing, null or unparsable.
  template <class T>
  T ParsedAttribute(std::string_view attName, T defaultValue) const;

  // Storage of element lists: lists of up to 32 come from size classes of slab
  // pools, longer ones from the heap. A loaded tree makes one list per parent,
  // at its end tag, and frees them all together.
  static void* AllocateList(std::size_t count);
  static void FreeList(void* list, std::size_t count) noexcept;
  template <class P>
  struct ListAllocator {
    static_assert(sizeof(P) == sizeof(void*), "lists hold owning pointers");
    using value_type = P;
    ListAllocator() = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) noexcept {}
    P* allocate(std::size_t n) { return static_cast<P*>(AllocateList(n)); }
    void deallocate(P* p, std::size_t n) noexcept { FreeList(p, n); }
    template <class U>
    bool operator==(const ListAllocator<U>&) const noexcept {
      return true;
    }
  };

  // An owned list of elements, as an element holds its children and a document
  // its top-level elements; `parent` is the owner's element (null for a document).
  using ElementList = std::vector<std::unique_ptr<XmlElement>, ListAllocator<std::unique_ptr<XmlElement>>>;
  static XmlElement& Append(ElementList& list, std::unique_ptr<IXmlElement> newChild, XmlElement* parent);
  static XmlElement* After(const ElementList& list, const IXmlElement* xmlElement, const XmlElement* parent);
  static XmlElement& At(const ElementList& list, std::size_t index);
  static XmlElement* Find(const ElementList& list, std::string_view name);

  // What few elements have: children, more than one attribute, text. Kept
  // apart, so that the many leaves with one attribute stay small (a loaded
  // tree is mostly those, and its size is most of its load time).
  struct Extra {
    ElementList elements;
    std::vector<XmlAttribute> attributes;  // all of them, once there are two
    std::optional<std::string> value;
    static void* operator new(std::size_t size);
    static void operator delete(void* extra, std::size_t size) noexcept;
  };
  Extra& Extras();
  const ElementList& Elements() const;
  std::span<XmlAttribute> MutableAttributes();

  std::string name_;
  XmlAttribute first_;  // the attribute while there is only one (hasFirst_)
  XmlElement* parent_ = nullptr;  // not a Ref: the parent owns this element and clears it on removal
  std::unique_ptr<Extra> extra_;
  std::uint32_t indexInParent_ = 0;  // a hint: checked against the owner's list before use
  bool hasFirst_ = false;
  bool valueIsMarkup_ = false;
};

// Escapes text for an element's content or an attribute value (the rules above).
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttribute(std::string& out, std::string_view text);

}  // namespace Tarvo::Framework::IO
