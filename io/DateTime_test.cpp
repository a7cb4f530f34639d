/*
 * Checks the date record from both ends: the exact text and bytes it saves to, and the fields that
 * come back from them. Most checks start from one known date, and a small holder record carries it
 * through SaveUtil so that the nested forms are exercised too. Damaged input and impossible field
 * values must end in exceptions, not in wrong dates. The local-time check changes the process time
 * zone and puts it back before it ends.
 */
#include "io/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>

#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/SaveUtil.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::IO {
namespace {

// The result starts with a clean dirty flag and unspecified kind, which the dirty and equality
// checks rely on.
DateTime Sample() { return DateTime(SystemDateTime::FromParts(2024, 3, 5, 7, 8, 9, 10)); }

// A record holding one date, to see the nested forms.
struct Holder final : IStreamable {
  // Starts as the minimum date because an all-zero DateTime cannot be saved.
  DateTime When = DateTime::CreateDateTime();
  void Save(IXmlElement& e, XmlSaveStream& s) const override { e.AppendChild(s.Create("When", When)); }
  void Save(BinarySaveStream& s) const override { s.Write(When); }
  void Load(IXmlElement& e, XmlLoadStream& s) override {
    // Without a "When" child the member keeps its present value.
    if (IXmlElement* c = e.Item("When")) When = s.ReadSavable<DateTime>(*c, &DateTime::CreateDateTime);
  }
  void Load(BinaryLoadStream& s) override { When = s.ReadSavable<DateTime>(&DateTime::CreateDateTime); }
};

TEST(DateTime, SavedFormsOfAKnownDate) {
  Holder h;
  h.When = Sample();
  // 738,949 whole days of 864,000,000,000 ticks, plus 256,890,100,000 ticks for 07:08:09.010
  // (25,689.01 seconds).
  EXPECT_EQ(h.When.Ticks(), 638452192890100000);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(h),
            std::string(XmlDocument::DefaultDeclaration) + "<Root ><When ><LG V=\"638452192890100000\" /></When></Root>");
  const auto bytes = SaveUtil::SaveToBinaryContent(h);
  // The first byte is left out of the comparison; the golden data covers the rest.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end()), Testing::ReadGoldenHex("datetime.hex"));

  Holder back;
  SaveUtil::LoadFromBinaryContent(bytes, back);
  EXPECT_EQ(back.When, Sample());
  EXPECT_EQ(back.When.Kind(), DateTimeKind::Unspecified);
  // The factory hands out a dirty record, so a clean one here shows that loading clears the flag.
  EXPECT_FALSE(back.When.IsDirty());
  Holder fromXml;
  SaveUtil::LoadFromXmlContent(fromXml, SaveUtil::SaveToXmlContent(h));
  EXPECT_EQ(fromXml.When, Sample());
  EXPECT_FALSE(fromXml.When.IsDirty());
}

TEST(DateTime, XmlLoadingVariants) {
  // Takes the starting value by copy, so each case shows what loading does to a chosen earlier
  // state and leaves the caller's record alone.
  const auto load = [](const std::string& inner, DateTime start) {
    XmlDocument doc;
    doc.LoadXml("<D>" + inner + "</D>");
    XmlLoadStream s(doc);
    start.Load(*doc.FirstChild(), s);
    return start;
  };
  // "BIN": the first 8 bytes little-endian; a later child wins.
  const DateTime fromBin = load("<LG V=\"0\"/><BIN V=\"&#x20;&#x99;H&#x03;&#xE3;&lt;&#xDC;&#x08;\"/>", DateTime());
  EXPECT_EQ(fromBin, Sample());
  // No child: a valid value stays, an all-zero one becomes the minimum date.
  DateTime dirty = Sample();
  // Raised first, so that the check below proves a load clears the flag even when no child
  // matched.
  dirty.SetDirty();
  const DateTime kept = load("<Other V=\"1\"/>", dirty);
  EXPECT_EQ(kept, Sample());
  EXPECT_FALSE(kept.IsDirty());
  const DateTime zero = load("", DateTime());
  EXPECT_EQ(zero.ToString(), "1/1/1 0:0:0");
  // A UTC-kind number reads with kind UTC.
  const DateTime utc = load("<LG V=\"" + std::to_string(638452192890100000 | (std::int64_t{1} << 62)) + "\"/>", DateTime());
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  // The hour stays 7: UTC ticks are taken as they are, with no zone shift.
  EXPECT_EQ(utc.Hour(), 7);
}

TEST(DateTime, LocalKindNumbersCountUtc) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv returned; afterwards the pointer serves
  // only to tell whether TZ was set.
  const std::string saved = old ? old : "";
  // POSIX zone strings count westward, so the minus sign puts local time 3:30 ahead of UTC: stored
  // 07:08 reads as 10:38.
  setenv("TZ", "UTC-3:30", 1);  // Tehran standard time, no daylight saving
  tzset();
  const std::int64_t local = 638452192890100000 | (std::int64_t{2} << 62);
  const SystemDateTime value = SystemDateTime::FromBinary(local);
  EXPECT_EQ(value.Kind, DateTimeKind::Local);
  EXPECT_EQ(value.Hour(), 10);
  EXPECT_EQ(value.Minute(), 38);
  EXPECT_EQ(value.ToBinary(), local);
  // A local time just after the minimum is before it in UTC: stored at the top
  // of the tick range and read back as the same local time.
  const SystemDateTime early = SystemDateTime::FromTicks(SystemDateTime::TicksPerDay / 24, DateTimeKind::Local);
  const std::int64_t stored = early.ToBinary();
  // One hour local less 3:30 is minus 2.5 hours, or 25/240 of a day; in 62 bits that wraps to 2^62
  // minus that amount.
  EXPECT_EQ(stored & 0x3FFF'FFFF'FFFF'FFFF, 0x4000'0000'0000'0000 - 25 * SystemDateTime::TicksPerDay / 240);
  EXPECT_EQ(SystemDateTime::FromBinary(stored), early);
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(DateTime, DirtyTrackingEqualityAndOrder) {
  DateTime d = Sample();
  EXPECT_FALSE(d.IsDirty());
  d.SetMonth(3);
  EXPECT_FALSE(d.IsDirty());
  d.SetMonth(4);
  EXPECT_TRUE(d.IsDirty());
  // The narrow-typed properties read and write the same fields, dirty only on a change.
  d.ClearDirty();
  d.Set_Year(std::int16_t{2024});
  d.Set_Millisecond(std::int16_t{10});
  d.Set_Kind(std::uint8_t{0});
  EXPECT_FALSE(d.IsDirty());
  d.Set_Day(std::uint8_t{6});
  EXPECT_TRUE(d.IsDirty());
  EXPECT_EQ(d.Day(), 6);
  EXPECT_EQ(d._Day(), 6);
  EXPECT_EQ(d._Year(), 2024);

  DateTime a = Sample();
  DateTime b = Sample();
  b.SetDirty();
  EXPECT_TRUE(a == b);
  b.SetKind(DateTimeKind::Utc);
  EXPECT_FALSE(a == b);
  // Kind counts for equality but not for order, so two records can be unequal while neither is
  // less than the other.
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a <= b);

  // 07:08:09 plus 20 hours passes midnight, giving 03:08:09 on 6 March.
  const DateTime later = a + TimeSpan(std::chrono::hours(20));
  EXPECT_EQ(later.ToString(), "6/3/2024 3:8:9");
  EXPECT_FALSE(later.IsDirty());
  EXPECT_EQ(later - a, TimeSpan(std::chrono::hours(20)));
  EXPECT_TRUE(a < later);
  EXPECT_EQ((later - TimeSpan(std::chrono::hours(20))), a);
  // Spans past the calendar, also ones whose sum leaves 64 bits, are out of range.
  EXPECT_THROW(a + TimeSpan(SystemDateTime::MaxTicks), Engine::ArgumentOutOfRangeException);
  // This sum does not fit 64 bits, while the one above fits but exceeds MaxTicks.
  EXPECT_THROW(a + TimeSpan(std::numeric_limits<std::int64_t>::max()), Engine::ArgumentOutOfRangeException);
  // The smallest 64-bit value has no positive counterpart, so subtraction cannot simply negate the
  // span and add it.
  EXPECT_THROW(a - TimeSpan(std::numeric_limits<std::int64_t>::min()), Engine::ArgumentOutOfRangeException);
  EXPECT_EQ(Sample().ToString(), "5/3/2024 7:8:9");
  const auto t = static_cast<std::uint64_t>(638452192890100000);
  // Computed unsigned, so the shift brings in zeros and the narrowing keeps the low 32 bits.
  EXPECT_EQ(Sample().GetHashCode(), static_cast<std::int32_t>(static_cast<std::uint32_t>(t) ^ static_cast<std::uint32_t>(t >> 32)));
}

TEST(DateTime, FactoriesAndInvalidFields) {
  const DateTime created = DateTime::CreateDateTime();
  EXPECT_TRUE(created.IsDirty());
  EXPECT_EQ(created.ToString(), "1/1/1 0:0:0");
  EXPECT_FALSE(created.CloneCopy().IsDirty());
  EXPECT_FALSE(DateTime::Now().IsDirty());
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Today().Hour(), 0);
  EXPECT_GE(DateTime::UtcNow().Year(), 2024);

  DateTime zero;
  EXPECT_THROW(zero.ToSystem(), Engine::ArgumentOutOfRangeException);
  EXPECT_THROW((void)(zero < Sample()), Engine::ArgumentOutOfRangeException);
  Holder invalid;
  invalid.When = zero;
  EXPECT_THROW(SaveUtil::SaveToBinaryContent(invalid), Engine::ArgumentOutOfRangeException);
  DateTime feb = Sample();
  feb.SetMonth(2);
  // Setters do not check the date, so 30 February is held until an operation has to build ticks
  // from it.
  feb.SetDay(30);
  EXPECT_THROW(feb.GetHashCode(), Engine::ArgumentOutOfRangeException);
  zero.Validate();
  EXPECT_EQ(zero.Year(), 1);
}

TEST(DateTime, DamagedBinaryNumbersFail) {
  Holder h;
  // Ticks above the maximum date.
  const std::vector<std::uint8_t> tooLate = {0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F};
  EXPECT_THROW(SaveUtil::LoadFromBinaryContent(tooLate, h), Engine::ArgumentException);
  // Only two of the number's eight bytes are present.
  const std::vector<std::uint8_t> cut = {0x01, 0x01, 0x20, 0x99};
  EXPECT_THROW(SaveUtil::LoadFromBinaryContent(cut, h), Engine::Exception);
}

}  // namespace
}  // namespace Tarvo::Framework::IO
