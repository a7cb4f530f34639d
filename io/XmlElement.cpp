/*
 * Holds an element's name, attributes, value and children, and writes a whole tree as text.
 * Attributes sit in one of several forms named by kept_: views of a loaded text, one string for a
 * single attribute, or a list. Reading goes through AttributeAt or IndexOf, and a change the
 * compact forms cannot take first goes through ToMany. Value, children and the attribute list live
 * in a side block made on first need. Elements, side blocks and short child lists come from slab
 * pools, and both the writer and the destructor walk the tree with a stack of their own.
 */
#include "io/XmlElement.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Exceptions.h"
#include "io/Exceptions.h"
#include "io/SlabPool.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

namespace {

constexpr const char* kBadName = "Invalid name for XmlElement";

// Hands write the text as the reader will take it: the reader refuses ill-formed
// UTF-8, and with it the whole save, so such text goes out repaired (copied only then).
template <class F>
void WellFormed(std::string_view text, F write) {
  if (Utf8::IsValid(text)) {
    write(text);
    return;
  }
  // The repaired text may be gone once this call returns, so write has to use the view at once and
  // not keep it.
  write(std::string_view(Utf8::Repair(text)));
}

// Writes the element tree without recursion, so that the depth of a tree never
// limits the writer.
void Write(const XmlElement& root, std::string& out) {
  struct Frame {
    const XmlElement* element;  // not a Ref: the tree is not changed while it is written
    // Place of the child to write next. It moves on before that child is opened, so coming back to
    // this frame continues with the following one.
    std::size_t next;
  };
  std::vector<Frame> stack;
  // Writes the start tag, the attributes and the value. Returns true when an end tag is still
  // owed, false when the element closed itself.
  const auto open = [&](const XmlElement& e) {
    out += '<';
    out += e.Name();
    for (const XmlAttribute a : e.Attributes()) {
      out += ' ';
      out += a.Name;
      out += "=\"";
      if (a.Value) WellFormed(*a.Value, [&](std::string_view v) { AppendEscapedAttribute(out, v); });
      out += '"';
    }
    // Written in every case, which gives "<Name />" and "<Name >text</Name>"; the tests compare
    // this form exactly.
    out += ' ';
    const bool hasText = e.Value() && !e.Value()->empty();
    if (e.ChildCount() == 0 && !hasText) {
      out += "/>";
      return false;
    }
    out += '>';
    if (hasText) {
      WellFormed(*e.Value(), [&](std::string_view v) {
        // Markup goes out as it stands, so whoever set it answers for its being well formed.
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
    // A reference into the vector: the push below may move the frames, so top must not be used
    // after it in the same round.
    Frame& top = stack.back();
    // ChildAt is not const, hence the cast; nothing is changed through it.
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
  // Start of the run not copied yet, so plain text goes out in whole pieces. For "a<b" the '<' at
  // 1 flushes "a", adds "&lt;" and sets plain to 2; the append after the loop brings "b".
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* replacement = nullptr;
    if (c == '&') {
      replacement = "&amp;";
    } else if (c == '<') {
      replacement = "&lt;";
    } else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']') {
      // XML forbids "]]>" in text, so '>' is replaced just where it would complete that sequence,
      // and "d>e" stays as it is.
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
      // This continue belongs to the for loop, not the switch: an ordinary character skips the
      // flush and stays in the current run.
      default: continue;
    }
    out.append(text.substr(plain, i - plain));
    out += replacement;
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

void* XmlElement::operator new(std::size_t size) {
  assert(size == sizeof(XmlElement) && "elements are final; the pool's blocks fit them alone");
  (void)size;
  // Memory from here has to go back to the same pool, either through operator delete or through
  // the batch in the destructor.
  return SlabPool<XmlElement>::Allocate();
}

void XmlElement::operator delete(void* element, std::size_t) noexcept { SlabPool<XmlElement>::Free(element); }

void* XmlElement::Extra::operator new(std::size_t size) {
  assert(size == sizeof(Extra) && "the pool's blocks fit Extra alone");
  (void)size;
  return SlabPool<Extra>::Allocate();
}

void XmlElement::Extra::operator delete(void* extra, std::size_t) noexcept { SlabPool<Extra>::Free(extra); }

namespace {
// Each N is a type of its own and so has a pool of its own, with blocks of exactly N pointers.
template <std::size_t N>
struct ListBlock {
  void* items[N];  // not a Ref: storage for the owner's child list
};

// Calls f with the pool of the smallest size class that holds count items, or
// returns false when the list is too long for any.
template <class F>
bool WithListPool(std::size_t count, F f) {
  // The comma runs f, drops its result and returns true. A count is rounded up to its class: 5
  // items take a block of 8, and 33 items fit none.
  if (count <= 2) return f(SlabPool<ListBlock<2>>()), true;
  if (count <= 4) return f(SlabPool<ListBlock<4>>()), true;
  if (count <= 8) return f(SlabPool<ListBlock<8>>()), true;
  if (count <= 16) return f(SlabPool<ListBlock<16>>()), true;
  if (count <= 32) return f(SlabPool<ListBlock<32>>()), true;
  return false;
}
}  // namespace

// FreeList works out the pool from the count again, so it must be given a count of the same class
// as here; past 32 it must be the very same count, as the standard allocator requires.
void* XmlElement::AllocateList(std::size_t count) {
  void* list = nullptr;
  if (WithListPool(count, [&](auto pool) { list = pool.Allocate(); })) return list;
  return std::allocator<void*>().allocate(count);
}

void XmlElement::FreeList(void* list, std::size_t count) noexcept {
  if (WithListPool(count, [&](auto pool) { pool.Free(list); })) return;
  std::allocator<void*>().deallocate(static_cast<void**>(list), count);
}

XmlElement::XmlElement(std::string_view name) : name_(name) {
  if (name_.empty()) ThrowBadName();
}

XmlElement::XmlElement(std::string_view name, std::string_view attributeName, std::string_view attributeValue)
    : XmlElement(name) {
  // The delegated constructor has finished by now, so if this throws, the destructor runs and
  // cleans up.
  AddAttribute(attributeName, attributeValue);
}

void XmlElement::ThrowBadName() { throw Engine::ArgumentException(kBadName); }

std::unique_ptr<XmlElement> XmlElement::New(std::string_view name, std::string_view attributeName,
                                            std::string_view attributeValue) {
  return std::make_unique<XmlElement>(name, attributeName, attributeValue);
}

XmlElement::~XmlElement() {
  ClearStore();
  // Take deep trees apart without recursion, in document order: elements are
  // made in that order, so the walk runs forward through memory and each one is
  // freed right after its children were taken from it.
  if (ChildCount() == 0) return;
  std::vector<XmlElement*> pending;
  const auto detach = [&](ElementList& children) {
    // Pushed from the back so that the first child is popped first: A, B, C go in as C, B, A, and
    // A's own children come off before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->release());
    children.clear();
  };
  detach(extra_->elements);
  SlabPool<XmlElement>::Batch freed;
  XmlLoadedText::Holds holds;
  while (!pending.empty()) {
    // The tree is cold by now: ask for elements a few steps ahead.
    if (pending.size() > 8) __builtin_prefetch(pending[pending.size() - 8]);
    XmlElement* e = pending.back();
    pending.pop_back();
    // The children have to be gone before e is destroyed. Its destructor then finds none and
    // returns early, which is what keeps this from recursing.
    if (e->ChildCount() > 0) detach(e->extra_->elements);
    if (e->kept_ == Kept::Loaded) {
      // The element's claim on the loaded text moves to holds. Setting kept_ to None keeps the
      // destructor from giving up the same claim again.
      holds.Add(e->store_.loaded.text);
      e->kept_ = Kept::None;
    }
    // Ends the object without freeing its block; the batch takes the memory.
    e->~XmlElement();
    freed.Free(e);
  }
}

XmlElement::Extra& XmlElement::Extras() {
  // Leaf elements without a value can do without this block, so code that merely reads should use
  // Elements() or Value(), which do not create it.
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}

const XmlElement::ElementList& XmlElement::Elements() const {
  static const ElementList none;
  return extra_ ? extra_->elements : none;
}

// The result is made of views into the element's storage, so it must not be used after the
// attributes change.
XmlAttribute XmlElement::AttributeAt(std::size_t index) const {
  assert(index < AttributeCount() && "an attribute's place");
  switch (kept_) {
    case Kept::Loaded: {
      const XmlLoadedText::Attribute& a = store_.loaded.list[index];
      return {a.name, a.value};
    }
    case Kept::One: {
      // Name and value stand end to end, and storeSize_ is the length of the name: "Aone" with 1
      // splits into "A" and "one".
      const std::string_view both = store_.one;
      return {both.substr(0, storeSize_), both.substr(storeSize_)};
    }
    default: {
      const OwnedAttribute& a = extra_->attributes[index];
      return {a.name, std::string_view(a.value)};
    }
  }
}

// Turns whichever form is in use into the list, keeping the order, so an index found before the
// call still fits after it. Callers keep the result in a local until they are done, because a name
// or value they were given may be a view of the loaded text. That does not cover the single
// string, which ends here: views of it must be copied first.
XmlLoadedText::Holds XmlElement::ToMany() {
  XmlLoadedText::Holds hold;
  if (kept_ == Kept::Many) return hold;
  std::vector<OwnedAttribute>& all = Extras().attributes;
  all.clear();
  const std::size_t count = AttributeCount();
  // Leaves room for one more attribute, with at least 4 places: 1 attribute reserves 4, and 6
  // reserve 7.
  all.reserve(std::max<std::size_t>(count + 1, 4));
  for (std::size_t i = 0; i < count; ++i) {
    const XmlAttribute a = AttributeAt(i);
    all.push_back({std::string(a.Name), std::string(*a.Value)});
  }
  if (kept_ == Kept::Loaded) {
    // The claim passes to hold before ClearStore runs, so the text is not let go while the caller
    // may still read it.
    hold.Add(store_.loaded.text);
    kept_ = Kept::None;
  }
  ClearStore();
  kept_ = Kept::Many;
  return hold;
}

void XmlElement::ReserveAttributes(std::size_t count) {
  // One attribute fits the single string, so a list would be waste.
  if (count < 2) return;
  const XmlLoadedText::Holds hold = ToMany();
  extra_->attributes.reserve(count);
}

void XmlElement::ReserveChildren(std::size_t count) {
  if (count > 0) Extras().elements.reserve(count);
}

IXmlElement* XmlElement::FirstChild() { return ChildCount() == 0 ? nullptr : extra_->elements.front().get(); }

void XmlElement::SetName(std::string name) {
  // Checked before the change, so a refused name leaves the old one in place.
  if (name.empty()) throw Engine::ArgumentException(kBadName);
  name_ = std::move(name);
}

const std::optional<std::string>& XmlElement::Value() const {
  static const std::optional<std::string> none;
  return extra_ ? extra_->value : none;
}

void XmlElement::SetValue(std::optional<std::string> value) {
  valueIsMarkup_ = false;
  // Clearing a value that was never there must not create the side block.
  if (!value && !extra_) return;
  Extras().value = std::move(value);
}

void XmlElement::SetMarkupValue(std::string markup) {
  Extras().value = std::move(markup);
  valueIsMarkup_ = true;
}

// Joins the pieces of text found between children: "x" and then "y" give "xy". The markup flag
// speaks for the whole value, so afterwards all of it is written escaped.
void XmlElement::AppendValue(std::string_view text) {
  std::optional<std::string>& value = Extras().value;
  if (value && !value->empty()) {
    value->append(text);
  } else {
    value.emplace(text);
  }
  valueIsMarkup_ = false;
}

void XmlElement::AdoptChildren(std::span<std::unique_ptr<XmlElement>> children) {
  if (children.empty()) return;
  ElementList& elements = Extras().elements;
  elements.reserve(elements.size() + children.size());
  for (std::unique_ptr<XmlElement>& child : children) {
    child->parent_ = this;
    // The size before the push is the child's own place, so numbering runs on from the children
    // already there. The span's pointers are left null, and they must not be null on entry.
    child->indexInParent_ = static_cast<std::uint32_t>(elements.size());
    elements.push_back(std::move(child));
  }
}

XmlElement& XmlElement::Append(ElementList& list, std::unique_ptr<IXmlElement> newChild, XmlElement* parent) {
  if (!newChild) throw Engine::ArgumentNullException("newChild");
  XmlElement* element = newChild->AsXmlElement();
  if (element == nullptr) throw InvalidCastException("Specified cast is not valid.");
  // Both checks come first: if one throws, newChild still owns the object and frees it.
  newChild.release();
  // Parents in the save form mostly hold a few children (vectors, records).
  if (list.capacity() == 0) list.reserve(4);
  element->parent_ = parent;
  element->indexInParent_ = static_cast<std::uint32_t>(list.size());
  list.emplace_back(element);
  return *element;
}

XmlElement* XmlElement::After(const ElementList& list, const IXmlElement* xmlElement, const XmlElement* parent) {
  if (xmlElement == nullptr) return nullptr;
  const XmlElement* e = const_cast<IXmlElement*>(xmlElement)->AsXmlElement();
  // Elements of another parent, or of none, are turned away here, before their stored index is
  // looked at.
  if (e == nullptr || e->parent_ != parent) return nullptr;
  std::size_t i = e->indexInParent_;
  // The stored index makes walking along siblings quick, but it is just a hint, so the entry there
  // is compared before it is believed.
  if (i >= list.size() || list[i].get() != e) {
    // Not where the hint says (a list longer than the hint counts): look for it.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == e; });
    if (it == list.end()) return nullptr;
    i = static_cast<std::size_t>(it - list.begin());
  }
  return i + 1 < list.size() ? list[i + 1].get() : nullptr;
}

XmlElement& XmlElement::At(const ElementList& list, std::size_t index) {
  if (index >= list.size()) throw Engine::ArgumentOutOfRangeException("index");
  return *list[index];
}

XmlElement* XmlElement::Find(const ElementList& list, std::string_view name) {
  // Goes from the front, so the first of several children with the same name wins; the comparison
  // is exact, case included.
  for (const auto& e : list) {
    if (e->name_ == name) return e.get();
  }
  return nullptr;
}

IXmlElement* XmlElement::GetNextSibling(const IXmlElement* xmlElement) { return After(Elements(), xmlElement, this); }

IXmlElement& XmlElement::AppendChild(std::unique_ptr<IXmlElement> newChild) {
  return Append(Extras().elements, std::move(newChild), this);
}

IXmlElement& XmlElement::ChildAt(std::size_t index) { return At(Elements(), index); }

XmlElement* XmlElement::FindChild(std::string_view name) const { return Find(Elements(), name); }

// Gives the attribute count when the name is not found, so callers have to compare the result with
// AttributeCount() before using it.
std::size_t XmlElement::IndexOf(std::string_view name) const {
  const std::size_t count = AttributeCount();
  if (kept_ == Kept::Loaded) {
    const XmlLoadedText::Attribute* list = store_.loaded.list;
    for (std::size_t i = 0; i < count; ++i) {
      if (list[i].name == name) return i;
    }
    return count;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (AttributeAt(i).Name == name) return i;
  }
  return count;
}

std::optional<std::string_view> XmlElement::GetAttribute(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  if (i >= AttributeCount()) return std::nullopt;
  return AttributeAt(i).Value;
}

void XmlElement::SetAttributeValue(std::string_view name, std::string_view value) {
  const std::size_t i = IndexOf(name);
  if (i >= AttributeCount()) return AddAttribute(name, value);
  if (kept_ == Kept::One) {
    // value may be a view of the string it replaces.
    std::string both(store_.one, 0, storeSize_);
    both += value;
    store_.one = std::move(both);
    return;
  }
  const XmlLoadedText::Holds hold = ToMany();
  // ToMany kept the order, so i still fits, and hold keeps the loaded text that value may point
  // into until the copy is made.
  extra_->attributes[i].value.assign(value);
}

void XmlElement::AddAttribute(std::string_view name, std::string_view value) {
  // Does not look for the name, so it can add a second attribute with the same one;
  // SetAttributeValue is the call that replaces. The length test is there because storeSize_ has
  // 32 bits.
  if (kept_ == Kept::None && name.size() <= UINT32_MAX) {
    std::string& both = *std::construct_at(&store_.one);
    both.reserve(name.size() + value.size());
    both.append(name);
    both.append(value);
    storeSize_ = static_cast<std::uint32_t>(name.size());
    kept_ = Kept::One;
    return;
  }
  // name and value may be views of the attributes that move here.
  OwnedAttribute added{std::string(name), std::string(value)};
  const XmlLoadedText::Holds hold = ToMany();
  extra_->attributes.push_back(std::move(added));
}

void XmlElement::SetAttributeValue(std::string_view name, bool value) {
  SetAttributeValue(name, std::string_view(value ? "True" : "False"));
}
void XmlElement::SetAttributeValue(std::string_view name, std::int32_t value) {
  // The formatted number is a temporary that lasts until the call returns, which is enough because
  // the value is copied into the element's own storage.
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}
void XmlElement::SetAttributeValue(std::string_view name, float value) {
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}
void XmlElement::SetAttributeValue(std::string_view name, double value) {
  SetAttributeValue(name, std::string_view(NumberText::Format(value)));
}

void XmlElement::RemoveAttribute(std::string_view name) {
  const std::size_t i = IndexOf(name);
  if (i >= AttributeCount()) return;
  // A lone attribute in a compact form is dropped directly, without building a list just to empty
  // it.
  if (kept_ != Kept::Many && AttributeCount() == 1) return ClearStore();
  const XmlLoadedText::Holds hold = ToMany();
  extra_->attributes.erase(extra_->attributes.begin() + static_cast<std::ptrdiff_t>(i));
}

void XmlElement::RemoveAllAttributes() {
  ClearStore();
  // From here the next attribute added starts again with the single string, even if the element
  // had a list before.
  kept_ = Kept::None;
  if (extra_) extra_->attributes.clear();
}

template <class T>
T XmlElement::ParsedAttribute(std::string_view attName, T defaultValue) const {
  const auto text = GetAttribute(attName);
  if (!text) return defaultValue;
  // Text that does not parse and an attribute that is missing look the same to the caller: both
  // give the default.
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
  // Comes before the test for the side block, because compact attributes exist without one. The
  // name and the value stay.
  RemoveAllAttributes();
  if (!extra_) return {};
  std::vector<std::unique_ptr<XmlElement>> removed;
  removed.reserve(extra_->elements.size());
  for (auto& e : extra_->elements) {
    // indexInParent_ keeps its old number, which does no harm: After looks at the parent first,
    // and joining a new list sets it again.
    e->parent_ = nullptr;
    removed.push_back(std::move(e));
  }
  // The moved pointers are null by now; clearing the list takes them out so that the child count
  // drops to 0.
  extra_->elements.clear();
  return removed;
}

void XmlElement::ToString(std::string& buffer) const { Write(*this, buffer); }

}  // namespace Tarvo::Framework::IO
