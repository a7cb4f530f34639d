// A record's fields declared once, in the order they are written: each field
// knows its key (or child name), its member and how it is saved and loaded, so
// Save and Load walk the same list and cannot disagree on a key or a default.
// The lists are constexpr tuples; walking one allocates nothing of its own.
// Only the records' sources include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "services/backend/RecordSupport.h"

namespace Quorv::Service::Records {

// A number or bool, read back with its default.
template <class R, class M>
struct ValueField {
  std::uint8_t key;
  M R::*member;
  M fallback;
  void Save(StreamObject& w, R& r) const { w.Set(key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = s.Read<M>(key, fallback); }
};

template <class R, class E>
struct EnumField {
  std::uint8_t key;
  E R::*member;
  void Save(StreamObject& w, R& r) const { SaveEnum(w, key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = LoadEnum<E>(s, key); }
};

// A text written as it is (absent stays absent on the wire).
template <class R>
struct TextField {
  std::uint8_t key;
  std::optional<std::string> R::*member;
  void Save(StreamObject& w, R& r) const { w.Set(key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = LoadText(s, key); }
};

// A text made "" in the record before it is written.
template <class R>
struct EmptiedField {
  std::uint8_t key;
  std::optional<std::string> R::*member;
  void Save(StreamObject& w, R& r) const { SaveEmptied(w, key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = LoadText(s, key); }
};

// Bytes where an empty array loads as absent.
template <class R>
struct BlobField {
  std::uint8_t key;
  std::optional<Engine::Bytes> R::*member;
  void Save(StreamObject& w, R& r) const { w.Set(key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = LoadBlob(s, key); }
};

// An optional array loaded as stored, empty included; absent when missing.
template <class R, class M>
struct ExactField {
  std::uint8_t key;
  M R::*member;
  void Save(StreamObject& w, R& r) const { w.Set(key, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = s.Read<M>(key, std::nullopt); }
};

template <class R, class T>
struct ListField {
  std::uint8_t key;
  const char* prefix;  // not a Ref: a string literal
  std::optional<std::vector<T>> R::*member;
  void Save(StreamObject& w, R& r) const { SaveList(w, key, prefix, r.*member); }
  void Load(StreamObject& s, R& r) const { r.*member = LoadList<T>(s, key, prefix); }
};

// A nested record in the child of that name.
template <class R, class T>
struct ChildField {
  const char* name;  // not a Ref: a string literal
  T R::*member;
  void Save(StreamObject& w, R& r) const { (r.*member).Save(w.Get(name)); }
  void Load(StreamObject& s, R& r) const { (r.*member).Load(s.Get(name)); }
};

// The usual form of a field by its member's type: enumerations as bytes,
// numbers and bools defaulting to zero, texts as they are, bytes where empty
// reads absent.
template <class R, class M>
constexpr auto Field(std::uint8_t key, M R::*member) {
  if constexpr (std::is_enum_v<M>) {
    return EnumField<R, M>{key, member};
  } else if constexpr (std::is_arithmetic_v<M>) {
    return ValueField<R, M>{key, member, M{}};
  } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    return TextField<R>{key, member};
  } else {
    static_assert(std::is_same_v<M, std::optional<Engine::Bytes>>, "no usual form for this member's type");
    return BlobField<R>{key, member};
  }
}

// A number or bool with a default other than zero.
template <class R, class M>
constexpr ValueField<R, M> Field(std::uint8_t key, M R::*member, M fallback) {
  return {key, member, fallback};
}

template <class R>
constexpr EmptiedField<R> Emptied(std::uint8_t key, std::optional<std::string> R::*member) {
  return {key, member};
}

template <class R, class M>
constexpr ExactField<R, M> Exact(std::uint8_t key, M R::*member) {
  return {key, member};
}

template <class R, class T>
constexpr ListField<R, T> List(std::uint8_t key, const char* prefix, std::optional<std::vector<T>> R::*member) {
  return {key, prefix, member};
}

template <class R, class T>
constexpr ChildField<R, T> Child(const char* name, T R::*member) {
  return {name, member};
}

template <class R, class... F>
void SaveFields(StreamObject& w, R& record, const std::tuple<F...>& fields) {
  std::apply([&w, &record](const F&... field) { (field.Save(w, record), ...); }, fields);
}

template <class R, class... F>
void LoadFields(StreamObject& r, R& record, const std::tuple<F...>& fields) {
  std::apply([&r, &record](const F&... field) { (field.Load(r, record), ...); }, fields);
}

}  // namespace Quorv::Service::Records
