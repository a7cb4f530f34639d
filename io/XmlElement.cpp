#include "io/XmlElement.h"

#include "engine/core/Exceptions.h"
#include "io/Exceptions.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

namespace {

constexpr const char* kBadName = "Invalid name for XmlElement";

// Hands write the text as the reader will take it: the reader refuses ill-formed
// UTF-8, and with it the whole save, so such text goes out repaired (copied only then).
template <class F>
void WellFormed(const std::string& text, F write) {
  if (Utf8::IsValid(text)) {
    write(std::string_view(text));
    return;
  }
  write(std::string_view(Utf8::Repair(text)));
}

// Writes the element tree without recursion, so that the depth of a tree never
// limits the writer.
void Write(const XmlElement& root, std::string& out) {
  struct Frame {
    const XmlElement* element;
    std::size_t next;
  };
  std::vector<Frame> stack;
  const auto open = [&](const XmlElement& e) {
    out += '<';
    out += e.Name();
    for (const XmlAttribute& a : e.Attributes()) {
      out += ' ';
      out += a.Name;
      out += "=\"";
      if (a.Value) WellFormed(*a.Value, [&](std::string_view v) { AppendEscapedAttribute(out, v); });
      out += '"';
    }
    out += ' ';
    const bool hasText = e.Value() && !e.Value()->empty();
    if (e.ChildCount() == 0 && !hasText) {
      out += "/>";
      return false;
    }
    out += '>';
    if (hasText) {
      WellFormed(*e.Value(), [&](std::string_view v) {
        if (e.ValueIsMarkup()) {
          out += v;
        } else {
          AppendEscapedText(out, v);
        }
      });
    }
    return true;
  };
  if (!open(root)) return;
  stack.push_back({&root, 0});
  while (!stack.empty()) {
    Frame& top = stack.back();
    auto& self = const_cast<XmlElement&>(*top.element);
    if (top.next < self.ChildCount()) {
      const auto& child = static_cast<const XmlElement&>(self.ChildAt(top.next++));
      if (open(child)) stack.push_back({&child, 0});
      continue;
    }
    out += "</";
    out += top.element->Name();
    out += '>';
    stack.pop_back();
  }
}

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* replacement = nullptr;
    if (c == '&') {
      replacement = "&amp;";
    } else if (c == '<') {
      replacement = "&lt;";
    } else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']') {
      replacement = "&gt;";
    } else {
      continue;
    }
    out.append(text.substr(plain, i - plain));
    out += replacement;
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

void AppendEscapedAttribute(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* replacement = nullptr;
    switch (text[i]) {
      case '&': replacement = "&amp;"; break;
      case '"': replacement = "&quot;"; break;
      case '\'': replacement = "&apos;"; break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      default: continue;
    }
    out.append(text.substr(plain, i - plain));
    out += replacement;
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

XmlElement::XmlElement(std::string_view name) : name_(name) {
  if (name_.empty()) throw Engine::ArgumentException(kBadName);
}

XmlElement::~XmlElement() {
  // Take deep trees apart without recursion, in document order: elements are
  // made in that order, so the walk runs forward through memory and each one is
  // freed right after its children were taken from it.
  if (elements_.empty()) return;
  std::vector<std::unique_ptr<XmlElement>> pending;
  const auto detach = [&](std::vector<std::unique_ptr<XmlElement>>& children) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(std::move(*it));
    children.clear();
  };
  detach(elements_);
  while (!pending.empty()) {
    std::unique_ptr<XmlElement> e = std::move(pending.back());
    pending.pop_back();
    if (!e->elements_.empty()) detach(e->elements_);
  }
}

IXmlElement* XmlElement::FirstChild() { return elements_.empty() ? nullptr : elements_.front().get(); }

void XmlElement::SetName(std::string name) {
  if (name.empty()) throw Engine::ArgumentException(kBadName);
  name_ = std::move(name);
}

void XmlElement::SetValue(std::optional<std::string> value) {
  value_ = std::move(value);
  valueIsMarkup_ = false;
}

void XmlElement::SetMarkupValue(std::string markup) {
  value_ = std::move(markup);
  valueIsMarkup_ = true;
}

void XmlElement::AppendValue(std::string_view text) {
  if (value_ && !value_->empty()) {
    value_->append(text);
  } else {
    value_ = std::string(text);
  }
  valueIsMarkup_ = false;
}

XmlElement& XmlElement::Append(ElementList& list, std::unique_ptr<IXmlElement> newChild, XmlElement* parent) {
  if (!newChild) throw Engine::ArgumentNullException("newChild");
  XmlElement* element = newChild->AsXmlElement();
  if (element == nullptr) throw InvalidCastException("Specified cast is not valid.");
  newChild.release();
  // Parents in the save form mostly hold a few children (vectors, records).
  if (list.capacity() == 0) list.reserve(4);
  element->parent_ = parent;
  element->indexInParent_ = list.size();
  list.emplace_back(element);
  return *element;
}

XmlElement* XmlElement::After(const ElementList& list, const IXmlElement* xmlElement, const XmlElement* parent) {
  if (xmlElement == nullptr) return nullptr;
  const XmlElement* e = const_cast<IXmlElement*>(xmlElement)->AsXmlElement();
  if (e == nullptr || e->parent_ != parent) return nullptr;
  const std::size_t i = e->indexInParent_;
  if (i >= list.size() || list[i].get() != e) return nullptr;
  return i + 1 < list.size() ? list[i + 1].get() : nullptr;
}

XmlElement& XmlElement::At(const ElementList& list, std::size_t index) {
  if (index >= list.size()) throw Engine::ArgumentOutOfRangeException("index");
  return *list[index];
}

XmlElement* XmlElement::Find(const ElementList& list, std::string_view name) {
  for (const auto& e : list) {
    if (e->name_ == name) return e.get();
  }
  return nullptr;
}

IXmlElement* XmlElement::GetNextSibling(const IXmlElement* xmlElement) { return After(elements_, xmlElement, this); }

IXmlElement& XmlElement::AppendChild(std::unique_ptr<IXmlElement> newChild) {
  return Append(elements_, std::move(newChild), this);
}

IXmlElement& XmlElement::ChildAt(std::size_t index) { return At(elements_, index); }

XmlElement* XmlElement::FindChild(std::string_view name) const { return Find(elements_, name); }

XmlAttribute* XmlElement::FindAttribute(std::string_view name) {
  for (XmlAttribute& a : attributes_) {
    if (a.Name == name) return &a;
  }
  return nullptr;
}

const XmlAttribute* XmlElement::FindAttribute(std::string_view name) const {
  for (const XmlAttribute& a : attributes_) {
    if (a.Name == name) return &a;
  }
  return nullptr;
}

std::optional<std::string_view> XmlElement::GetAttribute(std::string_view name) const {
  const XmlAttribute* a = FindAttribute(name);
  if (a == nullptr || !a->Value) return std::nullopt;
  return std::string_view(*a->Value);
}

void XmlElement::SetAttributeValue(std::string_view name, std::string_view value) {
  if (XmlAttribute* a = FindAttribute(name)) {
    a->Value = std::string(value);
    return;
  }
  attributes_.push_back(XmlAttribute(std::string(name), std::string(value)));
}

void XmlElement::AddAttribute(std::string_view name, std::string value) { attributes_.emplace_back(name, std::move(value)); }

void XmlElement::SetAttributeValue(std::string_view name, bool value) {
  SetAttributeValue(name, std::string_view(value ? "True" : "False"));
}
void XmlElement::SetAttributeValue(std::string_view name, std::int32_t value) {
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}
void XmlElement::SetAttributeValue(std::string_view name, float value) {
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}
void XmlElement::SetAttributeValue(std::string_view name, double value) {
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}

void XmlElement::RemoveAttribute(std::string_view name) {
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    if (attributes_.begin()[i].Name == name) {
      attributes_.erase(i);
      return;
    }
  }
}

template <class T>
T XmlElement::ParsedAttribute(std::string_view attName, T defaultValue) const {
  const auto text = GetAttribute(attName);
  if (!text) return defaultValue;
  return NumberText::TryParse<T>(*text).value_or(defaultValue);
}

float XmlElement::GetAttributeValueAsFloat(std::string_view attName, float defaultValue) const {
  return ParsedAttribute(attName, defaultValue);
}

double XmlElement::GetAttributeValueAsDouble(std::string_view attName, double defaultValue) const {
  return ParsedAttribute(attName, defaultValue);
}

std::int32_t XmlElement::GetAttributeValueAsInt(std::string_view attName, std::int32_t defaultValue) const {
  return ParsedAttribute(attName, defaultValue);
}

bool XmlElement::GetAttributeValueAsBoolean(std::string_view attName, bool defaultValue) const {
  return ParsedAttribute(attName, defaultValue);
}

std::string XmlElement::GetAttributeValueAsString(std::string_view attName, std::string defaultValue) const {
  const auto text = GetAttribute(attName);
  if (!text) return defaultValue;
  return std::string(*text);
}

std::vector<std::unique_ptr<XmlElement>> XmlElement::RemoveAll() {
  for (auto& e : elements_) e->parent_ = nullptr;
  std::vector<std::unique_ptr<XmlElement>> removed = std::move(elements_);
  elements_.clear();
  attributes_.clear();
  return removed;
}

void XmlElement::ToString(std::string& buffer) const { Write(*this, buffer); }

}  // namespace Tarvo::Framework::IO
