/*
 * Checks that the player's record survives both storage formats and that the profile repairs
 * incomplete data. One sample record is written, read back and compared field by field, also from
 * input with long names, unknown fields or a cut end. Stored reference forms pin the exact output,
 * which a round trip cannot do, since it would still pass if writer and reader changed together.
 * The remaining tests follow the dirty flags and MyProfile's repairs.
 */
#include "game/player/UserData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/SaveUtil.h"
#include "io/testing/Golden.h"
#include "io/testing/PinnedForms.h"
#include "savegame/testing/SaveGameFixture.h"

namespace {

using Tarvo::Framework::IO::SaveUtil;
using Bytes = std::vector<std::uint8_t>;
using Stats = UserData::Statistics;

// The values differ from the defaults and the four counters from one another, so a lost or swapped
// field shows up. 61.5 is exact in binary floating point and loses nothing on the way through
// text.
std::shared_ptr<UserData> Sample() {
  auto data = UserData::CreateUserData();
  auto stats = Stats::CreateStatistics();
  stats->SetWin(7);
  stats->SetLose(2);
  stats->SetCurrentStreak(3);
  stats->SetMaxStreak(5);
  stats->SetRows({0, 1, 4, 2, 0, 0});
  stats->SetBestTime(61.5f);
  data->SetStats(stats);
  data->SetRated(true);
  return data;
}

void ExpectSample(const UserData& data) {
  // A failed ASSERT leaves this helper at once, before the null pointer is dereferenced below; the
  // calling test itself goes on.
  ASSERT_NE(data.Stats(), nullptr);
  const Stats& s = *data.Stats();
  EXPECT_EQ(s.Win(), 7);
  EXPECT_EQ(s.Lose(), 2);
  EXPECT_EQ(s.CurrentStreak(), 3);
  EXPECT_EQ(s.MaxStreak(), 5);
  EXPECT_EQ(s.Rows(), (std::vector<std::int32_t>{0, 1, 4, 2, 0, 0}));
  EXPECT_FLOAT_EQ(s.BestTime(), 61.5f);
  EXPECT_TRUE(data.Rated());
  EXPECT_FALSE(data.IsDirty()) << "a loaded record is clean";
}

TEST(UserDataRecord, XmlWritesTheShortNamesInOrderAndReadsTheLongOnesToo) {
  const std::string xml = SaveUtil::SaveToXmlContent(*Sample());
  const std::vector<std::string> order = {"<ST", "<WI", "<LO", "<CS", "<MS", "<RS", "<BT", "<RT"};
  std::size_t at = 0;
  for (const std::string& name : order) {
    // Searches from the previous hit onwards, so a name written ahead of its predecessor is not
    // found and the order is proven.
    const std::size_t found = xml.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " in " << xml;
    at = found;
  }
  EXPECT_EQ(xml.find("<Win"), std::string::npos);
  ExpectSample(*SaveUtil::LoadFromXmlContent(UserData::CreateUserData(), xml));

  // Uses the long names throughout and starts with an element, Odd, that is in neither field table
  // and has to be skipped.
  const std::string longForm =
      R"(<?xml version="1.0" encoding="utf-8"?><Root ><Odd V="1" /><Stats ><Win V="7" /><Lose V="2" />)"
      R"(<CurrentStreak V="3" /><MaxStreak V="5" /><Rows Lgh="6"><E0 V="0" /><E1 V="1" /><E2 V="4" />)"
      R"(<E3 V="2" /><E4 V="0" /><E5 V="0" /></Rows><BestTime V="61.5" /></Stats><Rated V="True" /></Root>)";
  ExpectSample(*SaveUtil::LoadFromXmlContent(UserData::CreateUserData(), longForm));
}

TEST(UserDataRecord, BinaryRoundTripsAndSkipsUnknownTagsByTheirTwoByteLength) {
  const Bytes bytes = SaveUtil::SaveToBinaryContent(*Sample());
  ExpectSample(*SaveUtil::LoadFromBinaryContent(bytes, UserData::CreateUserData()));

  // presence, then the first field's tag: Stats (1) with its 2-byte length.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  // The length is stored low byte first.
  const std::size_t statsLength = bytes[2] | (bytes[3] << 8);
  // Presence, tag and the two length bytes take 4 bytes, so the statistics' body starts at index 4
  // and the next tag stands right behind it.
  EXPECT_EQ(bytes[4 + statsLength], 2) << "Rated follows the nested statistics";
  EXPECT_EQ(bytes.back(), 0) << "closed by a zero tag";

  // An unknown field of 300 bytes before the known ones, and one inside the statistics.
  Bytes withUnknown = {bytes[0], 9, 0x2C, 0x01};
  // The length bytes 0x2C 0x01 read as 0x012C, which is 300. That does not fit in one byte, so a
  // reader that ignored the high byte would skip 44 bytes and land inside the filler.
  withUnknown.insert(withUnknown.end(), 300, 0xEE);
  // Starts at the second byte, because the presence byte was already copied to the front.
  withUnknown.insert(withUnknown.end(), bytes.begin() + 1, bytes.end());
  ExpectSample(*SaveUtil::LoadFromBinaryContent(withUnknown, UserData::CreateUserData()));
}

TEST(UserDataRecord, ATruncatedBinaryRecordKeepsTheFieldsReadSoFar) {
  auto stats = Stats::CreateStatistics();
  stats->SetWin(4);
  stats->SetLose(9);
  const Bytes bytes = SaveUtil::SaveToBinaryContent(*stats);
  // presence + Win (tag, 2-byte length, int) = 8 bytes; cut inside Lose.
  const Bytes cut(bytes.begin(), bytes.begin() + 10);
  // Win ends at index 7, so the 10 bytes kept include Lose's tag and the first of its two length
  // bytes. Lose therefore stays at its default 0 instead of 9.
  auto read = SaveUtil::LoadFromBinaryContent(cut, Stats::CreateStatistics());
  EXPECT_EQ(read->Win(), 4);
  EXPECT_EQ(read->Lose(), 0);
  EXPECT_FLOAT_EQ(read->BestTime(), -1.0f);
}

TEST(UserDataRecord, EveryFieldAndAbsentStatisticsArePinned) {
  namespace Golden = Tarvo::Framework::IO::Testing;
  Golden::ExpectPinnedForms(*Sample(), [] { return UserData::CreateUserData(); }, "userdata");
  // No statistics: an empty slot in both forms.
  const auto bare = UserData::CreateUserData();
  // The bare record has null statistics, as CreateUserData does not make them; this pins how the
  // empty slot is written.
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*bare), Golden::ReadGoldenText("forms/userdata_bare.xml"));
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*bare), Golden::ReadGoldenHex("forms/userdata_bare.hex"));
  const auto read = SaveUtil::LoadFromBinaryContent(Golden::ReadGoldenHex("forms/userdata_bare.hex"), UserData::CreateUserData());
  ASSERT_NE(read->Stats(), nullptr) << "an empty slot reads as fresh statistics";
  EXPECT_EQ(read->Stats()->Win(), 0);
  EXPECT_FALSE(read->Rated());
}

TEST(UserDataRecord, SettersMarkDirtyOnlyOnAChangeAndTheUserDataSeesItsStatistics) {
  auto data = Sample();
  data->ClearDirtyAll();
  EXPECT_FALSE(data->IsDirty());
  // 7 and true are the values Sample already set, so neither setter raises a flag. The 8 below
  // does, and the user data reports it although its own flag stays down.
  data->Stats()->SetWin(7);
  data->SetRated(true);
  EXPECT_FALSE(data->IsDirty());
  data->Stats()->SetWin(8);
  EXPECT_TRUE(data->IsDirty());
  data->ClearDirty();
  EXPECT_TRUE(data->IsDirty()) << "ClearDirty leaves the statistics' flag";
  data->ClearDirtyAll();
  EXPECT_FALSE(data->IsDirty());
}

TEST(MyProfileValidate, MakesEmptyStatisticsAndReplacesADistributionOfAnotherLength) {
  MyProfile fresh;
  // A new profile has no user data, so this one call has to make the record, its statistics and
  // the six counters.
  fresh.Validate();
  ASSERT_NE(fresh.Data(), nullptr);
  const Stats& s = *fresh.Data()->Stats();
  EXPECT_EQ(s.Win(), 0);
  EXPECT_EQ(s.Lose(), 0);
  EXPECT_EQ(s.CurrentStreak(), 0);
  EXPECT_EQ(s.MaxStreak(), 0);
  EXPECT_FLOAT_EQ(s.BestTime(), -1.0f);
  EXPECT_EQ(s.Rows(), std::vector<std::int32_t>(6, 0));
  EXPECT_FALSE(fresh.IsRated());

  const std::vector<std::vector<std::int32_t>> kept = {{1, 2, 3, 4, 5, 6}};
  const std::vector<std::vector<std::int32_t>> replaced = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6, 7}, {}};
  for (const auto& rows : kept) {
    fresh.Data()->Stats()->SetRows(rows);
    // SetRows has just raised the flag. Clearing it here means the flag checked afterwards tells
    // what Validate did.
    fresh.Data()->ClearDirtyAll();
    fresh.Validate();
    EXPECT_EQ(fresh.Data()->Stats()->Rows(), rows);
    EXPECT_FALSE(fresh.Data()->IsDirty());
  }
  for (const auto& rows : replaced) {
    fresh.Data()->Stats()->SetRows(rows);
    fresh.Data()->ClearDirtyAll();
    fresh.Validate();
    EXPECT_EQ(fresh.Data()->Stats()->Rows(), std::vector<std::int32_t>(6, 0)) << rows.size();
    // The replacement has to count as a change, or the repaired rows would not be seen as needing
    // a save.
    EXPECT_TRUE(fresh.Data()->IsDirty());
  }
}

TEST(MyProfileValidate, UserDataWithoutStatisticsGetsThemAndAForeignRecordIsATypeError) {
  MyProfile profile;
  // The record exists but its statistics are null, so Validate has to fill them in without
  // replacing the record.
  profile.SetUserData(UserData::CreateUserData());
  profile.Validate();
  ASSERT_NE(profile.Data()->Stats(), nullptr);
  profile.SetIsRated(true);
  EXPECT_TRUE(profile.IsRated());

  MyProfile foreign;
  // The slot takes other record types without complaint; the mismatch surfaces when Data casts it.
  foreign.SetUserData(std::make_shared<Tarvo::Framework::Testing::TestUserData>());
  EXPECT_THROW(foreign.Data(), Engine::InvalidOperationException);
}

}  // namespace
