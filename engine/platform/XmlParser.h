// An event-style XML parser for UTF-8 text. It calls the handler in document
// order and stops at the first error, returned with its line and column (from 1;
// columns count characters). No DTD; only the five predefined entities and
// character references are decoded. Views passed to the handler live for the call
// only; an exception thrown by the handler ends the parse and reaches the caller.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;  // entities decoded
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartParsing() {}
  virtual void EndParsing() {}  // only after a successful parse
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) {}
  virtual void EndElement(std::string_view name) {}  // also for an empty-element tag
  // An empty-element tag: by default its start and its end, one after the other.
  virtual void EmptyElement(std::string_view name, std::span<const XmlAttribute> attributes) {
    StartElement(name, attributes);
    EndElement(name);
  }
  // A run of text between two pieces of markup (references decoded), or the
  // content of a CDATA section as it stands.
  virtual void CharacterData(std::string_view text) {}
  // A run of text between two pieces of markup that is white space only.
  virtual void IgnorableWhitespace(std::string_view text) {}
  // data is the text after the target and its white space, up to "?>". The
  // declaration arrives as the instruction "xml".
  virtual void ProcessingInstruction(std::string_view target, std::string_view data) {}
};

struct XmlParseResult {
  bool ok = true;
  std::string message;  // empty when ok
  int line = 0;         // of the error; 0 when ok
  int column = 0;
  std::size_t offset = 0;  // byte offset of the error
  explicit operator bool() const { return ok; }
};

// Deliberate differences from strict XML, so that what the save forms write reads
// back byte for byte: control characters (NUL included) are accepted in text and
// attribute values (expat refuses them, raw or as references), text and values
// pass as written (no line-end or white-space normalisation), attribute names may
// repeat (all are passed, in order, up to kMaxAttributes), and several top-level
// elements are allowed.
class XmlParser {
 public:
  // More attributes in one tag is an error: no save form writes that many.
  static constexpr std::size_t kMaxAttributes = std::size_t{1} << 16;
  static XmlParseResult Parse(std::string_view text, XmlHandler& handler);
};

}  // namespace Engine
