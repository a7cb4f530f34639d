#include "savegame/Dogtags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/web/UniversalTime.h"
#include "engine/core/SceneObject.h"
#include "savegame/DatabaseTask.h"
#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

// The game's hearts: 5 units, 10 minutes each, a full refill for 100 gems.
class Hearts : public Dogtags {
 public:
  std::vector<std::string> events;
  Price RefillAllPrice() override { return Price(100, CurrencyType::Gem); }

 protected:
  void OnAdd() override { events.push_back("add " + std::to_string(Count())); }
  void OnUse() override { events.push_back("use " + std::to_string(Count())); }
};

class DogtagsTest : public Testing::DatabaseFixture {
 public:
  Database* db = nullptr;
  Hearts* hearts = nullptr;

  void SetUp() override {
    DatabaseFixture::SetUp();
    db = &MakeDatabase<Database>(1, [this](Engine::SceneObject& root) { hearts = &AddEntity<Hearts>(root, "Hearts", 5); });
    Step(0.5);
  }
  IO::SystemDateTime At(int hour, int minute, int second = 0) const {
    return IO::SystemDateTime::FromParts(2026, 3, 1, hour, minute, second, 0, IO::DateTimeKind::Utc);
  }
  IO::SystemDateTime Stored() { return IO::SystemDateTime::FromBinary(hearts->GetSharedAttributeAsLong("NXDTT", 0)); }
  std::size_t RefillTasks() { return db->GetTasksByEntityId(5, "Create").size(); }
  void Gems(std::uint32_t n) { db->SetCurrencyCount(CurrencyType::Gem, n); }
  // Count 3 with 4 minutes left on the refill.
  void ThreeWithFourMinutesLeft() {
    hearts->Use();
    hearts->Use();
    PassSeconds(360);
    ASSERT_EQ(hearts->Count(), 3);
    ASSERT_NEAR(hearts->TimeLeftToNextTag(), 240.0f, 0.01f);
    hearts->events.clear();
  }
};

TEST_F(DogtagsTest, AUseAtFullCountStartsTheRefillPeriod) {
  EXPECT_EQ(hearts->Count(), 5);
  EXPECT_TRUE(hearts->IsFull());
  EXPECT_FLOAT_EQ(hearts->FillPercent(), 1.0f);
  hearts->Use();
  EXPECT_EQ(hearts->Count(), 4);
  EXPECT_EQ(Stored(), At(12, 10));
  EXPECT_EQ(Stored().Kind, IO::DateTimeKind::Utc);
  ASSERT_EQ(RefillTasks(), 1u);
  EXPECT_EQ(hearts->ActiveTask()->Name(), "Create Dogtag");
  EXPECT_FLOAT_EQ(hearts->TimeLeftToNextTag(), 600.0f);
  EXPECT_FLOAT_EQ(hearts->FillPercent(), 0.0f);
  PassSeconds(599);
  EXPECT_EQ(hearts->Count(), 4);
  PassSeconds(1);
  EXPECT_EQ(hearts->Count(), 5);
  EXPECT_EQ(RefillTasks(), 0u);
  PassSeconds(1);
  EXPECT_TRUE(db->Tasks().empty());
  EXPECT_EQ(hearts->events, (std::vector<std::string>{"use 4", "add 5"}));
}

TEST_F(DogtagsTest, AUseBelowFullLeavesTheRunningPeriod) {
  ThreeWithFourMinutesLeft();
  hearts->Use();
  EXPECT_EQ(hearts->Count(), 2);
  EXPECT_NEAR(hearts->TimeLeftToNextTag(), 240.0f, 0.01f);
  EXPECT_EQ(RefillTasks(), 1u);
  PassSeconds(240);
  EXPECT_EQ(hearts->Count(), 3);
  EXPECT_NEAR(hearts->TimeLeftToNextTag(), 600.0f, 1.0f) << "the next unit one period later";
  EXPECT_EQ(Stored(), At(12, 20));
}

TEST_F(DogtagsTest, AFreeUnitRestartsThePeriod) {
  ThreeWithFourMinutesLeft();
  hearts->AddFree();
  EXPECT_EQ(hearts->Count(), 4);
  EXPECT_EQ(RefillTasks(), 1u);
  EXPECT_FLOAT_EQ(hearts->TimeLeftToNextTag(), 600.0f);
  EXPECT_EQ(Stored(), At(12, 16));
  EXPECT_EQ(hearts->events, std::vector<std::string>{"add 4"});
}

TEST_F(DogtagsTest, RefillAll) {
  struct Case {
    int count;
    std::uint32_t gems;
    bool byCost;
    bool result;
    int countAfter;
    std::uint32_t gemsAfter;
  };
  const Case cases[] = {
      {2, 0, false, true, 5, 0},      {0, 50, true, false, 0, 50},    {0, 150, true, true, 5, 50},
      {5, 50, false, false, 5, 50},   {5, 150, false, true, 5, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " hearts, " + std::to_string(c.gems) + " gems");
    hearts->SetCount(5);
    for (int i = 5; i > c.count; --i) hearts->Use();
    Gems(c.gems);
    EXPECT_EQ(hearts->RefillAll(c.byCost), c.result);
    EXPECT_EQ(hearts->Count(), c.countAfter);
    EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), c.gemsAfter);
    EXPECT_EQ(RefillTasks(), c.countAfter < 5 ? 1u : 0u);
  }
}

TEST_F(DogtagsTest, UseAtZeroDoesNothingAndACountAboveMaxIsCutFirst) {
  hearts->SetCount(0);
  db->SetIsChanged(false);
  const auto tasks = db->Tasks().size();
  hearts->Use();
  EXPECT_EQ(hearts->Count(), 0);
  EXPECT_EQ(db->Tasks().size(), tasks);
  EXPECT_FALSE(db->IsChanged());

  hearts->SetSharedAttribute("C", 9);
  hearts->Use();
  EXPECT_EQ(hearts->Count(), 4);
}

TEST_F(DogtagsTest, ASaveStoresTheDueTimeAndALoadAMinuteLaterKeepsTheCount) {
  hearts->Use();
  hearts->Use();
  hearts->Use();  // count 2
  PassSeconds(510);  // 90 s left
  const std::string saved = db->Save();
  EXPECT_EQ(Stored(), At(12, 10)) << "device time + 90 s";
  db->Load("");
  Away(60);
  db->Load(saved);
  EXPECT_EQ(hearts->Count(), 2);
  ASSERT_EQ(RefillTasks(), 1u);
  EXPECT_NEAR(hearts->TimeLeftToNextTag(), 30.0f, 0.01f);
  EXPECT_EQ(db->Tasks().size(), 1u) << "the saved refill task was dropped";
}

TEST_F(DogtagsTest, WithTheNetworkClockTheDueTimeIsStampedAndReadByTheSameClock) {
  auto clockObject = Engine::SceneObject::Create("UniversalTime");
  UniversalTime& clock = clockObject->AddComponent<UniversalTime>();
  const IO::SystemDateTime network = At(9, 0);
  clock.Sync(network);
  wall = Plus(wall, 86400);  // the device clock runs a day ahead
  hearts->Use();
  hearts->Use();
  hearts->Use();  // count 2
  PassSeconds(510);  // 90 s left
  const std::string saved = db->Save();
  EXPECT_EQ(Stored(), Plus(network, 510 + 90)) << "network time + 90 s";
  db->Load("");
  Away(60);
  Step(60.0);  // the network time runs on in real time
  db->Load(saved);
  EXPECT_EQ(hearts->Count(), 2);
  EXPECT_NEAR(hearts->TimeLeftToNextTag(), 30.0f, 0.5f) << "not a day more or less";
}

TEST_F(DogtagsTest, ALoadAfterSeveralPeriodsAddsTheUnitsDueAndKeepsTheGrid) {
  for (int i = 0; i < 5; ++i) hearts->Use();  // count 0, due 12:10
  PassSeconds(510);
  const std::string saved = db->Save();  // at 12:08:30, NXDTT 12:10
  struct Case {
    double away;  // seconds after the save
    int count;
    IO::SystemDateTime next;
    float left;
  };
  const Case cases[] = {
      {90 + 25 * 60, 3, At(12, 40), 300.0f},  // units at 12:10, 12:20, 12:30
      {90 + 20 * 60, 2, At(12, 30), 0.1f},    // 12:30 is due now: its unit comes with the shortest task
      {90, 1, At(12, 20), 600.0f},            // exactly at NXDTT
      {90 + 70 * 60, 5, At(12, 10), 0.0f},    // full: no task, NXDTT left as saved
  };
  const IO::SystemDateTime savedAt = wall;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    wall = Plus(savedAt, c.away);
    db->Load(saved);
    EXPECT_EQ(hearts->Count(), c.count);
    EXPECT_EQ(Stored(), c.next);
    EXPECT_NEAR(hearts->TimeLeftToNextTag(), c.left, 0.01f);
    EXPECT_EQ(RefillTasks(), c.count < 5 ? 1u : 0u);
  }
}

TEST_F(DogtagsTest, ALoadAtFullCountLeavesTheDueTimeAsItWas) {
  hearts->SetSharedAttribute("NXDTT", At(9, 0).ToBinary());
  const std::string saved = "<Root><Ent Lgh=\"1\"><I0><Ed V=\"5\"/><At Lgh=\"2\"><I0><AN>C</AN><AV>5</AV></I0>"
                            "<I1><AN>NXDTT</AN><AV>" + std::to_string(At(9, 0).ToBinary()) + "</AV></I1>"
                            "</At></I0></Ent></Root>";
  Away(3600);
  db->Load(saved);
  EXPECT_EQ(hearts->Count(), 5);
  EXPECT_EQ(Stored(), At(9, 0));
  EXPECT_TRUE(db->Tasks().empty());
}

TEST_F(DogtagsTest, ADamagedDueTimeFarInThePastRefillsAtOnce) {
  const std::string saved = "<Root><Ent Lgh=\"1\"><I0><Ed V=\"5\"/><At Lgh=\"2\"><I0><AN>C</AN><AV>1</AV></I0>"
                            "<I1><AN>NXDTT</AN><AV>1</AV></I1></At></I0></Ent></Root>";
  db->Load(saved);
  EXPECT_EQ(hearts->Count(), 5);
  db->Load("<Root><Ent Lgh=\"1\"><I0><Ed V=\"5\"/><At Lgh=\"2\"><I0><AN>C</AN><AV>1</AV></I0>"
           "<I1><AN>NXDTT</AN><AV>4611686018427387903</AV></I1></At></I0></Ent></Root>");
  EXPECT_EQ(hearts->Count(), 2) << "not a date: read as now, so one unit is due";
  EXPECT_NEAR(hearts->TimeLeftToNextTag(), 600.0f, 0.01f);
}

}  // namespace
}  // namespace Tarvo::Framework
