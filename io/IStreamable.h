// The contracts of every saved record. IStreamable: save to and load from an
// XML element (through the XML save streams) and a binary stream (the binary
// save streams). ISavable adds dirty tracking. A record is either a reference
// record (held through std::shared_ptr; a slot may be empty) or a value record
// (held by value, never absent), which says so with
// `static constexpr bool IsValueRecord = true;`. Readers of nested records take a
// CreateIStreamable<T> factory (or any RecordFactory) that makes the fresh
// record they load into.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::IO {

class IXmlElement;
class XmlSaveStream;
class XmlLoadStream;
class BinarySaveStream;
class BinaryLoadStream;

class IStreamable {
 public:
  virtual ~IStreamable() = default;
  // Save adds the record's fields as children of e (the caller made and named e);
  // Load reads them back from e's children. The binary pair writes and reads
  // the record's body at the stream's position.
  virtual void Save(IXmlElement& e, XmlSaveStream& stream) const = 0;
  virtual void Save(BinarySaveStream& stream) const = 0;
  virtual void Load(IXmlElement& e, XmlLoadStream& stream) = 0;
  virtual void Load(BinaryLoadStream& stream) = 0;
};

class ISavable : public IStreamable {
 public:
  virtual bool IsDirty() const = 0;
  virtual void SetDirty() = 0;
  virtual void ClearDirty() = 0;
  // Also clears the flags of the nested records.
  virtual void ClearDirtyAll() = 0;
};

namespace detail {
template <class T>
concept DeclaresValueRecord = requires { T::IsValueRecord; };
}  // namespace detail

template <class T>
concept ValueRecord = std::derived_from<T, IStreamable> && std::copy_constructible<T> &&
                      detail::DeclaresValueRecord<T> && T::IsValueRecord;

template <class T>
concept ReferenceRecord = std::derived_from<T, IStreamable> && !ValueRecord<T>;

// How a slot holds a record: by value for value records, shared for the others.
template <class T>
using RecordSlot = std::conditional_t<ValueRecord<T>, T, std::shared_ptr<T>>;

template <class T>
using CreateIStreamable = std::function<RecordSlot<T>()>;

// Whatever a CreateIStreamable<T> could hold (a function, a lambda, a
// CreateIStreamable<T> itself). The binary readers take it as it is and call it
// directly, so a record's static factory costs no wrapper.
template <class F, class T>
concept RecordFactory = std::is_invocable_r_v<RecordSlot<T>, F&>;

// The record a slot from a factory holds. A factory that hands back no record
// is a programmer's error (InvalidOperationException).
template <class Slot>
IStreamable& RecordIn(Slot& slot) {
  if constexpr (std::derived_from<Slot, IStreamable>) {
    return slot;
  } else {
    if (!slot) throw Engine::InvalidOperationException("The record factory returned no record.");
    return *slot;
  }
}

}  // namespace Tarvo::Framework::IO
