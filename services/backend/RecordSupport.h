// The conventions every service record follows, as helpers for their Save and
// Load: enumerations as bytes, strings "emptied on save", blobs where "empty
// reads absent", nested records in a named child, and record lists as a count
// plus one child per element named by a prefix and the index. Only the
// records' sources include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/DecodeBudget.h"
#include "services/backend/StreamObject.h"

namespace Quorv::Service::Records {

using Quorv::Encoding::StreamObject;

template <class E>
void SaveEnum(StreamObject& w, std::uint8_t key, E value) {
  w.Set(key, static_cast<std::uint8_t>(value));
}
template <class E>
E LoadEnum(StreamObject& r, std::uint8_t key) {
  return static_cast<E>(r.GetByte(key, 0));
}

// An absent text becomes "" in the record, then is written.
inline void SaveEmptied(StreamObject& w, std::uint8_t key, std::optional<std::string>& text) {
  if (!text) text.emplace();
  w.Set(key, text);
}
inline std::optional<std::string> LoadText(StreamObject& r, std::uint8_t key) { return r.GetString(key, ""); }

// An empty blob loads as absent.
inline std::optional<Engine::Bytes> LoadBlob(StreamObject& r, std::uint8_t key) {
  std::optional<Engine::Bytes> blob = r.GetByteArray(key, std::nullopt);
  if (blob && blob->empty()) blob.reset();
  return blob;
}

inline std::string ChildName(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

template <class T>
void SaveList(StreamObject& w, std::uint8_t key, const char* prefix, std::optional<std::vector<T>>& list) {
  if (!list) {
    w.Set(key, 0);
    return;
  }
  w.Set(key, static_cast<std::int32_t>(list->size()));
  for (std::size_t i = 0; i < list->size(); ++i) (*list)[i].Save(w.Get(ChildName(prefix, i)));
}

// Exactly the stored count of elements, each from its child (a missing child
// leaves the element at its default and adds the child empty). The count is
// charged to the decode budget before anything is made, at what an element and
// the empty child it may add cost together, so a short message naming a huge
// count is refused at once instead of after building most of it.
template <class T>
std::vector<T> LoadList(StreamObject& r, std::uint8_t key, const char* prefix) {
  const std::int32_t count = r.GetInt32(key, 0);
  if (count < 0) throw Quorv::Encoding::InvalidDataException("negative list count under key " + std::to_string(key));
  Quorv::Encoding::DecodeBudget::Charge(static_cast<std::size_t>(count), sizeof(T) + Quorv::Encoding::kChildNodeBytes);
  std::vector<T> list(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Load(r.Get(ChildName(prefix, i)));
  return list;
}

}  // namespace Quorv::Service::Records
