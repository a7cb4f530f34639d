#include "savegame/DatabaseTask.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "savegame/testing/DatabaseFixture.h"

namespace Tarvo::Framework {
namespace {

using Task = Database::Task;

std::vector<std::string>* trace = nullptr;

class Worker : public Entity {
 public:
  void Work(MessageParams mp) { trace->push_back("Work " + mp.AsString()); }
};

const bool registered = [] {
  Engine::Messages::Register<Worker>("Work", &Worker::Work);
  return true;
}();

class TaskTest : public Testing::DatabaseFixture {
 public:
  std::vector<std::string> calls;
  Database* db = nullptr;

  void SetUp() override {
    DatabaseFixture::SetUp();
    ASSERT_TRUE(registered);
    trace = &calls;
    db = &MakeDatabase<Database>(1, [](Engine::SceneObject& root) { AddEntity<Worker>(root, "Worker", 5); });
    db->TaskCompleted.Add([this](Database&, Database::TaskCompleteEventArgs& args) {
      calls.push_back("TaskCompleted " + args.GetTask()->Name());
    });
    Step(0.5);  // the first tick
  }

  std::shared_ptr<Task> Make(float interval, int repeats, bool autoComplete = true,
                             TaskPriceMode mode = TaskPriceMode::BuyAtFinish, Price price = Price(),
                             bool reducible = false) {
    auto task = db->CreateTask("job", 5, 0, interval, repeats, "Work", "x", mode, price, autoComplete, reducible);
    if (task) task->Complete.Add([this](Task& t) { calls.push_back("Complete " + t.Name()); });
    return task;
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(TaskTest, CreateKeepsIntervalAndRepeatsAtTheirMinimum) {
  auto task = Make(0.05f, 0);
  EXPECT_FLOAT_EQ(task->Interval(), 0.1f);
  EXPECT_EQ(task->RepeatCount(), 1);
  EXPECT_TRUE(db->IsChanged());
  EXPECT_EQ(db->Tasks().size(), 1u);
}

TEST_F(TaskTest, RepeatsRunOnTicksAndCompleteBeforeRemoval) {
  auto task = Make(10.0f, 3);
  task->Complete.Add([this](Task& t) {
    const auto& tasks = db->Tasks();
    calls.push_back(std::find_if(tasks.begin(), tasks.end(), [&](const auto& p) { return p.get() == &t; }) !=
                            tasks.end()
                        ? "still listed"
                        : "gone");
  });
  PassSeconds(9);
  EXPECT_TRUE(Take().empty());
  PassSeconds(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"Work x"});
  PassSeconds(25);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Complete job", "still listed",
                                              "TaskCompleted job"}));
  EXPECT_TRUE(db->Tasks().empty());
  PassSeconds(30);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TaskTest, ATaskSavedAt25sAndLoadedAt45sCompletesOnTheFirstTick) {
  Make(10.0f, 3);
  PassSeconds(25);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x"}));
  const std::string saved = db->Save();

  db->Load("");
  Away(20);  // the app was closed for 20 s: 45 s since creation
  db->Load(saved);
  ASSERT_EQ(db->Tasks().size(), 1u);
  EXPECT_EQ(db->Tasks()[0]->Counter(), 4);
  EXPECT_EQ(db->Tasks()[0]->ExecuteCount(), 2);
  PassSeconds(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "TaskCompleted job"}));
  EXPECT_TRUE(db->Tasks().empty());
}

TEST_F(TaskTest, AnOldSaveRunsItsOverdueRepeatsInBoundedSharesAndAllOfThem) {
  const int perTick = Task::kMaxRepeatsPerTick;
  for (const int repeats : {2 * perTick + 500, 1000000, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(repeats);
    db->RemoveAllTasks();
    Make(1.0f, repeats);
    const std::string saved = db->Save();
    db->Load("");
    Away(25.0 * 365 * 86400);  // saved a quarter of a century ago
    db->Load(saved);
    ASSERT_EQ(db->Tasks().size(), 1u);
    std::shared_ptr<Task> task = db->Tasks()[0];
    task->Complete.Add([this](Task& t) { calls.push_back("Complete " + t.Name()); });
    PassSeconds(1);
    EXPECT_EQ(Take(), std::vector<std::string>(static_cast<std::size_t>(perTick), "Work x"));
    EXPECT_EQ(task->ExecuteCount(), perTick);
    EXPECT_FALSE(task->IsCompleted());
    if (repeats > 3 * perTick) continue;
    PassSeconds(2);
    std::vector<std::string> rest(static_cast<std::size_t>(repeats - perTick), "Work x");
    rest.push_back("Complete job");
    rest.push_back("TaskCompleted job");
    EXPECT_EQ(Take(), rest) << "every repeat runs once, then the task completes";
    EXPECT_TRUE(db->Tasks().empty());
  }
}

TEST_F(TaskTest, AStartInTheFutureCountsAsNow) {
  auto data = SaveDatabase::CreateTaskData();
  data->Name = "later";
  data->StartTime = IO::DateTime(Plus(wall, 3600));
  data->Interval = 10.0f;
  data->RepeatCount = 1;
  auto task = db->CreateTask(data);
  EXPECT_FLOAT_EQ(task->ElapsedTime(), 0.0f);
  EXPECT_FLOAT_EQ(task->TimeLeftToComplete(), 10.0f);
  EXPECT_TRUE(db->Tasks().empty()) << "built, not listed";
}

TEST_F(TaskTest, BuyAtBeginChargesAllAndRefundsTheRepeatsNotDue) {
  db->AddCurrency(CurrencyType::Gem, 35);
  auto task = Make(10.0f, 3, true, TaskPriceMode::BuyAtBegin, Price(10, CurrencyType::Gem));
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 5u);
  EXPECT_EQ(task->TotalPriceLeft(), Price(30, CurrencyType::Gem));
  PassSeconds(10);
  EXPECT_EQ(task->Counter(), 1);
  EXPECT_EQ(task->TotalPriceLeft(), Price(20, CurrencyType::Gem));
  db->CancelTask(task.get());
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 25u);
  EXPECT_TRUE(db->Tasks().empty());
  db->CancelTask(task.get());
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 25u) << "not listed: nothing";
}

TEST_F(TaskTest, ABuyAtBeginTaskThatCannotBePaidDoesNotStart) {
  db->AddCurrency(CurrencyType::Gem, 29);
  db->SetIsChanged(false);
  EXPECT_EQ(Make(10.0f, 3, true, TaskPriceMode::BuyAtBegin, Price(10, CurrencyType::Gem)), nullptr);
  EXPECT_TRUE(db->Tasks().empty());
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 29u);
  EXPECT_FALSE(db->IsChanged());
  EXPECT_THROW(Make(10.0f, 3, true, TaskPriceMode::BuyAtFinish, Price(-1, CurrencyType::Gem)),
               Engine::ArgumentOutOfRangeException);
  EXPECT_TRUE(db->Tasks().empty());
}

TEST_F(TaskTest, BuyAtFinishPaysEachRepeatAndRunsItEvenUnpaid) {
  db->AddCurrency(CurrencyType::Gem, 15);
  Make(1.0f, 3, true, TaskPriceMode::BuyAtFinish, Price(10, CurrencyType::Gem));
  PassSeconds(4);
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 5u);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Work x", "Complete job", "TaskCompleted job"}));
}

TEST_F(TaskTest, AManualTaskWaitsForFinishNow) {
  auto task = Make(10.0f, 3, false);
  PassSeconds(100);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(task->IsCompleted());
  EXPECT_EQ(db->GetTasksByEntityId(5).size(), 1u);
  task->FinishNow();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Work x", "Complete job"}));
  EXPECT_TRUE(db->GetTasksByEntityId(5).empty()) << "completed tasks are not found";
  PassSeconds(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"TaskCompleted job"}) << "Complete is raised once";
}

TEST_F(TaskTest, FinishNowRightAfterTheStartKeepsAPositiveInterval) {
  auto task = Make(10.0f, 3);
  task->FinishNow();  // no time has passed: the formula would leave a negative interval
  EXPECT_GT(task->Interval(), 0.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Work x", "Complete job"}));
  PassSeconds(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"TaskCompleted job"});

  auto later = Make(10.0f, 2);
  PassSeconds(5);
  later->FinishNow();
  EXPECT_NEAR(later->Interval(), 5.0f / 2 - 0.01f, 1e-4f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Complete job"}));
}

TEST_F(TaskTest, ReducingNeverLeavesAnIntervalOfZero) {
  auto task = Make(10.0f, 2, true, TaskPriceMode::BuyAtFinish, Price(), true);
  task->ReduceRelative(0.25f);
  EXPECT_FLOAT_EQ(task->Interval(), 7.5f);
  EXPECT_FLOAT_EQ(task->Duration(), 15.0f);
  task->ReduceRelative(1.0f);
  EXPECT_FLOAT_EQ(task->Interval(), 0.1f);
  task->ReduceRelative(5.0f);
  EXPECT_FLOAT_EQ(task->Interval(), 0.1f);
  task->ReduceExact(50.0f);
  EXPECT_FLOAT_EQ(task->Interval(), 0.1f);
  PassSeconds(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work x", "Work x", "Complete job", "TaskCompleted job"}));
}

TEST_F(TaskTest, OnlyReducibleTasksAreReduced) {
  auto task = Make(10.0f, 2);
  for (int op = 0; op < 2; ++op) {
    try {
      if (op == 0) task->ReduceExact(1.0f);
      if (op == 1) task->ReduceRelative(0.5f);
      ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "Task is not reducible");
    }
  }
  EXPECT_FLOAT_EQ(task->Interval(), 10.0f);
}

TEST_F(TaskTest, RepeatCountChanges) {
  auto task = Make(10.0f, 3);
  PassSeconds(10);
  EXPECT_EQ(task->RemoveRepeatCount(5), 2);
  EXPECT_EQ(task->RepeatCount(), 1);
  EXPECT_THROW(task->RemoveRepeatCount(0), Engine::ArgumentOutOfRangeException);
  EXPECT_THROW(task->AddRepeatCount(0), Engine::ArgumentOutOfRangeException);
  task->AddRepeatCount(2);
  EXPECT_EQ(task->RepeatCount(), 3);
  EXPECT_FLOAT_EQ(task->Duration(), 30.0f);
}

TEST_F(TaskTest, DerivedTimes) {
  Pass(99.5);  // t = 100
  auto task = Make(10.0f, 3);
  EXPECT_FLOAT_EQ(task->StartTime(), 100.0f);
  Pass(5.0);
  EXPECT_FLOAT_EQ(task->TimeLeftToNextRepeat(), 5.0f);
  EXPECT_FLOAT_EQ(task->CurrentRepeatProgress(), 0.5f);
  EXPECT_FLOAT_EQ(task->NextRepeatTime(), 110.0f);
  EXPECT_FLOAT_EQ(task->TotalProgress(), 5.0f / 30.0f);
  EXPECT_FLOAT_EQ(task->CompleteTime(), 130.0f);
  EXPECT_FLOAT_EQ(task->TimeLeftToComplete(), 25.0f);
}

TEST_F(TaskTest, TasksExistOnlyThroughTheDatabase) {
  try {
    Task task(*db);
    ADD_FAILURE() << "built";
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "tasks must be created with database");
  }
}

TEST_F(TaskTest, FindAndQueries) {
  auto a = Make(10.0f, 1);
  auto b = db->CreateTask("other", 6, 0, 5.0f, 1, "Rest", "", TaskPriceMode::BuyAtFinish, Price(), true, false);
  EXPECT_EQ(db->GetTasksByName("other"), std::vector<std::shared_ptr<Task>>{b});
  EXPECT_EQ(db->GetTasksByMethodName("Work"), std::vector<std::shared_ptr<Task>>{a});
  EXPECT_EQ(db->GetTasksByEntityId(5, "Rest").size(), 0u);
  EXPECT_EQ(db->GetTasksByEntityId(6, "Rest").size(), 1u);
  auto copy = std::make_shared<SaveDatabase::TaskData>(b->Data());
  copy->ExecuteCount = 9;  // not compared
  EXPECT_EQ(db->FindTask(copy), b);
  copy->Interval = 6.0f;
  EXPECT_EQ(db->FindTask(copy), nullptr);
  db->RemoveAllTasks();
  EXPECT_TRUE(db->Tasks().empty());
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 0u);
}

TEST_F(TaskTest, ASavedTaskWithADamagedIntervalDoesNotStallTheTick) {
  // Only a damaged save holds these; the tick must go on.
  db->Load("<Root><Ts Lgh=\"2\"><I0><Na>zero</Na><Ei V=\"5\"/><MN>Work</MN><MV>z</MV><AuC V=\"True\"/>"
           "<IV V=\"0\"/><RC V=\"1\"/></I0><I1><Na>nan</Na><IV V=\"NaN\"/><RC V=\"1\"/><AuC V=\"True\"/></I1>"
           "</Ts></Root>");
  ASSERT_EQ(db->Tasks().size(), 2u);
  PassSeconds(2);
  EXPECT_EQ(Take()[0], "Work z");
}

TEST_F(TaskTest, ASavedNegativePriceIsNeverPaidOut) {
  db->AddCurrency(CurrencyType::Gem, 10);
  db->Load("<Root><Cus Lgh=\"1\"><I0><Ct V=\"10\"/></I0></Cus><Ts Lgh=\"1\"><I0><Na>neg</Na><Ei V=\"5\"/>"
           "<MN>Work</MN><MV>n</MV><AuC V=\"True\"/><IV V=\"1\"/><RC V=\"2\"/><PM V=\"0\"/>"
           "<RP><Count V=\"-5\"/><Currency V=\"0\"/></RP></I0></Ts></Root>");
  PassSeconds(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Work n", "Work n", "TaskCompleted neg"}));
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 10u);
}

}  // namespace
}  // namespace Tarvo::Framework
