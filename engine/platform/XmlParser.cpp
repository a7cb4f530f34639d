#include "engine/platform/XmlParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Utf8Append.h"

// Sections: character classes, UTF-8 and position helpers, the parser (markup,
// text, references), the entry point.

namespace Engine {
namespace {

// ---- Character classes --------------------------------------------------

// Byte classes for the text scanner.
enum : std::uint8_t {
  kPlain = 0,  // ASCII that needs nothing
  kSpace = 1,  // space, tab, CR, LF
  kAmp = 2,    // '&' starts a reference
  kLt = 3,     // '<' ends the text
  kHigh = 4,   // a byte of a multi-byte UTF-8 sequence
};

struct Classes {
  std::uint8_t text[256];
  bool nameStart[256];
  bool name[256];
  bool asciiName[256];       // name characters below 0x80: skipped without a UTF-8 check
  bool plainAttribute[256];  // bytes an attribute value passes as they are (no quote, '<', '&' or UTF-8 lead)
  // Text: 1 for an ASCII byte that needs nothing, 2 for the lead of a two-byte
  // character (C2..DF), 0 for what the slow path looks at.
  std::uint8_t textStep[256];
  constexpr Classes() : text(), nameStart(), name(), asciiName(), plainAttribute(), textStep() {
    for (int c = 0; c < 256; ++c) {
      text[c] = c >= 0x80 ? kHigh : kPlain;
      bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
      nameStart[c] = letter;
      name[c] = letter || (c >= '0' && c <= '9') || c == '-' || c == '.';
      asciiName[c] = name[c] && c < 0x80;
      plainAttribute[c] = c < 0x80 && c != '"' && c != '\'' && c != '<' && c != '&';
      textStep[c] = c < 0x80 ? (c == '<' || c == '&' ? 0 : 1) : (c >= 0xC2 && c <= 0xDF ? 2 : 0);
    }
    for (unsigned char c : {' ', '\t', '\r', '\n'}) text[c] = kSpace;
    text[static_cast<unsigned char>('&')] = kAmp;
    text[static_cast<unsigned char>('<')] = kLt;
  }
};
constexpr Classes kClass;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the eight bytes at p are all ASCII other than '<' and '&', so that a
// text scan passes them at once (long texts are mostly such runs).
bool PlainTextWord(const unsigned char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  const auto hasByte = [&](unsigned char b) {
    const std::uint64_t x = word ^ (kOnes * b);
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  return (word & kHighs) == 0 && !hasByte('<') && !hasByte('&');
}

// ---- UTF-8 and positions -------------------------------------------------

// Length of the well-formed UTF-8 sequence at p (lead byte >= 0x80), or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  unsigned char b = p[0];
  std::size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return length;
}

// Line and column (characters) of a byte offset; CR LF, CR and LF each end a line.
void Locate(std::string_view text, std::size_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      column = 1;
    } else if (c == '\r') {
      // counted with the LF that follows
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
}

// The rest of a quick-scanned attribute value from p, after its plain ASCII
// start: well-formed UTF-8 and the other quote pass. The closing quote's
// place; null at the end of the text, '<', '&' or ill-formed UTF-8, which the
// full scan then reports or decodes.
[[gnu::noinline]] const unsigned char* SkipRestOfValue(const unsigned char* p, const unsigned char* end,
                                                       unsigned char quote) {
  while (p < end && *p != quote) {
    if (*p >= 0x80) {
      const std::size_t n = Utf8Length(p, end);
      if (n == 0) return nullptr;
      p += n;
    } else if (*p == '"' || *p == '\'') {
      ++p;  // the other quote
    } else {
      return nullptr;  // '<' or '&'
    }
    while (p < end && kClass.plainAttribute[*p]) ++p;
  }
  return p < end ? p : nullptr;
}

struct ParseError {
  std::size_t offset;
  const char* message;
};

// ---- The parser -----------------------------------------------------------

class Parser {
 public:
  Parser(std::string_view text, XmlHandler& handler)
      : begin_(reinterpret_cast<const unsigned char*>(text.data())), end_(begin_ + text.size()), p_(begin_),
        handler_(handler) {}

  void Run() {
    handler_.StartParsing();
    if (end_ - p_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF) p_ += 3;
    const unsigned char* start = p_;
    bool sawElement = false;
    while (p_ < end_) {
      if (*p_ != '<') {
        SkipSpace();
        if (p_ < end_ && *p_ != '<') Fail(p_, "text outside the root element");
        continue;
      }
      if (Starts("<?")) {
        ProcessingInstruction(p_ == start);
      } else if (Starts("<!--")) {
        Comment();
      } else if (Starts("<!DOCTYPE")) {
        Fail(p_, "a document type declaration (DTD) is not allowed");
      } else if (Starts("<!")) {
        CutMarkup();
        Fail(p_, "invalid markup outside the root element");
      } else if (Starts("</")) {
        Fail(p_, "end tag without a start tag");
      } else {
        Element();
        sawElement = true;
      }
    }
    if (!sawElement) Fail(end_, "no element found");
    handler_.EndParsing();
  }

 private:
  [[noreturn]] void Fail(const unsigned char* at, const char* message) {
    throw ParseError{static_cast<std::size_t>(at - begin_), message};
  }

  bool Starts(const char* literal) const {
    std::size_t n = std::strlen(literal);
    return static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, literal, n) == 0;
  }

  // Whether the bytes at p are those of the (short) name; a loop, as names are
  // a few bytes and a library call would cost more than the comparison.
  static bool Same(const unsigned char* p, std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (p[i] != static_cast<unsigned char>(name[i])) return false;
    }
    return true;
  }

  std::string_view View(const unsigned char* from, const unsigned char* to) const {
    return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
  }

  void NeedMore() {
    if (p_ >= end_) Fail(end_, "unexpected end of document");
  }

  // At "<!" that opens no known markup: a document cut inside "<!--", "<![CDATA["
  // or "<!DOCTYPE" ended early rather than holding bad markup.
  void CutMarkup() {
    std::string_view rest = View(p_, end_);
    for (std::string_view opening : {"<!--", "<![CDATA[", "<!DOCTYPE"}) {
      if (rest.size() < opening.size() && opening.substr(0, rest.size()) == rest) {
        Fail(end_, "unexpected end of document");
      }
    }
  }

  std::string_view Name(const char* invalid) {
    NeedMore();
    const unsigned char* start = p_;
    if (!kClass.nameStart[*p_]) Fail(p_, invalid);
    for (;;) {
      Skip([](unsigned char c) { return kClass.asciiName[c]; });
      if (p_ >= end_ || *p_ < 0x80) break;
      SkipCharacter();
    }
    return View(start, p_);
  }

  // Moves past the bytes that keep holds for. The loops here work on a local
  // pointer: through p_ every byte read could alias the parser itself, and the
  // position would go back to memory at each step.
  template <class Keep>
  void Skip(Keep keep) {
    const unsigned char* p = p_;
    const unsigned char* const end = end_;
    while (p < end && keep(*p)) ++p;
    p_ = p;
  }

  // Text up to markup, a reference or a character of three or four bytes:
  // ASCII eight bytes at a time where it runs long, ASCII and two-byte
  // characters (Arabic script, Latin accents) one step each where they mix.
  void SkipPlainText() {
    const unsigned char* p = p_;
    const unsigned char* const end = end_;
    while (end - p >= 8 && PlainTextWord(p)) p += 8;
    while (p < end) {
      const std::uint8_t step = kClass.textStep[*p];
      if (step == 1) {
        ++p;
      } else if (step == 2 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
        p += 2;
      } else {
        break;
      }
    }
    p_ = p;
  }

  bool SkipSpace() {
    const unsigned char* start = p_;
    Skip([](unsigned char c) { return IsSpace(static_cast<char>(c)); });
    return p_ != start;
  }

  // Moves past one character: an ASCII byte or a well-formed UTF-8 sequence.
  void SkipCharacter() {
    if (*p_ < 0x80) {
      ++p_;
      return;
    }
    std::size_t n = Utf8Length(p_, end_);
    if (n == 0) Fail(p_, "invalid UTF-8");
    p_ += n;
  }

  // Content of elements, driven by a stack of open names (no recursion, so depth is unbounded).
  void Element() {
    StartTag();
    while (!open_.empty()) {
      if (p_ >= end_) Fail(end_, "document ends inside an open element");
      if (*p_ != '<') {
        Text();
        continue;
      }
      switch (end_ - p_ >= 2 ? p_[1] : 0) {
        case '/':
          EndTag();
          break;
        case '?':
          ProcessingInstruction(false);
          break;
        case '!':
          if (Starts("<!--")) {
            Comment();
          } else if (Starts("<![CDATA[")) {
            CData();
          } else if (Starts("<!DOCTYPE")) {
            Fail(p_, "a document type declaration (DTD) is not allowed");
          } else {
            CutMarkup();
            Fail(p_, "invalid markup");
          }
          break;
        default:
          StartTag();
      }
    }
  }

  // Attribute values are views of the input, or ranges of scratch_ when they
  // held references: those are patched in once scratch_ stops growing.
  struct Decoded {
    std::size_t index;
    std::size_t start;
    std::size_t length;
  };

  void StartTag() {
    std::string_view name;
    bool empty = false;
    if (!PlainStartTag(name, empty)) FullStartTag(name, empty);
    if (empty) {
      handler_.EmptyElement(name, attributes_);
    } else {
      handler_.StartElement(name, attributes_);
      open_.push_back(name);
    }
  }

  // The common start tag, scanned on a local pointer: ASCII names, each
  // attribute as name="value" with no reference in the value (well-formed UTF-8
  // passes). Anything else returns false with the position untouched, for
  // FullStartTag, which finds the error or decodes the references.
  bool PlainStartTag(std::string_view& name, bool& empty) {
    const unsigned char* p = p_ + 1;  // past '<'
    const unsigned char* const end = end_;
    const auto asciiName = [&] {
      const unsigned char* from = p;
      if (p >= end || !kClass.nameStart[*p] || *p >= 0x80) return false;
      while (p < end && kClass.asciiName[*p]) ++p;
      return p < end && *p < 0x80 && p != from;
    };
    const unsigned char* from = p;
    if (!asciiName()) return false;
    name = View(from, p);
    attributes_.clear();
    for (;;) {
      const unsigned char* spaced = p;
      while (p < end && IsSpace(static_cast<char>(*p))) ++p;
      if (p >= end) return false;
      if (*p == '>') {
        ++p;
        break;
      }
      if (*p == '/') {
        if (end - p < 2 || p[1] != '>') return false;
        p += 2;
        empty = true;
        break;
      }
      if (p == spaced || attributes_.size() >= XmlParser::kMaxAttributes) return false;
      from = p;
      if (!asciiName() || *p != '=') return false;
      const std::string_view attribute = View(from, p);
      ++p;
      if (p >= end || (*p != '"' && *p != '\'')) return false;
      const unsigned char quote = *p++;
      from = p;
      while (p < end && kClass.plainAttribute[*p]) ++p;
      if (p >= end || *p != quote) {
        p = SkipRestOfValue(p, end, quote);
        if (p == nullptr) return false;
      }
      attributes_.push_back({attribute, View(from, p)});
      ++p;
    }
    p_ = p;
    return true;
  }

  // Any start tag, with every check and error.
  void FullStartTag(std::string_view& name, bool& empty) {
    ++p_;  // '<'
    name = Name("invalid element name");
    attributes_.clear();
    decoded_.clear();
    scratch_.clear();
    for (;;) {
      bool spaced = SkipSpace();
      NeedMore();
      if (*p_ == '>') {
        ++p_;
        break;
      }
      if (*p_ == '/') {
        ++p_;
        NeedMore();
        if (*p_ != '>') Fail(p_, "expected '>' after '/'");
        ++p_;
        empty = true;
        break;
      }
      if (!spaced) Fail(p_, "expected white space, '>' or '/>'");
      // Each is kept until the tag ends: a tag of millions would take hundreds of
      // MiB before any handler could refuse it.
      if (attributes_.size() >= XmlParser::kMaxAttributes) Fail(p_, "too many attributes in one element");
      XmlAttribute attribute;
      attribute.name = Name("invalid attribute name");
      SkipSpace();
      NeedMore();
      if (*p_ != '=') Fail(p_, "expected '=' after the attribute name");
      ++p_;
      SkipSpace();
      NeedMore();
      if (*p_ != '"' && *p_ != '\'') Fail(p_, "expected a quoted attribute value");
      attribute.value = AttributeValue();
      attributes_.push_back(attribute);
    }
    for (const Decoded& d : decoded_) attributes_[d.index].value = std::string_view(scratch_).substr(d.start, d.length);
  }

  // The value as a view of the input; one that holds references is decoded
  // into scratch_ and noted in decoded_ (its view then is patched in later).
  std::string_view AttributeValue() {
    unsigned char quote = *p_++;
    const unsigned char* start = p_;
    const unsigned char* copied = p_;  // input before this is already in scratch_
    bool decoded = false;
    const std::size_t decodedStart = scratch_.size();
    for (;;) {
      Skip([](unsigned char c) { return kClass.plainAttribute[c]; });
      if (p_ >= end_) Fail(end_, "unexpected end of document in an attribute value");
      unsigned char c = *p_;
      if (c == quote) break;
      if (c == '<') Fail(p_, "'<' in an attribute value");
      if (c == '&') {
        decoded = true;
        scratch_.append(reinterpret_cast<const char*>(copied), static_cast<std::size_t>(p_ - copied));
        Reference(scratch_);
        copied = p_;
      } else {
        SkipCharacter();  // the other quote or a UTF-8 sequence
      }
    }
    std::string_view raw = View(start, p_);
    ++p_;  // closing quote
    if (!decoded) return raw;
    scratch_.append(reinterpret_cast<const char*>(copied), static_cast<std::size_t>(p_ - 1 - copied));
    decoded_.push_back({attributes_.size(), decodedStart, scratch_.size() - decodedStart});
    return {};
  }

  void EndTag() {
    const unsigned char* tag = p_;
    p_ += 2;
    // Mostly the open element's name follows: compared in place, it needs no
    // second check of its characters.
    const std::string_view open = open_.back();
    std::string_view name;
    if (static_cast<std::size_t>(end_ - p_) > open.size() && Same(p_, open) && p_[open.size()] == '>') {
      // "</name>", the usual form: nothing more to check.
      name = View(p_, p_ + open.size());
      p_ += open.size() + 1;
      open_.pop_back();
      return handler_.EndElement(name);
    }
    if (static_cast<std::size_t>(end_ - p_) > open.size() && Same(p_, open) && !kClass.name[p_[open.size()]]) {
      name = View(p_, p_ + open.size());
      p_ += open.size();
    } else {
      name = Name("invalid element name");
    }
    SkipSpace();
    NeedMore();
    if (*p_ != '>') Fail(p_, "expected '>' to close the end tag");
    if (name.size() != open.size() || !Same(reinterpret_cast<const unsigned char*>(name.data()), open)) {
      Fail(tag, "end tag does not match the open element");
    }
    ++p_;
    open_.pop_back();
    handler_.EndElement(name);
  }

  void Text() {
    const unsigned char* start = p_;
    Skip([](unsigned char c) { return kClass.text[c] == kSpace; });
    if (p_ >= end_ || *p_ == '<') return handler_.IgnorableWhitespace(View(start, p_));
    const unsigned char* copied = start;  // input before this is already in text_
    bool decoded = false;
    for (;;) {
      SkipPlainText();
      if (p_ >= end_) break;
      const std::uint8_t kind = kClass.text[*p_];
      if (kind == kHigh) {
        SkipCharacter();
      } else if (kind == kAmp) {
        if (!decoded) text_.clear();
        decoded = true;
        text_.append(reinterpret_cast<const char*>(copied), static_cast<std::size_t>(p_ - copied));
        Reference(text_);
        copied = p_;
      } else {
        break;  // '<'
      }
    }
    if (!decoded) return handler_.CharacterData(View(start, p_));
    text_.append(reinterpret_cast<const char*>(copied), static_cast<std::size_t>(p_ - copied));
    handler_.CharacterData(text_);
  }

  // At '&': decodes one reference into out and moves past it.
  void Reference(std::string& out) {
    const unsigned char* amp = p_;
    ++p_;
    const unsigned char* start = p_;
    while (p_ < end_ && *p_ != ';' && p_ - start < 12) ++p_;
    if (p_ >= end_ || *p_ != ';') Fail(amp, "unterminated or invalid reference");
    std::string_view body = View(start, p_);
    ++p_;
    if (body == "amp") return out.push_back('&');
    if (body == "lt") return out.push_back('<');
    if (body == "gt") return out.push_back('>');
    if (body == "quot") return out.push_back('"');
    if (body == "apos") return out.push_back('\'');
    if (body.empty() || body[0] != '#') Fail(amp, "undefined entity");
    std::uint32_t cp = 0;
    bool hex = body.size() > 1 && body[1] == 'x';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) Fail(amp, "invalid character reference");
    for (char c : digits) {
      int v;
      if (c >= '0' && c <= '9') v = c - '0';
      else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else Fail(amp, "invalid character reference");
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
      if (cp > 0x10FFFF) Fail(amp, "invalid character reference");
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) Fail(amp, "invalid character reference");
    AppendUtf8(out, cp);
  }

  void Comment() {
    const unsigned char* start = p_;
    p_ += 4;
    for (;;) {
      if (end_ - p_ < 3) Fail(start, "unterminated comment");
      if (p_[0] == '-' && p_[1] == '-' && p_[2] == '>') break;
      ++p_;
    }
    p_ += 3;
  }

  void CData() {
    const unsigned char* start = p_;
    p_ += 9;
    const unsigned char* content = p_;
    for (;;) {
      if (end_ - p_ < 3) Fail(start, "unterminated CDATA section");
      if (p_[0] == ']' && p_[1] == ']' && p_[2] == '>') break;
      SkipCharacter();
    }
    std::string_view text = View(content, p_);
    p_ += 3;
    if (!text.empty()) handler_.CharacterData(text);
  }

  void ProcessingInstruction(bool atStart) {
    const unsigned char* start = p_;
    p_ += 2;
    std::string_view target = Name("invalid processing instruction target");
    bool declaration = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
                       (target[2] | 0x20) == 'l';
    if (declaration && target != "xml") Fail(start + 2, "reserved processing instruction target");
    if (declaration && !atStart) Fail(start, "XML declaration not at the start of the document");
    bool spaced = SkipSpace();
    const unsigned char* data = p_;
    for (;;) {
      if (end_ - p_ < 2) Fail(start, "unterminated processing instruction");
      if (p_[0] == '?' && p_[1] == '>') break;
      if (!spaced) Fail(p_, "expected white space after the processing instruction target");
      SkipCharacter();
    }
    if (declaration) Declaration(data, p_);
    std::string_view text = View(data, p_);
    p_ += 2;
    handler_.ProcessingInstruction(target, text);
  }

  // The declaration's text after "<?xml" and its white space, up to "?>":
  //   version="1.N" [S encoding="Name"] [S standalone="yes"|"no"] [S]
  // in that order, each value in single or double quotes; the declaration is
  // written back as it stands, so anything else fails here.
  void Declaration(const unsigned char* q, const unsigned char* end) {
    const auto space = [&] {
      const unsigned char* from = q;
      while (q < end && IsSpace(static_cast<char>(*q))) ++q;
      return q != from;
    };
    const auto literal = [&](std::string_view word) {
      if (static_cast<std::size_t>(end - q) < word.size() || std::memcmp(q, word.data(), word.size()) != 0) return false;
      q += word.size();
      return true;
    };
    // Eq and the quoted value; the value's view, or a failure naming the pseudo-attribute.
    const auto value = [&](const char* bad) {
      space();
      if (q >= end || *q != '=') Fail(q, bad);
      ++q;
      space();
      if (q >= end || (*q != '"' && *q != '\'')) Fail(q, bad);
      const unsigned char quote = *q++;
      const unsigned char* from = q;
      while (q < end && *q != quote) ++q;
      if (q >= end) Fail(from, bad);
      return View(from, q++);
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };

    constexpr const char* kBadVersion = "invalid version in the XML declaration";
    constexpr const char* kBadEncoding = "invalid encoding in the XML declaration";
    constexpr const char* kBadStandalone = "invalid standalone in the XML declaration";
    constexpr const char* kBadDeclaration = "invalid XML declaration";
    if (!literal("version")) Fail(q, "XML declaration without a version");
    const unsigned char* at = q;
    std::string_view version = value(kBadVersion);
    if (version.size() < 3 || version.substr(0, 2) != "1." ||
        !std::all_of(version.begin() + 2, version.end(), isDigit)) {
      Fail(at, kBadVersion);
    }
    bool spaced = space();
    if (spaced && literal("encoding")) {
      at = q;
      std::string_view name = value(kBadEncoding);
      const auto encodingCharacter = [&](char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-'; };
      if (name.empty() || !isLetter(name[0]) || !std::all_of(name.begin(), name.end(), encodingCharacter)) {
        Fail(at, kBadEncoding);
      }
      spaced = space();
    }
    if (spaced && literal("standalone")) {
      at = q;
      std::string_view answer = value(kBadStandalone);
      if (answer != "yes" && answer != "no") Fail(at, kBadStandalone);
      space();
    }
    if (q != end) Fail(q, kBadDeclaration);
  }

  const unsigned char* begin_;
  const unsigned char* end_;
  const unsigned char* p_;
  XmlHandler& handler_;
  std::vector<std::string_view> open_;
  std::vector<XmlAttribute> attributes_;
  std::vector<Decoded> decoded_;
  std::string scratch_;
  std::string text_;
};

}  // namespace

// ---- Entry point -----------------------------------------------------------

XmlParseResult XmlParser::Parse(std::string_view text, XmlHandler& handler) {
  Parser parser(text, handler);
  try {
    parser.Run();
  } catch (const ParseError& error) {
    XmlParseResult result;
    result.ok = false;
    result.message = error.message;
    result.offset = error.offset;
    Locate(text, error.offset, result.line, result.column);
    return result;
  }
  return {};
}

}  // namespace Engine
