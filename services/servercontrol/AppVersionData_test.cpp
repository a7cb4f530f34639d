#include "services/servercontrol/AppVersionData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "io/SaveUtil.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::ServerControl {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::SaveUtil;
using Testing::ReadTestData;

std::shared_ptr<AppVersionData> ReadVersions(const std::string& xml) {
  return SaveUtil::LoadFromXmlContent(AppVersionData::CreateAppVersionData(), xml);
}

TEST(AppVersionDataTest, TheFixtureSurvivesBothSaveForms) {
  const auto check = [](const AppVersionData& d) {
    ASSERT_EQ(d.Apps().size(), 2u);
    const auto& app = *d.Apps()[1];
    EXPECT_EQ(app.Id(), "com.tarvo.wordgameMyket");
    EXPECT_EQ(app.MinVersion(), 3);
    EXPECT_EQ(app.Market(), Tarvo::Advertisement::MarketType::Myket);
    EXPECT_EQ(app.Major(), 1);
    EXPECT_EQ(app.Minor(), 7);
    EXPECT_EQ(app.MinMajor(), 1);
    EXPECT_EQ(app.MinMinor(), 3);
    ASSERT_EQ(app.Versions().size(), 2u);
    EXPECT_EQ(app.Versions()[1]->VersionCode(), 7);
    EXPECT_EQ(app.Versions()[1]->Version(), "1.7");
    EXPECT_EQ(app.Versions()[0]->Descriptions()[1]->Language(), LocalizationLanguage::Persian);
    ASSERT_EQ(app.Descriptions().size(), 1u);
  };
  const auto read = ReadVersions(ReadTestData("gamedata/appversion.xml"));
  check(*read);
  check(*ReadVersions(SaveUtil::SaveToXmlContent(*read)));
  const auto binary = SaveUtil::SaveToBinaryContent(*read);
  check(*SaveUtil::LoadFromBinaryContent(binary, AppVersionData::CreateAppVersionData()));

  // Every truncation ends the records where the data stops, or (a string length
  // cut in two) fails with a format error; never anything worse.
  int quiet = 0;
  for (std::size_t cut = 0; cut < binary.size(); ++cut) {
    const SaveUtil::Bytes head(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      SaveUtil::LoadFromBinaryContent(head, AppVersionData::CreateAppVersionData());
      ++quiet;
    } catch (const Engine::FormatException&) {
    }
  }
  EXPECT_GT(quiet, static_cast<int>(binary.size()) / 2);
}

}  // namespace
}  // namespace Tarvo::ServerControl
