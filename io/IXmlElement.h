// An element of the XML document model: a name, a text value (null until set),
// attributes in insertion order and owned child elements in order. Lookups by
// name return the first match, or null; the typed attribute readers return the
// caller's default when the attribute is missing, null or does not parse. Names
// and values compare as exact, case-sensitive byte sequences. AppendChild takes
// ownership and accepts only XmlElement (else InvalidCastException).
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "io/NumberText.h"

namespace Tarvo::Framework::IO {

class IXmlElement;
class XmlElement;

// The children of an element as a range: for (IXmlElement& child : e.Children()).
class XmlChildren {
 public:
  class Iterator {
   public:
    using value_type = IXmlElement;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(IXmlElement* owner, std::size_t index) : owner_(owner), index_(index) {}
    IXmlElement& operator*() const;
    IXmlElement* operator->() const { return &**this; }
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
    IXmlElement* owner_ = nullptr;  // not a Ref: an iterator lives inside a loop over its owner
    std::size_t index_ = 0;
  };
  explicit XmlChildren(IXmlElement& owner);
  Iterator begin() const { return {owner_, 0}; }
  Iterator end() const { return {owner_, count_}; }
  std::size_t size() const { return count_; }

 private:
  IXmlElement* owner_;  // not a Ref: a view taken for one loop over the element
  std::size_t count_;
};

class IXmlElement {
 public:
  virtual ~IXmlElement() = default;

  virtual IXmlElement* Item(std::string_view name) = 0;
  virtual IXmlElement* FirstChild() = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  virtual const std::optional<std::string>& Value() const = 0;
  virtual void SetValue(std::optional<std::string> value) = 0;
  virtual bool HasAttributes() const = 0;
  // The child after the given child; null when it is the last or not a child of this element.
  virtual IXmlElement* GetNextSibling(const IXmlElement* xmlElement) = 0;
  virtual IXmlElement* Parent() = 0;
  virtual IXmlElement& AppendChild(std::unique_ptr<IXmlElement> newChild) = 0;
  // The value, or nullopt when the attribute is missing or its value is null.
  virtual std::optional<std::string_view> GetAttribute(std::string_view name) const = 0;
  virtual void SetAttributeValue(std::string_view name, std::string_view value) = 0;
  virtual void SetAttributeValue(std::string_view name, bool value) = 0;
  virtual void SetAttributeValue(std::string_view name, std::int32_t value) = 0;
  virtual void SetAttributeValue(std::string_view name, float value) = 0;
  virtual void SetAttributeValue(std::string_view name, double value) = 0;
  virtual bool HasAttribute(std::string_view name) const = 0;
  virtual void RemoveAttribute(std::string_view name) = 0;
  virtual float GetAttributeValueAsFloat(std::string_view attName, float defaultValue) const = 0;
  virtual double GetAttributeValueAsDouble(std::string_view attName, double defaultValue) const = 0;
  virtual std::int32_t GetAttributeValueAsInt(std::string_view attName, std::int32_t defaultValue) const = 0;
  virtual bool GetAttributeValueAsBoolean(std::string_view attName, bool defaultValue) const = 0;
  virtual std::string GetAttributeValueAsString(std::string_view attName, std::string defaultValue) const = 0;
  virtual std::size_t ChildCount() const = 0;
  virtual IXmlElement& ChildAt(std::size_t index) = 0;

  // Without these a string literal would pick the bool overload.
  void SetAttributeValue(std::string_view name, const char* value) { SetAttributeValue(name, std::string_view(value)); }
  void SetAttributeValue(std::string_view name, const std::string& value) {
    SetAttributeValue(name, std::string_view(value));
  }

  IXmlElement* operator[](std::string_view name) { return Item(name); }
  XmlChildren Children() { return XmlChildren(*this); }
  // The model's own element, or null for another implementation (AppendChild refuses those).
  virtual XmlElement* AsXmlElement() { return nullptr; }

  // The name of one of E's values ignoring case, or its number; defaultValue
  // otherwise. Names come from an ADL-visible `XmlEnumNames(E)` returning a
  // range of {std::string_view name, E value} pairs; without one only numbers are read.
  template <class E>
    requires std::is_enum_v<E>
  E GetAttributeValueAsEnum(std::string_view attName, E defaultValue) const {
    const std::optional<std::string_view> text = GetAttribute(attName);
    if (!text) return defaultValue;
    if (const auto number = NumberText::TryParse<std::int64_t>(*text)) return static_cast<E>(*number);
    if constexpr (requires { XmlEnumNames(defaultValue); }) {
      std::string_view name = *text;
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
      while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
      for (const auto& [candidate, value] : XmlEnumNames(defaultValue)) {
        if (EqualsIgnoreCase(candidate, name)) return value;
      }
    }
    return defaultValue;
  }

 private:
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
  }
};

// An object that turns itself into one element and back. Part of the model's
// contract for outside code; nothing in the framework implements it.
class IXmlElementSerializable {
 public:
  virtual ~IXmlElementSerializable() = default;
  virtual std::unique_ptr<IXmlElement> ToXmlElement() = 0;
  virtual void Load(IXmlElement& e) = 0;
};

inline IXmlElement& XmlChildren::Iterator::operator*() const { return owner_->ChildAt(index_); }
inline XmlChildren::XmlChildren(IXmlElement& owner) : owner_(&owner), count_(owner.ChildCount()) {}

}  // namespace Tarvo::Framework::IO
