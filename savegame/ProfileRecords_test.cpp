#include "savegame/ProfileRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/SaveUtil.h"
#include "io/testing/Golden.h"
#include "io/testing/PinnedForms.h"
#include "savegame/testing/FuzzProfiles.h"
#include "savegame/testing/SaveGameFixture.h"

namespace Tarvo::Framework::IO {
namespace {

using Testing::ReadGoldenHex;
using Testing::ReadGoldenText;
using Tarvo::Framework::Testing::SaveGameFixture;
using Tarvo::Framework::Testing::TestProfile;
using Tarvo::Framework::Testing::TestUserData;

const SystemDateTime kSaved = SystemDateTime::FromParts(2024, 3, 5, 12, 5, 0);

std::shared_ptr<TestProfile> MakeProfile() {
  auto p = std::make_shared<TestProfile>();
  p->Validate();
  p->SetServerVersion(3);
  p->SetUserId(std::string("player-7"));
  p->SetLastSaveGameTime(12.5f);
  p->SetLastSaveDateTime(DateTime(kSaved));
  p->SetTotalPlayTime(3600.25);
  p->SetDatabase(std::string(R"(<Root ><Cus Lgh="0" /></Root>)"));
  p->SetEmail(std::string("a@b.ir"));
  p->Data().Score = 42;
  p->AddCloudProfile("Web", std::string("acc-1"));
  return p;
}

void ExpectGoldenFields(const TestProfile& p) {
  EXPECT_EQ(p.ServerVersion(), 3u);
  EXPECT_EQ(p.UserId(), "player-7");
  EXPECT_EQ(p.LastSaveGameTime(), 12.5f);
  EXPECT_EQ(p.LastSaveDateTime().ToSystem(), kSaved);
  EXPECT_EQ(p.TotalPlayTime(), 3600.25);
  EXPECT_EQ(p.Database(), R"(<Root ><Cus Lgh="0" /></Root>)");
  EXPECT_EQ(p.Email(), "a@b.ir");
  EXPECT_EQ(p.Data().Score, 42);
  ASSERT_EQ(p.Clouds().size(), 1u);
  EXPECT_EQ(p.Clouds()[0]->Name(), "Web");
  EXPECT_EQ(p.Clouds()[0]->UserId(), "acc-1");
  EXPECT_FALSE(p.IsDirty()) << "a read profile starts clean";
}

class ProfileRecordsTest : public SaveGameFixture {};

TEST_F(ProfileRecordsTest, XmlGoldenWithShortKeysAndLongNames) {
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*MakeProfile()), ReadGoldenText("profile.xml"));
  for (const char* golden : {"profile.xml", "profile_longnames.xml"}) {
    SCOPED_TRACE(golden);
    TestProfile read;
    SaveUtil::LoadFromXmlContent(read, ReadGoldenText(golden));
    ExpectGoldenFields(read);
  }
}

TEST_F(ProfileRecordsTest, BinaryGoldenSkipsUnknownIdsAndKeepsATruncatedBody) {
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*MakeProfile()), ReadGoldenHex("profile.hex"));
  for (const char* golden : {"profile.hex", "profile_unknown.hex"}) {
    SCOPED_TRACE(golden);
    TestProfile read;
    SaveUtil::LoadFromBinaryContent(ReadGoldenHex(golden), read);
    ExpectGoldenFields(read);
  }
  // Cut inside the database text: what came before stays, and the profile is still validated.
  std::vector<std::uint8_t> cut = ReadGoldenHex("profile.hex");
  cut.resize(60);
  TestProfile read;
  SaveUtil::LoadFromBinaryContent(cut, read);
  EXPECT_EQ(read.ServerVersion(), 3u);
  EXPECT_EQ(read.TotalPlayTime(), 3600.25);
  EXPECT_EQ(read.Database(), "");
  EXPECT_TRUE(read.Clouds().empty());
}

TEST_F(ProfileRecordsTest, NewProfileIsRepairedByValidate) {
  TestProfile p;
  EXPECT_EQ(p.UserId(), "Default");
  EXPECT_EQ(p.ServerVersion(), 0u);
  EXPECT_FALSE(p.Database().has_value());
  p.Validate();
  EXPECT_EQ(p.ServerVersion(), 1u);
  EXPECT_EQ(p.Database(), "");
  EXPECT_TRUE(p.Clouds().empty());
  EXPECT_EQ(p.LastSaveDateTime().ToSystem().Ticks, wall.Ticks) << "an unset date becomes the current UTC time";
  EXPECT_TRUE(p.IsDirty());
}

TEST_F(ProfileRecordsTest, CloudEntriesAreOnePerName) {
  TestProfile p;
  p.AddCloudProfile("Web", std::string("first"));
  p.AddCloudProfile("Web", std::string("second"));
  p.AddCloudProfile("Other", std::nullopt);
  ASSERT_EQ(p.Clouds().size(), 2u);
  EXPECT_EQ(p.GetCloudUserId("Web"), "second");
  EXPECT_EQ(p.GetCloudUserId("Other"), std::nullopt);
  EXPECT_EQ(p.GetCloudUserId("Missing"), std::nullopt);
}

TEST_F(ProfileRecordsTest, NestedFlagsMakeTheProfileDirtyAndClearDirtyAllClearsThem) {
  struct Case {
    const char* what;
    void (*dirty)(TestProfile&);
  };
  const Case cases[] = {
      {"user data", [](TestProfile& p) { p.Data().dirty = true; }},
      {"date", [](TestProfile& p) { DateTime d = p.LastSaveDateTime(); d.SetMinute(d.Minute() + 1); p.SetLastSaveDateTime(d); p.ClearDirty(); }},
      {"cloud entry", [](TestProfile& p) { p.Clouds()[0]->SetUserId(std::string("other")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = MakeProfile();
    p->ClearDirtyAll();
    ASSERT_FALSE(p->IsDirty());
    c.dirty(*p);
    p->ClearDirty();
    EXPECT_TRUE(p->IsDirty()) << "own flag clear, nested flag set";
    p->ClearDirtyAll();
    EXPECT_FALSE(p->IsDirty());
  }
  auto p = MakeProfile();
  p->ClearDirtyAll();
  p->SetLastSaveDateTime(p->LastSaveDateTime());
  EXPECT_TRUE(p->IsDirty()) << "the date's setter always marks";
  p->ClearDirtyAll();
  p->SetTotalPlayTime(3600.25);
  EXPECT_FALSE(p->IsDirty()) << "other setters mark only a change";
}

TEST_F(ProfileRecordsTest, SaveDataReadsProfilesOfTheRunningSaveGame) {
  auto data = SaveData::CreateSaveData();
  EXPECT_THROW(SaveUtil::LoadFromXmlContent(*data, ReadGoldenText("savedata.xml")), Engine::InvalidOperationException)
      << "without the game's profile class the user data would be dropped";

  NewSaveGame();
  Launch();
  SaveUtil::LoadFromXmlContent(*data, ReadGoldenText("savedata.xml"));
  ASSERT_EQ(data->Profiles().size(), 1u);
  auto* read = dynamic_cast<TestProfile*>(data->Profiles()[0].get());
  ASSERT_NE(read, nullptr);
  ExpectGoldenFields(*read);

  auto written = SaveData::CreateSaveData();
  written->AddProfile(MakeProfile());
  written->AddProfile(nullptr);
  written->SetActiveProfileIndex(0);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*SaveData::CreateSaveData()),
            R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?><Root ><API V="0" /><PS Lgh="0" /></Root>)");
  auto back = SaveData::CreateSaveData();
  SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(*written), *back);
  ASSERT_EQ(back->Profiles().size(), 2u);
  ExpectGoldenFields(static_cast<TestProfile&>(*back->Profiles()[0]));
  EXPECT_NE(back->Profiles()[1], nullptr) << "binary slots are all made by the factory";
}

TEST_F(ProfileRecordsTest, BaseProfileSkipsUserDataItHasNoRecordFor) {
  Profile read;
  SaveUtil::LoadFromXmlContent(read, ReadGoldenText("profile.xml"));
  EXPECT_EQ(read.UserData(), nullptr);
  EXPECT_EQ(read.Email(), "a@b.ir") << "fields after the user data are read";
  Profile binary;
  SaveUtil::LoadFromBinaryContent(ReadGoldenHex("profile.hex"), binary);
  EXPECT_EQ(binary.UserData(), nullptr);
  ASSERT_EQ(binary.Clouds().size(), 1u);
}

// A second profile with every field set otherwise: a database text long enough
// for a wide length, two cloud entries.
std::shared_ptr<TestProfile> OtherProfile() {
  auto p = std::make_shared<TestProfile>();
  p->Validate();
  p->SetServerVersion(4000000000u);
  p->SetUserId(std::string("\xD8\xA8\xD8\xA7\xD8\xB2\xDB\x8C"));
  p->SetLastSaveGameTime(-0.75f);
  p->SetLastSaveDateTime(DateTime(SystemDateTime::FromParts(1999, 12, 31, 23, 59, 59, 1)));
  p->SetTotalPlayTime(1.0e6 + 0.5);
  p->SetDatabase("<Root >" + std::string(300, 'x') + "</Root>");
  p->SetEmail(std::string("c@d.com"));
  p->Data().Score = -3;
  p->AddCloudProfile("Web", std::string("acc-2"));
  p->AddCloudProfile("Other", std::string("acc-3"));
  return p;
}

// Every absent value a base profile can hold: no user id, e-mail or user data,
// an entry without an account and one without a name.
std::shared_ptr<Profile> AbsentProfile() {
  auto p = Profile::CreateProfile();
  p->SetUserId(std::nullopt);
  p->SetLastSaveDateTime(DateTime(kSaved));
  p->AddCloudProfile("Web", std::nullopt);
  p->AddCloudProfile("", std::string("acc-4"));
  return p;
}

TEST_F(ProfileRecordsTest, EveryFieldAndTheAbsentValuesArePinned) {
  NewSaveGame();
  Launch();
  auto data = SaveData::CreateSaveData();
  data->AddProfile(MakeProfile());
  data->AddProfile(OtherProfile());
  data->SetActiveProfileIndex(1);
  IO::Testing::ExpectPinnedForms(*data, [] { return SaveData::CreateSaveData(); }, "savedata_full");
  IO::Testing::ExpectPinnedSaves(*AbsentProfile(), [] { return std::make_shared<Profile>(); }, "profile_absent");

  // An empty profile slot: "___NoData___" in XML, an unset presence byte in binary.
  auto slots = SaveData::CreateSaveData();
  slots->AddProfile(nullptr);
  slots->SetActiveProfileIndex(-1);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*slots), ReadGoldenText("forms/savedata_slot.xml"));
  EXPECT_EQ(SaveUtil::SaveToBinaryContent(*slots), ReadGoldenHex("forms/savedata_slot.hex"));
  auto read = SaveData::CreateSaveData();
  SaveUtil::LoadFromXmlContent(*read, ReadGoldenText("forms/savedata_slot.xml"));
  ASSERT_EQ(read->Profiles().size(), 1u);
  EXPECT_EQ(read->Profiles()[0], nullptr);
  EXPECT_EQ(read->ActiveProfileIndex(), -1);
}

TEST_F(ProfileRecordsTest, SaveDataLongNamesReadLikeTheShortForm) {
  NewSaveGame();
  Launch();
  auto data = SaveData::CreateSaveData();
  SaveUtil::LoadFromXmlContent(*data, ReadGoldenText("savedata_longnames.xml"));
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*data), ReadGoldenText("savedata.xml"));
}

// Damaged profiles: every truncation and flipped bytes of each golden, in each
// form, and the saved fuzz inputs end in an error or a partial record, never a crash.
TEST(ProfileRecordsDamaged, TruncatedFlippedGoldensAndSavedFuzzInputs) {
  using Bytes = std::vector<std::uint8_t>;
  const auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  TestProfile golden;
  SaveUtil::LoadFromXmlContent(golden, ReadGoldenText("profile.xml"));
  const std::pair<Bytes, std::uint8_t> inputs[] = {
      {text(ReadGoldenText("profile.xml")), 1},
      {text(ReadGoldenText("profile_longnames.xml")), 1},
      {ReadGoldenHex("profile.hex"), 2},
      {text(SaveUtil::CompressXml(golden)), 0},
      {text(ReadGoldenText("savedata.xml")), 3},
      {text(ReadGoldenText("savedata_longnames.xml")), 3},
  };
  for (const auto& [bytes, form] : inputs) {
    SCOPED_TRACE(static_cast<int>(form));
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      Bytes input{form};
      input.insert(input.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      Tarvo::Framework::Testing::FuzzProfiles(input.data(), input.size());
      if (n == bytes.size()) continue;
      for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
        Bytes flipped{form};
        flipped.insert(flipped.end(), bytes.begin(), bytes.end());
        flipped[n + 1] ^= flip;
        Tarvo::Framework::Testing::FuzzProfiles(flipped.data(), flipped.size());
      }
    }
  }
  const std::filesystem::path dir = Testing::TestDataPath("fuzz_profiles");
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Tarvo::Framework::Testing::FuzzProfiles(input.data(), input.size());
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO
