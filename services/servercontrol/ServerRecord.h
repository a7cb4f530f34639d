// The dirty flag and field setters shared by the records of the server
// catalogues. A setter marks the record dirty only when the value changes;
// SetAlways marks it dirty whatever the value (the enumerations and dates that
// the catalogues always mark). IsDirty of a record with nested records also asks
// them (AnyDirty); ClearDirtyAll clears them too (ClearAll). Empty slots of a
// record list are skipped by both. Loading clears the own flag.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/Language.h"
#include "io/Exceptions.h"
#include "io/IStreamable.h"

namespace Tarvo::ServerControl {

// The four stream operations every catalogue record declares, and Fields(), its
// field list, which the four walk where the record's form allows one (defined in
// the record's source only; see io/FieldList.h).
#define SERVER_RECORD_STREAMS                                                                               \
  void Save(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlSaveStream& stream) const override; \
  void Save(Tarvo::Framework::IO::BinarySaveStream& stream) const override;                                   \
  void Load(Tarvo::Framework::IO::IXmlElement& e, Tarvo::Framework::IO::XmlLoadStream& stream) override;      \
  void Load(Tarvo::Framework::IO::BinaryLoadStream& stream) override;                                         \
  static const auto& Fields();

class ServerRecord : public Tarvo::Framework::IO::ISavable {
 public:
  bool IsDirty() const override { return _IsDirty; }
  void SetDirty() override { _IsDirty = true; }
  void ClearDirty() override { _IsDirty = false; }
  void ClearDirtyAll() override { _IsDirty = false; }

 protected:
  template <class F, class V>
  void SetField(F& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    _IsDirty = true;
  }
  template <class F, class V>
  void SetAlways(F& field, V&& value) {
    field = std::forward<V>(value);
    _IsDirty = true;
  }

  template <class T>
  static bool AnyDirty(const std::vector<std::shared_ptr<T>>& records) {
    for (const auto& record : records) {
      if (record && record->IsDirty()) return true;
    }
    return false;
  }
  template <class T>
  static void ClearAll(const std::vector<std::shared_ptr<T>>& records) {
    for (const auto& record : records) {
      if (record) record->ClearDirtyAll();
    }
  }

  // Runs read over the binary fields; data that ends early ends the record there.
  template <class F>
  static void ReadToEnd(F read) {
    try {
      read();
    } catch (const Tarvo::Framework::IO::EndOfStreamException&) {
    }
  }

  bool _IsDirty = false;
};

// A text in one language (the version and discount descriptions): children
// Language (its number) and Description (text), in that order; SetLanguage
// always marks the record dirty.
class LanguageDescription : public ServerRecord {
 public:
  Tarvo::Framework::LocalizationLanguage Language() const { return _Language; }
  void SetLanguage(Tarvo::Framework::LocalizationLanguage value) { SetAlways(_Language, value); }
  const std::string& Description() const { return _Description; }
  void SetDescription(std::string value) { SetField(_Description, std::move(value)); }

  SERVER_RECORD_STREAMS

 private:
  Tarvo::Framework::LocalizationLanguage _Language = Tarvo::Framework::LocalizationLanguage::English;
  std::string _Description;
};

// The first entry of a record list whose key(entry) equals value; nullptr when none
// (empty slots are skipped).
template <class T, class Key, class V>
std::shared_ptr<T> FindFirst(const std::vector<std::shared_ptr<T>>& records, Key key, const V& value) {
  for (const auto& record : records) {
    if (record && key(*record) == value) return record;
  }
  return nullptr;
}

}  // namespace Tarvo::ServerControl
