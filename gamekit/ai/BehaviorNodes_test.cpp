/*
 * Runs behavior nodes and small trees of them without a BehaviorTree around them, and checks their
 * results, the order of handler calls and the state they leave. A test builds its nodes, drives
 * them through Pass, and compares the journal that scripted actions write with the exact list of
 * calls it expects. The fixture's status is shared by all passes of a test, so exceptions and
 * running actions can be read after Pass returns. Tests that depend on time move it on with Step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/Exceptions.h"
#include "gamekit/Spawner.h"
#include "gamekit/ai/Composites.h"
#include "gamekit/ai/Decorators.h"
#include "gamekit/ai/Leaves.h"

namespace Tarvo::Framework::AI {
namespace {

using R = BehaviorResult;

// A service that answers what the test set.
struct FixedRandom final : IRandomService {
  float value = 0;
  // The bounds are ignored, so a test can also draw the exact upper end of the range.
  float Range(float, float) override { return value; }
};

class BehaviorNodesTest : public Framework::Testing::ClockTest {
 protected:
  // The base goes first here and last in TearDown, so both ResetGamekit calls happen while the
  // ClockTest set-up is in place.
  void SetUp() override {
    ClockTest::SetUp();
    Framework::Testing::ResetGamekit();
  }
  void TearDown() override {
    Framework::Testing::ResetGamekit();
    ClockTest::TearDown();
  }
  // One pass as the runner makes it: begin, execute the root, reset what it left.
  R Pass(Behavior& root) {
    status.Begin();
    // Kept before the reset, so the caller gets what Execute answered whatever ResetBehavior then
    // does to the nodes.
    const R r = root.Execute(status);
    root.ResetBehavior(status);
    return r;
  }
  // An action answering from a list (the last answer repeats), noting its calls.
  std::shared_ptr<Action> Scripted(const std::string& name, std::vector<R> answers, float minDuration = 0) {
    // Held by pointer because the handler may be copied and its captures are const: all copies
    // then advance one counter.
    auto calls = std::make_shared<int>(0);
    auto action = std::make_shared<Action>(
        name,
        [this, name, answers, calls](Behavior*, bool begin, const BehaviorParameterCollection*) {
          // The index stops at the last answer: {Running, Running, Success} gives entries 0, 1, 2,
          // 2 and so on. The list must hold at least one answer.
          const R r = answers[std::min<size_t>(static_cast<size_t>((*calls)++), answers.size() - 1)];
          // The "+" marks a call with begin set, so "a+:Running" followed by "a:Running" is one
          // run that goes on, not two runs.
          journal.push_back(name + (begin ? "+" : "") + ":" + ToString(r));
          return r;
        },
        minDuration);
    action->Reset.Add([this, name](Action&) { journal.push_back(name + ":Reset"); });
    return action;
  }
  // Writes nothing to the journal, so a condition shows only through the results of the nodes
  // around it.
  static std::shared_ptr<Condition> Yes(const std::string& name, bool answer) {
    return std::make_shared<Condition>(name, [answer](Behavior*, const BehaviorParameterCollection*) { return answer; });
  }

  BehaviorTreeStatus status{nullptr};
  std::vector<std::string> journal;
};

// A concurrent node without children stays Running, as nothing has decided it. The random one is
// the only case that must also leave an exception, and it comes last, so no other case can read
// that exception.
TEST_F(BehaviorNodesTest, EmptyComposites) {
  struct Case {
    std::shared_ptr<Composite> node;
    R expected;
    bool error;
  } cases[] = {
      {std::make_shared<SequenceSelector>("sequence"), R::Failure, false},
      {std::make_shared<PrioritySelector>("priority"), R::Failure, false},
      {std::make_shared<LoopSelector>("loop"), R::Failure, false},
      {std::make_shared<ConcurrentSelector>("concurrent"), R::Running, false},
      {std::make_shared<RandomSelector>("random"), R::Failure, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pass(*c.node), c.expected) << c.node->Name();
    EXPECT_EQ(static_cast<bool>(status.Exception), c.error) << c.node->Name() << ": " << status.ExceptionMessage();
  }
}

TEST_F(BehaviorNodesTest, InterruptedSequenceSucceedsAndStartsOverWithItsCondition) {
  int asked = 0;
  // Counts how often the sequence asks its condition: once for each new run, and not while it is
  // being built.
  auto sequence = std::make_shared<SequenceSelector>("seq", [&] {
    ++asked;
    return true;
  });
  sequence->Add(Scripted("a", {R::Success}));
  // The second child interrupts the pass (as a state change would).
  sequence->Add(std::make_shared<Action>("b", [this](Behavior*, bool, const BehaviorParameterCollection*) {
    // The handler still answers Success, so it is the interrupt and not a failure that keeps c
    // from running.
    status.Interrupt();
    return R::Success;
  }));
  sequence->Add(Scripted("c", {R::Success}));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Pass(*sequence), R::Success);
  EXPECT_EQ(asked, 1) << "a new composite's first run is a new run";
  EXPECT_EQ(journal, (std::vector<std::string>{"a+:Success"})) << "c never ran";
  EXPECT_EQ(Pass(*sequence), R::Success);
  EXPECT_EQ(asked, 2);
  // b writes no entry, so the last one belongs to a. Had the sequence gone on from where it
  // stopped, the last entry would be c's.
  EXPECT_EQ(journal.back(), "a+:Success") << "started over at the first child";
}

// The handler succeeds on the first pass, but the node answers Running until 2 s have gone by:
// Running at 0 and 1, Success at 2. Finish waits for that moment too.
TEST_F(BehaviorNodesTest, MinimumDurationHoldsAQuickSuccess) {
  auto action = Scripted("a", {R::Success}, 2.0f);
  action->Finish.Add([this](Action&) { journal.push_back("a:Finish"); });
  auto root = std::make_shared<SequenceSelector>("root");
  root->Add(action);
  EXPECT_EQ(Pass(*root), R::Running);
  EXPECT_FALSE(status.RunningActions.Contains(action.get())) << "only waiting: not listed";
  Step(1.0);
  EXPECT_EQ(Pass(*root), R::Running);
  EXPECT_NEAR(action->ElapsedTime(), 1.0f, 1e-4);
  Step(1.0);
  EXPECT_EQ(Pass(*root), R::Success);
  EXPECT_EQ(journal, (std::vector<std::string>{"a+:Success", "a:Finish"})) << "the handler ran once, Finish once";
}

TEST_F(BehaviorNodesTest, ThrowingHandlerFailsItsNodeAndThePassGoesOn) {
  auto root = std::make_shared<PrioritySelector>("root");
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  root->Add(std::make_shared<Action>("boom", [](Behavior*, bool, const BehaviorParameterCollection*) -> R {
    throw Engine::InvalidOperationException("boom");
  }));
  root->Add(Scripted("next", {R::Success}));
  EXPECT_EQ(Pass(*root), R::Success);
  EXPECT_EQ(status.ExceptionMessage(), "boom");
  // The throwing child counts as an ordinary failure, which is why the selector tried the next
  // one.
  EXPECT_EQ((*root)[0].Node().Result, R::Failure);
  EXPECT_EQ(journal, (std::vector<std::string>{"next+:Success"}));
}

TEST_F(BehaviorNodesTest, CounterKeyLetsOneBranchInAtATime) {
  auto key = std::make_shared<CounterLimitAccessKey>("door", 0);
  // The key was made with a limit of 0 and reports 1, so it still lets one holder in.
  EXPECT_EQ(key->MaxAccessCount(), 1);
  auto first = std::make_shared<AccessLimitDecorator>("first", ConditionHandler{}, key);
  auto second = std::make_shared<AccessLimitDecorator>("second", ConditionHandler{}, key);
  first->SetChild(Scripted("a", {R::Running, R::Running, R::Success}));
  second->SetChild(Scripted("b", {R::Success}));
  // Children run in the order they were added, so first reaches the key before second in each
  // pass.
  auto root = std::make_shared<ConcurrentSelector>("root");
  root->Add(first);
  root->Add(second);
  Pass(*root);
  EXPECT_TRUE(first->HoldsLock());
  EXPECT_EQ(second->Result, R::Failure) << "the key is taken";
  Pass(*root);
  EXPECT_TRUE(first->HoldsLock()) << "kept across passes while the child runs";
  EXPECT_EQ(second->Result, R::Failure);
  Pass(*root);  // a finishes and gives the key back; b takes it in the same pass
  EXPECT_FALSE(first->HoldsLock());
  EXPECT_EQ(second->Result, R::Success);
  EXPECT_EQ(key->AccessCount(), 0);
  // b appears once: a decorator that can't get the key fails without running its child, as second
  // did in the first two passes.
  EXPECT_EQ(journal, (std::vector<std::string>{"a+:Running", "a:Running", "a:Success", "b+:Success"}));
}

TEST_F(BehaviorNodesTest, TimeKeyGrantsOncePerInterval) {
  auto key = std::make_shared<TimeLimitAccessKey>("gate", 0.05f);
  // The requested 0.05 is raised to 0.1, and the steps below are measured against the raised
  // value.
  EXPECT_FLOAT_EQ(key->TimeInterval(), 0.1f);
  EXPECT_FALSE(key->Lock()) << "not before one interval after construction";
  Step(0.1);
  EXPECT_TRUE(key->Lock());
  EXPECT_FALSE(key->Lock()) << "held";
  key->Unlock();
  // Half an interval after the last grant, so the key refuses although nobody holds it. The next
  // step completes the 0.1.
  Step(0.05);
  EXPECT_FALSE(key->Lock());
  Step(0.05);
  EXPECT_TRUE(key->Lock());
}

TEST_F(BehaviorNodesTest, RandomSelectorPicksByWeight) {
  auto service = std::make_shared<FixedRandom>();
  // The selector class holds the service, so later changes to service->value steer the draws of
  // this node without setting it again.
  RandomSelector::RandomService = service;
  auto random = std::make_shared<RandomSelector>("random");
  auto light = Scripted("light", {R::Success});
  auto heavy = Scripted("heavy", {R::Success});
  heavy->Weight = 3;
  random->Add(light);
  random->Add(heavy);
  // light keeps its default weight of 1, and heavy adds 3.
  EXPECT_FLOAT_EQ(random->TotalWeight(), 4);
  // light covers draws from 0 up to 1 and heavy those from 1 up to 4. A draw of exactly 1
  // therefore goes to heavy, while 4 lies past both shares and needs the fallback.
  struct Case {
    float draw;
    const char* picked;
  } cases[] = {{0.0f, "light+:Success"}, {1.0f, "heavy+:Success"}, {4.0f, "light+:Success"} /* the full total: index 0 */};
  for (const Case& c : cases) {
    service->value = c.draw;
    Pass(*random);
    EXPECT_EQ(journal.back(), c.picked) << c.draw;
  }
  // Removing a child takes its weight out of the total. A second removal finds nothing and reports
  // false.
  EXPECT_TRUE(random->Remove(heavy.get()));
  EXPECT_FLOAT_EQ(random->TotalWeight(), 1);
  EXPECT_FALSE(random->Remove(heavy.get()));
  EXPECT_THROW(random->Add(nullptr), Engine::ArgumentNullException);
}

TEST_F(BehaviorNodesTest, ConcurrentPolicies) {
  // SucceedOnOne: the first success ends the pass.
  auto one = std::make_shared<ConcurrentSelector>("one");
  // r is still running when s succeeds, and the third child is not called at all.
  one->SuccessPolicy = SuccessPolicy::SucceedOnOne;
  one->Add(Scripted("r", {R::Running}));
  one->Add(Scripted("s", {R::Success}));
  one->Add(Scripted("never", {R::Success}));
  EXPECT_EQ(Pass(*one), R::Success);
  EXPECT_EQ(journal, (std::vector<std::string>{"r+:Running", "s+:Success"}));

  // SucceedOnAll: two succeed, one runs.
  auto all = std::make_shared<ConcurrentSelector>("all");
  all->Add(Scripted("x", {R::Success}));
  all->Add(Scripted("y", {R::Success}));
  all->Add(Scripted("z", {R::Running}));
  // No policy was set on this node, so this also pins the default: one running child keeps it from
  // succeeding.
  EXPECT_EQ(Pass(*all), R::Running);

  // A failing condition breaks at once.
  auto strict = std::make_shared<ConcurrentSelector>("strict");
  strict->BreakOnConditionFailure = true;
  strict->Add(Yes("enemy near", false));
  // Drops the entries of the two nodes above, so that the empty journal below speaks for this node
  // alone.
  journal.clear();
  strict->Add(Scripted("after", {R::Success}));
  EXPECT_EQ(Pass(*strict), R::Failure);
  EXPECT_TRUE(journal.empty());
  strict->BreakOnConditionFailure = false;
  // With the early break off, the false condition still fails the node, now through the failure
  // policy.
  strict->FailurePolicy = FailurePolicy::FailOnOne;
  EXPECT_EQ(Pass(*strict), R::Failure);
  // Called outside Pass: the conditions alone are enough for the failure.
  EXPECT_EQ(strict->CheckConditions(status), R::Failure);
}

// One cycle is run per pass: the first two answer Running because cycles remain, the third answers
// Success. The count is back at 0 afterwards, ready for a new run.
TEST_F(BehaviorNodesTest, LoopRunsItsCycles) {
  auto loop = std::make_shared<LoopSelector>("loop");
  loop->LoopCount = 3;
  loop->Add(Scripted("a", {R::Success}));
  EXPECT_EQ(Pass(*loop), R::Running);
  EXPECT_EQ(Pass(*loop), R::Running);
  EXPECT_EQ(Pass(*loop), R::Success);
  EXPECT_EQ(loop->Cycles(), 0);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(BehaviorNodesTest, ConditionsAndDecorators) {
  struct Case {
    std::shared_ptr<Behavior> node;
    R expected;
  };
  auto reversed = Yes("reversed", true);
  reversed->Reverse = true;
  auto bare = std::make_shared<Condition>("bare");
  // Condition without a handler: with Reverse set it has to fail.
  bare->Reverse = true;
  auto neverFail = std::make_shared<Decorator>("never fail");
  neverFail->NeverFail = true;
  neverFail->SetChild(Scripted("fails", {R::Failure}));
  auto closed = std::make_shared<Decorator>("closed", [](Behavior*, const BehaviorParameterCollection*) { return false; });
  closed->SetChild(Scripted("unreached", {R::Success}));
  auto closedNeverFail = std::make_shared<Decorator>("closed never fail", closed->Handler);
  // Same refusing handler as closed, but the refusal itself is turned into Success, and still
  // without running the child.
  closedNeverFail->NeverFail = true;
  closedNeverFail->SetChild(Scripted("unreached", {R::Success}));
  auto childless = std::make_shared<Decorator>("childless");
  auto noHandler = std::make_shared<Action>("no handler");
  Case cases[] = {{reversed, R::Failure},        {bare, R::Failure},      {neverFail, R::Success},
                  {closed, R::Failure},          {closedNeverFail, R::Success}, {childless, R::Failure},
                  {noHandler, R::Failure}};
  for (const Case& c : cases) EXPECT_EQ(Pass(*c.node), c.expected) << c.node->Name();
  // Of the three decorated actions only the one under neverFail was called; the two named
  // "unreached" left no entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"fails+:Failure"})) << "closed decorators run nothing";
}

TEST_F(BehaviorNodesTest, HigherPriorityChildStopsALowerRunningOne) {
  // Captured by reference, so the test can flip it between passes.
  bool threat = false;
  auto root = std::make_shared<PrioritySelector>("root");
  root->Add(std::make_shared<Condition>("threat", [&](Behavior*, const BehaviorParameterCollection*) { return threat; }));
  root->Add(Scripted("patrol", {R::Running}));
  EXPECT_EQ(Pass(*root), R::Running);
  EXPECT_TRUE(status.RunningActions.Count() == 1);
  threat = true;
  EXPECT_EQ(Pass(*root), R::Success);
  // On the second pass patrol is reset without its handler being called again.
  EXPECT_EQ(journal, (std::vector<std::string>{"patrol+:Running", "patrol:Reset"}));
  EXPECT_EQ(status.RunningActions.Count(), 0);
  // The stopped child does not keep its old Running result.
  EXPECT_EQ((*root)[1].Node().Result, R::Failure);
}

TEST_F(BehaviorNodesTest, ChildrenChangedByARunningHandler) {
  auto root = std::make_shared<SequenceSelector>("root");
  root->Add(std::make_shared<Action>("grow", [&](Behavior*, bool, const BehaviorParameterCollection*) {
    // root is captured by reference. A copy of the pointer would make root own an action that owns
    // root, and neither would be freed. The added action has no handler and would fail if it were
    // reached.
    root->Add(std::make_shared<Action>("added"));
    return R::Success;
  }));
  root->Add(std::make_shared<Action>("shrink", [&](Behavior*, bool, const BehaviorParameterCollection*) {
    // Removes all three children, including the one whose handler is running. The walk then finds
    // no next child, and the sequence ends with this Success.
    root->RemoveAll();
    return R::Success;
  }));
  EXPECT_EQ(Pass(*root), R::Success) << "the walk re-reads the list";
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(BehaviorNodesTest, MisuseGivesClearErrors) {
  // Compares the whole message, so a change of wording fails the test as well. A call that throws
  // nothing is reported by the ADD_FAILURE line.
  auto expectMessage = [](const std::function<void()>& make, const std::string& message) {
    try {
      make();
      ADD_FAILURE() << "no error for " << message;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  expectMessage([] { Action(""); }, "Invalid Behavior name");
  expectMessage([] { BehaviorContainer(nullptr, nullptr, nullptr); }, "Behavior is null.");
  expectMessage([] { AccessLimitDecorator("d", {}, nullptr); }, "Accesskey is null.");
  expectMessage([] { CounterLimitAccessKey("", 1); }, "you must provide valid key");
  EXPECT_THROW(BehaviorTreeStatus::SetMaxSequenceLength(0), Engine::ArgumentOutOfRangeException);
}

TEST_F(BehaviorNodesTest, ExecutionLogOverflowFailsTheParent) {
  // Set before small is built. The fixture's own status already exists by then, so this test uses
  // a separate one.
  BehaviorTreeStatus::SetMaxSequenceLength(3);
  BehaviorTreeStatus small(nullptr);
  auto root = std::make_shared<SequenceSelector>("root");
  for (int i = 0; i < 4; ++i) root->Add(std::make_shared<Action>("a" + std::to_string(i), [](Behavior*, bool, const BehaviorParameterCollection*) { return R::Success; }));
  small.Begin();
  // Executed directly, without the reset that Pass makes, so the log is read just as the run left
  // it. a0 to a2 fill the three places and a3 no longer fits.
  EXPECT_EQ(root->Execute(small), R::Failure);
  EXPECT_EQ(small.ExceptionMessage(),
            "ExecutionSequence buffer is low. to avoid this error set higher value to 'BehaviorStatus.MaxSequenceLength'.");
  EXPECT_EQ(small.SequenceCount(), 3);
  // Index 2 holds a2, so the sequence did not take a place ahead of its children.
  EXPECT_EQ(small.ExecutionSequence(2)->ToString(), "a2");
}

TEST(BehaviorParametersTest, FirstOfANameOrEmpty) {
  const BehaviorParameterCollection p({{"speed", 2}, {"target", std::string("door")}, {"speed", 9}});
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(p["speed"], nullptr);
  EXPECT_EQ(std::any_cast<int>(*p["speed"]), 2);
  EXPECT_EQ(p.GetValue("Speed"), nullptr) << "ordinal";
  // Both "speed" entries are kept; lookup just stops at the first, giving 2 and not 9.
  EXPECT_EQ(p.Count(), 3);
}

}  // namespace
}  // namespace Tarvo::Framework::AI
