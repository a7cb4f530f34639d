#include "io/SaveUtil.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "io/Exceptions.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/SecurePlayerPrefs.h"
#include "io/Stream.h"
#include "io/Utf8.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO {

namespace {

using Bytes = SaveUtil::Bytes;

constexpr const char* kInvalidXml = "Invalid Xml content";
constexpr const char* kInvalidKey = "Invalid key.";
constexpr const char* kBadFileName = "Invalie fileName.";
constexpr const char* kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
    "characters, or an illegal character among the padding characters.";
constexpr const char* kBom = "\xEF\xBB\xBF";
// Compressed saves larger than this are refused as damaged (a cloud save is far smaller).
constexpr std::size_t kMaxInflated = Engine::Compression::kDefaultMaxOutput;

void CheckKey(const std::string& key) {
  if (key.empty()) throw Engine::ArgumentException(kInvalidKey);
}

// Reads a nested record from the bytes: presence byte, then the body when set.
void ReadNested(Bytes bytes, IStreamable& record) {
  PCBinaryLoadStream stream(std::make_shared<MemoryStream>(std::move(bytes), false));
  SaveUtil::LoadFromStream(record, stream);
}

// Encrypted with a password, plain without; then the store goes to storage.
void StoreEntry(const std::string& key, const std::string& content, SaveUtil::Password password) {
  if (password) {
    SecurePlayerPrefs::SetString(key, content, *password);  // saves the store itself
    return;
  }
  Engine::Prefs::SetString(key, content);
  Engine::Prefs::Save();
}

std::string ReadFileText(const std::string& fileName) {
  if (!Engine::Files::IsFile(fileName)) throw FileNotFoundException(kBadFileName);
  std::optional<std::string> text = Engine::Files::ReadText(fileName);
  if (!text) throw IOException("Could not read file \"" + fileName + "\"");
  return Utf8::Repair(*text);
}

// The temporary file beside a save: its name, "_Tmp" and the first free counter.
std::string TempStem(const std::string& fileName) { return fileName + "_Tmp"; }

void WriteFile(const std::string& fileName, std::string_view text) {
  if (!Engine::Files::ReplaceAtomically(fileName, text, TempStem(fileName))) {
    throw IOException("Could not write file \"" + fileName + "\"");
  }
}

std::string Decrypted(std::string_view cipherText, std::string_view password) {
  std::string text;
  SecurePlayerPrefs::TryDecrypt(cipherText, password, text);  // a text that does not decrypt counts as empty
  return text;
}

Bytes DecodeBase64(std::string_view content) {
  std::optional<Bytes> bytes = Engine::Base64::Decode(content);
  if (!bytes) throw Engine::FormatException(kBadBase64);
  return std::move(*bytes);
}

}  // namespace

std::string SaveUtil::SaveToXmlContent(const IStreamable& record) {
  XmlSaveStream stream;
  auto root = std::make_unique<XmlElement>(RootXmlElementName);
  record.Save(*root, stream);
  stream.Document().AppendChild(std::move(root));
  return stream.Document().OuterXml();
}

IStreamable& SaveUtil::LoadFromXmlContent(IStreamable& record, std::string_view xmlContent) {
  return LoadFromXmlContent(record, xmlContent, XmlDocument::DefaultMaxLoadBytes);
}

IStreamable& SaveUtil::LoadFromXmlContent(IStreamable& record, std::string_view xmlContent, std::int64_t maxTreeBytes) {
  if (xmlContent.empty()) throw Engine::Exception(kInvalidXml);
  XmlDocument document;
  document.SetMaxLoadBytes(maxTreeBytes);
  document.LoadXml(xmlContent);
  IXmlElement* root = document.Item(RootXmlElementName);
  if (root == nullptr) throw Engine::Exception(kInvalidXml);
  XmlLoadStream stream(document);
  record.Load(*root, stream);
  return record;
}

bool SaveUtil::TryLoadFromXmlContent(IStreamable& record, std::string_view xmlContent) {
  if (xmlContent.empty()) return false;
  try {
    LoadFromXmlContent(record, xmlContent);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Info(e.what());
  }
  return false;
}

bool SaveUtil::TryLoadFromXmlFile(IStreamable& record, const std::string& fileName, std::string_view what) {
  if (!Engine::Files::IsFile(fileName)) return true;
  try {
    LoadFromXmlFile(record, fileName);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string(what) + " does not read: " + e.what());
  }
  return false;
}

bool SaveUtil::TrySaveToXmlFile(const IStreamable& record, const std::string& fileName, std::string_view what) {
  try {
    Engine::Files::CreateDirectories(Engine::Files::ParentFolder(fileName));
    SaveToXmlFile(record, fileName);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string(what) + " is not saved: " + e.what());
  }
  return false;
}

Bytes SaveUtil::SaveToBinaryContent(const IStreamable* record) {
  // A save is mostly about as long as the last one on this thread: room for
  // that many bytes up front spares the copies and fresh pages of growing.
  thread_local std::size_t lastSize = 0;
  Bytes room;
  room.reserve(lastSize);
  auto memory = std::make_shared<MemoryStream>(std::move(room));
  PCBinarySaveStream stream(memory);
  stream.WriteSavable(record);
  stream.Close();
  Bytes content = memory->TakeData();
  lastSize = content.size();
  if (content.capacity() / 2 > content.size()) content.shrink_to_fit();
  return content;
}

IStreamable& SaveUtil::LoadFromBinaryContent(const Bytes& data, IStreamable& record) {
  if (data.empty()) return record;
  PCBinaryLoadStream stream(std::make_shared<ByteViewStream>(data));
  return LoadFromStream(record, stream);
}

std::string SaveUtil::SaveToBinaryString(const IStreamable& record) {
  return ConvertBytesToString(SaveToBinaryContent(&record));
}

IStreamable& SaveUtil::LoadFromBinaryString(std::string_view data, IStreamable& record) {
  return LoadFromBinaryContent(ConvertStringToBytes(data), record);
}

void SaveUtil::SaveToStream(const IStreamable& record, PCBinarySaveStream& stream) { stream.WriteSavable(&record); }

IStreamable& SaveUtil::LoadFromStream(IStreamable& record, PCBinaryLoadStream& stream) {
  if (stream.ReadBoolean()) record.Load(stream);
  return record;
}

void SaveUtil::SaveToXmlFile(const IStreamable& record, const std::string& fileName, Password password) {
  std::string content = SaveToXmlContent(record);
  if (password) content = SecurePlayerPrefs::Encrypt(content, *password);
  WriteFile(fileName, content);
}

IStreamable& SaveUtil::LoadFromXmlFile(IStreamable& record, const std::string& fileName, Password password) {
  std::string text = ReadFileText(fileName);
  if (password) text = Decrypted(text, *password);
  return LoadFromXmlContent(record, text);
}

void SaveUtil::SaveToBinaryFile(const IStreamable& record, const std::string& fileName, Password password) {
  const Bytes content = SaveToBinaryContent(&record);
  if (password) {
    WriteFile(fileName, SecurePlayerPrefs::Encrypt(ConvertBytesToString(content), *password));
    return;
  }
  if (!Engine::Files::ReplaceAtomically(fileName, content, TempStem(fileName))) {
    throw IOException("Could not write file \"" + fileName + "\"");
  }
}

IStreamable& SaveUtil::LoadFromBinaryFile(IStreamable& record, const std::string& fileName, Password password) {
  if (!password) {
    if (!Engine::Files::IsFile(fileName)) throw FileNotFoundException(kBadFileName);
    PCBinaryLoadStream stream(fileName);
    return LoadFromStream(record, stream);
  }
  const std::string text = Decrypted(ReadFileText(fileName), *password);
  ReadNested(ConvertStringToBytes(text), record);
  return record;
}

void SaveUtil::SaveXmlToPlayerPrefs(const IStreamable& record, const std::string& keyString, Password password) {
  CheckKey(keyString);
  StoreEntry(keyString, SaveToXmlContent(record), password);
}

IStreamable& SaveUtil::LoadXmlFromPlayerPrefs(IStreamable& record, const std::string& keyString, Password password) {
  CheckKey(keyString);
  const std::string content =
      password ? SecurePlayerPrefs::GetString(keyString, *password) : Engine::Prefs::GetString(keyString, "");
  return LoadFromXmlContent(record, content);
}

void SaveUtil::SaveBinaryToPlayerPrefs(const IStreamable& record, const std::string& keyString, Password password) {
  CheckKey(keyString);
  StoreEntry(keyString, SaveToBinaryString(record), password);
}

IStreamable& SaveUtil::LoadBinaryFromPlayerPrefs(IStreamable& record, const std::string& keyString,
                                                 Password password) {
  CheckKey(keyString);
  if (!password) return LoadFromBinaryString(Engine::Prefs::GetString(keyString, ""), record);
  if (!SecurePlayerPrefs::HasKey(keyString)) {
    SecurePlayerPrefs::SetHasBeenEdited(true);
    return record;
  }
  // An entry that does not decrypt must not read as "nothing saved": the caller
  // would then save defaults over the player's data.
  const std::optional<std::string> content = SecurePlayerPrefs::TryGetString(keyString, *password);
  if (!content) throw Engine::FormatException("Invalid encrypted content");
  return LoadFromBinaryString(*content, record);
}

std::string SaveUtil::CompressXml(const ISavable& record) { return Compress(SaveToXmlContent(record)); }

IStreamable& SaveUtil::DecompressXml(IStreamable& record, std::string_view content, const XmlLoadLimits& limits) {
  if (limits.maxTreeBytes < 0) throw Engine::ArgumentOutOfRangeException("limits");
  return LoadFromXmlContent(record, Decompress(content, limits.maxInflatedBytes), limits.maxTreeBytes);
}

std::string SaveUtil::Compress(std::string_view text) {
  Bytes plain(text.size() + 3);
  std::memcpy(plain.data(), kBom, 3);
  if (!text.empty()) std::memcpy(plain.data() + 3, text.data(), text.size());
  return Engine::Base64::Encode(Engine::Compression::DeflateRaw(plain));
}

std::string SaveUtil::Decompress(std::string_view content, std::size_t maxInflatedBytes) {
  std::string error;
  std::optional<Bytes> plain = Engine::Compression::InflateRaw(DecodeBase64(content), maxInflatedBytes, &error);
  if (!plain) throw Engine::FormatException("Invalid compressed data: " + error);
  const std::string_view raw(reinterpret_cast<const char*>(plain->data()), plain->size());
  std::string text = Utf8::Repair(Utf8::SkipBom(raw));
  plain.reset();  // one copy of the text at a time
  return text;
}

std::string SaveUtil::CompressBytes(const ISavable& record) {
  const Bytes content = SaveToBinaryContent(&record);
  Bytes packed = Engine::Compression::DeflateRaw(content);
  const auto length = static_cast<std::uint32_t>(content.size());
  for (int i = 0; i < 4; ++i) packed.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  return Engine::Base64::Encode(packed);
}

IStreamable& SaveUtil::DecompressBytes(std::string_view content, IStreamable& record) {
  Bytes data = DecodeBase64(content);
  if (data.size() < 4) throw EndOfStreamException();
  std::int32_t length = 0;
  std::memcpy(&length, data.data() + data.size() - 4, 4);
  if (length < 0 || static_cast<std::size_t>(length) > kMaxInflated) {
    throw Engine::FormatException("Invalid compressed length.");
  }
  data.resize(data.size() - 4);
  std::string error;
  std::optional<Bytes> plain =
      Engine::Compression::InflateRawPrefix(data, static_cast<std::size_t>(length), &error);
  if (!plain) throw Engine::FormatException("Invalid compressed data: " + error);
  ReadNested(std::move(*plain), record);
  return record;
}

std::string SaveUtil::ConvertBytesToString(const Bytes& bytes) { return Engine::Crypto::HexUpper(bytes); }

Bytes SaveUtil::ConvertStringToBytes(std::string_view text) {
  if (text.size() % 2 != 0) {
    throw Engine::ArgumentException("The binary key cannot have an odd number of digits");
  }
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw Engine::FormatException("Could not find any recognizable digits.");
  };
  Bytes bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(digit(text[2 * i]) * 16 + digit(text[2 * i + 1]));
  }
  return bytes;
}

std::unique_ptr<IXmlElement> SaveUtil::CreateXmlElement(std::string name) {
  return std::make_unique<XmlElement>(std::move(name));
}

std::unique_ptr<IXmlDocument> SaveUtil::CreateXmlDocument() { return std::make_unique<XmlDocument>(); }

std::string SaveUtil::CreateFileName(const std::string& companyName, const std::string& gameName,
                                     const std::string& fileName) {
  std::filesystem::path documents;
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg != nullptr && *xdg != '\0') {
    documents = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    documents = std::filesystem::path(home) / "Documents";
  } else {
    documents = "Documents";
  }
  return (documents / "My Games" / companyName / gameName / fileName).string();
}

}  // namespace Tarvo::Framework::IO
