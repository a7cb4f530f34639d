/*
 * Checks the XML save form in both directions, against golden texts and against small inline
 * documents. AllValues and Small supply the fields, SaveAsRoot turns them into text, and the
 * reading tests parse the golden files themselves, so a reader check does not depend on the
 * writer's current output. Further tests cover damaged input, the memory budget, ill-formed UTF-8
 * and the locale. Two kinds of process-wide state are changed on the way, the long-name switch and
 * the locale, and both are put back before other tests run.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "io/Exceptions.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"
#include "io/testing/Golden.h"
#include "io/testing/SaveRecords.h"

namespace Tarvo::Framework::IO {
namespace {

using Testing::CurrencyType;
using Testing::Price;
using Testing::Profile;

// Counts from 1 to 16 row by row. All entries differ, so swapped indices show: (1, 0) is 5 while
// (0, 1) is 2.
Engine::Matrix4x4 CountingMatrix() {
  Engine::Matrix4x4 m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m(r, c) = static_cast<float>(4 * r + c + 1);
  }
  return m;
}

std::shared_ptr<Profile> MakeProfile(std::string id, Price cost, std::vector<std::int32_t> scores) {
  auto p = std::make_shared<Profile>();
  p->UserId = std::move(id);
  p->Cost = cost;
  p->Scores = std::move(scores);
  return p;
}

// Holds all five characters that have predefined entities, and also "]]>", which XML forbids in
// plain character data.
const std::string kEscaped = "a<b&c]]>d\"'>";
// 0x22, 0x26 and 0x3C need entities in an attribute, and 0xE9 lies above ASCII, so one byte
// becomes two in UTF-8.
const std::vector<std::uint8_t> kBytes = {0x22, 0x26, 0x3C, 0x41, 0x27, 0x3E, 0xE9};

// One field of every value type, in the order of the golden file.
struct AllValues final : IStreamable {
  // The golden comparison covers the whole text, so adding, renaming or moving a field means
  // changing the golden file too. The keys must stay unique, because the reading test looks the
  // fields up by name.
  void Save(IXmlElement& e, XmlSaveStream& s) const override {
    e.AppendChild(s.Create("I", std::int32_t{-3}));
    e.AppendChild(s.Create("B", std::uint8_t{200}));
    e.AppendChild(s.Create("SB", std::int8_t{-5}));
    e.AppendChild(s.Create("S", std::int16_t{-300}));
    e.AppendChild(s.Create("US", std::uint16_t{60000}));
    // Above the int32 maximum of 2147483647, so a detour through a signed 32-bit type would show.
    // UL does the same for int64, whose maximum is about 9.22e18.
    e.AppendChild(s.Create("UI", std::uint32_t{4000000000u}));
    e.AppendChild(s.Create("L", std::int64_t{-9000000000}));
    e.AppendChild(s.Create("UL", std::uint64_t{18000000000000000000u}));
    e.AppendChild(s.Create("F", 0.1f));
    e.AppendChild(s.Create("F2", 1.5e-5f));
    e.AppendChild(s.Create("F3", 12345678.0f));
    e.AppendChild(s.Create("F4", -0.0001f));
    e.AppendChild(s.Create("D", 1.5));
    e.AppendChild(s.Create("D2", 1e15));
    e.AppendChild(s.Create("D3", 0.1));
    // NaN and infinity need a text form of their own that the reader knows as well.
    e.AppendChild(s.Create("D4", std::numeric_limits<double>::quiet_NaN()));
    e.AppendChild(s.Create("D5", -std::numeric_limits<double>::infinity()));
    e.AppendChild(s.Create("T", true));
    e.AppendChild(s.Create("Fa", false));
    e.AppendChild(s.Create("Str", "abc"));
    e.AppendChild(s.Create("Empty", ""));
    e.AppendChild(s.Create("Esc", kEscaped));
    // The "]]>" inside forces two sections: "<![CDATA[<x/>]]]]><![CDATA[>y]]>".
    e.AppendChild(s.CreateXml("Xml", "<x/>]]>y"));
    e.AppendChild(s.CreateXml("NoXml", ""));
    e.AppendChild(s.Create("BA", kBytes));
    e.AppendChild(s.Create("V2", Engine::Vector2(1, 2)));
    e.AppendChild(s.Create("V3", Engine::Vector3(1, 2, 3)));
    e.AppendChild(s.Create("V4", Engine::Vector4(1, 2, 3, 4)));
    e.AppendChild(s.Create("Q", Engine::Quaternion(1, 2, 3, 4)));
    e.AppendChild(s.Create("C", Engine::Color(1, 0.5f, 0.25f, 0)));
    // The second argument is the full size, so the extents are {1, 2, 3}.
    e.AppendChild(s.Create("Bo", Engine::Bounds({1, 2, 3}, {2, 4, 6})));
    e.AppendChild(s.Create("Ra", Engine::Ray({1, 2, 3}, {0, 0, 1})));
    e.AppendChild(s.Create("Pl", Engine::Plane({0, 1, 0}, 5.0f)));
    e.AppendChild(s.Create("Re", Engine::Rect(1, 2, 3, 4)));
    e.AppendChild(s.Create("RI", Engine::RectInt(1, -2, 3, 4)));
    e.AppendChild(s.Create("M", CountingMatrix()));
    e.AppendChild(s.Create("IA", std::vector<std::int32_t>{5, 7}));
    e.AppendChild(s.Create("NA", std::vector<std::int32_t>{}));
    e.AppendChild(s.Create("SA", std::vector<std::string>{"a", ""}));
    e.AppendChild(s.Create("BoA", std::vector<bool>{true, false}));
    e.AppendChild(s.Create("V2A", std::vector<Engine::Vector2>{{1, 2}}));
    e.AppendChild(s.CreateXml("XA", std::vector<std::string>{"<a/>"}));
    e.AppendChild(s.Create("P", Price(3, CurrencyType::Coin)));
    // The typed null selects the shared_ptr overload; a bare nullptr would also fit the const
    // char* one.
    e.AppendChild(s.Create("NP", std::shared_ptr<Profile>()));
    // The null sits in the middle to show that the slot after it keeps its index.
    e.AppendChild(s.Create("Profs", std::vector<std::shared_ptr<Profile>>{
                                        MakeProfile("a", {}, {}), nullptr, MakeProfile("b", Price(2, CurrencyType::Coin), {9})}));
    e.AppendChild(s.Create("PA", std::vector<Price>{Price(1, CurrencyType::Gem)}));
  }
  // Left empty because these tests only write this record as XML; reading is checked field by
  // field.
  void Save(BinarySaveStream&) const override {}
  void Load(IXmlElement&, XmlLoadStream&) override {}
  void Load(BinaryLoadStream&) override {}
};

// Does by hand what the XmlSaveStream constructor does for a record, but under the name "Root".
// The root is handed to the document only after Save has filled it, since the move gives up the
// pointer.
std::string SaveAsRoot(const IStreamable& record) {
  XmlSaveStream stream;
  auto root = std::make_unique<XmlElement>("Root");
  record.Save(*root, stream);
  stream.Document().AppendChild(std::move(root));
  return stream.Document().OuterXml();
}

TEST(XmlSaveFormGolden, EveryValueType) {
  EXPECT_EQ(SaveAsRoot(AllValues()), Testing::ReadGoldenText("xml_saveform.xml"));
}

// The stream holds only a pointer to doc, and r refers into its tree, so doc has to outlive both.
TEST(XmlSaveFormGolden, EveryValueTypeReadsBack) {
  XmlDocument doc;
  doc.LoadXml(Testing::ReadGoldenText("xml_saveform.xml"));
  XmlLoadStream s(doc);
  IXmlElement& r = *doc.Item("Root");
  EXPECT_EQ(s.ReadInt(*r["I"]), -3);
  EXPECT_EQ(s.ReadByte(*r["B"]), 200);
  EXPECT_EQ(s.ReadSByte(*r["SB"]), -5);
  EXPECT_EQ(s.ReadShort(*r["S"]), -300);
  EXPECT_EQ(s.ReadUShort(*r["US"]), 60000);
  EXPECT_EQ(s.ReadUInt(*r["UI"]), 4000000000u);
  EXPECT_EQ(s.ReadLong(*r["L"]), -9000000000);
  EXPECT_EQ(s.ReadULong(*r["UL"]), 18000000000000000000u);
  EXPECT_EQ(s.ReadFloat(*r["F"]), 0.1f);
  EXPECT_EQ(s.ReadFloat(*r["F2"]), 1.5e-5f);
  // 12345678 fits a float exactly, being below 2^24 = 16777216, so the loss comes from the text:
  // seven digits round 1234567|8 up to 1234568, followed by a zero.
  EXPECT_EQ(s.ReadFloat(*r["F3"]), 12345680.0f);  // 7 significant digits
  EXPECT_EQ(s.ReadDouble(*r["D2"]), 1e15);
  // NaN is unequal even to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(s.ReadDouble(*r["D4"])));
  EXPECT_EQ(s.ReadDouble(*r["D5"]), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(s.ReadBoolean(*r["T"]));
  EXPECT_FALSE(s.ReadBoolean(*r["Fa"]));
  EXPECT_EQ(s.ReadString(*r["Str"]), "abc");
  EXPECT_EQ(s.ReadString(*r["Empty"]), "");
  EXPECT_EQ(s.ReadString(*r["Esc"]), kEscaped);
  EXPECT_EQ(s.ReadString(*r["Xml"]), "<x/>]]>y");
  EXPECT_EQ(s.ReadByteArray(*r["BA"]), kBytes);
  EXPECT_TRUE(s.ReadVector2(*r["V2"]).Equals(Engine::Vector2(1, 2)));
  EXPECT_TRUE(s.ReadVector3(*r["V3"]).Equals({1, 2, 3}));
  const Engine::Vector4 v4 = s.ReadVector4(*r["V4"]);
  EXPECT_EQ(v4.x, 1);
  EXPECT_EQ(v4.w, 4);
  const Engine::Quaternion q = s.ReadQuaternion(*r["Q"]);
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.w, 4);
  const Engine::Color c = s.ReadColor(*r["C"]);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.a, 0);
  EXPECT_TRUE(s.ReadBounds(*r["Bo"]).extents.Equals({1, 2, 3}));
  EXPECT_TRUE(s.ReadRay(*r["Ra"]).origin.Equals({1, 2, 3}));
  EXPECT_EQ(s.ReadPlane(*r["Pl"]).distance, 5);
  EXPECT_EQ(s.ReadRect(*r["Re"]).width, 3);
  EXPECT_EQ(s.ReadRectInt(*r["RI"]).y, -2);
  // Row 1, column 0; a transposed matrix would give 2.
  EXPECT_EQ(s.ReadMatrix4x4(*r["M"])(1, 0), 5);
  EXPECT_EQ(s.ReadIntArray(*r["IA"]), (std::vector<std::int32_t>{5, 7}));
  EXPECT_TRUE(s.ReadIntArray(*r["NA"]).empty());
  // The second item has a child without text, so it is an empty string. Null is kept for items
  // that have no child at all.
  EXPECT_EQ(s.ReadStringArray(*r["SA"]), (std::vector<std::optional<std::string>>{"a", ""}));
  EXPECT_EQ(s.ReadBooleanArray(*r["BoA"]), (std::vector<bool>{true, false}));
  EXPECT_EQ(s.ReadVector2Array(*r["V2A"]).size(), 1u);
  EXPECT_EQ(s.ReadStringArray(*r["XA"]), (std::vector<std::optional<std::string>>{"<a/>"}));
  EXPECT_EQ(s.ReadSavable<Price>(*r["P"], &Price::CreatePrice), Price(3, CurrencyType::Coin));
  // NP was saved from a null pointer, yet a record comes back: the factory runs regardless and its
  // default user id survives the empty element.
  auto fresh = s.ReadSavable<Profile>(*r["NP"], &Profile::CreateProfile);
  EXPECT_EQ(fresh->UserId, std::optional<std::string>("Default"));
  auto profiles = s.ReadSavableArray<Profile>(*r["Profs"], &Profile::CreateProfile);
  ASSERT_EQ(profiles.size(), 3u);
  EXPECT_EQ(profiles[0]->UserId, std::optional<std::string>("a"));
  EXPECT_EQ(profiles[1], nullptr);
  EXPECT_EQ(profiles[2]->Cost, Price(2, CurrencyType::Coin));
  EXPECT_EQ(profiles[2]->Scores, std::vector<std::int32_t>{9});
  EXPECT_EQ(s.ReadSavableArray<Price>(*r["PA"], &Price::CreatePrice), std::vector<Price>{Price(1, CurrencyType::Gem)});
}

// Turns the long names on for one scope. The switch is static, so leaving it on would change the
// output of later tests; the destructor also runs when a test returns early. It sets false, not
// the earlier value, so two guards must not be nested.
struct UseLongNames {
  UseLongNames() { XmlSaveStream::SetUseBigValueName(true); }
  ~UseLongNames() { XmlSaveStream::SetUseBigValueName(false); }
};

// Three fields are enough to reach each place where a name can be long: a value, the count of a
// plain array and the count of a record array.
struct Small final : IStreamable {
  void Save(IXmlElement& e, XmlSaveStream& s) const override {
    e.AppendChild(s.Create("I", -3));
    e.AppendChild(s.Create("IA", std::vector<std::int32_t>{5, 7}));
    e.AppendChild(s.Create("Profs", std::vector<std::shared_ptr<Profile>>{MakeProfile("a", {}, {})}));
  }
  void Save(BinarySaveStream&) const override {}
  void Load(IXmlElement&, XmlLoadStream&) override {}
  void Load(BinaryLoadStream&) override {}
};

TEST(XmlSaveFormGolden, LongNamesWriteAndReadBackInNormalMode) {
  {
    // The guard ends with this block, so the reading below runs with the short names switched on
    // and has to find the long ones as its second choice.
    UseLongNames longNames;
    EXPECT_EQ(SaveAsRoot(Small()), Testing::ReadGoldenText("xml_longnames.xml"));
  }
  XmlDocument doc;
  doc.LoadXml(Testing::ReadGoldenText("xml_longnames.xml"));
  XmlLoadStream s(doc);
  IXmlElement& r = *doc.Item("Root");
  EXPECT_EQ(s.ReadInt(*r["I"]), -3);
  EXPECT_EQ(s.ReadIntArray(*r["IA"]), (std::vector<std::int32_t>{5, 7}));
  // Had the long count name been missed, the count would be 0 and the first child would throw.
  EXPECT_EQ(s.ReadSavableArray<Profile>(*r["Profs"], &Profile::CreateProfile).size(), 1u);
}

// One stream serves all checks, so it also shows that a stream stays usable after a read has
// thrown.
TEST(XmlSaveForm, EdgeCasesOfReading) {
  XmlDocument doc;
  doc.LoadXml(
      "<R><N V=\"abc\" /><B /><B1 V=\"1\" /><S V=\"x\" /><Blank>   </Blank><Ray><Origin><X V=\"1\"/></Origin></Ray>"
      "<Col><R V=\"1\"/><A V=\"0.5\"/></Col><Two Lgh=\"1\"><E0 V=\"1\"/><E1 V=\"2\"/></Two><Neg Lgh=\"-1\"/>"
      "<Sparse Lgh=\"3\"><E0 V=\"4\"/></Sparse><Huge Lgh=\"2000000000\"/><NoCount><E0 V=\"1\"/></NoCount>"
      "<Bytes V=\"&#x100;\"/><Ds Lgh=\"2\"><E0 V=\"1.5\"/><E1 V=\"2\"/></Ds></R>");
  XmlLoadStream s(doc);
  IXmlElement& r = *doc.FirstChild();
  EXPECT_EQ(s.ReadInt(*r["N"]), 0);
  EXPECT_FALSE(s.ReadBoolean(*r["B"]));
  // Only the written word counts as true; the digit 1 reads as false.
  EXPECT_FALSE(s.ReadBoolean(*r["B1"]));
  // The element has no text, so the string falls back to the V attribute.
  EXPECT_EQ(s.ReadString(*r["S"]), "x");
  EXPECT_EQ(s.ReadString(*r["Blank"]), "");
  const Engine::Ray ray = s.ReadRay(*r["Ray"]);
  EXPECT_TRUE(ray.origin.Equals({1, 0, 0}));
  // The absent Direction does not end up as a zero vector in the ray, while the absent Y and Z of
  // Origin do read as 0.
  EXPECT_TRUE(ray.direction.Equals({0, 0, 1}));
  const Engine::Color c = s.ReadColor(*r["Col"]);
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.a, 0.5f);
  // The count is 1, so the second child has index 1 and is refused; it is not dropped silently.
  EXPECT_THROW(s.ReadIntArray(*r["Two"]), IndexOutOfRangeException);
  EXPECT_THROW(s.ReadIntArray(*r["Neg"]), OverflowException);
  // Two of the three promised items have no child. They stay 0 and take a few bytes of the budget.
  EXPECT_EQ(s.ReadIntArray(*r["Sparse"]), (std::vector<std::int32_t>{4, 0, 0}));
  // Two billion items without a child would need 8 GB as int32, far beyond the 16 MiB budget, so
  // the read is refused.
  EXPECT_THROW(s.ReadIntArray(*r["Huge"]), Engine::FormatException);
  EXPECT_THROW(s.ReadSavableArray<Profile>(*r["Huge"], &Profile::CreateProfile), Engine::FormatException);
  // A missing count reads as 0, which leaves no room even for the first child.
  EXPECT_THROW(s.ReadIntArray(*r["NoCount"]), IndexOutOfRangeException);
  // Character 0x100 is 256, the first code that no longer fits a byte.
  EXPECT_THROW(s.ReadByteArray(*r["Bytes"]), OverflowException);
  EXPECT_EQ(s.ReadDoubleArray(*r["Ds"]), (std::vector<double>{1.5, 2}));
}

// Each element promises 65536 matrices (4 MiB) and holds none: without a bound
// a few bytes of damaged text would allocate without end.
TEST(XmlSaveForm, ItemsWithoutChildrenHaveABoundedBudget) {
  std::string xml = "<R>";
  for (int i = 0; i < 6; ++i) xml += "<M Lgh=\"65536\"/>";
  xml += "</R>";
  XmlDocument doc;
  doc.LoadXml(xml);
  // The second pass reads the same document with a new stream. If the budget were shared between
  // streams, that pass would find it used up and collect no sizes.
  for (int pass = 0; pass < 2; ++pass) {
    XmlLoadStream s(doc);  // the budget belongs to one stream
    std::vector<std::size_t> sizes;
    // The exception ends the loop, so sizes holds just the reads that succeeded before it.
    try {
      for (IXmlElement& m : doc.FirstChild()->Children()) sizes.push_back(s.ReadMatrix4x4Array(m).size());
    } catch (const Engine::FormatException&) {
    }
    // 16 MiB divided by 4 MiB is 4: the fourth array uses up the budget exactly and is still
    // accepted, the fifth throws and the sixth is never reached.
    EXPECT_EQ(sizes, std::vector<std::size_t>(4, 65536));
  }
}

TEST(XmlSaveForm, WritingEdgeCases) {
  XmlSaveStream s;
  // The downcast holds because the stream builds its elements as XmlElement. ToString appends to
  // out, so out has to start empty.
  const auto text = [](const std::unique_ptr<IXmlElement>& e) {
    std::string out;
    static_cast<const XmlElement&>(*e).ToString(out);
    return out;
  };
  EXPECT_EQ(text(s.Create("Score", 42)), "<Score V=\"42\" />");
  EXPECT_EQ(text(s.Create("Ok", true)), "<Ok V=\"True\" />");
  EXPECT_EQ(text(s.Create("Name", "")), "<Name />");
  EXPECT_EQ(text(s.Create("Name", std::optional<std::string>())), "<Name />");
  EXPECT_EQ(text(s.Create("L", std::vector<std::int32_t>{})), "<L Lgh=\"0\" />");
  EXPECT_EQ(text(s.Create("B", std::vector<std::uint8_t>{0x22, 0x26, 0x3C})), "<B V=\"&quot;&amp;&lt;\" />");
  EXPECT_EQ(XmlSaveStream::ValidateString("&\"'<>"), "&amp;&quot;&apos;&lt;&gt;");
  EXPECT_EQ(XmlSaveStream::ConvertToCDATA(""), "<![CDATA[]]>");
  EXPECT_EQ(XmlSaveStream::ConvertToCDATA("a]]>b"), "<![CDATA[a]]]]><![CDATA[>b]]>");
  // A typed variable is needed to reach the const char* overload, whose null check turns it into
  // an empty view.
  const char* none = nullptr;
  EXPECT_EQ(text(s.Create("Name", none)), "<Name />");
}

// Ill-formed UTF-8 (a cut-off letter, an encoded surrogate) would make the
// parser refuse the whole save; it is written as U+FFFD, the rest intact.
TEST(XmlSaveForm, IllFormedUtf8StillReadsBack) {
  // Three routes into the text are covered, each with its own kind of damage: element text, CDATA
  // content and an attribute.
  XmlSaveStream out;
  auto root = std::make_unique<XmlElement>("R");
  // 0xD8 opens a two-byte sequence whose second byte is missing; it becomes one U+FFFD, which is
  // EF BF BD in UTF-8.
  root->AppendChild(out.Create("Cut", "ab\xD8"));
  // ED A0 80 would encode the surrogate U+D800. Its three bytes are replaced one by one, hence
  // three U+FFFD in the expected text.
  root->AppendChild(out.CreateXml("X", "<a>\xED\xA0\x80</a>"));
  // 0xFF cannot occur in UTF-8 at all; the "q" behind it must survive.
  root->SetAttributeValue("A", "\xFFq");
  out.Document().AppendChild(std::move(root));
  XmlDocument doc;
  doc.LoadXml(out.Document().OuterXml());
  XmlLoadStream in(doc);
  EXPECT_EQ(in.ReadString(*doc.FirstChild()->Item("Cut")), "ab\xEF\xBF\xBD");
  EXPECT_EQ(in.ReadString(*doc.FirstChild()->Item("X")), "<a>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</a>");
  EXPECT_EQ(doc.FirstChild()->GetAttribute("A"), std::optional<std::string_view>("\xEF\xBF\xBDq"));
}

// The hard values are 0, which is no XML character, and tab and line breaks, which XML parsers
// turn into spaces when they stand raw in an attribute. Writer and reader must agree on a form
// that keeps them.
TEST(XmlSaveForm, AllByteValuesRoundTrip) {
  std::vector<std::uint8_t> all(256);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  XmlSaveStream out;
  out.Document().AppendChild(out.Create("B", all));
  XmlDocument doc;
  doc.LoadXml(out.Document().OuterXml());
  XmlLoadStream in(doc);
  EXPECT_EQ(in.ReadByteArray(*doc.FirstChild()), all);
}

// The expected text also fixes two details of the form: the space in "<SaveData >" and the enum
// written as its number.
TEST(XmlSaveForm, DocumentFromRecordHasSaveData) {
  XmlSaveStream s(Price(4, CurrencyType::Coin));
  EXPECT_EQ(s.Document().OuterXml(), std::string(XmlDocument::DefaultDeclaration) +
                                         "<SaveData ><Count V=\"4\" /><Currency V=\"1\" /></SaveData>");
}

// Numbers are written and read in the invariant form whatever the locale.
TEST(XmlSaveForm, NumbersIgnoreTheLocale) {
  // With these rules 1234.5 would print as "1.234,5", so a number written through the global C++
  // locale would be noticed.
  struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale takes ownership of the facet, so there is no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  // Covers the C functions, which have a locale of their own. The call returns null where de_DE is
  // not installed; the test then goes on with the C++ locale alone.
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  XmlSaveStream s;
  std::string written;
  static_cast<const XmlElement&>(*s.Create("F", 1234.5f)).ToString(written);
  static_cast<const XmlElement&>(*s.Create("D", -0.25)).ToString(written);
  static_cast<const XmlElement&>(*s.Create("I", 1234567)).ToString(written);
  XmlDocument doc;
  doc.LoadXml("<R><F V=\"1234.5\"/><D V=\"-0.25\"/></R>");
  XmlLoadStream in(doc);
  const float f = in.ReadFloat(*doc.FirstChild()->Item("F"));
  const double d = in.ReadDouble(*doc.FirstChild()->Item("D"));
  // Both locales are reset before the checks, so that a failing check reports under normal rules
  // and later tests are not affected.
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
  (void)german;
  EXPECT_EQ(written, "<F V=\"1234.5\" /><D V=\"-0.25\" /><I V=\"1234567\" />");
  EXPECT_EQ(f, 1234.5f);
  EXPECT_EQ(d, -0.25);
}

// A string made only of blanks does not survive a save, because the reader takes such text as
// empty. Blanks around other characters are kept, so the reader must not trim.
TEST(XmlSaveForm, StringsOfBlanksReadBackEmptyButPaddedTextStaysWhole) {
  XmlSaveStream out;
  auto root = std::make_unique<XmlElement>("R");
  root->AppendChild(out.Create("Blank", "   "));
  root->AppendChild(out.Create("Padded", "  a b  "));
  out.Document().AppendChild(std::move(root));
  XmlDocument doc;
  doc.LoadXml(out.Document().OuterXml());
  XmlLoadStream in(doc);
  EXPECT_EQ(in.ReadString(*doc.FirstChild()->Item("Blank")), "");
  EXPECT_EQ(in.ReadString(*doc.FirstChild()->Item("Padded")), "  a b  ");
}

}  // namespace
}  // namespace Tarvo::Framework::IO
