#include "savegame/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "core/Global.h"
#include "core/web/UniversalTime.h"
#include "engine/core/SceneObject.h"
#include "savegame/DatabaseTask.h"
#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

using Engine::LogLevel;

// Records the messages it receives and the database hooks, in order.
std::vector<std::string>* trace = nullptr;

class Receiver : public Entity {
 public:
  void Ping(MessageParams mp) {
    trace->push_back("Ping " + std::to_string(mp.EntityId) + "/" + std::to_string(mp.InstanceId) + " " +
                     mp.AsString());
  }
  void OnLoaded() override {
    trace->push_back("loaded " + std::to_string(Id));
    Entity::OnLoaded();
  }
  void CommitChanges() override {
    trace->push_back("commit " + std::to_string(Id));
    Entity::CommitChanges();
  }
};

const bool registered = [] {
  Engine::Messages::Register<Receiver>("Ping", &Receiver::Ping);
  return true;
}();

class GemDatabase : public Database {
 protected:
  void DefaultSaveData(SaveDatabase& save) override {
    Database::DefaultSaveData(save);
    auto gem = SaveDatabase::CreateCurrencyData();
    gem->Count = 100;
    save.Currencies = {gem};
  }
};

class DatabaseTest : public Testing::DatabaseFixture {
 public:
  std::vector<std::string> calls;
  void SetUp() override {
    DatabaseFixture::SetUp();
    ASSERT_TRUE(registered);
    trace = &calls;
  }

  // Database 1 with entities 10 ("Hearts", child 11 "Deep") and 20 ("Other").
  Database& MakeTree() {
    return MakeDatabase<Database>(1, [](Engine::SceneObject& root) {
      Receiver& hearts = AddEntity<Receiver>(root, "Hearts", 10);
      AddEntity<Receiver>(hearts.gameObject(), "Deep", 11);
      AddEntity<Receiver>(root, "Other", 20);
    });
  }
};

TEST_F(DatabaseTest, NowIsTheNetworkTimeWhileTheNetworkClockExists) {
  Database& db = MakeTree();
  EXPECT_EQ(db.Now().Ticks, wall.Ticks) << "without a network clock: the device's";
  auto clockObject = Engine::SceneObject::Create("UniversalTime");
  UniversalTime& clock = clockObject->AddComponent<UniversalTime>();
  const IO::SystemDateTime network = IO::SystemDateTime::FromParts(2026, 2, 27, 8, 0, 0, 0, IO::DateTimeKind::Utc);
  clock.Sync(network);
  wall = IO::SystemDateTime::FromTicks(wall.Ticks + 86400 * kTicksPerSecond, IO::DateTimeKind::Utc);
  EXPECT_EQ(db.Now().Ticks, network.Ticks) << "a device clock moved a day forward is not followed";
  Step(2.0);
  EXPECT_EQ(db.Now().Ticks, network.Ticks + 2 * kTicksPerSecond) << "the network time runs on in real time";
  Engine::Destroy(*clockObject);
  Step(0.0);
  EXPECT_EQ(db.Now().Ticks, wall.Ticks) << "the clock gone: the device's again";
}

// ---------------------------------------------------------------------------
// Instances

TEST_F(DatabaseTest, InstanceIdsStartAbove99999AndContinueAboveTheLargestLoaded) {
  Database& db = MakeTree();
  EXPECT_EQ(db.AddEntityInstance(10), 100000);
  EXPECT_EQ(db.AddEntityInstance(20), 100001);
  EXPECT_TRUE(db.IsChanged());

  db.Load("<Root><Ent Lgh=\"1\"><I0><Ed V=\"10\"/><Is Lgh=\"2\"><I0><Ii V=\"100500\"/></I0><I1><Ii V=\"100007\"/>"
          "</I1></Is></I0></Ent></Root>");
  EXPECT_EQ(db.AddEntityInstance(10), 100501);
  db.Load("<Root><Ent Lgh=\"1\"><I0><Ed V=\"10\"/><Is Lgh=\"1\"><I0><Ii V=\"100002\"/></I0></Is></I0></Ent></Root>");
  EXPECT_EQ(db.AddEntityInstance(10), 100502) << "a load never lowers the last id";
}

TEST_F(DatabaseTest, TheIndexOrIdRule) {
  Database& db = MakeTree();
  const int a = db.AddEntityInstance(10), b = db.AddEntityInstance(10), c = db.AddEntityInstance(10);
  struct Case {
    int argument;
    bool removed;
    std::vector<int> left;
  };
  const Case cases[] = {
      {1, true, {a, c}},         // a position
      {c, true, {a, b}},         // an id
      {3, false, {a, b, c}},     // neither: past the positions and no such id
      {-1, false, {a, b, c}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.argument);
    db.Load("");
    for (int i = 0; i < 3; ++i) db.AddEntityInstance(10);
    // Ids continue, so take the ones just made.
    const int base = db.GetInstanceId(10, 0) - a;
    const int arg = k.argument > 99999 ? k.argument + base : k.argument;
    EXPECT_EQ(db.RemoveEntity(10, arg), k.removed);
    std::vector<int> left;
    for (int i = 0; i < db.GetInstanceCount(10); ++i) left.push_back(db.GetInstanceId(10, i) - base);
    EXPECT_EQ(left, k.left);
  }
  EXPECT_EQ(db.GetInstanceCount(99), 0);
  EXPECT_EQ(db.GetInstanceId(99, 0), 0);
  EXPECT_FALSE(db.RemoveEntity(99, 0));
}

TEST_F(DatabaseTest, AnEmptySlotAtAPositionIsNoInstance) {
  Database& db = MakeTree();
  db.Load("<Root><Ent Lgh=\"1\"><I0><Ed V=\"10\"/><Is Lgh=\"2\"><___NoData___/><I1><Ii V=\"100001\"/></I1>"
          "</Is></I0></Ent></Root>");
  EXPECT_EQ(db.GetInstanceCount(10), 2);
  EXPECT_EQ(db.GetInstanceId(10, 0), 0);
  EXPECT_FALSE(db.RemoveEntity(10, 0));
  EXPECT_TRUE(db.RemoveEntity(10, 100001));
}

TEST_F(DatabaseTest, EntityInstancesRaiseTheirEventsWithTheArgumentAsGiven) {
  Database& db = MakeTree();
  Entity& hearts = *db.GetEntity("hEARTS");
  std::vector<std::string> events;
  hearts.EntityAdded.Add([&](Entity& e, int id) { events.push_back("added " + std::to_string(id)); });
  hearts.EntityRemoved.Add([&](Entity& e, int id) { events.push_back("removed " + std::to_string(id)); });
  EXPECT_EQ(hearts.AddInstance(), 100000);
  EXPECT_EQ(hearts.AddInstance(), 100001);
  EXPECT_TRUE(hearts.RemoveInstance(0));
  EXPECT_FALSE(hearts.RemoveInstance(5));
  EXPECT_EQ(hearts.InstanceCount(), 1);
  EXPECT_EQ(hearts.GetInstanceId(0), 100001);
  EXPECT_EQ(events, (std::vector<std::string>{"added 100000", "added 100001", "removed 0"}));
}

TEST_F(DatabaseTest, FindsEntitiesDirectChildrenFirstThenDepthFirst) {
  Database& db = MakeTree();
  EXPECT_EQ(db.GetEntity(11), nullptr) << "not a direct child";
  ASSERT_NE(db.GetEntityInChildren(11), nullptr);
  EXPECT_EQ(db.GetEntityInChildren(11)->gameObject().Name(), "Deep");
  EXPECT_EQ(db.GetEntityInChildren<Receiver>(20)->gameObject().Name(), "Other");
  EXPECT_EQ(db.GetEntityInChildren(42), nullptr);
  EXPECT_EQ(db.GetEntity("missing"), nullptr);
  EXPECT_EQ(db.MyChildEntities().size(), 2u);
  EXPECT_EQ(db.GetDatabase(), &db);
  EXPECT_EQ(db.GetEntityInChildren(11)->GetDatabase(), &db);
}

TEST_F(DatabaseTest, MessagesReachTheEntityOrAreDropped) {
  Database& db = MakeTree();
  db.SendEntityMessage(11, 3, "Ping", "v");
  db.SendEntityMessage(42, 0, "Ping", "lost");
  EXPECT_EQ(calls, (std::vector<std::string>{"Ping 11/3 v"}));
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
  db.SendEntityMessage(10, 0, "Nobody", "");
  EXPECT_EQ(logs.Count(LogLevel::Error), 1) << "no handler of that name on the entity's object";
}

TEST_F(DatabaseTest, MessageParamsReadTheirValue) {
  struct Case {
    std::string value;
    int asInt;
    float asFloat;
    bool asBool;
  };
  const Case cases[] = {{"12", 12, 12.0f, false}, {"-3.5", 0, -3.5f, false}, {"", 0, 0.0f, false},
                        {"x", 0, 0.0f, false},    {"T", 0, 0.0f, true},      {"TRUE", 0, 0.0f, true},
                        {"F", 0, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Entity::MessageParams mp(1, 2, c.value);
    EXPECT_EQ(mp.AsInt(), c.asInt);
    EXPECT_EQ(mp.AsLong(), c.asInt);
    EXPECT_FLOAT_EQ(mp.AsFloat(), c.asFloat);
    EXPECT_EQ(mp.AsBoolean(), c.asBool);
  }
  Entity::MessageParams t(1, 2, "T");
  t.AsBoolean();
  EXPECT_EQ(t.AsString(), "true");
}

// ---------------------------------------------------------------------------
// Loading and saving

TEST_F(DatabaseTest, EmptyTextGivesTheDefaultsAndClearsTheChangedFlag) {
  GemDatabase& db = MakeDatabase<GemDatabase>();
  db.AddCurrency(CurrencyType::Gem, 5);
  db.AddEntityInstance(10);
  EXPECT_TRUE(db.IsChanged());
  db.Load("");
  EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 100u);
  EXPECT_EQ(db.GetInstanceCount(10), 0);
  EXPECT_TRUE(db.Tasks().empty());
  EXPECT_FALSE(db.IsChanged());
}

TEST_F(DatabaseTest, UnreadableTextIsLoggedAndGivesTheDefaults) {
  GemDatabase& db = MakeDatabase<GemDatabase>();
  for (const char* text : {"not xml", "<Other/>", "<Root><Cus Lgh=\"-1\"/></Root>"}) {
    SCOPED_TRACE(text);
    logs.Clear();
    db.AddCurrency(CurrencyType::Gem, 7);
    db.Load(text);
    EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 100u);
    EXPECT_EQ(logs.Count(LogLevel::Info), 1);
    EXPECT_FALSE(db.IsChanged());
  }
}

TEST_F(DatabaseTest, SaveThenLoadRestoresEverything) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    Database& db = MakeTree();
    db.AddCurrency(CurrencyType::Gem, 42);
    const int id = db.AddEntityInstance(10);
    db.SetAttribute(10, id, "A", "x");
    db.SetSharedAttribute(1, "GL", 3);
    db.CreateTask("t", 20, 0, 10.0f, 3, "Ping", "v", TaskPriceMode::BuyAtFinish, Price(), true, false);
    calls.clear();
    std::string text;
    std::vector<std::uint8_t> bytes;
    if (binary) {
      bytes = db.SaveBinary();
    } else {
      text = db.Save();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"commit 10", "commit 11", "commit 20"}));
    EXPECT_FALSE(db.IsChanged());

    db.Load("");
    EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 0u);
    calls.clear();
    if (binary) {
      db.Load(bytes);
    } else {
      db.Load(text);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 10", "loaded 11", "loaded 20"}));
    EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 42u);
    EXPECT_EQ(db.GetAttributeAsString(10, id, "A", "-"), "x");
    EXPECT_EQ(db.GetSharedAttributeAsInt(1, "GL", 0), 3);
    ASSERT_EQ(db.Tasks().size(), 1u);
    EXPECT_EQ(db.Tasks()[0]->Name(), "t");
    EXPECT_EQ(db.Tasks()[0]->RepeatCount(), 3);
    EXPECT_FALSE(db.IsChanged());
    if (binary) {
      EXPECT_EQ(db.SaveBinary(), bytes);
    } else {
      EXPECT_EQ(db.Save(), text);
    }
    Engine::DestroyImmediate(*root);
  }
}

TEST_F(DatabaseTest, TheSavedRecordHoldsTheLiveEntries) {
  Database& db = MakeTree();
  db.AddCurrency(CurrencyType::Gem, 1);
  db.SetSharedAttribute(10, "C", 1);
  const auto save = db.GetSaveData();
  db.AddCurrency(CurrencyType::Gem, 1);
  db.SetSharedAttribute(10, "C", 2);
  EXPECT_EQ(save->Currencies[0]->Count, 2u);
  EXPECT_EQ(*save->Entities[0]->SharedAttributes[0]->Value, "2");
}

TEST_F(DatabaseTest, ADuplicateKeyInASaveReplacesTheEarlierEntry) {
  Database& db = MakeTree();
  db.Load("<Root><Cus Lgh=\"2\"><I0><Tp V=\"0\"/><Ct V=\"5\"/></I0><I1><Tp V=\"0\"/><Ct V=\"9\"/></I1></Cus></Root>");
  EXPECT_EQ(db.GetCurrencyCount(CurrencyType::Gem), 9u);
  EXPECT_EQ(db.GetSaveData()->Currencies.size(), 1u);
}

// ---------------------------------------------------------------------------
// Currencies

class CurrencyTest : public DatabaseTest {
 public:
  Database* db = nullptr;
  std::vector<CurrencyType> changed;
  void SetUp() override {
    DatabaseTest::SetUp();
    db = &MakeTree();
    db->CurrencyChanged.Add([this](Database&, CurrencyType t) { changed.push_back(t); });
  }
  void Balance(std::uint32_t count) {
    db->SetCurrencyCount(CurrencyType::Gem, count);
    changed.clear();
  }
  std::uint32_t Gems() const { return db->GetCurrencyCount(CurrencyType::Gem); }
};

TEST_F(CurrencyTest, BuyPaysWhenTheBalanceCovers) {
  Balance(30);
  EXPECT_FALSE(db->Buy(Price(50, CurrencyType::Gem), 1));
  EXPECT_EQ(Gems(), 30u);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(db->Buy(Price(10, CurrencyType::Gem), 3));
  EXPECT_EQ(Gems(), 0u);
  EXPECT_EQ(changed.size(), 1u);
  changed.clear();
  EXPECT_TRUE(db->Buy(Price(0, CurrencyType::Gem), 4)) << "a total of 0";
  EXPECT_TRUE(changed.empty());
}

TEST_F(CurrencyTest, TotalsAreComputedIn64Bits) {
  // 65536 x 65536 wraps to 0 in 32 bits, and 2^31 x 2 to a negative total: neither
  // may succeed on a small balance, nor turn into a credit.
  Balance(30);
  EXPECT_FALSE(db->Buy(Price(65536, CurrencyType::Gem), 65536));
  EXPECT_FALSE(db->Buy(Price(2147483647, CurrencyType::Gem), 2));
  EXPECT_EQ(Gems(), 30u);
  Balance(4294967295u);
  EXPECT_TRUE(db->Buy(Price(2147483647, CurrencyType::Gem), 2));
  EXPECT_EQ(Gems(), 1u);
  db->Sell(Price(2147483647, CurrencyType::Gem), 3);
  EXPECT_EQ(Gems(), 4294967295u) << "capped at the limit, not wrapped";
}

TEST_F(CurrencyTest, ArgumentErrorsInTheirOrder) {
  Balance(30);
  struct Case {
    Price price;
    int count;
    const char* message;
  };
  const Case cases[] = {{Price(-1, CurrencyType::Gem), 0, "price count must be non negative"},
                        {Price(-1, CurrencyType::Gem), 1, "price count must be non negative"},
                        {Price(5, CurrencyType::Gem), 0, "count must be greater than zero"},
                        {Price(5, CurrencyType::Gem), -2, "count must be greater than zero"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (int op = 0; op < 2; ++op) {
      try {
        if (op == 0) db->Buy(c.price, c.count);
        if (op == 1) db->Sell(c.price, c.count);
        ADD_FAILURE() << "no error";
      } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
  EXPECT_THROW(db->CanBuy(Price(-1, CurrencyType::Gem)), Engine::ArgumentOutOfRangeException);
  EXPECT_EQ(Gems(), 30u);
  EXPECT_TRUE(changed.empty());
}

TEST_F(CurrencyTest, AddCurrencyClampsAndStillRaises) {
  Balance(30);
  db->AddCurrency(CurrencyType::Gem, -50);
  EXPECT_EQ(Gems(), 0u);
  EXPECT_EQ(changed.size(), 1u);

  db->SetMaxCurrencyLimit(CurrencyType::Gem, 100);
  Balance(95);
  db->AddCurrency(CurrencyType::Gem, 10);
  EXPECT_EQ(Gems(), 100u);
  db->AddCurrency(CurrencyType::Gem, 10);
  EXPECT_EQ(Gems(), 100u);
  EXPECT_EQ(changed.size(), 2u) << "raised also when capped";
  changed.clear();
  db->AddCurrency(CurrencyType::Gem, 0);
  EXPECT_TRUE(changed.empty());
}

TEST_F(CurrencyTest, ANegativeAmountWithoutAnEntryDoesNothing) {
  auto other = static_cast<CurrencyType>(3);
  db->AddCurrency(other, -5);
  EXPECT_EQ(db->GetCurrencyCount(other), 0u);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(db->GetSaveData()->Currencies.empty());
  db->SetIsChanged(false);
  db->AddCurrency(other, 5);
  EXPECT_EQ(db->GetCurrencyCount(other), 5u);
  EXPECT_EQ(changed, std::vector<CurrencyType>{other});
  EXPECT_TRUE(db->IsChanged());
}

TEST_F(CurrencyTest, SetCurrencyCountRaisesOnlyOnAChange) {
  Balance(7);
  db->SetCurrencyCount(CurrencyType::Gem, 7);
  EXPECT_TRUE(changed.empty());
  db->SetMaxCurrencyLimit(CurrencyType::Gem, 10);
  db->SetCurrencyCount(CurrencyType::Gem, 50);
  EXPECT_EQ(Gems(), 10u);
  EXPECT_EQ(changed.size(), 1u);
  db->SetCurrencyCount(static_cast<CurrencyType>(4), 0);
  EXPECT_TRUE(db->GetSaveData()->Currencies.size() == 1u) << "a zero count adds no entry";
}

TEST_F(CurrencyTest, CurrenciesWithoutALimitSlotHaveNoLimit) {
  const auto far = static_cast<CurrencyType>(25);
  EXPECT_EQ(db->GetMaxCurrencyLimit(far), Database::NoCurrencyLimit);
  db->AddCurrency(far, 5);
  EXPECT_EQ(db->GetCurrencyCount(far), 5u);
  EXPECT_THROW(db->SetMaxCurrencyLimit(far, 1), Engine::ArgumentOutOfRangeException);
}

// ---------------------------------------------------------------------------
// The tick

TEST_F(DatabaseTest, TicksOnTheFirstFrameThenOncePerScaledSecond) {
  Database& db = MakeTree();
  std::vector<float> ticks;
  db.Tick.Add([&](Engine::Object&, const Engine::EventArgs&) { ticks.push_back(Engine::Time::time()); });
  for (int i = 0; i < 25; ++i) Pass(0.1);  // 2.5 s
  EXPECT_EQ(ticks.size(), 3u);
  ASSERT_FALSE(ticks.empty());
  EXPECT_NEAR(ticks[0], 0.1f, 1e-4f);
  EXPECT_NEAR(ticks[1], 1.1f, 1e-4f);
  EXPECT_NEAR(ticks[2], 2.1f, 1e-4f);

  Engine::Time::SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) Pass(0.1);
  EXPECT_EQ(ticks.size(), 3u) << "frozen at time scale 0";
  Engine::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 6; ++i) Pass(0.1);
  EXPECT_EQ(ticks.size(), 4u);

  Global::IsGamePaused = true;
  for (int i = 0; i < 30; ++i) Pass(0.1);
  EXPECT_EQ(ticks.size(), 4u) << "nothing ticks while the game is paused";
  Global::IsGamePaused = false;
  Pass(0.1);
  EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(DatabaseTest, RepeatsDueDuringAPauseRunTogetherAfterIt) {
  Database& db = MakeTree();
  db.CreateTask("t", 20, 0, 1.0f, 5, "Ping", "p", TaskPriceMode::BuyAtFinish, Price(), true, false);
  Global::IsGamePaused = true;
  for (int i = 0; i < 4; ++i) Pass(1.0);
  EXPECT_TRUE(calls.empty());
  Global::IsGamePaused = false;
  Pass(0.5);
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
}  // namespace Tarvo::Framework
