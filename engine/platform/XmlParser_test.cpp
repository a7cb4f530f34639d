/*
 * Runs XmlParser::Parse over small documents and checks what reaches the handler and what comes
 * back in the result. A Recorder turns callbacks into strings; Events feeds it a document that
 * must parse and returns the list, while ExpectError feeds it one that must fail and checks
 * message, line and column. Most tests are tables of rows passed through one of these two helpers.
 * Tests that need just the result use a plain XmlHandler, whose default callbacks do nothing, and
 * two define a small handler of their own. No state passes from one test to the next.
 */
#include "engine/platform/XmlParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Engine {
namespace {

// Records every event as one line, so tests compare order and content.
class Recorder : public XmlHandler {
 public:
  // Grows in callback order and is not cleared by StartParsing, so a Recorder serves one parse; a
  // second one would append to the first list.
  std::vector<std::string> events;
  void StartParsing() override { events.push_back("begin"); }
  void EndParsing() override { events.push_back("end"); }
  // EmptyElement is not overridden, so its default turns <a/> into this call and then EndElement:
  // "<a>", "</a>". The views end with the call, hence the copies into a string. The brackets make
  // empty and white-space values visible, as in v=[].
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    std::string line = "<" + std::string(name);
    for (const XmlAttribute& a : attributes) line += " " + std::string(a.name) + "=[" + std::string(a.value) + "]";
    events.push_back(line + ">");
  }
  void EndElement(std::string_view name) override { events.push_back("</" + std::string(name) + ">"); }
  // CDATA content arrives here too and looks like ordinary text; white space between markup is
  // told apart by the "ws" prefix of the next method.
  void CharacterData(std::string_view text) override { events.push_back("text[" + std::string(text) + "]"); }
  void IgnorableWhitespace(std::string_view text) override { events.push_back("ws[" + std::string(text) + "]"); }
  void ProcessingInstruction(std::string_view target, std::string_view data) override {
    events.push_back("pi " + std::string(target) + "[" + std::string(data) + "]");
  }
};

std::vector<std::string> Events(std::string_view xml) {
  Recorder recorder;
  XmlParseResult result = XmlParser::Parse(xml, recorder);
  // EXPECT rather than ASSERT, as a function that returns a value cannot use ASSERT. After a
  // failure the partial list is still returned, and the caller's comparison shows how far the
  // parse got.
  EXPECT_TRUE(result.ok) << xml << ": " << result.message << " at " << result.line << ":" << result.column;
  return recorder.events;
}

using V = std::vector<std::string>;

// Parses xml expecting the error message at line:column; the handler never sees the end.
void ExpectError(std::string_view xml, std::string_view message, int line, int column) {
  // Table rows share the checks below, so the trace adds the document to each failure message to
  // tell which row failed.
  SCOPED_TRACE(std::string(xml));
  Recorder recorder;
  XmlParseResult result = XmlParser::Parse(xml, recorder);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, message);
  EXPECT_EQ(result.line, line);
  EXPECT_EQ(result.column, column);
  // Equality is allowed: an error for missing input sits one past the last byte. For "<a" the
  // offset is 2, the size is 2 and the column is 3.
  EXPECT_LE(result.offset, xml.size());
  // Events before the error stay recorded, for the parser reports as it goes. EndParsing is the
  // last step of a successful run, so "end" must be absent after a failure.
  EXPECT_EQ(std::find(recorder.events.begin(), recorder.events.end(), "end"), recorder.events.end());
}

// Each row lists the complete event sequence, so an extra, missing or split event fails it.
// Comments give no event but do split text: x<!-- note -->y yields two text events. Among the
// references, &#x6c34; must become the three bytes E6 B0 B4.
TEST(XmlParserTest, WellFormedInputs) {
  struct Case {
    // A C string, so a document here ends at its first NUL byte; a row with NUL inside would need
    // std::string, as the byte-array test uses.
    const char* xml;
    V events;
  } cases[] = {
      {"<a/>", {"begin", "<a>", "</a>", "end"}},
      {"<Root ><API V=\"0\" /><Name >abc</Name></Root>",
       {"begin", "<Root>", "<API V=[0]>", "</API>", "<Name>", "text[abc]", "</Name>", "</Root>", "end"}},
      {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><R/>",
       {"begin", "pi xml[version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"]", "<R>", "</R>", "end"}},
      {"<a><b/>x<c/>y</a>", {"begin", "<a>", "<b>", "</b>", "text[x]", "<c>", "</c>", "text[y]", "</a>", "end"}},
      {"<a>  <b/>\n\t</a>", {"begin", "<a>", "ws[  ]", "<b>", "</b>", "ws[\n\t]", "</a>", "end"}},
      {"<a> x </a>", {"begin", "<a>", "text[ x ]", "</a>", "end"}},
      {"<a>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#x6c34;</a>",
       {"begin", "<a>", "text[<&>\"'AB\xE6\xB0\xB4]", "</a>", "end"}},
      {"<a v='x&amp;y' w=\"&lt;&#10;\"/>", {"begin", "<a v=[x&y] w=[<\n]>", "</a>", "end"}},
      {"<a><![CDATA[<b>&amp;</b>]]></a>", {"begin", "<a>", "text[<b>&amp;</b>]", "</a>", "end"}},
      {"<a>x<!-- note -->y</a>", {"begin", "<a>", "text[x]", "text[y]", "</a>", "end"}},
      {"<!-- c --><a><?go now?></a>", {"begin", "<a>", "pi go[now]", "</a>", "end"}},
      {"<a b = \"1\"\n c='2' ></a >", {"begin", "<a b=[1] c=[2]>", "</a>", "end"}},
      {"<a v=\"1\" v=\"2\"/>", {"begin", "<a v=[1] v=[2]>", "</a>", "end"}},  // later wins in the model
      {"\xEF\xBB\xBF<a/>", {"begin", "<a>", "</a>", "end"}},
      {"<a/><b/>", {"begin", "<a>", "</a>", "<b>", "</b>", "end"}},
      {"<ns:a x.y-z=\"\"/>", {"begin", "<ns:a x.y-z=[]>", "</ns:a>", "end"}},
      // Plain attributes first, then one the quick scan leaves to the full one.
      {"<a b=\"1\" c='say \"hi\"' d=\"it's\"/>", {"begin", "<a b=[1] c=[say \"hi\"] d=[it's]>", "</a>", "end"}},
      {"<a b=\"1\" \xD8\xB3=\"2\"></a>", {"begin", "<a b=[1] \xD8\xB3=[2]>", "</a>", "end"}},
      // Persian values pass the quick scan; a reference after them still decodes.
      {"<a b=\"\xD8\xB3\" c='\xD8\xB3 \"x\"' d=\"\xD8\xB3&amp;\"/>",
       {"begin", "<a b=[\xD8\xB3] c=[\xD8\xB3 \"x\"] d=[\xD8\xB3&]>", "</a>", "end"}},
      // Values pass as written: no line-end or attribute white-space normalisation.
      {"<a v=\"\r\n\t\">\r\nx</a>", {"begin", "<a v=[\r\n\t]>", "text[\r\nx]", "</a>", "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Events(c.xml), c.events) << c.xml;
}

// The element name starts with a byte above 0x7F, so PlainStartTag gives the tag up at once and
// FullStartTag reads it. The text is made of two-byte characters and one space, which
// SkipPlainText steps over without decoding, so the bytes must come out exactly as they went in.
TEST(XmlParserTest, PersianNamesAndValuesIntact) {
  // "kalame" as element name, "salam donya" as attribute value and text.
  std::string word = "\xDA\xA9\xD9\x84\xD9\x85\xD9\x87";
  std::string value = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD8\xAF\xD9\x86\xDB\x8C\xD8\xA7";
  std::string xml = "<" + word + " V=\"" + value + "\">" + value + "</" + word + ">";
  EXPECT_EQ(Events(xml), (V{"begin", "<" + word + " V=[" + value + "]>", "text[" + value + "]", "</" + word + ">", "end"}));
}

// The byte-array save form: one character per byte (0 to 255) in an attribute,
// with the five special characters escaped. Control characters must read back.
TEST(XmlParserTest, ByteArrayAttributeRoundTrips) {
  std::string value;
  for (int b = 0; b < 256; ++b) {
    switch (b) {
      // Raw '&' and '<' are errors in a value and a raw '"' would close this one. The apostrophe
      // and '>' would pass raw as well; they are escaped because the save form escapes them.
      case '&': value += "&amp;"; break;
      case '"': value += "&quot;"; break;
      case '\'': value += "&apos;"; break;
      case '<': value += "&lt;"; break;
      case '>': value += "&gt;"; break;
      default:
        if (b < 0x80) {
          // Goes in raw, including NUL, tab, CR and LF. Any white-space or line-end normalisation
          // in the parser would change these bytes and fail the comparison at the end.
          value.push_back(static_cast<char>(b));
        } else {
          // Two-byte UTF-8 for 0x80 to 0xFF: the lead holds the top two bits, the next byte the
          // low six. For 0xE9 that is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
          value.push_back(static_cast<char>(0xC0 | (b >> 6)));
          value.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
  }
  std::string xml = "<?xml version=\"1.0\"?><Root ><Data V=\"" + value + "\" /></Root>";
  struct Capture : XmlHandler {
    std::string value;
    void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
      // The name test must come first, since Root has no attributes and attributes[0] would not
      // exist. The value held references, so its view points into the parser's own buffer and has
      // to be copied before the call returns.
      if (name == "Data") value = std::string(attributes[0].value);
    }
  } capture;
  XmlParseResult result = XmlParser::Parse(xml, capture);
  // Stops here on failure, because the captured value would be empty or stale for the decoding
  // below.
  ASSERT_TRUE(result.ok) << result.message << " at " << result.line << ":" << result.column;
  std::vector<int> bytes;
  for (std::size_t i = 0; i < capture.value.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(capture.value[i]);
    if (c < 0x80) {
      bytes.push_back(c);
    } else {
      // Undoes the encoding above and takes the second byte with ++i: C3 A9 gives (3 << 6) | 0x29
      // = 0xE9.
      bytes.push_back(((c & 0x1F) << 6) | (static_cast<unsigned char>(capture.value[++i]) & 0x3F));
    }
  }
  // Must be an ASSERT: the loop below indexes 256 entries without a check of its own.
  ASSERT_EQ(bytes.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(bytes[b], b);
}

// Errors about unfinished markup point at its start, those about missing input at the end of the
// text, and a mismatched end tag at the end tag itself rather than at the element it fails to
// close.
TEST(XmlParserTest, MalformedInputsWithPositions) {
  struct Case {
    // A hex escape in a C++ literal takes in every hex digit that follows, so the character after
    // one must not be 0-9 or a-f in either case; the 'y' after \xFF ends it.
    std::string xml;
    const char* message;
    int line;
    // Counts characters, so UTF-8 continuation bytes add nothing. In <a>, two Persian letters,
    // </b>, the end tag is at byte offset 7 but at column 6: three ASCII characters and two
    // letters come before it.
    int column;
  } cases[] = {
      {"", "no element found", 1, 1},
      {"   ", "no element found", 1, 4},
      {"<a></b>", "end tag does not match the open element", 1, 4},
      {"<a></ab>", "end tag does not match the open element", 1, 4},
      {"<ab></a>", "end tag does not match the open element", 1, 5},
      {"<a>\n  <b>\n</a>", "end tag does not match the open element", 3, 1},
      {"<a><b></b>", "document ends inside an open element", 1, 11},
      {"</a>", "end tag without a start tag", 1, 1},
      {"<a>x</a>y", "text outside the root element", 1, 9},
      {"<1a/>", "invalid element name", 1, 2},
      {"<a b/>", "expected '=' after the attribute name", 1, 5},
      {"<a b=1/>", "expected a quoted attribute value", 1, 6},
      {"<a b=\"1\"c=\"2\"/>", "expected white space, '>' or '/>'", 1, 9},
      {"<a b=\"<\"/>", "'<' in an attribute value", 1, 7},
      {"<a b=\"x", "unexpected end of document in an attribute value", 1, 8},
      {"<a>&foo;</a>", "undefined entity", 1, 4},
      {"<a>&amp</a>", "unterminated or invalid reference", 1, 4},
      {"<a>&#xD800;</a>", "invalid character reference", 1, 4},
      {"<a>&#x110000;</a>", "invalid character reference", 1, 4},
      {"<a>&#;</a>", "invalid character reference", 1, 4},
      {"<a>x\xFFy</a>", "invalid UTF-8", 1, 5},
      {"<a>\xC0\xAF</a>", "invalid UTF-8", 1, 4},                        // overlong '/'
      {"<a>\xED\xA0\x80</a>", "invalid UTF-8", 1, 4},                    // a surrogate
      {"<a v=\"\xE2\x82\"/>", "invalid UTF-8", 1, 7},                      // cut sequence
      {"<a v=\"\xD8\xB3\xFF\"/>", "invalid UTF-8", 1, 8},                 // after a good one
      {"<a v=\"\xD8\xB3<\"/>", "'<' in an attribute value", 1, 8},
      {"\xD8\xB3\xD9\x84<a/>", "text outside the root element", 1, 1},
      {"<a>\xD8\xB3\xD9\x84</b>", "end tag does not match the open element", 1, 6},  // columns count characters
      {"<a><!-- x </a>", "unterminated comment", 1, 4},
      {"<a><![CDATA[x</a>", "unterminated CDATA section", 1, 4},
      {"<a><?pi x</a>", "unterminated processing instruction", 1, 4},
      {"<a/><?xml version=\"1.0\"?>", "XML declaration not at the start of the document", 1, 5},
      {"<a><!ELEMENT a ANY></a>", "invalid markup", 1, 4},
      {"<a/ >", "expected '>' after '/'", 1, 4},
      {"<a></a\n  x>", "expected '>' to close the end tag", 2, 3},
      {"<a>\r\n\r\n</b>", "end tag does not match the open element", 3, 1},
      {"<a", "unexpected end of document", 1, 3},
      {"<a\x01/>", "expected white space, '>' or '/>'", 1, 3},            // a control byte in a tag
      {"<\xD8\xB3\xFF/>", "invalid UTF-8", 1, 3},                          // in a name
      {"<a>\xF8\x88\x80\x80\x80</a>", "invalid UTF-8", 1, 4},           // a five-byte form
  };
  for (const Case& c : cases) ExpectError(c.xml, c.message, c.line, c.column);
}

// The declaration is written back as it stands, so only its grammar passes:
// version="1.N", then an optional encoding, then an optional standalone of
// "yes" or "no", in that order, in either quotes.
TEST(XmlParserTest, DeclarationFollowsItsGrammar) {
  for (const char* good : {
           "<?xml version=\"1.0\"?>",
           "<?xml version='1.1' ?>",
           "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>",
           "<?xml version = \"1.0\" encoding = 'ISO-8859_1.x' standalone='no'?>",
           "<?xml version=\"1.0\" standalone=\"no\"?>",
           "<?xml\tversion=\"1.10\"\nencoding=\"UTF-8\"?>",
       }) {
    // Five events: begin, the xml instruction, <R>, </R> and end. Only the number is compared, as
    // the instruction's text differs from row to row.
    EXPECT_EQ(Events(std::string(good) + "<R/>").size(), 5u) << good;
  }
  const char* version = "invalid version in the XML declaration";
  const char* encoding = "invalid encoding in the XML declaration";
  const char* standalone = "invalid standalone in the XML declaration";
  const char* declaration = "invalid XML declaration";
  struct Case {
    const char* xml;
    const char* message;
    // A value with bad content is reported just after the keyword, at the '=' in these rows:
    // column 14 for version="2.0". A missing opening quote is reported where it was expected (15),
    // and an unclosed value at its first character (16). Leftover text is reported where the
    // grammar stopped matching.
    int column;
  } cases[] = {
      {"<?xml?>", "XML declaration without a version", 6},
      {"<?xml encoding=\"utf-8\"?>", "XML declaration without a version", 7},
      {"<?xml versoin=\"1.0\"?>", "XML declaration without a version", 7},
      {"<?xml version=\"2.0\"?>", version, 14},
      {"<?xml version=\"1.\"?>", version, 14},
      {"<?xml version=\"1.0a\"?>", version, 14},
      {"<?xml version=1.0?>", version, 15},
      {"<?xml version=\"1.0'?>", version, 16},
      {"<?xml version=\"1.0\"encoding=\"utf-8\"?>", declaration, 20},
      {"<?xml version=\"1.0\" encodng=\"utf-8\"?>", declaration, 21},
      {"<?xml version=\"1.0\" encoding=\"\"?>", encoding, 29},
      {"<?xml version=\"1.0\" encoding=\"8bit\"?>", encoding, 29},
      {"<?xml version=\"1.0\" encoding=\"utf 8\"?>", encoding, 29},
      {"<?xml version=\"1.0\" standalone=\"Qes\"?>", standalone, 31},
      {"<?xml version=\"1.0\" standalone=\"YES\"?>", standalone, 31},
      {"<?xml version=\"1.0\" standalone=\"yes\" encoding=\"utf-8\"?>", declaration, 38},
      {"<?xml version=\"1.0\" encoding=\"utf-8\" version=\"1.0\"?>", declaration, 38},
      {"<?xml version=\"1.0\" standalone=\"yes\" standalone=\"yes\"?>", declaration, 38},
      {"<?xml version=\"1.0\" foo=\"bar\"?>", declaration, 21},
      {"<?XML version=\"1.0\"?>", "reserved processing instruction target", 3},
      {"<?Xml version=\"1.0\"?>", "reserved processing instruction target", 3},
  };
  // The appended element completes the document, leaving the declaration as its one error. The
  // line is fixed at 1 because no row contains a line break.
  for (const Case& c : cases) ExpectError(std::string(c.xml) + "<R/>", c.message, 1, c.column);
}

TEST(XmlParserTest, DtdAndEntityBombAreRefused) {
  std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n<lolz>&lol2;</lolz>";
  Recorder recorder;
  XmlParseResult result = XmlParser::Parse(bomb, recorder);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "a document type declaration (DTD) is not allowed");
  // The position is the '<' of <!DOCTYPE. The parse stops there, so the entity declarations after
  // it are never read.
  EXPECT_EQ(result.line, 2);
  EXPECT_EQ(result.column, 1);
  EXPECT_EQ(recorder.events, (V{"begin", "pi xml[version=\"1.0\"]"}));  // no element, nothing expanded
  // Without the declarations, a reference to such an entity is undefined; inside
  // an element a declaration is bad markup.
  struct Case {
    const char* xml;
    const char* message;
    // Points at the '&' of the reference or at the '<' of the markup. In the attribute row the
    // quick scan gives up at '&', and the full scan rereads the tag and reports the error.
    int column;
  } cases[] = {
      {"<lolz>&lol9;</lolz>", "undefined entity", 7},
      {"<lolz a=\"&lol9;\"/>", "undefined entity", 10},
      {"<lolz><!ENTITY lol \"lol\"></lolz>", "invalid markup", 7},
      {"<!ENTITY lol \"lol\"><lolz/>", "invalid markup outside the root element", 1},
  };
  for (const Case& c : cases) ExpectError(c.xml, c.message, 1, c.column);
}

// A tag's attributes are all held until it ends, so their number is bounded:
// one more than the bound is an error at the first one past it, in either form.
TEST(XmlParserTest, AttributesOfOneTagAreBounded) {
  // The empty value keeps the quick scan going up to the bound; the reference sends the tag to the
  // full scan from its first attribute. Both must accept the same number.
  for (const char* value : {"\"\"", "\"&amp;\""}) {
    // Left without its closing "/>", so that the two parses below can end it differently: once at
    // exactly the bound, once with one attribute more.
    std::string tag = "<a";
    for (std::size_t i = 0; i < XmlParser::kMaxAttributes; ++i) tag += std::string(" b=") + value;
    XmlHandler ignore;
    EXPECT_TRUE(XmlParser::Parse(tag + "/>", ignore).ok) << value;
    const XmlParseResult result = XmlParser::Parse(tag + " b=" + value + "/>", ignore);
    EXPECT_FALSE(result.ok) << value;
    EXPECT_EQ(result.message, "too many attributes in one element");
    // tag.size() is the offset of the space before the extra attribute, so one more is its name,
    // the first byte past the bound.
    EXPECT_EQ(result.offset, tag.size() + 1);
  }
}

// A document cut after every byte: each prefix fails, at the place that shows
// what is missing (the end, or the start of the unfinished markup).
TEST(XmlParserTest, EveryPrefixOfADocumentFailsAtItsPosition) {
  const std::string doc = "<?p d?>\n<R a=\"&lt;\">t<!--z--><![CDATA[c]]><E/></R>";
  // The table below is tied to these exact bytes. A change to the document moves the lengths and
  // columns of the rows after it, so update both together.
  ASSERT_EQ(doc.size(), 50u);
  EXPECT_EQ(Events(doc), (V{"begin", "pi p[d]", "<R a=[<]>", "text[t]", "text[c]", "<E>", "</E>", "</R>", "end"}));
  const char* none = "no element found";
  const char* end = "unexpected end of document";
  const char* inValue = "unexpected end of document in an attribute value";
  const char* open = "document ends inside an open element";
  const char* pi = "unterminated processing instruction";
  const char* reference = "unterminated or invalid reference";
  const char* comment = "unterminated comment";
  const char* cdata = "unterminated CDATA section";
  struct Cut {
    // Bytes kept from the start of doc. At 14 the cut falls after the opening quote and the error
    // is at the end, 2:7. At 15 to 17 a part of "&lt;" is there, so the error stays at the '&',
    // also 2:7.
    std::size_t length;
    const char* message;
    int line;
    int column;
  } cuts[] = {
      {0, none, 1, 1},        {1, end, 1, 2},          {2, end, 1, 3},        {3, pi, 1, 1},
      {4, pi, 1, 1},          {5, pi, 1, 1},           {6, pi, 1, 1},         {7, none, 1, 8},
      {8, none, 2, 1},        {9, end, 2, 2},          {10, end, 2, 3},       {11, end, 2, 4},
      {12, end, 2, 5},        {13, end, 2, 6},         {14, inValue, 2, 7},   {15, reference, 2, 7},
      {16, reference, 2, 7},  {17, reference, 2, 7},   {18, inValue, 2, 11},  {19, end, 2, 12},
      {20, open, 2, 13},      {21, open, 2, 14},       {22, end, 2, 15},      {23, end, 2, 16},
      {24, end, 2, 17},       {25, comment, 2, 14},    {26, comment, 2, 14},  {27, comment, 2, 14},
      {28, comment, 2, 14},   {29, open, 2, 22},       {30, end, 2, 23},      {31, end, 2, 24},
      {32, end, 2, 25},       {33, end, 2, 26},        {34, end, 2, 27},      {35, end, 2, 28},
      {36, end, 2, 29},       {37, end, 2, 30},        {38, cdata, 2, 22},    {39, cdata, 2, 22},
      {40, cdata, 2, 22},     {41, cdata, 2, 22},      {42, open, 2, 35},     {43, end, 2, 36},
      {44, end, 2, 37},       {45, end, 2, 38},        {46, open, 2, 39},     {47, end, 2, 40},
      {48, end, 2, 41},       {49, end, 2, 42},
  };
  ASSERT_EQ(std::size(cuts), doc.size());  // one row for every proper prefix
  for (const Cut& cut : cuts) {
    // The view is cut, not copied, so the rest of doc still lies behind its end. A scan that ran
    // past the end would find the missing bytes there instead of a terminator.
    ExpectError(std::string_view(doc).substr(0, cut.length), cut.message, cut.line, cut.column);
  }
}

// Open names are kept in a vector, so depth costs heap memory. With a function call per level,
// 200000 levels could exhaust the stack.
TEST(XmlParserTest, DeepNestingNeedsNoRecursion) {
  std::string xml;
  for (int i = 0; i < 200000; ++i) xml += "<a>";
  for (int i = 0; i < 200000; ++i) xml += "</a>";
  XmlHandler quiet;
  EXPECT_TRUE(XmlParser::Parse(xml, quiet).ok);
}

TEST(XmlParserTest, HandlerExceptionReachesCaller) {
  struct Thrower : XmlHandler {
    // The default EmptyElement calls EndElement, so <a/> is enough to reach this. Parse catches
    // its own ParseError alone, and any other exception passes through it without a result being
    // returned.
    void EndElement(std::string_view) override { throw std::runtime_error("Invalid xml content"); }
  } thrower;
  EXPECT_THROW(XmlParser::Parse("<a/>", thrower), std::runtime_error);
}

// Inputs kept from fuzzing: each must parse or fail cleanly.
TEST(XmlParserTest, FuzzRegressionInputs) {
  std::filesystem::path folder = std::filesystem::path(WG_SOURCE_DIR) / "engine/platform/testdata/xml_fuzz";
  // Checked first because directory_iterator throws on a missing folder. An empty folder passes
  // without testing anything.
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Binary mode keeps the bytes as stored; text mode may translate line ends on some platforms
    // and so change the input.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    XmlHandler quiet;
    XmlParseResult result = XmlParser::Parse(content.str(), quiet);
    // Either outcome is accepted, so new inputs need no expected result. A failure must carry a
    // message, and a crash or a hang shows up as the test not finishing.
    EXPECT_TRUE(result.ok || !result.message.empty()) << entry.path();
  }
}

}  // namespace
}  // namespace Engine
