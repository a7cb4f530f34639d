#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/Exceptions.h"
#include "savegame/Database.h"
#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

using Engine::LogLevel;
using Bytes = std::vector<std::uint8_t>;

class AttributeTest : public Testing::DatabaseFixture {
 public:
  Database* db = nullptr;
  Entity* hearts = nullptr;
  void SetUp() override {
    DatabaseFixture::SetUp();
    db = &MakeDatabase<Database>(1, [this](Engine::SceneObject& root) { hearts = &AddEntity<Entity>(root, "Hearts", 10); });
  }
  // The stored text of the first shared attribute of that name of entity 10.
  std::string Stored(const std::string& name) {
    const auto* a = Database::FindAttribute(db->GetCollection(10)->SharedAttributes, name);
    return a && a->Value ? *a->Value : "<none>";
  }
};

TEST_F(AttributeTest, ASharedWriteCreatesTheCollection) {
  EXPECT_EQ(db->GetSharedAttributeAsInt(10, "C", 5), 5);
  EXPECT_EQ(db->GetCollection(10), nullptr);
  db->SetSharedAttribute(10, "C", 3);
  EXPECT_EQ(db->GetSharedAttributeAsInt(10, "C", 5), 3);
  EXPECT_TRUE(db->IsChanged());
}

TEST_F(AttributeTest, TheDatabaseHasAttributesOfItsOwnAsAnEntity) {
  db->SetSharedAttribute("GL", 3);
  EXPECT_EQ(db->GetSharedAttributeAsInt(1, "GL", 0), 3);
  EXPECT_EQ(db->GetSharedAttributeAsInt("GL", 0), 3);
  EXPECT_EQ(db->GetSharedAttributeAsInt(10, "GL", 0), 0);
}

TEST_F(AttributeTest, FloatText) {
  struct Case {
    float value;
    int maxFraction;  // -1: through the entity (3)
    const char* stored;
  };
  const Case cases[] = {
      {3.14159f, -1, "3.141"},        {3.14159f, 0, "3.1"},          {3.14159f, 1, "3.1"},
      {100.0f, -1, "100"},            {-0.5f, 3, "-0.5"},            {2.5f, 7, "2.5"},
      // The exponent stays behind the cut fraction, so the value reads back near itself.
      {1.2345678e-05f, 3, "1.234E-05"}, {1e-05f, 3, "1E-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.maxFraction < 0) {
      hearts->SetSharedAttribute("F", c.value);
    } else {
      db->SetSharedAttribute(10, "F", c.value, c.maxFraction);
    }
    EXPECT_EQ(Stored("F"), c.stored);
  }
  EXPECT_NEAR(db->GetSharedAttributeAsFloat(10, "F", 0.0f), 1e-05f, 1e-9f);
}

TEST_F(AttributeTest, BooleansAreWrittenAsTAndReadBackAsWords) {
  hearts->SetSharedAttribute("B", true);
  EXPECT_EQ(Stored("B"), "T");
  db->SetIsChanged(false);
  EXPECT_TRUE(hearts->GetSharedAttributeAsBoolean("B", false));
  EXPECT_EQ(Stored("B"), "true");
  EXPECT_FALSE(db->IsChanged()) << "the rewrite is not a change";
  EXPECT_NE(db->Save().find("<AV >true</AV>"), std::string::npos);
  for (const char* text : {"FALSE", "F", "yes", "1"}) {
    SCOPED_TRACE(text);
    hearts->SetSharedAttribute("B", text);
    EXPECT_EQ(hearts->GetSharedAttributeAsBoolean("B", true), std::string(text) == "yes" || std::string(text) == "1");
  }
}

TEST_F(AttributeTest, NumbersThatDoNotParseReadTheDefault) {
  hearts->SetSharedAttribute("N", "12x");
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("N", 7), 7);
  hearts->SetSharedAttribute("N", std::int64_t{-9223372036854775807 - 1});
  EXPECT_EQ(Stored("N"), "-9223372036854775808");
  EXPECT_EQ(hearts->GetSharedAttributeAsLong("N", 0), std::int64_t{-9223372036854775807 - 1});
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("N", 7), 7) << "too wide for an int";
}

TEST_F(AttributeTest, BytesAreOneCharacterPerByte) {
  hearts->SetSharedAttribute("Y", Bytes{'a', 'b'});
  EXPECT_EQ(hearts->GetSharedAttributeAsBytes("Y", 4), (Bytes{'a', 'b', 0, 0}));
  EXPECT_EQ(hearts->GetSharedAttributeAsBytes("Y", 1), (Bytes{'a'}));
  const Bytes all = {0, 1, 31, 127, 128, 200, 255};
  hearts->SetSharedAttribute("Y", all);
  const std::string text = db->Save();
  db->Load(text);
  EXPECT_EQ(hearts->GetSharedAttributeAsBytes("Y", 7), all) << text;
  hearts->SetSharedAttribute("Y", Bytes{});
  EXPECT_EQ(hearts->GetSharedAttributeAsBytes("Y", 7), all) << "an empty array writes nothing";
  hearts->SetSharedAttribute("Y", "a\xD8\xB3");  // "a" then a Persian letter above code 255
  EXPECT_EQ(hearts->GetSharedAttributeAsBytes("Y", 1), (Bytes{'a'}));
  EXPECT_THROW(hearts->GetSharedAttributeAsBytes("Y", 2), IO::OverflowException);
}

TEST_F(AttributeTest, OnlyTheFirstOfANameCounts) {
  db->Load("<Root><Ent Lgh=\"1\"><I0><Ed V=\"10\"/><At Lgh=\"3\"><I0><AN>A</AN><AV></AV></I0>"
           "<I1><AN>A</AN><AV>2</AV></I1><I2><AN>a</AN><AV>3</AV></I2></At></I0></Ent></Root>");
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("A", 9), 9) << "an empty first value reads the default";
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("a", 9), 3) << "names are case-sensitive";
  hearts->SetSharedAttribute("A", 5);
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("A", 9), 5);
  hearts->ClearSharedAttribute("A");
  EXPECT_EQ(hearts->GetSharedAttributeAsInt("A", 9), 2) << "the second one is first now";
  EXPECT_EQ(db->GetCollection(10)->SharedAttributes.size(), 2u);
}

TEST_F(AttributeTest, PerInstanceAttributesFollowTheIndexOrIdRule) {
  const int first = hearts->AddInstance();
  const int second = hearts->AddInstance();
  hearts->SetAttribute("L", 1, 7);  // position 1
  hearts->SetAttribute("L", first, std::int64_t{8});
  EXPECT_EQ(db->GetAttributeAsInt(10, second, "L", 0), 7);
  EXPECT_EQ(hearts->GetAttributeAsLong("L", 0, 0), 8);
  hearts->SetAttribute("S", 0, "text");
  hearts->SetAttribute("F", 0, 0.25f);
  hearts->SetAttribute("B", 0, false);
  EXPECT_EQ(hearts->GetAttributeAsString("S", first, ""), "text");
  EXPECT_FLOAT_EQ(hearts->GetAttributeAsFloat("F", first, 0.0f), 0.25f);
  EXPECT_FALSE(hearts->GetAttributeAsBoolean("B", first, true));
  hearts->ClearAttribute("S", first);
  EXPECT_EQ(hearts->GetAttributeAsString("S", first, "gone"), "gone");
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

TEST_F(AttributeTest, WritesToAMissingInstanceOnlyWarn) {
  hearts->AddInstance();
  db->SetIsChanged(false);
  hearts->SetAttribute("A", 77, 1);
  hearts->ClearAttribute("B", 77);
  EXPECT_EQ(logs.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Invalid instanceId '77' for attribute 'A'",
                                      "Invalid instanceId '77' for attribute 'B'"}));
  EXPECT_FALSE(db->IsChanged());
  EXPECT_EQ(hearts->GetAttributeAsInt("A", 77, -1), -1);

  db->SetAttribute(55, 0, "A", 1);  // an entity without a collection: dropped quietly
  EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
  EXPECT_EQ(db->GetCollection(55), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework
