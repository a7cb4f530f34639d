#include "services/backend/StreamObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/backend/Encoder.h"
#include "services/backend/testing/BackendTestSupport.h"

namespace Quorv::Encoding {
namespace {

using Quorv::Testing::Hex;
using Quorv::Testing::ToHex;
using DataType = StreamObject::DataType;
using KeyValue = StreamObject::KeyValue;

const char* const kHead = "01 00 04 52 6F 6F 74";  // version 1, "Root"

// One value under key 1 in the root, then no children.
std::string OneValue(const std::string& entry) { return std::string(kHead) + " 01 00 00 00 " + entry + " 00 00 00 00"; }

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
std::string RepeatHex(const char* byte, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(" ") + byte;
  return out;
}

struct Golden {
  const char* name;
  std::function<void(StreamObject&)> fill;
  std::string message;  // uncompressed, hex
};

const std::vector<Golden>& Goldens() {
  static const std::vector<Golden> goldens = {
      {"empty record", [](StreamObject&) {}, std::string(kHead) + " 00 00 00 00 00 00 00 00"},
      {"Int32 5 under key 1", [](StreamObject& r) { r.Set(1, 5); }, OneValue("04 01 05 00 00 00")},
      {"Boolean", [](StreamObject& r) { r.Set(1, true); }, OneValue("00 01 01")},
      {"Byte", [](StreamObject& r) { r.Set(1, std::uint8_t{0xAB}); }, OneValue("01 01 AB")},
      {"Double", [](StreamObject& r) { r.Set(1, 1.5); }, OneValue("02 01 00 00 00 00 00 00 F8 3F")},
      {"Int16", [](StreamObject& r) { r.Set(1, std::int16_t{-2}); }, OneValue("03 01 FE FF")},
      {"Int64", [](StreamObject& r) { r.Set(1, std::int64_t{-1}); }, OneValue("05 01 FF FF FF FF FF FF FF FF")},
      {"SByte", [](StreamObject& r) { r.Set(1, std::int8_t{-3}); }, OneValue("06 01 FD")},
      {"Single", [](StreamObject& r) { r.Set(1, 1.0f); }, OneValue("07 01 00 00 80 3F")},
      {"String", [](StreamObject& r) { r.Set(1, "ab"); }, OneValue("08 01 02 61 62")},
      {"UInt16", [](StreamObject& r) { r.Set(1, std::uint16_t{0x1234}); }, OneValue("09 01 34 12")},
      {"UInt32", [](StreamObject& r) { r.Set(1, std::uint32_t{0xDEADBEEF}); }, OneValue("0A 01 EF BE AD DE")},
      {"UInt64", [](StreamObject& r) { r.Set(1, std::uint64_t{0x0102030405060708}); },
       OneValue("0B 01 08 07 06 05 04 03 02 01")},
      {"Char of 1 byte", [](StreamObject& r) { r.Add(KeyValue(1, u'A')); }, OneValue("0C 01 41")},
      {"Char of 2 bytes", [](StreamObject& r) { r.Add(KeyValue(1, u'\u06A9')); }, OneValue("0C 01 DA A9")},
      {"Char of 3 bytes", [](StreamObject& r) { r.Add(KeyValue(1, u'\u20AC')); }, OneValue("0C 01 E2 82 AC")},
      {"ByteArray", [](StreamObject& r) { r.Set(1, Engine::Bytes{1, 2}); }, OneValue("0D 01 02 00 00 00 01 02")},
      {"LongArray", [](StreamObject& r) { r.Set(1, std::vector<std::int64_t>{1}); },
       OneValue("0E 01 01 00 00 00 01 00 00 00 00 00 00 00")},
      {"IntArray", [](StreamObject& r) { r.Set(1, std::vector<std::int32_t>{-1}); },
       OneValue("0F 01 01 00 00 00 FF FF FF FF")},
      {"SingleArray", [](StreamObject& r) { r.Set(1, std::vector<float>{2.0f}); },
       OneValue("10 01 01 00 00 00 00 00 00 40")},
      {"CharArray counted in UTF-16 units",
       [](StreamObject& r) { r.Add(KeyValue(1, std::optional<std::u16string>(u"a\U0001F600"))); },
       OneValue("11 01 03 00 00 00 61 F0 9F 98 80")},
      {"StringArray with an absent element",
       [](StreamObject& r) { r.Set(1, StringArray{"x", std::nullopt}); }, OneValue("12 01 02 00 00 00 01 78 00")},
      {"BooleanArray", [](StreamObject& r) { r.Set(1, std::vector<bool>{true, false}); },
       OneValue("13 01 02 00 00 00 01 00")},
      {"absent string", [](StreamObject& r) { r.Set(1, std::optional<std::string>()); }, OneValue("08 01 00")},
      {"absent array", [](StreamObject& r) { r.Set(1, std::optional<Engine::Bytes>()); },
       OneValue("0D 01 00 00 00 00")},
      {"string of 127 bytes", [](StreamObject& r) { r.Set(1, Repeat('a', 127)); },
       OneValue("08 01 7F" + RepeatHex("61", 127))},
      {"string of 128 bytes", [](StreamObject& r) { r.Set(1, Repeat('a', 128)); },
       OneValue("08 01 80 01" + RepeatHex("61", 128))},
      {"key 3 set twice", [](StreamObject& r) { r.Set(3, 1); r.Set(3, 2); },
       std::string(kHead) + " 02 00 00 00 04 03 01 00 00 00 04 03 02 00 00 00 00 00 00 00"},
      {"child L from Get", [](StreamObject& r) { r.Get("L"); },
       std::string(kHead) + " 00 00 00 00 01 00 00 00 01 4C 00 00 00 00 00 00 00 00"},
  };
  return goldens;
}

TEST(StreamObjectTest, GoldenMessagesWriteAndReadBack) {
  for (const Golden& g : Goldens()) {
    DictionaryStream root;
    g.fill(root);
    const Engine::Bytes written = Encoder::WriteMessage(root);
    EXPECT_EQ(ToHex(written), ToHex(Hex(g.message))) << g.name;
    DictionaryStream read = Encoder::ParseMessage(written);
    EXPECT_EQ(ToHex(Encoder::WriteMessage(read)), ToHex(written)) << g.name << ": read back and written again";
  }
}

TEST(StreamObjectTest, ReadsKeepTheFirstValueAndAbsentBecomesEmpty) {
  DictionaryStream root;
  root.Set(3, 1);
  root.Set(3, 2);
  root.Set(4, std::optional<std::string>());
  root.Set(5, std::optional<Engine::Bytes>());
  EXPECT_EQ(root.GetString(4, "default"), std::nullopt) << "absent, not the default, before writing";
  DictionaryStream read = Encoder::ParseMessage(Encoder::WriteMessage(root));
  EXPECT_EQ(read.GetInt32(3, 0), 1);
  EXPECT_EQ(read.List().size(), 3u + 1u);
  EXPECT_EQ(read.GetString(4, std::nullopt), "");
  EXPECT_EQ(read.GetByteArray(5, std::nullopt), Engine::Bytes{});
  EXPECT_EQ(read.GetInt32(9, 7), 7) << "a missing key gives the default";
}

TEST(StreamObjectTest, WritingMendsAbsentNamesAndStringArrayElements) {
  DictionaryStream root;
  root.AddObject(std::nullopt);
  root.Set(1, StringArray{std::nullopt});
  Encoder::WriteMessage(root);
  EXPECT_EQ(root.Objects()[0]->Key(), "");
  EXPECT_EQ(std::get<StringArray>(root.List()[0].Value), StringArray{""});
}

TEST(StreamObjectTest, VersionSevenStillWritesOne) {
  DictionaryStream root;
  root.Version = 7;
  EXPECT_EQ(ToHex(Encoder::WriteMessage(root)).substr(0, 5), "01 00");
  DictionaryStream read = Encoder::ParseMessage(Hex("07 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(read.Version, 7) << "read back unchecked";
  EXPECT_EQ(read.Key(), "");
}

TEST(StreamObjectTest, TypeErrors) {
  DictionaryStream root;
  root.Set(1, 5);
  root.Set(2, "text");
  EXPECT_THROW(root.GetInt64(1, 0), InvalidCastException) << "no widening";
  EXPECT_THROW(root.GetInt16(1, 0), InvalidCastException) << "no narrowing";
  EXPECT_THROW(root.GetUInt32(1, 0), InvalidCastException);
  EXPECT_THROW(root.GetByteArray(2, std::nullopt), InvalidCastException);
  EXPECT_THROW(root.GetInt32(2, 0), InvalidCastException);

  DictionaryStream wrongNumber;
  wrongNumber.Add(KeyValue(DataType::Int32, 1, std::string("5")));
  EXPECT_THROW(Encoder::WriteMessage(wrongNumber), InvalidCastException);

  DictionaryStream loose;  // strings and arrays of another type write as empty
  loose.Add(KeyValue(DataType::String, 1, 5));
  loose.Add(KeyValue(DataType::IntArray, 2, std::string("x")));
  EXPECT_EQ(ToHex(Encoder::WriteMessage(loose)),
            std::string(kHead) + " 02 00 00 00 08 01 00 0F 02 00 00 00 00 00 00 00 00");

  DictionaryStream badType;
  badType.Add(KeyValue(static_cast<DataType>(20), 1, 5));
  EXPECT_THROW(Encoder::WriteMessage(badType), InvalidDataException);
}

TEST(StreamObjectTest, ReadingRefusesBadBytes) {
  struct Case {
    const char* name;
    std::string message;
    const char* error;
  };
  const std::string twoValues = std::string(kHead) + " 01 00 00 00 ";
  const Case cases[] = {
      {"type byte 20", twoValues + "14 01 00 00 00 00 00", "invalid DateType"},
      {"type byte 255", twoValues + "FF 01 00 00 00 00 00", "invalid DateType"},
      {"byte array count past the end", twoValues + "0D 01 FF FF 00 00 01 02", "unexpected end"},
      {"negative array count", twoValues + "0F 01 FF FF FF FF 00 00 00 00", "negative array count"},
      {"long array count past the end", twoValues + "0E 01 02 00 00 00" + RepeatHex("00", 12), "array count past"},
      {"value count past the end", std::string(kHead) + " FF FF FF 7F 00 00 00 00", "value count past"},
      {"child count past the end", std::string(kHead) + " 00 00 00 00 FF FF FF 7F" + RepeatHex("00", 20),
       "child count past"},
      {"string length of six bytes", twoValues + "08 01 80 80 80 80 80 01", "malformed string length"},
      {"negative string length", twoValues + "08 01 FF FF FF FF 0F", "negative string length"},
      {"lone surrogate as a char", twoValues + "0C 01 ED A0 80 00 00 00 00", "invalid UTF-8"},
      {"four-byte char", twoValues + "0C 01 F0 9F 98 80 00 00 00 00", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    try {
      Encoder::ParseMessage(Hex(c.message));
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const InvalidDataException& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(StreamObjectTest, NegativeCountsReadAsNone) {
  DictionaryStream read = Encoder::ParseMessage(Hex(std::string(kHead) + " FF FF FF FF 00 00 00 80"));
  EXPECT_TRUE(read.List().empty());
  EXPECT_TRUE(read.Objects().empty());
}

TEST(StreamObjectTest, NestingDeeperThanTheLimitFails) {
  auto nested = [](int depth) {
    DictionaryStream root;
    StreamObject* node = &root;
    for (int i = 0; i < depth; ++i) node = &node->Get("n");
    return Encoder::WriteMessage(root);
  };
  EXPECT_NO_THROW(Encoder::ParseMessage(nested(StreamObject::kMaxDepth)));
  EXPECT_THROW(Encoder::ParseMessage(nested(StreamObject::kMaxDepth + 1)), InvalidDataException);
}

TEST(StreamObjectTest, ChildLookupTakesTheFirstOfManyAndKeepsReferences) {
  DictionaryStream root;
  StreamObject& first = root.Get("M_0");
  for (int i = 0; i < 40; ++i) root.AddObject("M_" + std::to_string(i % 20));
  first.Set(1, 7);
  EXPECT_EQ(root.Get("M_0").GetInt32(1, 0), 7) << "the reference survived 40 appends; the first M_0 wins";
  EXPECT_EQ(root.Get("M_5").Key(), "M_5");
  EXPECT_EQ(root.Objects().size(), 41u);
  root.Get("new");
  EXPECT_EQ(root.Objects().size(), 42u);
  EXPECT_EQ(&root.Get("new"), root.Objects().back().get());
  EXPECT_TRUE(root.HasObject("M_19"));
  EXPECT_FALSE(root.HasObject("M_20"));
}

TEST(StreamObjectTest, ANamelessChildNamedByWritingIsFoundByItsNewNameAmongFewOrMany) {
  // Below 16 children the lookup walks the list, from 16 on it uses the name index:
  // both must find the child that writing named "".
  for (const int others : {3, 20}) {
    DictionaryStream root;
    for (int i = 0; i < others; ++i) root.Get("M_" + std::to_string(i));
    root.AddObject(std::nullopt);
    EXPECT_TRUE(root.HasObject("M_0"));  // a lookup before the write: the index is built
    Encoder::WriteMessage(root);
    const StreamObject& named = *root.Objects().back();
    EXPECT_EQ(named.Key(), "");
    EXPECT_EQ(&root.Get(""), &named) << others << " others";
    EXPECT_EQ(root.Objects().size(), static_cast<std::size_t>(others + 1)) << others << " others: no duplicate";
  }
}

TEST(StreamObjectTest, DecimalsPassThroughAsTheirSixteenBytesAndNoValueReadsAsOne) {
  Decimal d;
  for (std::size_t i = 0; i < d.Bytes.size(); ++i) d.Bytes[i] = static_cast<std::uint8_t>(0xF0 + i);
  Encoder::DBinaryWriter writer;
  writer.Write(std::int32_t{7});
  writer.Write(d);
  ASSERT_EQ(writer.Buffer().size(), 20u);
  Encoder::DBinaryReader reader(writer.Buffer());
  EXPECT_EQ(reader.ReadInt32(), 7);
  EXPECT_EQ(reader.ReadDecimal(), d);
  EXPECT_EQ(reader.Remaining(), 0u);
  Encoder::DBinaryReader shortOne(std::span<const std::uint8_t>(writer.Buffer().data(), 19));
  shortOne.ReadInt32();
  EXPECT_THROW(shortOne.ReadDecimal(), EndOfStreamException);

  DictionaryStream root;
  root.Set(1, 5);
  EXPECT_EQ(root.GetDecimal(2, d), d) << "an absent key gives the default";
  EXPECT_THROW(root.GetDecimal(1, d), InvalidCastException);
}

}  // namespace
}  // namespace Quorv::Encoding
