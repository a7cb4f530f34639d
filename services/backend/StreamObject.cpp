#include "services/backend/StreamObject.h"

#include <string>

#include "services/backend/DecodeBudget.h"

namespace Quorv::Encoding {
namespace {

using DataType = StreamObject::DataType;
using Value = StreamObject::Value;

// Children whose lookups go through the name index.
constexpr std::size_t kIndexFrom = 16;

// Smallest encodings, to refuse counts the bytes left cannot hold.
constexpr std::size_t kMinValueBytes = 3;  // type, key, a one-byte payload
constexpr std::size_t kMinNodeBytes = 9;   // empty name, two counts

std::size_t CheckedCount(IBinaryReader& reader, std::size_t elementBytes) {
  const std::int32_t count = reader.ReadInt32();
  if (count < 0) throw InvalidDataException("negative array count");
  if (static_cast<std::size_t>(count) > reader.Remaining() / elementBytes) {
    throw EndOfStreamException("array count past the end of the data");
  }
  return static_cast<std::size_t>(count);
}

template <class T, class ReadOne>
std::vector<T> ReadArray(IBinaryReader& reader, std::size_t elementBytes, ReadOne readOne) {
  const std::size_t count = CheckedCount(reader, elementBytes);
  DecodeBudget::Charge(count, sizeof(T));
  std::vector<T> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(readOne());
  return out;
}

Value ReadPayload(IBinaryReader& r, DataType type) {
  switch (type) {
    case DataType::Boolean: return r.ReadBoolean();
    case DataType::Byte: return r.ReadByte();
    case DataType::Double: return r.ReadDouble();
    case DataType::Int16: return r.ReadInt16();
    case DataType::Int32: return r.ReadInt32();
    case DataType::Int64: return r.ReadInt64();
    case DataType::SByte: return r.ReadSByte();
    case DataType::Single: return r.ReadSingle();
    case DataType::String: return r.ReadString();
    case DataType::UInt16: return r.ReadUInt16();
    case DataType::UInt32: return r.ReadUInt32();
    case DataType::UInt64: return r.ReadUInt64();
    case DataType::Char: return r.ReadChar();
    case DataType::ByteArray: return r.ReadBytes();
    case DataType::LongArray: return ReadArray<std::int64_t>(r, 8, [&] { return r.ReadInt64(); });
    case DataType::IntArray: return ReadArray<std::int32_t>(r, 4, [&] { return r.ReadInt32(); });
    case DataType::SingleArray: return ReadArray<float>(r, 4, [&] { return r.ReadSingle(); });
    case DataType::CharArray: return r.ReadChars();
    case DataType::StringArray:
      return ReadArray<std::optional<std::string>>(r, 1, [&] { return std::optional<std::string>(r.ReadString()); });
    case DataType::BooleanArray: return ReadArray<bool>(r, 1, [&] { return r.ReadBoolean(); });
  }
  throw InvalidDataException("invalid DateType");
}

template <class T>
const T& Exactly(const Value& value) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw InvalidCastException("a stream value does not have the type of its kind");
}

template <class T, class WriteOne>
void WriteArray(IBinaryWriter& w, const Value& value, WriteOne writeOne) {
  const auto* array = std::get_if<std::vector<T>>(&value);
  if (array == nullptr) {
    w.Write(std::int32_t{0});
    return;
  }
  w.Write(static_cast<std::int32_t>(array->size()));
  for (const T& element : *array) writeOne(element);
}

void WritePayload(IBinaryWriter& w, StreamObject::KeyValue& kv) {
  const Value& v = kv.Value;
  switch (kv.Type) {
    case DataType::Boolean: return w.Write(Exactly<bool>(v));
    case DataType::Byte: return w.Write(Exactly<std::uint8_t>(v));
    case DataType::Double: return w.Write(Exactly<double>(v));
    case DataType::Int16: return w.Write(Exactly<std::int16_t>(v));
    case DataType::Int32: return w.Write(Exactly<std::int32_t>(v));
    case DataType::Int64: return w.Write(Exactly<std::int64_t>(v));
    case DataType::SByte: return w.Write(Exactly<std::int8_t>(v));
    case DataType::Single: return w.Write(Exactly<float>(v));
    case DataType::String: {
      const auto* text = std::get_if<std::string>(&v);
      return w.Write(text != nullptr ? std::string_view(*text) : std::string_view());
    }
    case DataType::UInt16: return w.Write(Exactly<std::uint16_t>(v));
    case DataType::UInt32: return w.Write(Exactly<std::uint32_t>(v));
    case DataType::UInt64: return w.Write(Exactly<std::uint64_t>(v));
    case DataType::Char: return w.Write(Exactly<char16_t>(v));
    case DataType::ByteArray: {
      const auto* bytes = std::get_if<Engine::Bytes>(&v);
      return w.Write(bytes != nullptr ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>());
    }
    case DataType::LongArray: return WriteArray<std::int64_t>(w, v, [&](std::int64_t e) { w.Write(e); });
    case DataType::IntArray: return WriteArray<std::int32_t>(w, v, [&](std::int32_t e) { w.Write(e); });
    case DataType::SingleArray: return WriteArray<float>(w, v, [&](float e) { w.Write(e); });
    case DataType::CharArray: {
      const auto* chars = std::get_if<std::u16string>(&v);
      return w.Write(chars != nullptr ? std::u16string_view(*chars) : std::u16string_view());
    }
    case DataType::StringArray: {
      // An absent element becomes the empty string in the array itself.
      if (auto* strings = std::get_if<StringArray>(&kv.Value)) {
        for (auto& s : *strings) {
          if (!s) s.emplace();
        }
      }
      return WriteArray<std::optional<std::string>>(w, v, [&](const std::optional<std::string>& e) { w.Write(*e); });
    }
    case DataType::BooleanArray: return WriteArray<bool>(w, v, [&](bool e) { w.Write(e); });
  }
  throw InvalidDataException("invalid DateType");
}

}  // namespace

StreamObject::StreamObject(const StreamObject& other) : key_(other.key_), values_(other.values_) {
  children_.reserve(other.children_.size());
  for (const auto& child : other.children_) children_.push_back(std::make_unique<StreamObject>(*child));
}

StreamObject& StreamObject::operator=(const StreamObject& other) {
  if (this == &other) return *this;
  StreamObject copy(other);
  *this = std::move(copy);
  return *this;
}

void StreamObject::WrongKind(std::uint8_t key) {
  throw InvalidCastException("the value under key " + std::to_string(key) + " is of another type");
}

void StreamObject::ReadFrom(IBinaryReader& reader) { ReadNode(reader, 0); }

void StreamObject::ReadNode(IBinaryReader& reader, int depth) {
  if (depth > kMaxDepth) throw InvalidDataException("message nested deeper than " + std::to_string(kMaxDepth) + " nodes");
  DecodeBudget::Charge(1, sizeof(StreamObject));
  key_ = reader.ReadString();
  values_.clear();
  children_.clear();
  index_.clear();

  const std::int32_t valueCount = reader.ReadInt32();
  if (valueCount > 0) {
    if (static_cast<std::size_t>(valueCount) > reader.Remaining() / kMinValueBytes) {
      throw EndOfStreamException("value count past the end of the data");
    }
    DecodeBudget::Charge(static_cast<std::size_t>(valueCount), sizeof(KeyValue));
    values_.reserve(static_cast<std::size_t>(valueCount));
    for (std::int32_t i = 0; i < valueCount; ++i) {
      const std::uint8_t type = reader.ReadByte();
      const std::uint8_t key = reader.ReadByte();
      if (type > static_cast<std::uint8_t>(DataType::BooleanArray)) throw InvalidDataException("invalid DateType");
      const auto kind = static_cast<DataType>(type);
      values_.emplace_back(kind, key, ReadPayload(reader, kind));
    }
  }

  const std::int32_t childCount = reader.ReadInt32();
  if (childCount > 0) {
    if (static_cast<std::size_t>(childCount) > reader.Remaining() / kMinNodeBytes) {
      throw EndOfStreamException("child count past the end of the data");
    }
    DecodeBudget::Charge(static_cast<std::size_t>(childCount), kChildNodeBytes);
    children_.reserve(static_cast<std::size_t>(childCount));
    for (std::int32_t i = 0; i < childCount; ++i) {
      auto child = std::make_unique<StreamObject>();
      child->ReadNode(reader, depth + 1);
      children_.push_back(std::move(child));
    }
  }
}

void StreamObject::WriteTo(IBinaryWriter& writer) {
  if (!key_) key_.emplace();
  writer.Write(std::string_view(*key_));
  writer.Write(static_cast<std::int32_t>(values_.size()));
  for (KeyValue& kv : values_) {
    if (static_cast<std::uint8_t>(kv.Type) > static_cast<std::uint8_t>(DataType::BooleanArray)) {
      throw InvalidDataException("invalid DateType");
    }
    writer.Write(static_cast<std::uint8_t>(kv.Type));
    writer.Write(kv.Key);
    WritePayload(writer, kv);
  }
  writer.Write(static_cast<std::int32_t>(children_.size()));
  bool renamed = false;
  for (auto& child : children_) {
    // Writing names a nameless child "": the name index must learn it, or Get("")
    // would add a second child of that name.
    renamed = renamed || !child->key_;
    child->WriteTo(writer);
  }
  if (renamed) index_.clear();
}

static std::size_t NameSlot(std::string_view name, std::size_t mask) { return std::hash<std::string_view>{}(name) & mask; }

void StreamObject::IndexChild(std::size_t i) const {
  const std::optional<std::string>& name = children_[i]->key_;
  if (!name) return;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = NameSlot(*name, mask);; slot = (slot + 1) & mask) {
    const std::uint32_t held = index_[slot];
    if (held == 0) {
      index_[slot] = static_cast<std::uint32_t>(i + 1);
      return;
    }
    if (children_[held - 1]->key_ == *name) return;  // the first of the name stays
  }
}

void StreamObject::BuildIndex() const {
  std::size_t size = 64;
  while (size < children_.size() * 2) size *= 2;
  index_.assign(size, 0);
  for (std::size_t i = 0; i < children_.size(); ++i) IndexChild(i);
}

StreamObject* StreamObject::FindObject(std::string_view key) const {
  if (children_.size() < kIndexFrom) {
    for (const auto& child : children_) {
      if (child->key_ && *child->key_ == key) return child.get();
    }
    return nullptr;
  }
  if (index_.empty()) BuildIndex();
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = NameSlot(key, mask);; slot = (slot + 1) & mask) {
    const std::uint32_t held = index_[slot];
    if (held == 0) return nullptr;
    if (children_[held - 1]->key_ == key) return children_[held - 1].get();
  }
}

StreamObject& StreamObject::Get(std::string_view key) {
  if (StreamObject* found = FindObject(key)) return *found;
  DecodeBudget::Charge(1, kChildNodeBytes);
  return AddObject(std::string(key));
}

StreamObject& StreamObject::AddObject(std::optional<std::string> key) {
  children_.push_back(std::make_unique<StreamObject>(std::move(key)));
  if (!index_.empty()) {
    if (children_.size() * 2 > index_.size()) {
      BuildIndex();
    } else {
      IndexChild(children_.size() - 1);
    }
  }
  return *children_.back();
}

void DictionaryStream::ReadFrom(IBinaryReader& reader) {
  Version = reader.ReadUInt16();
  StreamObject::ReadFrom(reader);
}

void DictionaryStream::WriteTo(IBinaryWriter& writer) {
  writer.Write(VS);
  StreamObject::WriteTo(writer);
}

}  // namespace Quorv::Encoding
