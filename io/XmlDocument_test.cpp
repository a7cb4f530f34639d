/*
 * Builds XML trees by calls and by loading text, then compares what they write, character for
 * character, with expected strings. Two small helpers carry most cases: one makes a named element
 * whose ownership can be passed on, the other writes an element to a string. The cases pin the
 * writer's spacing and escaping, attribute order and repeats, sibling links and typed readers.
 * Others take elements out of their document and read them after it is gone, or feed the loader
 * malformed, oversized and deeply nested text and check what remains in the tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/Exceptions.h"
#include "io/XmlDocument.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::IO {
namespace {

// Returns an owning pointer, so the result can go straight into AppendChild. The test keeps using
// the child through the reference that AppendChild gives back.
std::unique_ptr<XmlElement> Element(const char* name) { return std::make_unique<XmlElement>(name); }

// ToString appends to its buffer, so the string starts empty. The result holds the element alone,
// without the declaration that OuterXml puts in front.
std::string Text(const XmlElement& e) {
  std::string out;
  e.ToString(out);
  return out;
}

TEST(XmlDocumentGolden, CompactText) {
  XmlDocument doc;
  IXmlElement& root = doc.AppendChild(Element("Root"));
  // AppendChild returns the child, not the parent: the chained call sets V on API, and Name
  // becomes a sibling of API.
  root.AppendChild(Element("API")).SetAttributeValue("V", 0);
  root.AppendChild(Element("Name")).SetValue("abc");
  const std::string golden = Testing::ReadGoldenText("xml_document.xml");
  EXPECT_EQ(doc.OuterXml(), golden);

  // Loading the text and writing it again gives it back, declaration included.
  XmlDocument back;
  back.LoadXml(golden);
  EXPECT_EQ(back.OuterXml(), golden);
  EXPECT_EQ(back.Item("Root")->Item("Name")->Value(), std::optional<std::string>("abc"));
}

// Each case changes a fresh element called Name and compares the whole text, so one case cannot
// leave attributes or a value behind for the next.
TEST(XmlElement, WritingForms) {
  struct Case {
    std::function<void(XmlElement&)> build;
    const char* expected;
  };
  // One space follows the name or the last attribute in every form, hence "<Name />" and "<Name
  // >text</Name>". An empty value counts as no text, so that element still closes itself.
  const Case cases[] = {
      {[](XmlElement&) {}, "<Name />"},
      {[](XmlElement& e) { e.SetValue("text"); }, "<Name >text</Name>"},
      {[](XmlElement& e) { e.SetValue(""); }, "<Name />"},
      {[](XmlElement& e) { e.SetAttributeValue("V", 1); }, "<Name V=\"1\" />"},
      {[](XmlElement& e) {
         e.SetAttributeValue("V", 1);
         e.SetAttributeValue("W", true);
         // Setting V again replaces its value where it stands, so V stays ahead of W. A string
         // literal converts to bool more readily than to a string view, so this would read
         // V="True" if the call fell to the bool overload.
         e.SetAttributeValue("V", "x");
       },
       "<Name V=\"x\" W=\"True\" />"},
      {[](XmlElement& e) { e.SetAttributeValue("F", 0.5f); e.SetAttributeValue("D", 1e-7); },
       "<Name F=\"0.5\" D=\"1E-07\" />"},
      {[](XmlElement& e) {
         // An element has one value, not pieces of text between its children, so "t" is written
         // ahead of C whatever the order of the calls.
         e.SetValue("t");
         e.AppendChild(Element("C"));
       },
       "<Name >t<C /></Name>"},
      // What XML needs escaped is escaped; the rest stays as written.
      {[](XmlElement& e) { e.SetValue("a<b&c]]>d>e\"'\x01\r\n"); }, "<Name >a&lt;b&amp;c]]&gt;d>e\"'\x01\r\n</Name>"},
      {[](XmlElement& e) { e.SetAttributeValue("V", "<\"&'>\t"); }, "<Name V=\"&lt;&quot;&amp;&apos;&gt;\t\" />"},
      {[](XmlElement& e) { e.SetMarkupValue("<![CDATA[<x>]]>"); }, "<Name ><![CDATA[<x>]]></Name>"},
  };
  for (const Case& c : cases) {
    XmlElement e("Name");
    c.build(e);
    EXPECT_EQ(Text(e), c.expected);
  }
}

TEST(XmlElement, EscapedTextReadsBackIntact) {
  // The length 8 is needed for the text with the NUL: 3 letters, the NUL and 4 letters. Built from
  // the bare literal, the string would end at "nul". The "]]>" values aim at the one place where
  // the text writer escapes '>'.
  for (const std::string& value : std::vector<std::string>{"a<b", "&amp;", "]]>", "x]]>y]]]>z", "\"'<>&", std::string("nul\0byte", 8), "\x01\x1F\r\n\t"}) {
    XmlDocument doc;
    IXmlElement& e = doc.AppendChild(Element("E"));
    e.SetValue(value);
    // The value goes in twice because text and attributes have different escapers: quotes are
    // replaced in an attribute and left alone in text.
    e.SetAttributeValue("A", value);
    XmlDocument back;
    back.LoadXml(doc.OuterXml());
    // The lines below dereference the first child, so a missing one has to end the test here.
    ASSERT_NE(back.FirstChild(), nullptr) << value;
    EXPECT_EQ(back.FirstChild()->Value(), std::optional<std::string>(value));
    EXPECT_EQ(back.FirstChild()->GetAttribute("A"), std::optional<std::string_view>(value));
  }
}

TEST(XmlElement, LookupsAndSiblings) {
  XmlElement parent("P");
  // These references stay good while more children are added, because the list holds pointers to
  // the elements and not the elements themselves.
  IXmlElement& a = parent.AppendChild(Element("A"));
  IXmlElement& b = parent.AppendChild(Element("B"));
  IXmlElement& a2 = parent.AppendChild(Element("A"));
  // Two children are called A; the lookup runs from the front and gives the first.
  EXPECT_EQ(parent.Item("A"), &a);
  EXPECT_EQ(parent["B"], &b);
  EXPECT_EQ(parent.Item("a"), nullptr);  // case-sensitive
  EXPECT_EQ(parent.FirstChild(), &a);
  EXPECT_EQ(parent.GetNextSibling(&a), &b);
  EXPECT_EQ(parent.GetNextSibling(&a2), nullptr);
  // An element that was never a child has another parent, here none, so asking for its sibling
  // gives null and does not throw.
  XmlElement stranger("S");
  EXPECT_EQ(parent.GetNextSibling(&stranger), nullptr);
  EXPECT_EQ(a.Parent(), &parent);
  EXPECT_EQ(parent.Parent(), nullptr);

  std::vector<std::string> names;
  for (IXmlElement& child : parent.Children()) names.push_back(child.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A"}));

  // RemoveAll takes the attributes and the children but leaves the value, so all three are present
  // before the call.
  parent.SetValue("kept");
  parent.SetAttributeValue("X", 1);
  auto removed = parent.RemoveAll();
  ASSERT_EQ(removed.size(), 3u);
  // The caller owns the removed elements now. Their parent link must be cleared, or it would point
  // at an element that may be destroyed before them.
  for (auto& child : removed) EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_FALSE(parent.HasAttributes());
  EXPECT_EQ(parent.Value(), std::optional<std::string>("kept"));
}

TEST(XmlElement, NamesAndCasts) {
  EXPECT_THROW(XmlElement(""), Engine::ArgumentException);
  EXPECT_THROW(XmlElement::New("", "V", "1"), Engine::ArgumentException);
  const auto leaf = XmlElement::New("E0", "V", "1");
  EXPECT_EQ(leaf->GetAttribute("V"), std::optional<std::string_view>("1"));
  ASSERT_EQ(leaf->Attributes().size(), 1u);
  try {
    // EXPECT_THROW checks the type but does not hand over the exception, so the message is read
    // from one caught here.
    XmlElement e("");
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid name for XmlElement");
  }
  // An implementation of the interface that is not an XmlElement. It does not override
  // AsXmlElement, the call by which Append tells its own elements from others, so both the element
  // and the document must refuse it.
  class Other final : public IXmlElement {
   public:
    IXmlElement* Item(std::string_view) override { return nullptr; }
    IXmlElement* FirstChild() override { return nullptr; }
    const std::string& Name() const override { return name; }
    void SetName(std::string) override {}
    const std::optional<std::string>& Value() const override { return value; }
    void SetValue(std::optional<std::string>) override {}
    bool HasAttributes() const override { return false; }
    IXmlElement* GetNextSibling(const IXmlElement*) override { return nullptr; }
    IXmlElement* Parent() override { return nullptr; }
    IXmlElement& AppendChild(std::unique_ptr<IXmlElement>) override { return *this; }
    std::optional<std::string_view> GetAttribute(std::string_view) const override { return {}; }
    void SetAttributeValue(std::string_view, std::string_view) override {}
    void SetAttributeValue(std::string_view, bool) override {}
    void SetAttributeValue(std::string_view, std::int32_t) override {}
    void SetAttributeValue(std::string_view, float) override {}
    void SetAttributeValue(std::string_view, double) override {}
    bool HasAttribute(std::string_view) const override { return false; }
    void RemoveAttribute(std::string_view) override {}
    float GetAttributeValueAsFloat(std::string_view, float d) const override { return d; }
    double GetAttributeValueAsDouble(std::string_view, double d) const override { return d; }
    std::int32_t GetAttributeValueAsInt(std::string_view, std::int32_t d) const override { return d; }
    bool GetAttributeValueAsBoolean(std::string_view, bool d) const override { return d; }
    std::string GetAttributeValueAsString(std::string_view, std::string d) const override { return d; }
    std::size_t ChildCount() const override { return 0; }
    IXmlElement& ChildAt(std::size_t) override { return *this; }
    std::string name = "O";
    std::optional<std::string> value;
  };
  XmlElement e("E");
  // The refusal comes before ownership is released, so the rejected object is still freed by the
  // pointer it was passed in.
  EXPECT_THROW(e.AppendChild(std::make_unique<Other>()), InvalidCastException);
  XmlDocument doc;
  EXPECT_THROW(doc.AppendChild(std::make_unique<Other>()), InvalidCastException);
}

// Angry is 5 although it stands second in the table, so reading "5" shows that a number is matched
// with the enumerator's value and not with its position.
enum class Mood { Calm = 0, Angry = 5 };
// The parameter only selects the overload by its type; its value is not used. The names here are
// what the enum reader compares the attribute text with.
std::array<std::pair<std::string_view, Mood>, 2> XmlEnumNames(Mood) { return {{{"Calm", Mood::Calm}, {"Angry", Mood::Angry}}}; }

TEST(XmlElement, TypedAttributeReaders) {
  XmlElement e("E");
  const std::pair<const char*, const char*> attributes[] = {
      {"N", "abc"},      {"I", " -42 "},   {"T1", "true"},      {"T2", "TRUE"},  {"T3", " True "},
      {"One", "1"},      {"F", "1,234.5"}, {"Comma", "0,1"},    {"Exp", "1.5E-05"},
      {"M1", "angry"},   {"M2", "5"},      {"M3", "Sleepy"},
  };
  for (const auto& [name, text] : attributes) e.SetAttributeValue(name, text);
  // Text that does not parse gives the caller's default, just as a missing attribute does.
  EXPECT_EQ(e.GetAttributeValueAsInt("N", 7), 7);
  // White space around a number is accepted, and so it is around "True" in T3, whose case does not
  // matter either.
  EXPECT_EQ(e.GetAttributeValueAsInt("I", 7), -42);
  EXPECT_EQ(e.GetAttributeValueAsInt("Missing", 7), 7);
  EXPECT_TRUE(e.GetAttributeValueAsBoolean("T1", false));
  EXPECT_TRUE(e.GetAttributeValueAsBoolean("T2", false));
  EXPECT_TRUE(e.GetAttributeValueAsBoolean("T3", false));
  EXPECT_FALSE(e.GetAttributeValueAsBoolean("One", false));
  // The comma is skipped as a separator: "1,234.5" is read as 1234.5, and by the same rule "0,1"
  // becomes the digits 01, which is 1.
  EXPECT_EQ(e.GetAttributeValueAsFloat("F", 0), 1234.5f);
  EXPECT_EQ(e.GetAttributeValueAsDouble("Comma", 0), 1.0);  // a thousands separator, never a decimal comma
  EXPECT_EQ(e.GetAttributeValueAsDouble("Exp", 0), 1.5e-5);
  EXPECT_EQ(e.GetAttributeValueAsString("N", "d"), "abc");
  EXPECT_EQ(e.GetAttributeValueAsString("Missing", "d"), "d");
  // M1 matches "Angry" though its case differs, M2 matches by number, and M3 matches nothing and
  // gives the default.
  EXPECT_EQ(e.GetAttributeValueAsEnum("M1", Mood::Calm), Mood::Angry);
  EXPECT_EQ(e.GetAttributeValueAsEnum("M2", Mood::Calm), Mood::Angry);
  EXPECT_EQ(e.GetAttributeValueAsEnum("M3", Mood::Calm), Mood::Calm);
  e.RemoveAttribute("N");
  EXPECT_FALSE(e.HasAttribute("N"));
  // A missing attribute reads as no value at all, which callers can tell from an attribute that is
  // present and empty.
  EXPECT_EQ(e.GetAttribute("N"), std::nullopt);
}

TEST(XmlElement, AttributesKeepTheirOrderThroughRemovals) {
  XmlElement e("E");
  // A first attribute is kept in a single string, not a list, so this part covers filling,
  // emptying and refilling that form.
  e.SetAttributeValue("A", "1");
  e.RemoveAttribute("A");
  EXPECT_FALSE(e.HasAttributes());
  e.SetAttributeValue("A", "1");
  e.SetAttributeValue("B", "2");
  e.SetAttributeValue("C", "3");
  // Removing B leaves A and C in order. The new value of A then goes in at its old place, and D is
  // added at the end, which gives A, C, D.
  e.RemoveAttribute("B");
  e.SetAttributeValue("A", "4");
  e.SetAttributeValue("D", "5");
  EXPECT_EQ(Text(e), "<E A=\"4\" C=\"3\" D=\"5\" />");
  // The element has switched to a list by now and keeps it even when the last entry goes, so Z
  // below is added to an emptied list.
  e.RemoveAttribute("A");
  e.RemoveAttribute("C");
  e.RemoveAttribute("D");
  EXPECT_EQ(Text(e), "<E />");
  e.SetAttributeValue("Z", "9");
  EXPECT_EQ(Text(e), "<E Z=\"9\" />");
}

// Loaded attributes are views of the document's copy of the text: elements
// taken out of their tree keep it alive, in another document too, after the
// text, the document and a failed load are gone.
TEST(XmlDocument, LoadedElementsOutliveTheTextAndTheirDocument) {
  // What comes back is normalised: the single quotes round B become double ones, the empty C is
  // kept, and the ampersand in A is decoded on loading and escaped again on writing.
  const char* const expected = "<Root ><E1 A=\"1\" /><E3 A=\"x&amp;y\" B=\"2\" C=\"\" /><E0 /></Root>";
  // Declared outside the block so that it outlives the source document and the vector that carries
  // the elements over.
  XmlDocument other;
  {
    std::vector<std::unique_ptr<XmlElement>> taken;
    {
      auto doc = std::make_unique<XmlDocument>();
      // The string is a temporary that is gone when this statement ends, so later reads cannot
      // lean on the caller's buffer.
      doc->LoadXml(std::string("<R><E1 A=\"1\"/><E3 A=\"x&amp;y\" B='2' C=\"\"/><E0/></R>"));
      // Ownership of E1, E3 and E0 passes to the vector. The document is destroyed at the end of
      // this block, while the elements go on being read.
      taken = doc->FindElement("R")->RemoveAll();
      EXPECT_EQ(doc->Item("R")->ChildCount(), 0u);
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1]->GetAttribute("A"), std::optional<std::string_view>("x&y"));
    IXmlElement& root = other.AppendChild(std::make_unique<XmlElement>("Root"));
    for (auto& e : taken) root.AppendChild(std::move(e));
  }
  other.SetDeclaration("");
  EXPECT_EQ(other.OuterXml(), expected);

  XmlDocument failed;
  // The text ends with b and R still open, so the load throws, but R stays in the tree with both
  // children: the finished a and the unfinished b.
  EXPECT_THROW(failed.LoadXml(std::string("<R><a V=\"kept\" W=\"&lt;\"/><b>")), XmlException);
  const auto kept = failed.FindElement("R")->RemoveAll();
  // A second load replaces the document's tree. The attributes of the two elements taken out must
  // still read from the first text.
  failed.LoadXml("<S/>");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->GetAttribute("V"), std::optional<std::string_view>("kept"));
  EXPECT_EQ(kept[0]->GetAttribute("W"), std::optional<std::string_view>("<"));
}

// Changing the attributes of a loaded element that alone holds its text: the
// new value may be a view of the attributes it changes, and order is kept.
TEST(XmlElement, ChangingLoadedAttributesThatTheNewValuesView) {
  struct Case {
    const char* xml;
    std::function<void(XmlElement&)> change;
    const char* expected;
  };
  // The second and third cases use AddAttribute, which does not look for an existing name, so the
  // third ends with A twice. Where a value is a view of B or A, it has to be copied before the
  // storage behind it goes: substr(1) of "one" must still give "ne".
  const Case cases[] = {
      {"<E A=\"1\" B=\"two\"/>", [](XmlElement& e) { e.SetAttributeValue("A", *e.GetAttribute("B")); },
       "<E A=\"two\" B=\"two\" />"},
      {"<E A=\"1\" B=\"two\"/>", [](XmlElement& e) { e.AddAttribute("C", *e.GetAttribute("B")); },
       "<E A=\"1\" B=\"two\" C=\"two\" />"},
      {"<E A=\"one\"/>", [](XmlElement& e) { e.AddAttribute(e.Attributes()[0].Name, *e.GetAttribute("A")); },
       "<E A=\"one\" A=\"one\" />"},
      {"<E A=\"one\"/>", [](XmlElement& e) { e.SetAttributeValue("A", e.GetAttribute("A")->substr(1)); },
       "<E A=\"ne\" />"},
      {"<E A=\"1\" B=\"2\" C=\"3\"/>", [](XmlElement& e) { e.RemoveAttribute("B"); }, "<E A=\"1\" C=\"3\" />"},
      {"<E A=\"1\"/>", [](XmlElement& e) { e.RemoveAttribute("A"); }, "<E />"},
      {"<E A=\"1\"/>", [](XmlElement& e) { e.RemoveAttribute("B"); }, "<E A=\"1\" />"},
      {"<E A=\"1\" B=\"2\"/>", [](XmlElement& e) { e.RemoveAllAttributes(); }, "<E />"},
      {"<E A=\"1\" B=\"2\"/>", [](XmlElement& e) { e.SetAttributeValue("B", 3); }, "<E A=\"1\" B=\"3\" />"},
      {"<E A=\"1\"/>", [](XmlElement& e) { e.SetAttributeValue("A", "x"); }, "<E A=\"x\" />"},
      {"<E A=\"1\"/>", [](XmlElement& e) { e.ReserveAttributes(8); e.SetAttributeValue("B", "2"); },
       "<E A=\"1\" B=\"2\" />"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<XmlElement>> alone;
    {
      XmlDocument doc;
      // The wrapper R lets the element be taken out with RemoveAll. Once the document goes at the
      // end of the block, the element is the one holder of the loaded text.
      doc.LoadXml(std::string("<R>") + c.xml + "</R>");
      alone = doc.FindElement("R")->RemoveAll();
    }
    ASSERT_EQ(alone.size(), 1u);
    c.change(*alone[0]);
    EXPECT_EQ(Text(*alone[0]), c.expected) << c.xml;
  }
  // The same changes to an element of the caller's own keep their views valid too.
  XmlElement e("E");
  // A lone attribute is stored as one string with the name in front, "Aone". The next line passes
  // a view of "ne" inside that same string as the new value, and the text must come out as "Ane".
  e.AddAttribute("A", "one");
  e.SetAttributeValue("A", e.GetAttribute("A")->substr(1));
  // The second attribute moves both into a list, and the value passed is a view of the string that
  // the move gives up.
  e.AddAttribute("B", *e.GetAttribute("A"));
  e.SetAttributeValue("A", *e.GetAttribute("B"));
  EXPECT_EQ(Text(e), "<E A=\"ne\" B=\"ne\" />");
}

TEST(XmlDocument, LoadingJoinsTextAndDropsLoneWhiteSpace) {
  XmlDocument doc;
  // The pieces "x" and "y" join into one value, "xy"; where they stood among b and c is not kept.
  doc.LoadXml("<a><b/>x<c/>y</a>");
  IXmlElement* a = doc.Item("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Value(), std::optional<std::string>("xy"));
  ASSERT_EQ(a->ChildCount(), 2u);
  EXPECT_EQ(a->ChildAt(0).Name(), "b");
  EXPECT_EQ(a->ChildAt(1).Name(), "c");

  // White space alone between tags gives no value, not an empty one. As soon as there is other
  // text, as in b, the spaces around it are kept.
  doc.LoadXml("<a>  <b> lead and trail </b>\n</a>");
  EXPECT_EQ(doc.FirstChild()->Value(), std::nullopt);
  EXPECT_EQ(doc.FirstChild()->FirstChild()->Value(), std::optional<std::string>(" lead and trail "));

  // The repeated x keeps one attribute with the last value, the comment leaves nothing, and the
  // CDATA section becomes ordinary text. That is why it is written back as "&lt;raw>" and not as
  // CDATA.
  doc.LoadXml("<a x=\"1\" x=\"2\" y=\"&lt;\"><!-- note --><![CDATA[<raw>]]></a>");
  EXPECT_EQ(doc.FirstChild()->GetAttribute("x"), std::optional<std::string_view>("2"));
  EXPECT_EQ(doc.FirstChild()->GetAttribute("y"), std::optional<std::string_view>("<"));
  EXPECT_EQ(doc.FirstChild()->Value(), std::optional<std::string>("<raw>"));
  EXPECT_EQ(doc.OuterXml(), std::string(XmlDocument::DefaultDeclaration) + "<a x=\"2\" y=\"&lt;\" >&lt;raw></a>");
}

// Many attributes, each name three times over: one attribute per name, in the
// order first seen, holding the last value (the speed is measured in io_bench).
TEST(XmlDocument, RepeatedAttributesAmongManyKeepFirstPlaceAndLastValue) {
  constexpr int kNames = 1000;
  std::string xml = "<a";
  // With the round as the outer loop, a name comes back only after the 999 others. The values end
  // at "2", the last round, except for n5, which is given once more as "last".
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kNames; ++i) xml += " n" + std::to_string(i) + "=\"" + std::to_string(round) + "\"";
  }
  xml += " n5=\"last\"/>";
  XmlDocument doc;
  doc.LoadXml(xml);
  // Append accepts nothing but XmlElement, which is what makes this cast valid.
  auto* a = static_cast<XmlElement*>(doc.FirstChild());
  ASSERT_EQ(a->Attributes().size(), static_cast<std::size_t>(kNames));
  for (int i = 0; i < kNames; ++i) {
    const XmlAttribute& attribute = a->Attributes()[static_cast<std::size_t>(i)];
    EXPECT_EQ(attribute.Name, "n" + std::to_string(i));
    EXPECT_EQ(attribute.Value, std::optional<std::string>(i == 5 ? "last" : "2")) << attribute.Name;
  }
}

// At every count, short lists and long ones alike: a repeat keeps the first
// place and takes the last value; names that differ only inside (same length,
// first and last letter) stay apart.
TEST(XmlDocument, RepeatedAttributesAtEveryCount) {
  for (const int count : {2, 3, 9, 31, 32, 33, 40}) {
    std::string xml = "<a";
    // The low digit comes first: 0 gives n00x, 1 gives n10x and 12 gives n21x. Below 100 the names
    // are all different, yet they share their length, first letter and last letter.
    for (int i = 0; i < count; ++i) xml += " n" + std::to_string(i % 10) + std::to_string(i / 10) + "x=\"" + std::to_string(i) + "\"";
    // Copied before the repeats are added, so that each count is loaded once without and once with
    // them.
    const std::string distinct = xml + "/>";
    xml += " n00x=\"last\"";
    // n10x is the name for 1, so it is a repeat only when there are at least two attributes;
    // otherwise it would be a new one and upset the count.
    if (count > 1) xml += " n10x=\"again\"";
    xml += "/>";
    for (const bool repeated : {false, true}) {
      XmlDocument doc;
      doc.LoadXml(repeated ? xml : distinct);
      const auto* a = static_cast<XmlElement*>(doc.FirstChild());
      ASSERT_EQ(a->Attributes().size(), static_cast<std::size_t>(count)) << count;
      for (int i = 0; i < count; ++i) {
        const XmlAttribute& attribute = a->Attributes()[static_cast<std::size_t>(i)];
        std::string value = std::to_string(i);
        if (repeated && i == 0) value = "last";
        if (repeated && i == 1) value = "again";
        EXPECT_EQ(attribute.Name, "n" + std::to_string(i % 10) + std::to_string(i / 10) + "x") << count;
        EXPECT_EQ(attribute.Value, std::optional<std::string>(value)) << count << " " << attribute.Name;
      }
    }
  }
}

// Siblings mostly repeat the attribute names of the one before; a sibling
// that repeats a name of its own is still seen to, and the one after it is
// read as written.
TEST(XmlDocument, RepeatsAreFoundAfterASiblingWithoutThem) {
  XmlDocument doc;
  // The second t repeats b and must shrink to two attributes. The third and fourth follow it with
  // the plain a, b, c again and must keep all three.
  doc.LoadXml("<r><t a=\"1\" b=\"2\" c=\"3\"/><t a=\"4\" b=\"5\" b=\"6\"/><t a=\"7\" b=\"8\" c=\"9\"/>"
              "<t a=\"0\" b=\"1\" c=\"2\"/></r>");
  const std::vector<std::string> expected = {"<t a=\"1\" b=\"2\" c=\"3\" />", "<t a=\"4\" b=\"6\" />",
                                             "<t a=\"7\" b=\"8\" c=\"9\" />", "<t a=\"0\" b=\"1\" c=\"2\" />"};
  auto* r = static_cast<XmlElement*>(doc.FirstChild());
  ASSERT_EQ(r->ChildCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string text;
    static_cast<XmlElement&>(r->ChildAt(i)).ToString(text);
    EXPECT_EQ(text, expected[i]) << i;
  }
}

// The names of a tag without repeats are kept to compare the next tag's with:
// names that differ in one byte, at any place of any length, are not taken
// for the same, so the next tag's repeat is still found.
TEST(XmlDocument, RepeatsAreFoundAfterNamesThatDifferInOneByte) {
  for (std::size_t length = 1; length <= 20; ++length) {
    // Each length is tried with the odd byte at each place, 210 documents in all. For length 3 and
    // place 1 the first tag has aaa and aba, the second aaa twice. If aba passed for aaa, the
    // second tag would look like the first and keep both attributes.
    for (std::size_t at = 0; at < length; ++at) {
      const std::string same(length, 'a');
      std::string other = same;
      other[at] = 'b';
      XmlDocument doc;
      doc.LoadXml("<r><t " + same + "=\"1\" " + other + "=\"2\"/><t " + same + "=\"3\" " + same +
                  "=\"4\"/></r>");
      auto* r = static_cast<XmlElement*>(doc.FirstChild());
      ASSERT_EQ(r->ChildCount(), 2u);
      std::string text;
      static_cast<XmlElement&>(r->ChildAt(1)).ToString(text);
      EXPECT_EQ(text, "<t " + same + "=\"4\" />") << length << " " << at;
    }
  }
}

TEST(XmlDocument, DeclarationAndTopLevelSiblings) {
  XmlDocument doc;
  // The declaration in the text takes the place of the default one, and two elements side by side
  // at the top level are accepted.
  doc.LoadXml("<?xml version=\"1.0\"?><a/><b/>");
  EXPECT_EQ(doc.Declaration(), "<?xml version=\"1.0\"?>");
  ASSERT_EQ(doc.ChildCount(), 2u);
  // Top-level elements have no parent element, so the document itself answers for their siblings.
  EXPECT_EQ(doc.GetNextSibling(doc.FirstChild()), doc.Item("b"));
  EXPECT_EQ(doc.GetNextSibling(doc.Item("b")), nullptr);
  doc.SetDeclaration("");
  EXPECT_EQ(doc.OuterXml(), "<a /><b />");
  // A declaration is written back as it stands: one off its grammar is refused, not kept.
  XmlDocument bad;
  EXPECT_THROW(bad.LoadXml("<?xml version=\"1.0\" standalone=\"Qes\"?><a/>"), XmlException);
  // The refused declaration must not stick: the document still has its default.
  EXPECT_EQ(bad.Declaration(), XmlDocument::DefaultDeclaration);
}

TEST(XmlDocument, MalformedTextFailsAndKeepsWhatWasRead) {
  // Among these are a wrong or missing end tag, an end tag with no start, an unquoted value, an
  // unknown entity, a stray '<' and a document type. Each has to end in XmlException.
  const char* cases[] = {
      "<a><b></a>", "<a>", "</a>", "<a b=1/>", "<a>&bogus;</a>", "<", "<a></a><", "<a><b/></c>", "<!DOCTYPE a><a/>",
  };
  for (const char* xml : cases) {
    XmlDocument doc;
    EXPECT_THROW(doc.LoadXml(xml), XmlException) << xml;
  }
  // What was read stays in place: the open elements with their children.
  XmlDocument doc;
  // At the failure a, c, d and e are finished, b and f still open. All are kept and written as
  // closed, with the "x" of c ahead of its children, since a value is written first.
  EXPECT_THROW(doc.LoadXml("<a/><b><c><d/>x<e V=\"1\"></e></c><f>"), XmlException);
  doc.SetDeclaration("");
  EXPECT_EQ(doc.OuterXml(), "<a /><b ><c >x<d /><e V=\"1\" /></c><f /></b>");
  // Links between parents, children and siblings must hold for the elements left open too.
  EXPECT_EQ(doc.Item("b")->Item("c")->Parent(), doc.Item("b"));
  EXPECT_EQ(doc.GetNextSibling(doc.Item("a")), doc.Item("b"));
  EXPECT_EQ(doc.Item("b")->GetNextSibling(doc.Item("b")->Item("c")), doc.Item("b")->Item("f"));
}

// A small text can describe a huge tree: past the load budget a load fails
// with a format error, whether elements, attributes or text make the bulk; the
// tree read so far stays, and the same text loads within a larger budget.
TEST(XmlDocument, TreesLargerThanTheLoadBudgetFail) {
  std::string elements = "<R>";
  // This text has just 8,007 bytes, well below the 65,536 allowed, and still has to fail: the
  // budget counts what the tree costs, not the length of the text.
  for (int i = 0; i < 2000; ++i) elements += "<a/>";
  elements += "</R>";
  std::string attributes = "<R";
  for (int i = 0; i < 2000; ++i) attributes += " n" + std::to_string(i) + "=\"0123456789\"";
  attributes += "/>";
  std::string text = "<R>" + std::string(100000, 'x') + "<a/>" + std::string(100000, 'y') + "</R>";
  for (const std::string* xml : {&elements, &attributes, &text}) {
    XmlDocument doc;
    doc.SetMaxLoadBytes(64 * 1024);
    // The same failure is caught as XmlException further down, so that type has to remain a kind
    // of FormatException for both checks to pass.
    EXPECT_THROW(doc.LoadXml(*xml), Engine::FormatException) << xml->substr(0, 20);
    XmlDocument roomy;
    roomy.SetMaxLoadBytes(1 << 20);
    EXPECT_NO_THROW(roomy.LoadXml(*xml)) << xml->substr(0, 20);
  }
  XmlDocument doc;
  doc.SetMaxLoadBytes(64 * 1024);
  EXPECT_THROW(doc.LoadXml(elements), XmlException);
  ASSERT_NE(doc.Item("R"), nullptr);
  // The bounds are loose on purpose of the check: how many elements fit depends on what one costs,
  // which may change. What counts is that some were kept and not all.
  EXPECT_GT(doc.Item("R")->ChildCount(), 10u);
  EXPECT_LT(doc.Item("R")->ChildCount(), 2000u);
  EXPECT_THROW(doc.SetMaxLoadBytes(-1), Engine::ArgumentOutOfRangeException);
  EXPECT_EQ(XmlDocument().MaxLoadBytes(), XmlDocument::DefaultMaxLoadBytes);
}

TEST(XmlDocument, OverDeepNestingFails) {
  // A hundred thousand open tags must end in an exception and not in an exhausted stack.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  XmlDocument doc;
  EXPECT_THROW(doc.LoadXml(deep), XmlException);
  std::string fine;
  // The limit is inclusive: exactly MaxDepth levels load, and in the same document that has just
  // failed.
  for (int i = 0; i < XmlDocument::MaxDepth; ++i) fine += "<a>";
  for (int i = 0; i < XmlDocument::MaxDepth; ++i) fine += "</a>";
  EXPECT_NO_THROW(doc.LoadXml(fine));
}

// Trees made through the model have no depth limit: writing and freeing one
// must not recurse (a chain this deep would overflow the stack).
TEST(XmlElement, DeepAndWideTreesAreWrittenAndFreedWithoutRecursion) {
  auto root = Element("a");
  IXmlElement* tip = root.get();
  // Each call returns the new child, so the chain grows downwards: 200,001 elements counting the
  // root.
  for (int i = 0; i < 200000; ++i) tip = &tip->AppendChild(Element("a"));
  // These branches hang from the root, so the writer has to climb all the way back up the chain
  // before it reaches them.
  for (int i = 0; i < 3; ++i) root->AppendChild(Element("b")).AppendChild(Element("c"));
  std::string text;
  root->ToString(text);
  std::string expected;
  for (int i = 0; i < 200000; ++i) expected += "<a >";
  expected += "<a />";
  // Starts at 1 because the root is closed last, after its b children: 199,999 end tags here and
  // one at the end.
  for (int i = 1; i < 200000; ++i) expected += "</a>";
  for (int i = 0; i < 3; ++i) expected += "<b ><c /></b>";
  expected += "</a>";
  EXPECT_TRUE(text == expected);  // not EXPECT_EQ: a failure would print megabytes
  // Freed here so that a destructor that recursed would fail inside this test.
  root.reset();
}

TEST(XmlDocument, EveryTruncationOfTheGoldenFailsCleanly) {
  const std::string golden = Testing::ReadGoldenText("xml_saveform.xml");
  for (std::size_t n = 0; n < golden.size(); ++n) {
    XmlDocument doc;
    try {
      // Each prefix may load or throw XmlException; an exception of another type is not caught and
      // fails the test.
      doc.LoadXml(std::string_view(golden).substr(0, n));
    } catch (const XmlException&) {
    }
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO
