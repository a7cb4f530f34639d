#include "savegame/SaveDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/SaveUtil.h"
#include "io/Stream.h"
#include "io/testing/Golden.h"
#include "io/testing/PinnedForms.h"
#include "savegame/RecordFields.h"
#include "savegame/testing/FuzzRecords.h"
#include "savegame/testing/Records.h"

namespace Tarvo::Framework {
namespace {

using IO::SaveUtil;
using IO::Testing::ReadGoldenHex;
using IO::Testing::ReadGoldenText;
using Bytes = std::vector<std::uint8_t>;

TEST(SaveDatabaseBinary, RecordsMatchTheHandWrittenGoldens) {
  auto attribute = Testing::MakeAttribute("C", "3");
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*attribute), ReadGoldenHex("attribute.hex"));
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*Testing::MakeDatabaseRecord(false)), ReadGoldenHex("database.hex"));
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*Testing::MakeRefillTask()), ReadGoldenHex("task.hex"));
}

TEST(SaveDatabaseBinary, GoldensReadBackToTheSameRecords) {
  for (const char* golden : {"attribute.hex", "database.hex", "task.hex"}) {
    SCOPED_TRACE(golden);
    const Bytes bytes = ReadGoldenHex(golden);
    const std::string name = golden;
    Bytes again;
    if (name == "attribute.hex") {
      SaveDatabase::Attribute a;
      SaveUtil::LoadFromBinaryContent(bytes, a);
      EXPECT_EQ(a.Name, "C");
      EXPECT_EQ(a.Value, "3");
      again = SaveUtil::SaveToBinaryContent(a);
    } else if (name == "database.hex") {
      SaveDatabase d;
      SaveUtil::LoadFromBinaryContent(bytes, d);
      again = SaveUtil::SaveToBinaryContent(d);
    } else {
      SaveDatabase::TaskData t;
      SaveUtil::LoadFromBinaryContent(bytes, t);
      EXPECT_EQ(t.StartTime, IO::DateTime(IO::SystemDateTime::FromParts(2026, 1, 2, 3, 4, 5, 6)));
      EXPECT_EQ(t.RepeatPrice, Price(0, CurrencyType::Gem));
      again = SaveUtil::SaveToBinaryContent(t);
    }
    EXPECT_EQ(again, bytes);
  }
}

// Framing of the binary form, as tables of (bytes in, fields out).
TEST(SaveDatabaseBinary, UnknownTagsAreSkippedAndAMissingEndTagStillLoads) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::string> name, value;
  };
  const Case cases[] = {
      {"unknown tag 9 between the fields", {1, 1, 3, 1, 1, 'C', 9, 2, 0xAA, 0xBB, 2, 3, 1, 1, '3', 0}, "C", "3"},
      {"unknown tag with a wide length",
       {1, 9, 0, 2, 0, 0xAA, 0xBB, 1, 3, 1, 1, 'C', 0},
       "C",
       std::nullopt},
      {"no end tag", {1, 1, 3, 1, 1, 'C', 2, 3, 1, 1, '3'}, "C", "3"},
      {"cut inside the second field", {1, 1, 3, 1, 1, 'C', 2, 3, 1, 1}, "C", std::nullopt},
      {"a field reading less than its length", {1, 1, 4, 1, 1, 'C', 0xEE, 2, 3, 1, 1, '3', 0}, "C", "3"},
      {"a length past the end", {1, 1, 0xF0, 1, 1, 'C'}, "C", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveDatabase::Attribute a;
    SaveUtil::LoadFromBinaryContent(c.bytes, a);
    EXPECT_EQ(a.Name, c.name);
    EXPECT_EQ(a.Value, c.value);
  }
}

TEST(SaveDatabaseBinary, ContentsOf255BytesOrMoreTakeTheWideLength) {
  for (const std::size_t textLength : {251u, 252u, 300u, 65531u}) {
    SCOPED_TRACE(textLength);
    SaveDatabase::Attribute a;
    a.Value = std::string(textLength, 'v');
    const Bytes bytes = SaveUtil::SaveToBinaryContent(a);
    // Content: present byte, LEB128 length (1 byte below 128, 2 up to 16383, 3 above), the text.
    const std::size_t leb = textLength < 128 ? 1 : (textLength < 16384 ? 2 : 3);
    const std::size_t n = 1 + leb + textLength;
    const Bytes name = {1, 1, 0};  // tag 1, length 1, null string
    ASSERT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 4), name);
    if (n < 255) {
      EXPECT_EQ(bytes[4], 2);
      EXPECT_EQ(bytes[5], n);
      EXPECT_EQ(bytes.size(), 1 + 3 + 2 + n + 1);
    } else {
      const Bytes wide = {2, 0, static_cast<std::uint8_t>(n & 0xFF), static_cast<std::uint8_t>(n >> 8)};
      EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), wide);
      EXPECT_EQ(bytes.size(), 1 + 3 + 4 + n + 1);
      EXPECT_EQ(bytes[8], 1);  // the content follows the wide length whole
    }
    EXPECT_EQ(bytes.back(), 0);
    SaveDatabase::Attribute back;
    SaveUtil::LoadFromBinaryContent(bytes, back);
    EXPECT_EQ(back.Value, a.Value);
  }
}

TEST(SaveDatabaseBinary, NestedWideFieldsKeepTheOuterFramingWhole) {
  // An attribute with a wide value inside a collection whose field is wide too:
  // the inner record is written twice, once per pass of the outer field.
  auto edc = SaveDatabase::CreateEntityDataCollection();
  edc->EntityId = 3;
  edc->SharedAttributes = {Testing::MakeAttribute("L", std::string(400, 'x')), Testing::MakeAttribute("S", "y")};
  const Bytes bytes = SaveUtil::SaveToBinaryContent(*edc);
  SaveDatabase::EntityDataCollection back;
  SaveUtil::LoadFromBinaryContent(bytes, back);
  ASSERT_EQ(back.SharedAttributes.size(), 2u);
  EXPECT_EQ(back.SharedAttributes[0]->Value, std::string(400, 'x'));
  EXPECT_EQ(back.SharedAttributes[1]->Name, "S");
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(back), bytes);
}

TEST(SaveDatabaseBinary, AFieldAbove65535BytesFailsInsteadOfWritingAWrongLength) {
  SaveDatabase::Attribute a;
  a.Value = std::string(65533, 'v');  // 1 + 3 + 65533 = 65537 bytes of content
  EXPECT_THROW(SaveUtil::SaveToBinaryContent(a), Engine::InvalidOperationException);
  a.Value = std::string(65531, 'v');  // 65535 bytes: the largest that fits
  EXPECT_NO_THROW(SaveUtil::SaveToBinaryContent(a));
}

TEST(SaveDatabaseXml, MatchesTheGoldenAndReadsBack) {
  const std::string golden = ReadGoldenText("database.xml");
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*Testing::MakeDatabaseRecord(true)), golden);
  SaveDatabase back;
  SaveUtil::LoadFromXmlContent(back, golden);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(back), golden);
}

TEST(SaveDatabaseXml, LongNamesReadLikeTheShortForm) {
  SaveDatabase back;
  SaveUtil::LoadFromXmlContent(back, ReadGoldenText("database_longnames.xml"));
  EXPECT_EQ(SaveUtil::SaveToXmlContent(back), ReadGoldenText("database.xml"));
}

TEST(SaveDatabaseXml, OneCurrencyAndEmptyArrays) {
  SaveDatabase d;
  auto gem = SaveDatabase::CreateCurrencyData();
  gem->Count = 100;
  d.Currencies = {gem};
  const std::string text = SaveUtil::SaveToXmlContent(d);
  EXPECT_NE(text.find("<Root ><Cus Lgh=\"1\" ><I0 ><Tp V=\"0\" /><Ct V=\"100\" /></I0></Cus><Ent Lgh=\"0\" />"
                      "<Ts Lgh=\"0\" /></Root>"),
            std::string::npos)
      << text;
}

TEST(SaveDatabaseXml, ALaterDuplicateWinsAndAMissingFieldKeepsItsValue) {
  SaveDatabase::CurrencyData c;
  c.Count = 7;
  SaveUtil::LoadFromXmlContent(c, "<Root><Tp V=\"1\"/><Type V=\"2\"/></Root>");
  EXPECT_EQ(c.Type, static_cast<CurrencyType>(2));
  EXPECT_EQ(c.Count, 7u);
}

TEST(SaveDatabaseXml, AnEmptySlotReadsAsNoRecord) {
  SaveDatabase d;
  SaveUtil::LoadFromXmlContent(d, "<Root><Cus Lgh=\"2\"><___NoData___/><I1><Ct V=\"4\"/></I1></Cus></Root>");
  ASSERT_EQ(d.Currencies.size(), 2u);
  EXPECT_EQ(d.Currencies[0], nullptr);
  EXPECT_EQ(d.Currencies[1]->Count, 4u);
}

// ---------------------------------------------------------------------------
// Pinned forms: every field of every record set to a value of its own, and the
// absent texts, in both forms.

std::shared_ptr<SaveDatabase> FullDatabase() {
  auto d = Testing::MakeDatabaseRecord(false);
  auto other = SaveDatabase::CreateCurrencyData();
  other->Type = static_cast<CurrencyType>(3);
  other->Count = 4000000000u;
  d->Currencies.push_back(other);
  auto second = SaveDatabase::CreateEntityData();
  second->InstanceId = -200001;
  second->Attributes = {Testing::MakeAttribute("B", "y"), Testing::MakeAttribute("", "")};
  d->Entities[0]->Instances.push_back(second);
  auto empty = SaveDatabase::CreateEntityDataCollection();
  empty->EntityId = -2;
  d->Entities.push_back(empty);
  auto t = SaveDatabase::CreateTaskData();
  t->Name = "Refill";
  t->EntityId = 5;
  t->InstanceId = 12;
  t->StartTime = IO::DateTime(IO::SystemDateTime::FromParts(2025, 11, 30, 23, 59, 58, 999));
  t->AutoComplete = true;
  t->Interval = 2.5f;
  t->RepeatCount = -1;
  t->MethodName = "Add";
  t->MethodValue = "gems:5";
  t->PriceMode = TaskPriceMode::BuyAtBegin;
  t->RepeatPrice = Price(25, static_cast<CurrencyType>(2));
  t->Reducible = true;
  t->ExecuteCount = 3;
  d->Tasks = {Testing::MakeRefillTask(), t};
  return d;
}

// Null texts and a new task (its zeros and its minimum date).
std::shared_ptr<SaveDatabase> AbsentDatabase() {
  auto d = SaveDatabase::CreateSaveDatabase();
  auto edc = SaveDatabase::CreateEntityDataCollection();
  edc->SharedAttributes = {SaveDatabase::CreateAttribute()};
  d->Entities = {edc};
  d->Tasks = {SaveDatabase::CreateTaskData()};
  return d;
}

TEST(SaveDatabaseForms, EveryFieldAndTheAbsentTextsArePinned) {
  const auto fresh = [] { return SaveDatabase::CreateSaveDatabase(); };
  IO::Testing::ExpectPinnedForms(*FullDatabase(), fresh, "database_full");
  IO::Testing::ExpectPinnedSaves(*AbsentDatabase(), fresh, "database_absent");
  SaveDatabase read;
  SaveUtil::LoadFromBinaryContent(ReadGoldenHex("forms/database_absent.hex"), read);
  ASSERT_EQ(read.Tasks.size(), 1u);
  EXPECT_EQ(read.Tasks[0]->Name, std::nullopt);
  EXPECT_EQ(read.Tasks[0]->MethodValue, std::nullopt);
  EXPECT_EQ(read.Entities[0]->SharedAttributes[0]->Value, std::nullopt);
}

// ---------------------------------------------------------------------------
// Damaged data: every truncation and flipped bytes of each golden, and the saved
// fuzz inputs, end in an error or a partial record, never a crash.

TEST(SaveDatabaseDamaged, TruncatedAndFlippedGoldens) {
  const std::pair<const char*, std::uint8_t> goldens[] = {
      {"attribute.hex", 0}, {"database.hex", 0}, {"task.hex", 0}, {"database.xml", 1}, {"database_longnames.xml", 1},
      {"forms/database_full.hex", 0}, {"forms/database_full.xml", 1}};
  for (const auto& [golden, form] : goldens) {
    SCOPED_TRACE(golden);
    const std::string name = golden;
    const Bytes bytes = form == 0 ? ReadGoldenHex(name) : [&] {
      const std::string text = ReadGoldenText(name);
      return Bytes(text.begin(), text.end());
    }();
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      Bytes input{form};
      input.insert(input.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      Testing::FuzzSavedRecords(input.data(), input.size());
      if (n == bytes.size()) continue;
      for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
        Bytes flipped{form};
        flipped.insert(flipped.end(), bytes.begin(), bytes.end());
        flipped[n + 1] ^= flip;
        Testing::FuzzSavedRecords(flipped.data(), flipped.size());
      }
    }
  }
}

TEST(SaveDatabaseDamaged, ATruncatedDatabaseKeepsTheFieldsReadSoFar) {
  Bytes bytes = ReadGoldenHex("database.hex");
  bytes.resize(1 + 20);  // the whole Currencies field, then the start of Entities
  SaveDatabase d;
  IO::SaveUtil::LoadFromBinaryContent(bytes, d);
  ASSERT_EQ(d.Currencies.size(), 1u);
  EXPECT_EQ(d.Currencies[0]->Count, 100u);
  EXPECT_TRUE(d.Entities.empty());
}

TEST(SaveDatabaseDamaged, SavedFuzzInputs) {
  const std::filesystem::path dir = IO::Testing::TestDataPath("fuzz");
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Testing::FuzzSavedRecords(input.data(), input.size());
  }
}

}  // namespace
}  // namespace Tarvo::Framework
