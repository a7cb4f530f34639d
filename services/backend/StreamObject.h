// A node of a tagged message: a name, an ordered list of typed values (each
// under a one-byte key) and an ordered list of named children. Keys and names
// need not be unique: adding never replaces and every lookup takes the first
// match. A node owns its values and children; a reference from Get(name) stays
// valid while the node lives (children are held one by one). A child renamed by
// reading into it directly is not seen under its new name by its parent.
//
// Errors: reading throws InvalidDataException or EndOfStreamException for bad
// bytes ("invalid DateType" for a type byte above 19, nesting deeper than
// kMaxDepth, counts that cannot fit in the bytes left); a typed read or a write
// of a value of another kind throws InvalidCastException. Absent strings and
// arrays are std::nullopt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Bytes.h"
#include "services/backend/BinaryStream.h"
#include "services/backend/StreamErrors.h"

namespace Quorv::Encoding {

using StringArray = std::vector<std::optional<std::string>>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class StreamObject {
 public:
  // The kind of one value and its byte tag on the wire.
  enum class DataType : std::uint8_t {
    Boolean = 0, Byte = 1, Double = 2, Int16 = 3, Int32 = 4, Int64 = 5, SByte = 6, Single = 7,
    String = 8, UInt16 = 9, UInt32 = 10, UInt64 = 11, Char = 12, ByteArray = 13, LongArray = 14,
    IntArray = 15, SingleArray = 16, CharArray = 17, StringArray = 18, BooleanArray = 19,
  };

  // Alternative i + 1 is the value type of DataType i; monostate is absent.
  using Value = std::variant<std::monostate, bool, std::uint8_t, double, std::int16_t, std::int32_t, std::int64_t,
                             std::int8_t, float, std::string, std::uint16_t, std::uint32_t, std::uint64_t, char16_t,
                             Engine::Bytes, std::vector<std::int64_t>, std::vector<std::int32_t>, std::vector<float>,
                             std::u16string, Quorv::Encoding::StringArray, std::vector<bool>>;

  struct KeyValue {
    std::uint8_t Key = 0;
    Quorv::Encoding::StreamObject::Value Value;
    DataType Type = DataType::Boolean;

    // Stored unchanged: a value that does not fit the kind fails when written.
    KeyValue(DataType type, std::uint8_t key, Quorv::Encoding::StreamObject::Value value)
        : Key(key), Value(std::move(value)), Type(type) {}
    KeyValue(std::uint8_t key, bool v) : KeyValue(DataType::Boolean, key, v) {}
    KeyValue(std::uint8_t key, std::uint8_t v) : KeyValue(DataType::Byte, key, v) {}
    KeyValue(std::uint8_t key, double v) : KeyValue(DataType::Double, key, v) {}
    KeyValue(std::uint8_t key, std::int16_t v) : KeyValue(DataType::Int16, key, v) {}
    KeyValue(std::uint8_t key, std::int32_t v) : KeyValue(DataType::Int32, key, v) {}
    KeyValue(std::uint8_t key, std::int64_t v) : KeyValue(DataType::Int64, key, v) {}
    KeyValue(std::uint8_t key, std::int8_t v) : KeyValue(DataType::SByte, key, v) {}
    KeyValue(std::uint8_t key, float v) : KeyValue(DataType::Single, key, v) {}
    KeyValue(std::uint8_t key, std::optional<std::string> v) : KeyValue(DataType::String, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, const char* v) : KeyValue(DataType::String, key, std::string(v)) {}
    KeyValue(std::uint8_t key, std::uint16_t v) : KeyValue(DataType::UInt16, key, v) {}
    KeyValue(std::uint8_t key, std::uint32_t v) : KeyValue(DataType::UInt32, key, v) {}
    KeyValue(std::uint8_t key, std::uint64_t v) : KeyValue(DataType::UInt64, key, v) {}
    KeyValue(std::uint8_t key, char16_t v) : KeyValue(DataType::Char, key, v) {}
    KeyValue(std::uint8_t key, std::optional<Engine::Bytes> v) : KeyValue(DataType::ByteArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<std::vector<std::int64_t>> v)
        : KeyValue(DataType::LongArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<std::vector<std::int32_t>> v)
        : KeyValue(DataType::IntArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<std::vector<float>> v)
        : KeyValue(DataType::SingleArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<std::u16string> v) : KeyValue(DataType::CharArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<Quorv::Encoding::StringArray> v)
        : KeyValue(DataType::StringArray, key, Of(std::move(v))) {}
    KeyValue(std::uint8_t key, std::optional<std::vector<bool>> v)
        : KeyValue(DataType::BooleanArray, key, Of(std::move(v))) {}

   private:
    template <class T>
    static Quorv::Encoding::StreamObject::Value Of(std::optional<T> v) {
      if (!v) return std::monostate{};
      return std::move(*v);
    }
  };

  // Reading deeper than this many nested nodes fails.
  static constexpr int kMaxDepth = 64;

  StreamObject() : key_("Root") {}
  explicit StreamObject(std::optional<std::string> key) : key_(std::move(key)) {}
  virtual ~StreamObject() = default;
  StreamObject(const StreamObject& other);
  StreamObject& operator=(const StreamObject& other);
  StreamObject(StreamObject&&) noexcept = default;
  StreamObject& operator=(StreamObject&&) noexcept = default;

  virtual void ReadFrom(IBinaryReader& reader);
  virtual void WriteTo(IBinaryWriter& writer);

  const std::optional<std::string>& Key() const { return key_; }
  std::vector<KeyValue>& List() { return values_; }
  const std::vector<KeyValue>& List() const { return values_; }
  const std::vector<std::unique_ptr<StreamObject>>& Objects() const { return children_; }

  // Appends a value of the argument's kind.
  template <class T>
  void Set(std::uint8_t key, T value) {
    if (values_.capacity() == 0) values_.reserve(8);  // records write a handful each
    values_.emplace_back(key, std::move(value));
  }
  void Add(KeyValue value) { values_.push_back(std::move(value)); }

  bool HasKey(std::uint8_t key) const { return Find(key) != nullptr; }
  // The first value with the key; nullptr when there is none.
  const KeyValue* Get(std::uint8_t key) const { return Find(key); }

  // Numbers, bool, char: the stored value must be of exactly type T.
  // Strings and arrays: an absent stored value reads as nullopt.
  template <class T>
  T Read(std::uint8_t key, T defaultValue) const;

  bool GetBoolean(std::uint8_t key, bool d) const { return Read<bool>(key, d); }
  std::uint8_t GetByte(std::uint8_t key, std::uint8_t d) const { return Read<std::uint8_t>(key, d); }
  double GetDouble(std::uint8_t key, double d) const { return Read<double>(key, d); }
  std::int16_t GetInt16(std::uint8_t key, std::int16_t d) const { return Read<std::int16_t>(key, d); }
  std::int32_t GetInt32(std::uint8_t key, std::int32_t d) const { return Read<std::int32_t>(key, d); }
  std::int64_t GetInt64(std::uint8_t key, std::int64_t d) const { return Read<std::int64_t>(key, d); }
  std::int8_t GetSByte(std::uint8_t key, std::int8_t d) const { return Read<std::int8_t>(key, d); }
  float GetSingle(std::uint8_t key, float d) const { return Read<float>(key, d); }
  std::optional<std::string> GetString(std::uint8_t key, std::optional<std::string> d) const {
    return Read<std::optional<std::string>>(key, std::move(d));
  }
  std::uint16_t GetUInt16(std::uint8_t key, std::uint16_t d) const { return Read<std::uint16_t>(key, d); }
  std::uint32_t GetUInt32(std::uint8_t key, std::uint32_t d) const { return Read<std::uint32_t>(key, d); }
  std::uint64_t GetUInt64(std::uint8_t key, std::uint64_t d) const { return Read<std::uint64_t>(key, d); }
  std::optional<Engine::Bytes> GetByteArray(std::uint8_t key, std::optional<Engine::Bytes> d) const {
    return Read<std::optional<Engine::Bytes>>(key, std::move(d));
  }
  std::optional<std::vector<std::int64_t>> GetInt64Array(std::uint8_t key,
                                                         std::optional<std::vector<std::int64_t>> d) const {
    return Read<std::optional<std::vector<std::int64_t>>>(key, std::move(d));
  }
  std::optional<std::vector<std::int32_t>> GetInt32Array(std::uint8_t key,
                                                         std::optional<std::vector<std::int32_t>> d) const {
    return Read<std::optional<std::vector<std::int32_t>>>(key, std::move(d));
  }
  std::optional<std::vector<float>> GetSingleArray(std::uint8_t key, std::optional<std::vector<float>> d) const {
    return Read<std::optional<std::vector<float>>>(key, std::move(d));
  }
  std::optional<Quorv::Encoding::StringArray> GetStringArray(std::uint8_t key,
                                                             std::optional<Quorv::Encoding::StringArray> d) const {
    return Read<std::optional<Quorv::Encoding::StringArray>>(key, std::move(d));
  }
  std::optional<std::vector<bool>> GetBooleanArray(std::uint8_t key, std::optional<std::vector<bool>> d) const {
    return Read<std::optional<std::vector<bool>>>(key, std::move(d));
  }
  // No value kind carries a decimal: the default for an absent key, a type error for any value.
  Decimal GetDecimal(std::uint8_t key, Decimal d) const {
    if (Find(key) != nullptr) WrongKind(key);
    return d;
  }

  bool HasObject(std::string_view key) const { return FindObject(key) != nullptr; }
  // The first child with the name; a missing one is created empty and appended.
  StreamObject& Get(std::string_view key);
  StreamObject& AddObject(std::optional<std::string> key);

 protected:
  void ReadNode(IBinaryReader& reader, int depth);

 private:
  const KeyValue* Find(std::uint8_t key) const {
    for (const KeyValue& v : values_) {
      if (v.Key == key) return &v;
    }
    return nullptr;
  }
  StreamObject* FindObject(std::string_view key) const;
  [[noreturn]] static void WrongKind(std::uint8_t key);

  std::optional<std::string> key_;
  std::vector<KeyValue> values_;
  std::vector<std::unique_ptr<StreamObject>> children_;
  // Many children (a league's members): the first index of each name, built on
  // the first lookup and kept up to date by AddObject.
  // Many children (a league's members): an open-addressing table of the first
  // child of each name (index + 1, 0 free), built on the first lookup and kept
  // up to date by AddObject. It allocates nothing per child.
  void IndexChild(std::size_t i) const;
  void BuildIndex() const;
  mutable std::vector<std::uint32_t> index_;
};

template <class T>
T StreamObject::Read(std::uint8_t key, T defaultValue) const {
  const KeyValue* found = Find(key);
  if (found == nullptr) return defaultValue;
  if constexpr (IsOptional<T>::value) {
    using Inner = typename T::value_type;
    if (std::holds_alternative<std::monostate>(found->Value)) return std::nullopt;
    if (const Inner* v = std::get_if<Inner>(&found->Value)) return *v;
    WrongKind(key);
  } else {
    if (const T* v = std::get_if<T>(&found->Value)) return *v;
    WrongKind(key);
  }
}

// What one child node costs in memory before it holds anything: the node, its slot in
// the parent's list and a short name. Decoding charges it per child before building.
inline constexpr std::size_t kChildNodeBytes = sizeof(StreamObject) + sizeof(std::unique_ptr<StreamObject>) + 32;

// The root of every message: a 16-bit version in front of the node.
class DictionaryStream : public StreamObject {
 public:
  static constexpr std::uint16_t VS = 1;
  std::uint16_t Version = 1;

  void ReadFrom(IBinaryReader& reader) override;
  // Writes VS whatever Version holds.
  void WriteTo(IBinaryWriter& writer) override;
};

}  // namespace Quorv::Encoding
