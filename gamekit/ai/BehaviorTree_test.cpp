/*
 * Checks whole trees through the calls their owner makes: Update once a frame, ChangeState and
 * Reset. Make builds a tree from a function that returns its states and attaches handlers that
 * write state changes to the journal and count passes, while scripted actions add their own calls
 * to the same journal. Its order therefore shows how handlers, resets and state changes follow
 * each other. Time is moved with Step between updates, which decides whether an update is a full
 * pass or only moves the running actions on.
 */
#include "gamekit/ai/BehaviorTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/Exceptions.h"
#include "gamekit/Spawner.h"
#include "gamekit/ai/Leaves.h"

namespace Tarvo::Framework::AI {
namespace {

using R = BehaviorResult;
using StateList = std::vector<std::shared_ptr<BehaviorTreeState>>;

class TestTree : public BehaviorTree {
 public:
  // Only stores its arguments. Create calls Build once the object is complete, so _make and
  // _default are set by the time CreateTree and DefaultState read them.
  TestTree(std::function<StateList()> make, std::string defaultState)
      : _make(std::move(make)), _default(std::move(defaultState)) {}
  std::string Name() const override { return "test tree"; }
  std::string DefaultState() const override { return _default; }
  bool initialized = false;

 protected:
  StateList CreateTree() override { return _make(); }
  void Initialize() override { initialized = true; }

 private:
  std::function<StateList()> _make;
  std::string _default;
};

class BehaviorTreeTest : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Framework::Testing::ResetGamekit();
  }
  void TearDown() override {
    Framework::Testing::ResetGamekit();
    ClockTest::TearDown();
  }
  // The handlers are attached after the tree is built, yet they miss nothing: building only
  // requests the default state, and the first event is raised by an update. If building throws, no
  // handler is attached.
  std::shared_ptr<TestTree> Make(std::function<StateList()> make, std::string defaultState) {
    auto tree = BehaviorTree::Create<TestTree>(std::move(make), std::move(defaultState));
    tree->StateChanged.Add([this](BehaviorTree*, const ChangeStateEventArgs& e) {
      journal.push_back("state " + e.PreviousState + ">" + e.NextState);
    });
    // Updated is raised at the end of a pass, so an update that is held back by a minimum stay
    // does not count.
    tree->Updated().Add([this](IBehaviorTree*, const Engine::EventArgs&) { ++passes; });
    return tree;
  }
  // An action that runs for `runs` calls, then answers `last`; notes its calls.
  std::shared_ptr<Action> Runs(const std::string& name, int runs, R last = R::Success) {
    auto calls = std::make_shared<int>(0);
    auto action = std::make_shared<Action>(name, [this, name, runs, last, calls](Behavior*, bool begin, const BehaviorParameterCollection*) {
      // With runs at 2, the calls numbered 0 and 1 answer Running and the third answers last. With
      // runs at 0 the first call already gives last.
      const R r = (*calls)++ < runs ? R::Running : last;
      journal.push_back(name + (begin ? "+" : "") + ":" + ToString(r));
      return r;
    });
    action->Reset.Add([this, name](Action&) { journal.push_back(name + ":Reset"); });
    return action;
  }
  static std::shared_ptr<BehaviorTreeState> State(const std::string& name, std::vector<std::shared_ptr<Behavior>> children,
                                                  float minDuration = 0) {
    auto state = std::make_shared<BehaviorTreeState>(name, minDuration);
    for (auto& c : children) state->Add(std::move(c));
    return state;
  }
  // Compares whole entries, so counting "walk:Running" leaves out the "walk+:Running" of a first
  // call.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

  std::vector<std::string> journal;
  int passes = 0;
};

TEST_F(BehaviorTreeTest, PassesEveryIntervalAndRunningActionsEveryFrame) {
  auto tree = Make([this] { return StateList{State("idle", {Runs("walk", 1000)})}; }, "idle");
  EXPECT_TRUE(tree->initialized);
  EXPECT_EQ(tree->CurrentState(), nullptr) << "no pass before the first update";
  // An interval of 0.2 s is 12 of these frames, so 60 frames hold about 5 passes. The tolerance of
  // 1 allows for rounding in the summed steps.
  for (int frame = 0; frame < 60; ++frame) {
    tree->Update();
    Step(1.0 / 60.0);
  }
  EXPECT_EQ(journal.front(), "state >idle");
  EXPECT_EQ(journal[1], "walk+:Running");
  EXPECT_NEAR(passes, 5, 1) << "about every 0.2 s";
  // Every frame but the passes', which use what the frame before collected.
  EXPECT_EQ(Count("walk:Running"), 60 - passes);

  // Without ContinuousUpdate nothing runs between passes.
  tree->ContinuousUpdate = false;
  // Both are cleared together, because the check below compares the entries of this second stretch
  // with its own passes.
  journal.clear();
  passes = 0;
  for (int frame = 0; frame < 60; ++frame) {
    tree->Update();
    Step(1.0 / 60.0);
  }
  EXPECT_EQ(static_cast<int>(journal.size()), passes - 1) << "only the passes call it (the first uses the last step's result)";
}

// A component that holds only the interface sees the same tree: its pass events,
// its state and status, and its default state.
TEST_F(BehaviorTreeTest, TheInterfaceReachesEventsStateStatusAndDefault) {
  std::shared_ptr<TestTree> concrete = Make([this] { return StateList{State("idle", {Runs("wait", 1000)}), State("flee", {})}; }, "idle");
  // From here the tree is driven through the interface; concrete serves only to compare the status
  // objects.
  IBehaviorTree& tree = *concrete;
  std::vector<std::string> seen;
  const auto token = tree.Updated().Add([&](IBehaviorTree* sender, const Engine::EventArgs& e) {
    // Builds text such as "test tree idle pass 1", and adds " args" only if the event carried
    // something other than the shared Empty object.
    seen.push_back(sender->Name() + " " + (sender->CurrentState() ? sender->CurrentState()->Name() : "-") + " pass " +
                   std::to_string(sender->Status().UpdateId) + (&e == &Engine::EventArgs::Empty ? "" : " args"));
  });
  EXPECT_EQ(tree.DefaultState(), "idle");
  EXPECT_EQ(tree.CurrentState(), nullptr);
  EXPECT_EQ(&tree.Status(), &concrete->Status());
  EXPECT_EQ(tree.Status().Tree(), &tree);
  tree.Update();
  tree.ChangeState("flee");
  Step(0.25);
  tree.Update();
  // The third pass is then seen by the fixture's handler alone, hence two entries here but three
  // passes.
  tree.Updated().Remove(token);
  Step(0.25);
  tree.Update();
  ASSERT_EQ(seen.size(), 2u);
  // Fifteen characters cover "test tree idle " and leave out the pass number, which the test does
  // not fix.
  EXPECT_EQ(seen[0].substr(0, 15), "test tree idle ");
  EXPECT_EQ(seen[1].substr(0, 15), "test tree flee ");
  EXPECT_EQ(seen[0].find(" args"), std::string::npos);
  EXPECT_EQ(passes, 3) << "the fixture's own handler still counts every pass";
  EXPECT_EQ(tree.CurrentState()->Name(), "flee");
}

TEST_F(BehaviorTreeTest, AnActionFinishingBetweenPassesBringsAPass) {
  auto tree = Make([this] { return StateList{State("work", {Runs("dig", 2)})}; }, "work");
  tree->Update();  // pass 1: dig+ Running
  Step(0.02);
  tree->Update();  // between: Running
  Step(0.02);
  // Only 0.04 s have passed, well inside the interval, so the finished action is the sole reason
  // for this pass.
  tree->Update();  // between: Success, and a pass at once that uses it
  // There is no second "dig+": the pass used the collected Success instead of calling the handler
  // again.
  EXPECT_EQ(journal, (std::vector<std::string>{"state >work", "dig+:Running", "dig:Running", "dig:Success"}));
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(tree->Status().RunningActions.Count(), 0);
}

TEST_F(BehaviorTreeTest, ChangeStateNodeInterruptsAndSwitchesOnTheNextUpdate) {
  auto tree = Make(
      [this] {
        auto plan = std::make_shared<SequenceSelector>("plan");
        plan->Add(Runs("look", 0));
        plan->Add(std::make_shared<ChangeState>("go", "flee"));
        plan->Add(Runs("unreached", 0));
        auto both = std::make_shared<ConcurrentSelector>("both");
        // Added ahead of plan, so it is already running when the state change interrupts the pass.
        both->Add(Runs("hum", 1000));
        both->Add(plan);
        return StateList{State("calm", {both}), State("flee", {Runs("run", 1000)})};
      },
      "calm");
  tree->Update();
  EXPECT_EQ(journal, (std::vector<std::string>{"state >calm", "hum+:Running", "look+:Success"}));
  EXPECT_EQ(tree->PendingState()->Name(), "flee");
  journal.clear();
  // Far shorter than the interval; the pending change is what makes the next update a pass.
  Step(0.01);
  tree->Update();
  // The running action is stopped before the event is raised, and the new state gets its first
  // pass within the same update.
  EXPECT_EQ(journal, (std::vector<std::string>{"hum:Reset", "state calm>flee", "run+:Running"}));
  EXPECT_EQ(tree->CurrentState()->Name(), "flee");

  // To the current state: nothing. To an unknown one: an error, the pending change cancelled.
  tree->ChangeState("flee");
  EXPECT_EQ(tree->PendingState(), nullptr);
  // Leaves a change pending, so that the failed request after it has something to cancel.
  tree->ChangeState("calm");
  EXPECT_THROW(tree->ChangeState("nowhere"), Engine::ArgumentException);
  EXPECT_EQ(tree->PendingState(), nullptr);
  EXPECT_THROW(tree->ChangeState(""), Engine::ArgumentException);
}

// The stay is timed from the moment a state is left, so it limits the next exit. guard is left at
// 10, which starts its 5 s. It is entered again at 11, and the exit asked for at 12 has to wait
// until 15.
TEST_F(BehaviorTreeTest, MinimumStayHoldsTheNextExit) {
  auto tree = Make([this] { return StateList{State("guard", {Runs("watch", 100000)}, 5), State("chase", {Runs("run", 100000)})}; },
                   "guard");
  tree->Update();
  // Steps by the difference to the current time, so the test can name absolute times.
  auto at = [&](double t) {
    Step(t - Engine::Time::time());
  };
  at(10);
  tree->ChangeState("chase");
  tree->Update();
  EXPECT_EQ(tree->CurrentState()->Name(), "chase") << "a state never left can be left at once";
  at(11);
  tree->ChangeState("guard");
  tree->Update();
  EXPECT_EQ(tree->CurrentState()->Name(), "guard");
  at(12);
  tree->ChangeState("chase");
  const int before = passes;
  // Updates at 12, 12.5 and so on up to 14.5. Each gap is longer than the interval, so passes
  // would be due if the change were not held.
  for (double t = 12; t < 14.9; t += 0.5) {
    at(t);
    tree->Update();
  }
  EXPECT_EQ(tree->CurrentState()->Name(), "guard") << "left at 10 with a stay of 5";
  EXPECT_EQ(passes, before) << "no pass while it waits";
  at(15.01);
  tree->Update();
  EXPECT_EQ(tree->CurrentState()->Name(), "chase");
  // The exits at 10 and at 15.01; the updates in between raised no event.
  EXPECT_EQ(Count("state guard>chase"), 2);
}

TEST_F(BehaviorTreeTest, ResetTwiceWorksOnce) {
  auto tree = Make([this] { return StateList{State("a", {Runs("act", 1000)})}; }, "a");
  tree->Update();
  const auto id = tree->Status().UpdateId;
  tree->Reset();
  tree->Reset();
  // The first Reset begins the status once, which moves the id on by one. The second returns
  // before that.
  EXPECT_EQ(tree->Status().UpdateId, id + 1);
  EXPECT_EQ(Count("act:Reset"), 1);
}

TEST_F(BehaviorTreeTest, NodeFailuresAreLoggedOncePerCall) {
  auto tree = Make(
      [] {
        return StateList{State("s", {std::make_shared<Action>("boom", [](Behavior*, bool, const BehaviorParameterCollection*) -> R {
          throw Engine::InvalidOperationException("boom");
        })})};
      },
      "s");
  tree->Update();
  int errors = 0;
  // Adds 1 for each error entry whose message is exactly "boom", so a repeated log line would show
  // as 2.
  for (const auto& e : logs.entries()) errors += e.level == Engine::LogLevel::Error && e.message == "boom";
  EXPECT_EQ(errors, 1);
}

TEST_F(BehaviorTreeTest, TheTwoHundredAndFirstNodeFailsItsParent) {
  auto tree = Make(
      [] {
        auto long_ = std::make_shared<SequenceSelector>("long");
        // The 200 actions fill the log by themselves, so the sequence that holds them is the node
        // that no longer fits, and the failure shows in its parent, the state.
        for (int i = 0; i < 200; ++i) {
          long_->Add(std::make_shared<Action>("a" + std::to_string(i), [](Behavior*, bool, const BehaviorParameterCollection*) { return R::Success; }));
        }
        return StateList{State("s", {long_})};
      },
      "s");
  tree->Update();
  EXPECT_EQ(tree->CurrentState()->Result, R::Failure);
  EXPECT_EQ(tree->Status().SequenceCount(), 200);
  bool logged = false;
  // Tests for the beginning of the message only, whatever follows it.
  for (const auto& e : logs.entries()) logged = logged || e.message.find("ExecutionSequence buffer is low.") == 0;
  EXPECT_TRUE(logged);
}

TEST_F(BehaviorTreeTest, ConstructionErrors) {
  EXPECT_THROW(Make([] { return StateList{}; }, "a"), Engine::InvalidProgramException);
  // Names index the states, so two called "a" are refused while the tree is being built.
  EXPECT_THROW(Make([] { return StateList{State("a", {}), State("a", {})}; }, "a"), Engine::ArgumentException);
  try {
    // The states are valid here, but the default is not among them, so the error comes from the
    // request for the default state. It is caught by hand to check its message as well as its
    // type.
    Make([] { return StateList{State("a", {})}; }, "b");
    ADD_FAILURE();
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Invalid state");
  }
}

}  // namespace
}  // namespace Tarvo::Framework::AI
