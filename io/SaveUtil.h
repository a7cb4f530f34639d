// Turns any savable record into something to store or send, and back:
//
//   XML content        declaration + <Root > the record's fields </Root>
//   binary content     presence byte (1; 0 for no record) + the record's body
//   binary text        the binary content as upper-case hex, two digits a byte
//   compressed text    Base64(raw DEFLATE(EF BB BF + UTF-8 text))
//   compressed binary  Base64(raw DEFLATE(binary content) + int32 LE length)
//   files              XML content or binary content; with a password the
//                      encrypted text (SecurePlayerPrefs) as UTF-8 text
//   preference entry   XML content or binary text; encrypted with a password
//
// A null password stores in plain; any other, the empty one too, encrypts.
// Files are replaced atomically: a crash leaves the old or the new file, never
// neither. Errors: "Invalid IStreamable object." (ArgumentNullException) for a
// null record, "Invalid key." (ArgumentException), "Invalie fileName."
// (FileNotFoundException), "Invalid Xml content" (Engine::Exception); errors of
// the streams, parsers and decoders pass through. A failed load leaves the
// record as far as it got and never writes anything.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/IStreamable.h"
#include "io/IXmlDocument.h"
#include "io/IXmlElement.h"

namespace Tarvo::Framework::IO {

class PCBinaryLoadStream;
class PCBinarySaveStream;

// A pointer-like handle to a record (T*, std::shared_ptr<T>); may be null.
template <class P>
concept RecordHandle = requires(const P& p) {
  static_cast<bool>(p);
  { *p } -> std::convertible_to<const IStreamable&>;
};

// What a compressed XML text may cost to read: a small damaged or hostile text (a
// "bomb") is refused before it inflates past maxInflatedBytes or its tree builds
// past maxTreeBytes (XmlDocument's load budget), so one load stays within a few
// tens of MiB. The defaults are far above any save or catalogue.
struct XmlLoadLimits {
  static constexpr std::size_t DefaultMaxInflatedBytes = std::size_t{16} << 20;
  static constexpr std::int64_t DefaultMaxTreeBytes = std::int64_t{24} << 20;
  std::size_t maxInflatedBytes = DefaultMaxInflatedBytes;
  std::int64_t maxTreeBytes = DefaultMaxTreeBytes;
};

class SaveUtil {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Password = std::optional<std::string_view>;
  static constexpr const char* RootXmlElementName = "Root";

  static std::string SaveToXmlContent(const IStreamable& record);
  static IStreamable& LoadFromXmlContent(IStreamable& record, std::string_view xmlContent);
  // The same with a tree budget of its own (XmlDocument::SetMaxLoadBytes).
  static IStreamable& LoadFromXmlContent(IStreamable& record, std::string_view xmlContent, std::int64_t maxTreeBytes);
  // LoadFromXmlContent for content that may be missing or damaged (a download, a
  // cache): false for empty content or one that does not load, whose reason is
  // logged as information.
  static bool TryLoadFromXmlContent(IStreamable& record, std::string_view xmlContent);
  // For a record's cached file: reads it when there is one. One that does not read
  // is logged as the error "<what> does not read: <reason>" and answers false, so
  // the caller starts from a fresh record; true when it read or there is none.
  static bool TryLoadFromXmlFile(IStreamable& record, const std::string& fileName, std::string_view what);
  // Writes the file (its folder made first, replaced atomically); a failure is
  // logged as the error "<what> is not saved: <reason>" and answers false.
  static bool TrySaveToXmlFile(const IStreamable& record, const std::string& fileName, std::string_view what);

  static Bytes SaveToBinaryContent(const IStreamable* record);
  static Bytes SaveToBinaryContent(const IStreamable& record) { return SaveToBinaryContent(&record); }
  // Null or empty data leaves the record unchanged.
  static IStreamable& LoadFromBinaryContent(const Bytes& data, IStreamable& record);

  static std::string SaveToBinaryString(const IStreamable& record);
  static IStreamable& LoadFromBinaryString(std::string_view data, IStreamable& record);

  static void SaveToStream(const IStreamable& record, PCBinarySaveStream& stream);
  static IStreamable& LoadFromStream(IStreamable& record, PCBinaryLoadStream& stream);

  static void SaveToXmlFile(const IStreamable& record, const std::string& fileName, Password password = std::nullopt);
  static IStreamable& LoadFromXmlFile(IStreamable& record, const std::string& fileName, Password password = std::nullopt);
  static void SaveToBinaryFile(const IStreamable& record, const std::string& fileName, Password password = std::nullopt);
  static IStreamable& LoadFromBinaryFile(IStreamable& record, const std::string& fileName,
                                         Password password = std::nullopt);

  // Store, then save the preference store.
  static void SaveXmlToPlayerPrefs(const IStreamable& record, const std::string& keyString,
                                   Password password = std::nullopt);
  // A missing entry fails with "Invalid Xml content".
  static IStreamable& LoadXmlFromPlayerPrefs(IStreamable& record, const std::string& keyString,
                                             Password password = std::nullopt);
  static void SaveBinaryToPlayerPrefs(const IStreamable& record, const std::string& keyString,
                                      Password password = std::nullopt);
  // A missing entry leaves the record unchanged; an encrypted entry that does not
  // decrypt fails (Engine::FormatException) instead of reading as nothing.
  static IStreamable& LoadBinaryFromPlayerPrefs(IStreamable& record, const std::string& keyString,
                                                Password password = std::nullopt);

  static std::string CompressXml(const ISavable& record);
  // Too much inflated text or too large a tree: Engine::FormatException (XmlException
  // for the tree).
  static IStreamable& DecompressXml(IStreamable& record, std::string_view content,
                                    const XmlLoadLimits& limits = XmlLoadLimits());
  static std::string Compress(std::string_view text);
  static std::string Decompress(std::string_view content,
                                std::size_t maxInflatedBytes = XmlLoadLimits::DefaultMaxInflatedBytes);
  static std::string CompressBytes(const ISavable& record);
  static IStreamable& DecompressBytes(std::string_view content, IStreamable& record);

  static std::string ConvertBytesToString(const Bytes& bytes);
  // Odd length: ArgumentException; a character that is not a hex digit: FormatException.
  static Bytes ConvertStringToBytes(std::string_view text);

  static std::unique_ptr<IXmlElement> CreateXmlElement(std::string name);
  static std::unique_ptr<IXmlDocument> CreateXmlDocument();
  // <documents folder>/My Games/<companyName>/<gameName>/<fileName>
  static std::string CreateFileName(const std::string& companyName, const std::string& gameName,
                                    const std::string& fileName);

  // Pointer and shared_ptr forms, which refuse a null record with "Invalid
  // IStreamable object." before anything else is checked or written.
  template <RecordHandle P>
  static std::string SaveToXmlContent(const P& record) { return SaveToXmlContent(Require(record)); }
  template <RecordHandle P>
  static P LoadFromXmlContent(P record, std::string_view xmlContent) {
    LoadFromXmlContent(Require(record), xmlContent);
    return record;
  }
  template <RecordHandle P>
  static P LoadFromBinaryContent(const Bytes& data, P record) {
    LoadFromBinaryContent(data, Require(record));
    return record;
  }
  template <RecordHandle P>
  static void SaveXmlToPlayerPrefs(const P& record, const std::string& keyString, Password password = std::nullopt) {
    SaveXmlToPlayerPrefs(Require(record), keyString, password);
  }
  template <RecordHandle P>
  static P LoadXmlFromPlayerPrefs(P record, const std::string& keyString, Password password = std::nullopt) {
    LoadXmlFromPlayerPrefs(Require(record), keyString, password);
    return record;
  }
  template <RecordHandle P>
  static std::string SaveToBinaryString(const P& record) { return SaveToBinaryString(Require(record)); }
  template <RecordHandle P>
  static P LoadFromBinaryString(std::string_view data, P record) {
    LoadFromBinaryString(data, Require(record));
    return record;
  }
  template <RecordHandle P>
  static void SaveToXmlFile(const P& record, const std::string& fileName, Password password = std::nullopt) {
    SaveToXmlFile(Require(record), fileName, password);
  }
  template <RecordHandle P>
  static P LoadFromXmlFile(P record, const std::string& fileName, Password password = std::nullopt) {
    LoadFromXmlFile(Require(record), fileName, password);
    return record;
  }
  template <RecordHandle P>
  static void SaveToBinaryFile(const P& record, const std::string& fileName, Password password = std::nullopt) {
    SaveToBinaryFile(Require(record), fileName, password);
  }
  template <RecordHandle P>
  static P LoadFromBinaryFile(P record, const std::string& fileName, Password password = std::nullopt) {
    LoadFromBinaryFile(Require(record), fileName, password);
    return record;
  }
  template <RecordHandle P>
  static void SaveBinaryToPlayerPrefs(const P& record, const std::string& keyString, Password password = std::nullopt) {
    SaveBinaryToPlayerPrefs(Require(record), keyString, password);
  }
  template <RecordHandle P>
  static P LoadBinaryFromPlayerPrefs(P record, const std::string& keyString, Password password = std::nullopt) {
    LoadBinaryFromPlayerPrefs(Require(record), keyString, password);
    return record;
  }
  template <RecordHandle P>
  static P DecompressXml(P record, std::string_view content) {
    DecompressXml(Require(record), content);
    return record;
  }
  template <RecordHandle P>
  static P DecompressBytes(std::string_view content, P record) {
    DecompressBytes(content, Require(record));
    return record;
  }

 private:
  template <class P>
  static auto& Require(const P& record) {
    if (!record) throw Engine::ArgumentNullException("Invalid IStreamable object.");
    return *record;
  }
};

}  // namespace Tarvo::Framework::IO
