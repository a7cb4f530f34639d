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
//
// A loaded element's attributes are views of the text its load kept
// (XmlLoadedText.h), which the element holds for as long as they are there, in
// whichever tree or document it is moved to; changing them makes them the
// element's own.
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
#include "io/XmlLoadedText.h"

namespace Tarvo::Framework::IO {

class XmlAttributes;

class XmlElement final : public IXmlElement {
 public:
  // An empty name is an ArgumentException "Invalid name for XmlElement".
  explicit XmlElement(std::string_view name);
  // With one attribute.
  XmlElement(std::string_view name, std::string_view attributeName, std::string_view attributeValue);
  static std::unique_ptr<XmlElement> New(std::string_view name, std::string_view attributeName,
                                         std::string_view attributeValue);
  // The loader's (only it can make the key): attributes are count views in
  // text, on which the element takes one of the load's holds (XmlLoadedText.h).
  class LoadKey {
    friend class XmlDocument;
    LoadKey() = default;
  };
  XmlElement(LoadKey, std::string_view name, XmlLoadedText& text, const XmlLoadedText::Attribute* attributes,
             std::size_t count)
      : name_(name), storeSize_(static_cast<std::uint32_t>(count)), kept_(Kept::Loaded) {
    if (name_.empty()) ThrowBadName();
    store_.loaded = {&text, attributes};
  }
  ~XmlElement() override;
  XmlElement(const XmlElement&) = delete;
  XmlElement& operator=(const XmlElement&) = delete;

  IXmlElement* Item(std::string_view name) override { return FindChild(name); }
  IXmlElement* FirstChild() override;
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override;
  const std::optional<std::string>& Value() const override;
  void SetValue(std::optional<std::string> value) override;
  bool HasAttributes() const override { return AttributeCount() != 0; }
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
  bool HasAttribute(std::string_view name) const override { return IndexOf(name) < AttributeCount(); }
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
  // The attributes in order, as views valid until they change (XmlAttribute.h).
  XmlAttributes Attributes() const;
  std::size_t AttributeCount() const {
    switch (kept_) {
      case Kept::None: return 0;
      case Kept::One: return 1;
      case Kept::Loaded: return storeSize_;
      case Kept::Many: break;
    }
    return extra_->attributes.size();
  }
  // index < AttributeCount().
  XmlAttribute AttributeAt(std::size_t index) const;
  // Every child's Parent becomes null, then all children and attributes go; Value
  // stays. The removed children are handed back (dropping them destroys them).
  std::vector<std::unique_ptr<XmlElement>> RemoveAll();
  void RemoveAllAttributes();

  // Text that is markup already (a CDATA section), written without escaping.
  void SetMarkupValue(std::string markup);
  bool ValueIsMarkup() const { return valueIsMarkup_; }

  // Appends the element's text to buffer.
  void ToString(std::string& buffer) const;

  // Fast path of the save stream: no lookup of an existing attribute.
  void AddAttribute(std::string_view name, std::string_view value);
  void AppendValue(std::string_view text);
  // Takes children in order, as AppendChild does each (for the document's loader).
  void AdoptChildren(std::span<std::unique_ptr<XmlElement>> children);

 private:
  friend class XmlDocument;
  [[noreturn]] static void ThrowBadName();
  // The attribute's value parsed as T; defaultValue when missing, null or unparsable.
  template <class T>
  T ParsedAttribute(std::string_view attName, T defaultValue) const;
  // The place of the attribute, or AttributeCount() when there is none.
  std::size_t IndexOf(std::string_view name) const;
  // Before attributes change: they move into Extra's list (Kept::Many). Loaded
  // text is held until the returned hold goes, so that views of it (a value
  // being set from another attribute) stay valid meanwhile.
  XmlLoadedText::Holds ToMany();
  // Ends the attributes held in store_ (Loaded or One: Kept::None after); a
  // Many list stays.
  void ClearStore() noexcept {
    if (kept_ == Kept::Loaded) XmlLoadedText::Release(store_.loaded.text, 1);
    if (kept_ == Kept::One) std::destroy_at(&store_.one);
    if (kept_ != Kept::Many) kept_ = Kept::None;
  }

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

  struct OwnedAttribute {
    std::string name;
    std::string value;
  };
  // What few elements have: children, text, several attributes of their own.
  // Kept apart, so that the many leaves stay small (a tree is mostly those,
  // and its size is much of its load time).
  struct Extra {
    ElementList elements;
    std::vector<OwnedAttribute> attributes;  // while Kept::Many
    std::optional<std::string> value;
    static void* operator new(std::size_t size);
    static void operator delete(void* extra, std::size_t size) noexcept;
  };
  Extra& Extras();
  const ElementList& Elements() const;

  // Where the attributes are: none; loaded (views in a loaded text); one of the
  // element's own (its name and value in one string); several of its own (Extra).
  enum class Kept : std::uint8_t { None, Loaded, One, Many };
  struct LoadedList {
    XmlLoadedText* text;  // not a Ref: one hold on the text, given up in ClearStore
    const XmlLoadedText::Attribute* list;  // not a Ref: lies in text, held above
  };
  union Store {
    Store() : loaded() {}
    ~Store() {}
    LoadedList loaded;  // Kept::Loaded
    std::string one;    // Kept::One: the name, then the value
  };

  std::string name_;
  XmlElement* parent_ = nullptr;  // not a Ref: the parent owns this element and clears it on removal
  std::unique_ptr<Extra> extra_;
  Store store_;
  std::uint32_t storeSize_ = 0;  // Loaded: attributes in the list; One: the bytes of the name
  std::uint32_t indexInParent_ = 0;  // a hint: checked against the owner's list before use
  Kept kept_ = Kept::None;
  bool valueIsMarkup_ = false;
};

// The attributes of an element as a range of views: for (XmlAttribute a : e.Attributes()).
class XmlAttributes {
 public:
  class Iterator {
   public:
    using value_type = XmlAttribute;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const XmlElement* owner, std::size_t index) : owner_(owner), index_(index) {}
    XmlAttribute operator*() const { return owner_->AttributeAt(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++index_;
      return old;
    }
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

   private:
    const XmlElement* owner_ = nullptr;  // not a Ref: an iterator lives inside a loop over its owner
    std::size_t index_ = 0;
  };
  explicit XmlAttributes(const XmlElement& owner) : owner_(&owner), count_(owner.AttributeCount()) {}
  Iterator begin() const { return {owner_, 0}; }
  Iterator end() const { return {owner_, count_}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  XmlAttribute operator[](std::size_t index) const { return owner_->AttributeAt(index); }

 private:
  const XmlElement* owner_;  // not a Ref: a view taken for one loop over the element
  std::size_t count_;
};

inline XmlAttributes XmlElement::Attributes() const { return XmlAttributes(*this); }

// Escapes text for an element's content or an attribute value (the rules above).
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttribute(std::string& out, std::string_view text);

}  // namespace Tarvo::Framework::IO
