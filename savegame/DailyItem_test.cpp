#include "savegame/DailyItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

class WeekOfGifts : public DailyItem {
 public:
  std::vector<int> rewards;
  int Max() override { return 7; }
  void ApplyReward(int day) override { rewards.push_back(day); }
};

class DailyItemTest : public Testing::DatabaseFixture {
 public:
  Database* db = nullptr;
  WeekOfGifts* gifts = nullptr;
  void SetUp() override {
    DatabaseFixture::SetUp();
    db = &MakeDatabase<Database>(1, [this](Engine::SceneObject& root) { gifts = &AddEntity<WeekOfGifts>(root, "Gifts", 8); });
  }
};

TEST_F(DailyItemTest, ANewItemCanBeClaimedAtOnce) {
  EXPECT_TRUE(gifts->CanClaim()) << "no \"DICLT\" yet";
  EXPECT_EQ(gifts->TimeToNextReward(), 0);
  gifts->Claim();
  EXPECT_EQ(gifts->rewards, std::vector<int>{1});
  EXPECT_EQ(gifts->ClaimedTime(), wall);
  EXPECT_FALSE(gifts->CanClaim());
  gifts->Claim();
  EXPECT_EQ(gifts->rewards, std::vector<int>{1});
}

TEST_F(DailyItemTest, MoreThan24HoursAfterTheLastClaim) {
  gifts->SetClaimedDay(2);
  gifts->SetClaimedTime(Plus(wall, -25 * 3600.0));
  EXPECT_TRUE(gifts->CanClaim());
  gifts->Claim();
  EXPECT_EQ(gifts->rewards, std::vector<int>{3});
  EXPECT_EQ(gifts->ClaimedDay(), 3);
  EXPECT_EQ(gifts->TimeToNextReward(), 86400);

  Away(24 * 3600.0);
  EXPECT_FALSE(gifts->CanClaim()) << "exactly 24 hours is not more";
  EXPECT_EQ(gifts->TimeToNextReward(), 0);
  Away(0.001);
  EXPECT_TRUE(gifts->CanClaim());
}

TEST_F(DailyItemTest, AfterMaxClaimsNeverAgain) {
  for (int day = 0; day < 7; ++day) {
    gifts->Claim();
    Away(25 * 3600.0);
  }
  EXPECT_EQ(gifts->rewards, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(gifts->CanClaim());
  const std::string saved = db->Save();
  db->Load(saved);
  EXPECT_EQ(gifts->ClaimedDay(), 7);
  EXPECT_FALSE(gifts->CanClaim());
}

}  // namespace
}  // namespace Tarvo::Framework
