// The entity database's attributes: named texts per instance and per entity,
// with typed encodings:
//
//   type     written as                              read as
//   -------  --------------------------------------  ------------------------------
//   string   the text                                the text
//   int/long decimal digits, "-" for negatives       decimal; default if no parse
//   float    7 significant digits, "/" "\" -> ".",   decimal with "."; default if
//            fraction cut after max(maxFraction,1)   no parse
//   bool     "T" / "F"                               "T" "F" "true" "false" (any case)
//   bytes    one character per byte (code 0..255)    first min(length, chars) bytes
//
// Only the first attribute of a name is read, replaced or removed; an empty value
// reads as the default. A "T" or "F" that a boolean read meets is stored back as
// "true" or "false" (the database is not marked changed).
#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "io/Exceptions.h"
#include "io/NumberText.h"
#include "io/Utf8.h"
#include "savegame/Database.h"

namespace Tarvo::Framework {

using Attributes = std::vector<std::shared_ptr<SaveDatabase::Attribute>>;
namespace NumberText = IO::NumberText;

namespace {

SaveDatabase::Attribute* First(const Attributes& attributes, std::string_view name) {
  for (const auto& a : attributes) {
    if (a && a->Name && *a->Name == name) return a.get();
  }
  return nullptr;
}

void Put(Attributes& attributes, std::string_view name, std::string value) {
  if (SaveDatabase::Attribute* a = First(attributes, name)) {
    a->Value = std::move(value);
    return;
  }
  auto added = SaveDatabase::CreateAttribute();
  added->Name = std::string(name);
  added->Value = std::move(value);
  attributes.push_back(std::move(added));
}

bool Remove(Attributes& attributes, std::string_view name) {
  const auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&](const auto& a) { return a && a->Name && *a->Name == name; });
  if (it == attributes.end()) return false;
  attributes.erase(it);
  return true;
}

// The attribute's value when it holds one that is not empty.
const std::string* ValueOf(const SaveDatabase::Attribute* a) {
  if (a == nullptr || !a->Value || a->Value->empty()) return nullptr;
  return &*a->Value;
}

template <class T>
T Parse(const std::string* text, T defaultValue) {
  if (text == nullptr) return defaultValue;
  return NumberText::TryParse<T>(*text).value_or(defaultValue);
}

// One UTF-8 character of at most two bytes whose code is below 256, or -1.
int NextByteCode(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead == 0xC2 || lead == 0xC3) && i + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) == 0x80) {
      i += 2;
      return ((lead & 0x1F) << 6) | (next & 0x3F);
    }
  }
  return -1;
}

std::vector<std::uint8_t> DecodeBytes(const std::string* text, int length) {
  if (length < 0) throw Engine::ArgumentOutOfRangeException("length");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
  if (text == nullptr) return bytes;
  std::size_t at = 0;
  for (std::size_t k = 0; k < bytes.size() && at < text->size(); ++k) {
    const int code = NextByteCode(*text, at);
    if (code < 0) throw IO::OverflowException("Value was either too large or too small for an unsigned byte.");
    bytes[k] = static_cast<std::uint8_t>(code);
  }
  return bytes;
}

}  // namespace

SaveDatabase::Attribute* Database::FindAttribute(const Attributes& attributes, std::string_view name) {
  return First(attributes, name);
}

std::string Database::FloatText(float value, int maxFraction) {
  std::string text = NumberText::Format(value);
  std::replace(text.begin(), text.end(), '/', '.');
  std::replace(text.begin(), text.end(), '\\', '.');
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  const std::size_t keep = static_cast<std::size_t>(std::max(maxFraction, 1));
  std::size_t digitsEnd = dot + 1;
  while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9') ++digitsEnd;
  // Only fraction digits go: an exponent behind them ("1.234568E-05") stays, or
  // the value would read back as another number.
  if (digitsEnd - dot - 1 > keep) text.erase(dot + 1 + keep, digitsEnd - dot - 1 - keep);
  return text;
}

std::string Database::BytesText(const std::vector<std::uint8_t>& value) { return IO::Utf8::FromLatin1(value); }

bool Database::ReadBoolean(SaveDatabase::Attribute* attribute, bool defaultValue) {
  const std::string* text = ValueOf(attribute);
  if (text == nullptr) return defaultValue;
  if (*text == "T") attribute->Value = "true";
  if (*text == "F") attribute->Value = "false";
  return Parse<bool>(&*attribute->Value, defaultValue);
}

// ---------------------------------------------------------------------------
// Per instance

SaveDatabase::EntityData* Database::InstanceForWrite(int entityId, int instanceId, std::string_view attributeName) {
  SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  if (edc == nullptr) return nullptr;
  if (SaveDatabase::EntityData* data = FindEntity(edc, instanceId).get()) return data;
  Engine::Log::Warning("Invalid instanceId '" + std::to_string(instanceId) + "' for attribute '" +
                       std::string(attributeName) + "'");
  return nullptr;
}

const std::string* Database::InstanceValue(int entityId, int instanceId, std::string_view attributeName) {
  const auto data = FindEntity(GetCollection(entityId), instanceId);
  return data ? ValueOf(First(data->Attributes, attributeName)) : nullptr;
}

void Database::WriteInstance(int entityId, int instanceId, std::string_view attributeName, std::string value) {
  SaveDatabase::EntityData* data = InstanceForWrite(entityId, instanceId, attributeName);
  if (data == nullptr) return;
  Put(data->Attributes, attributeName, std::move(value));
  _IsChanged = true;
}

std::string Database::GetAttributeAsString(int entityId, int instanceId, std::string_view attributeName,
                                           std::string_view defaultValue) {
  const std::string* text = InstanceValue(entityId, instanceId, attributeName);
  return text ? *text : std::string(defaultValue);
}
std::int32_t Database::GetAttributeAsInt(int entityId, int instanceId, std::string_view attributeName,
                                         std::int32_t defaultValue) {
  return Parse(InstanceValue(entityId, instanceId, attributeName), defaultValue);
}
std::int64_t Database::GetAttributeAsLong(int entityId, int instanceId, std::string_view attributeName,
                                          std::int64_t defaultValue) {
  return Parse(InstanceValue(entityId, instanceId, attributeName), defaultValue);
}
float Database::GetAttributeAsFloat(int entityId, int instanceId, std::string_view attributeName,
                                    float defaultValue) {
  return Parse(InstanceValue(entityId, instanceId, attributeName), defaultValue);
}
bool Database::GetAttributeAsBoolean(int entityId, int instanceId, std::string_view attributeName,
                                     bool defaultValue) {
  const auto data = FindEntity(GetCollection(entityId), instanceId);
  return data ? ReadBoolean(First(data->Attributes, attributeName), defaultValue) : defaultValue;
}
std::vector<std::uint8_t> Database::GetAttributeAsBytes(int entityId, int instanceId, std::string_view attributeName,
                                                        int length) {
  return DecodeBytes(InstanceValue(entityId, instanceId, attributeName), length);
}

void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::string_view value) {
  WriteInstance(entityId, instanceId, attributeName, std::string(value));
}
void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::int32_t value) {
  WriteInstance(entityId, instanceId, attributeName, NumberText::Format(value));
}
void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName, std::int64_t value) {
  WriteInstance(entityId, instanceId, attributeName, NumberText::Format(value));
}
void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName, bool value) {
  WriteInstance(entityId, instanceId, attributeName, value ? "T" : "F");
}
void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName,
                            const std::vector<std::uint8_t>& value) {
  if (value.empty()) return;
  WriteInstance(entityId, instanceId, attributeName, BytesText(value));
}
void Database::SetAttribute(int entityId, int instanceId, std::string_view attributeName, float value,
                            int maxFraction) {
  WriteInstance(entityId, instanceId, attributeName, FloatText(value, maxFraction));
}

void Database::ClearAttribute(int entityId, int instanceId, std::string_view attributeName) {
  SaveDatabase::EntityData* data = InstanceForWrite(entityId, instanceId, attributeName);
  if (data != nullptr && Remove(data->Attributes, attributeName)) _IsChanged = true;
}

// ---------------------------------------------------------------------------
// Shared

const std::string* Database::SharedValue(int entityId, std::string_view attributeName) {
  const SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  return edc ? ValueOf(First(edc->SharedAttributes, attributeName)) : nullptr;
}

void Database::WriteShared(int entityId, std::string_view attributeName, std::string value) {
  Put(GetOrAddCollection(entityId).SharedAttributes, attributeName, std::move(value));
  _IsChanged = true;
}

std::string Database::GetSharedAttributeAsString(int entityId, std::string_view attributeName,
                                                 std::string_view defaultValue) {
  const std::string* text = SharedValue(entityId, attributeName);
  return text ? *text : std::string(defaultValue);
}
std::int32_t Database::GetSharedAttributeAsInt(int entityId, std::string_view attributeName,
                                               std::int32_t defaultValue) {
  return Parse(SharedValue(entityId, attributeName), defaultValue);
}
std::int64_t Database::GetSharedAttributeAsLong(int entityId, std::string_view attributeName,
                                                std::int64_t defaultValue) {
  return Parse(SharedValue(entityId, attributeName), defaultValue);
}
float Database::GetSharedAttributeAsFloat(int entityId, std::string_view attributeName, float defaultValue) {
  return Parse(SharedValue(entityId, attributeName), defaultValue);
}
bool Database::GetSharedAttributeAsBoolean(int entityId, std::string_view attributeName, bool defaultValue) {
  const SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  return edc ? ReadBoolean(First(edc->SharedAttributes, attributeName), defaultValue) : defaultValue;
}
std::vector<std::uint8_t> Database::GetSharedAttributeAsBytes(int entityId, std::string_view attributeName,
                                                              int length) {
  return DecodeBytes(SharedValue(entityId, attributeName), length);
}

void Database::SetSharedAttribute(int entityId, std::string_view attributeName, std::string_view value) {
  WriteShared(entityId, attributeName, std::string(value));
}
void Database::SetSharedAttribute(int entityId, std::string_view attributeName, std::int32_t value) {
  WriteShared(entityId, attributeName, NumberText::Format(value));
}
void Database::SetSharedAttribute(int entityId, std::string_view attributeName, std::int64_t value) {
  WriteShared(entityId, attributeName, NumberText::Format(value));
}
void Database::SetSharedAttribute(int entityId, std::string_view attributeName, bool value) {
  WriteShared(entityId, attributeName, value ? "T" : "F");
}
void Database::SetSharedAttribute(int entityId, std::string_view attributeName,
                                  const std::vector<std::uint8_t>& value) {
  if (value.empty()) return;
  WriteShared(entityId, attributeName, BytesText(value));
}
void Database::SetSharedAttribute(int entityId, std::string_view attributeName, float value, int maxFraction) {
  WriteShared(entityId, attributeName, FloatText(value, maxFraction));
}

void Database::ClearSharedAttribute(int entityId, std::string_view attributeName) {
  SaveDatabase::EntityDataCollection* edc = GetCollection(entityId);
  if (edc != nullptr && Remove(edc->SharedAttributes, attributeName)) _IsChanged = true;
}

}  // namespace Tarvo::Framework
