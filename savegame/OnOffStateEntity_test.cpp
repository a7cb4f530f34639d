#include "savegame/OnOffStateEntity.h"

#include <gtest/gtest.h>

#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

using Engine::LogLevel;

class OnOffTest : public Testing::DatabaseFixture {
 public:
  Database* db = nullptr;
  OnOffStateEntity* flags = nullptr;
  void SetUp() override {
    DatabaseFixture::SetUp();
    db = &MakeDatabase<Database>(1, [this](Engine::SceneObject& root) {
      flags = &AddEntity<OnOffStateEntity>(root, "Seen", 9);
    });
  }
  void SaveAndLoad() { db->Load(db->Save()); }
};

TEST_F(OnOffTest, EachIdIsOneBit) {
  flags->SetState(33, true);
  EXPECT_TRUE(flags->GetState(33));
  EXPECT_FALSE(flags->GetState(1));
  flags->SetState(5, false);
  EXPECT_FALSE(flags->GetState(5));
  flags->SetState(63, true);
  flags->SetState(64, true);
  flags->SetState(123, true);
  SaveAndLoad();
  for (const int id : {33, 63, 64, 123}) EXPECT_TRUE(flags->GetState(id)) << id;
  EXPECT_FALSE(flags->GetState(62));
  EXPECT_EQ(flags->GetSharedAttributeAsLong("ST0", 0), static_cast<std::int64_t>((1ull << 63) | (1ull << 33)));
  EXPECT_EQ(flags->GetSharedAttributeAsLong("ST1", 0), static_cast<std::int64_t>((1ull << 0) | (1ull << 59)));
}

TEST_F(OnOffTest, IdsOutOfRangeAreRefused) {
  EXPECT_FALSE(flags->GetState(124));
  flags->SetState(-1, true);
  EXPECT_EQ(logs.Messages(LogLevel::Error),
            (std::vector<std::string>{"id is out of range. id must be >= 0 & <= OnOffStateEntity.MaxId",
                                      "id is out of range. id must be >= 0 & <= OnOffStateEntity.MaxId"}));
  SaveAndLoad();
  EXPECT_EQ(flags->GetSharedAttributeAsString("ST0", "none"), "none") << "zero words are not written at first";
}

TEST_F(OnOffTest, AWordBackAtZeroIsWritten) {
  flags->SetState(3, true);
  SaveAndLoad();
  flags->SetState(3, false);
  SaveAndLoad();
  EXPECT_FALSE(flags->GetState(3)) << "the cleared flag stays cleared";
  EXPECT_EQ(flags->GetSharedAttributeAsString("ST0", "none"), "0");
}

TEST_F(OnOffTest, TheEditorCheckFillsTheLastWord) {
  for (const auto& [before, after] : {std::pair{123, 127}, {63, 63}, {64, 127}, {0, 63}}) {
    flags->MaxId = before;
    flags->OnValidate();
    EXPECT_EQ(flags->MaxId, after) << before;
  }
}

}  // namespace
}  // namespace Tarvo::Framework
