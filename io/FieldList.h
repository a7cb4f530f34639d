// A record's fields declared once, in the order they are written: each field
// knows its XML child name and its member, so the XML and binary Save and Load
// of a record walk the same list and cannot disagree on a name, an order or a
// type. SaveFields writes every field in order (XmlSaveStream::Create and
// BinarySaveStream::Write by the member's type); LoadFields from XML reads each
// child whose name is a field's (or its long name) and ignores the others, from
// binary it reads the fields in order (the end of the data reaches the caller).
// Records with a tagged binary body (io/TaggedBody.h, or a family's own framing
// with the same Field/End and Read) give each field its id: SaveTagged writes
// the fields in order each under its id, LoadTagged reads each field by its id
// and leaves the others to the body's reader. The lists are constexpr tuples;
// walking one allocates nothing of its own. Only the records' sources include
// this.
//
//   Field(name, &R::m)            a number, bool or text; an enumeration as its
//                                 32-bit number; a std::string reads a null
//                                 binary string as ""; a list of texts (empty
//                                 items read as "", or kept null in a list of
//                                 optional texts); a list of 32-bit numbers; a
//                                 list of enumerations as 32-bit numbers
//   Markup(name, &R::m)           a text that is itself XML: in the XML form a
//                                 CDATA section (null as empty), else a text
//   Record(name, &R::m, create)   a nested record (a value record or a pointer)
//   Record(name, &R::m, create, saved)
//                                 a value record written as saved(value) (say,
//                                 a date as one it can be saved as)
//   Record(name, &R::m, &R::make) a nested record the owner makes (a virtual
//                                 factory); when it makes none, the field is
//                                 read past and the member kept
//   Records(name, &R::m, create)  a list of nested records (slots may be empty)
//
//   AlsoRead(longName, field)     XML readers take the long name too
//   Tagged(id, field)             the field's id in a tagged binary body
//   Tagged(id, longName, field)   both
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/TaggedBody.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO::FieldList {

// What names a field: its XML child, a long name XML readers also take, and its
// id in a tagged binary body (0: none).
struct FieldKey {
  std::string_view name;
  std::string_view longName;
  std::uint8_t id = 0;

  bool Names(std::string_view child) const { return child == name || (!longName.empty() && child == longName); }
};

template <class M>
struct IsEnumVector : std::false_type {};
template <class E>
struct IsEnumVector<std::vector<E>> : std::is_enum<E> {};

// A list of texts with its empty items read as "", and a list of enumerations
// as their 32-bit numbers.
inline std::vector<std::string> Texts(const std::vector<std::optional<std::string>>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const auto& item : items) texts.push_back(item.value_or(""));
  return texts;
}
template <class E>
std::vector<std::int32_t> Numbers(const std::vector<E>& values) {
  std::vector<std::int32_t> numbers;
  for (E v : values) numbers.push_back(static_cast<std::int32_t>(v));
  return numbers;
}
template <class E>
std::vector<E> Enums(const std::vector<std::int32_t>& numbers) {
  std::vector<E> values;
  // Through the underlying type: a narrower enumeration keeps the low bits.
  for (std::int32_t n : numbers) values.push_back(static_cast<E>(static_cast<std::underlying_type_t<E>>(n)));
  return values;
}

template <class M>
M ReadXmlValue(XmlLoadStream& s, IXmlElement& e) {
  if constexpr (std::is_enum_v<M>) {
    return static_cast<M>(s.ReadInt(e));
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    return s.ReadInt(e);
  } else if constexpr (std::is_same_v<M, std::uint8_t>) {
    return s.ReadByte(e);
  } else if constexpr (std::is_same_v<M, std::uint32_t>) {
    return s.ReadUInt(e);
  } else if constexpr (std::is_same_v<M, std::int64_t>) {
    return s.ReadLong(e);
  } else if constexpr (std::is_same_v<M, float>) {
    return s.ReadFloat(e);
  } else if constexpr (std::is_same_v<M, double>) {
    return s.ReadDouble(e);
  } else if constexpr (std::is_same_v<M, bool>) {
    return s.ReadBoolean(e);
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    return Texts(s.ReadStringArray(e));
  } else if constexpr (std::is_same_v<M, std::vector<std::optional<std::string>>>) {
    return s.ReadStringArray(e);
  } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
    return s.ReadIntArray(e);
  } else if constexpr (IsEnumVector<M>::value) {
    return Enums<typename M::value_type>(s.ReadIntArray(e));
  } else {
    static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::optional<std::string>>,
                  "a field of another type needs its own descriptor");
    return s.ReadString(e);
  }
}

template <class M>
M ReadBinaryValue(BinaryLoadStream& s) {
  if constexpr (std::is_enum_v<M>) {
    return static_cast<M>(s.ReadInt());
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    return s.ReadInt();
  } else if constexpr (std::is_same_v<M, std::uint8_t>) {
    return s.ReadByte();
  } else if constexpr (std::is_same_v<M, std::uint32_t>) {
    return s.ReadUInt();
  } else if constexpr (std::is_same_v<M, std::int64_t>) {
    return s.ReadLong();
  } else if constexpr (std::is_same_v<M, float>) {
    return s.ReadFloat();
  } else if constexpr (std::is_same_v<M, double>) {
    return s.ReadDouble();
  } else if constexpr (std::is_same_v<M, bool>) {
    return s.ReadBoolean();
  } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
    return Texts(s.ReadStringArray());
  } else if constexpr (std::is_same_v<M, std::vector<std::optional<std::string>>>) {
    return s.ReadStringArray();
  } else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) {
    return s.ReadIntArray();
  } else if constexpr (IsEnumVector<M>::value) {
    return Enums<typename M::value_type>(s.ReadIntArray());
  } else {
    // A plain string is read by ValueField itself.
    static_assert(std::is_same_v<M, std::optional<std::string>>, "a field of another type needs its own descriptor");
    return s.ReadString();
  }
}

template <class R, class M>
struct ValueField : FieldKey {
  M R::*member;

  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const {
    if constexpr (std::is_enum_v<M>) {
      e.AppendChild(s.Create(name, static_cast<std::int32_t>(r.*member)));
    } else if constexpr (IsEnumVector<M>::value) {
      e.AppendChild(s.Create(name, Numbers(r.*member)));
    } else {
      e.AppendChild(s.Create(name, r.*member));
    }
  }
  void SaveBinary(const R& r, BinarySaveStream& s) const {
    if constexpr (std::is_enum_v<M>) {
      s.Write(static_cast<std::int32_t>(r.*member));
    } else if constexpr (IsEnumVector<M>::value) {
      s.Write(Numbers(r.*member));
    } else {
      s.Write(r.*member);
    }
  }
  void LoadXml(R& r, IXmlElement& e, XmlLoadStream& s) const { r.*member = ReadXmlValue<M>(s, e); }
  void LoadBinary(R& r, BinaryLoadStream& s) const {
    if constexpr (std::is_same_v<M, std::string>) {
      // Moved straight from the read: through value_or it would be moved twice.
      if (std::optional<std::string> text = s.ReadString()) {
        r.*member = std::move(*text);
      } else {
        (r.*member).clear();
      }
    } else {
      r.*member = ReadBinaryValue<M>(s);
    }
  }
};

template <class R>
struct MarkupField : ValueField<R, std::optional<std::string>> {
  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const {
    const std::optional<std::string>& text = r.*(this->member);
    e.AppendChild(s.CreateXml(this->name, text ? std::string_view(*text) : std::string_view()));
  }
};

template <class R, class T>
struct RecordField : FieldKey {
  RecordSlot<T> R::*member;
  RecordSlot<T> (*create)();

  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create(name, r.*member)); }
  void SaveBinary(const R& r, BinarySaveStream& s) const { s.Write(r.*member); }
  void LoadXml(R& r, IXmlElement& e, XmlLoadStream& s) const { r.*member = s.ReadSavable<T>(e, create); }
  void LoadBinary(R& r, BinaryLoadStream& s) const { r.*member = s.ReadSavable<T>(create); }
};

template <class R, class T>
struct SavedRecordField : RecordField<R, T> {
  T (*saved)(const T&);

  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const {
    e.AppendChild(s.Create(this->name, saved(r.*(this->member))));
  }
  void SaveBinary(const R& r, BinarySaveStream& s) const { s.Write(saved(r.*(this->member))); }
};

// The owner makes the record to read into; with none made, the field is skipped.
template <class R, class T>
struct MadeRecordField : FieldKey {
  std::shared_ptr<T> R::*member;
  std::shared_ptr<T> (R::*make)() const;

  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create(name, r.*member)); }
  void SaveBinary(const R& r, BinarySaveStream& s) const { s.Write(r.*member); }
  void LoadXml(R& r, IXmlElement& e, XmlLoadStream& s) const {
    if (std::shared_ptr<T> record = (r.*make)()) {
      record->Load(e, s);
      r.*member = std::move(record);
    }
  }
  void LoadBinary(R& r, BinaryLoadStream& s) const {
    if (std::shared_ptr<T> record = (r.*make)()) r.*member = s.ReadSavable(std::move(record));
  }
};

template <class R, class T>
struct RecordsField : FieldKey {
  std::vector<RecordSlot<T>> R::*member;
  RecordSlot<T> (*create)();

  void SaveXml(const R& r, IXmlElement& e, XmlSaveStream& s) const { e.AppendChild(s.Create(name, r.*member)); }
  void SaveBinary(const R& r, BinarySaveStream& s) const { s.Write(r.*member); }
  void LoadXml(R& r, IXmlElement& e, XmlLoadStream& s) const { r.*member = s.ReadSavableArray<T>(e, create); }
  void LoadBinary(R& r, BinaryLoadStream& s) const { r.*member = s.ReadSavableArray<T>(create); }
};

template <class R, class M>
constexpr ValueField<R, M> Field(std::string_view name, M R::*member) {
  return {{name, {}, 0}, member};
}

template <class R>
constexpr MarkupField<R> Markup(std::string_view name, std::optional<std::string> R::*member) {
  return {{{name, {}, 0}, member}};
}

template <class R, class T>
  requires ValueRecord<T>
constexpr RecordField<R, T> Record(std::string_view name, T R::*member, T (*create)()) {
  return {{name, {}, 0}, member, create};
}
template <class R, class T>
  requires ValueRecord<T>
constexpr SavedRecordField<R, T> Record(std::string_view name, T R::*member, T (*create)(), T (*saved)(const T&)) {
  return {{{name, {}, 0}, member, create}, saved};
}
template <class R, class T>
constexpr RecordField<R, T> Record(std::string_view name, std::shared_ptr<T> R::*member, std::shared_ptr<T> (*create)()) {
  return {{name, {}, 0}, member, create};
}
template <class R, class T>
constexpr MadeRecordField<R, T> Record(std::string_view name, std::shared_ptr<T> R::*member,
                                       std::shared_ptr<T> (R::*make)() const) {
  return {{name, {}, 0}, member, make};
}

template <class R, class T>
constexpr RecordsField<R, T> Records(std::string_view name, std::vector<std::shared_ptr<T>> R::*member,
                                     std::shared_ptr<T> (*create)()) {
  return {{name, {}, 0}, member, create};
}

template <class F>
constexpr F AlsoRead(std::string_view longName, F field) {
  field.longName = longName;
  return field;
}
template <class F>
constexpr F Tagged(std::uint8_t id, F field) {
  field.id = id;
  return field;
}
template <class F>
constexpr F Tagged(std::uint8_t id, std::string_view longName, F field) {
  return Tagged(id, AlsoRead(longName, field));
}

template <class R, class... F>
void SaveFields(const R& r, IXmlElement& e, XmlSaveStream& s, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { (f.SaveXml(r, e, s), ...); }, fields);
}

template <class R, class... F>
void SaveFields(const R& r, BinarySaveStream& s, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { (f.SaveBinary(r, s), ...); }, fields);
}

// Each child read by the first field of its name; other children are ignored.
template <class R, class... F>
void LoadFields(R& r, IXmlElement& e, XmlLoadStream& s, const std::tuple<F...>& fields) {
  for (IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    std::apply([&](const F&... f) { static_cast<void>(((f.Names(name) ? (f.LoadXml(r, child, s), true) : false) || ...)); },
               fields);
  }
}

// The fields in order; a read error (the end of the data) reaches the caller.
template <class R, class... F>
void LoadFields(R& r, BinaryLoadStream& s, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { (f.LoadBinary(r, s), ...); }, fields);
}

// Each field under its id through the body's writer, then the end.
template <class R, class Writer, class... F>
void SaveTaggedWith(const R& r, Writer& w, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { (w.Field(f.id, [&](BinarySaveStream& s) { f.SaveBinary(r, s); }), ...); }, fields);
  w.End();
}

// The field of that id, read by the first field that has it; another id reads nothing.
template <class R, class... F>
void LoadTaggedField(R& r, std::uint8_t id, BinaryLoadStream& s, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { static_cast<void>(((id == f.id ? (f.LoadBinary(r, s), true) : false) || ...)); },
             fields);
}

// A tagged body of io/TaggedBody.h.
template <class R, class... F>
void SaveTagged(const R& r, BinarySaveStream& stream, const std::tuple<F...>& fields,
                TagLength width = TagLength::UShort) {
  TaggedBodyWriter w(stream, width);
  SaveTaggedWith(r, w, fields);
}
template <class R, class... F>
void LoadTagged(R& r, BinaryLoadStream& stream, const std::tuple<F...>& fields, TagLength width = TagLength::UShort) {
  TaggedBodyReader::Read(
      stream, [&](std::uint8_t id, BinaryLoadStream& s) { LoadTaggedField(r, id, s, fields); }, width);
}

}  // namespace Tarvo::Framework::IO::FieldList
