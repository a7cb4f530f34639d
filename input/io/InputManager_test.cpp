/*
 * Drives an InputManager frame by frame with scripted fingers and keys and checks the slots, the
 * order of detectors, the button buffer and the life of the instance. Scripted stands in for a
 * detector: it logs its run and returns a preset result, so the order of runs can be read from the
 * log. Input is set before Frame, which advances the time and lets the manager step, and the
 * expectations follow. MoveTest adds two buttons and the combo A then B.
 */
#include "input/io/InputManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Ref.h"
#include "input/testing/InputTestSupport.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::KeyCode;

// Answers a scripted result and notes its runs.
class Scripted : public GestureDetector {
 public:
  Scripted(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  GestureDetectionResult next = GestureDetectionResult::None;
  std::function<void()> onRun;
  GestureDetectionResult Update(ITouchStateProvider& provider) override {
    log_->push_back(name_);
    std::vector<TouchState*> free;
    provider.GetFreeTouches(TouchPhase::Began, std::nullopt, {}, free);
    // Tracks without locking, just so that UseTouches has something to mark when the result is
    // Detected.
    for (TouchState* t : free) TrackTouch(*t);
    // Runs inside the manager's walk, which lets a test change the registrations in the middle of
    // it.
    if (onRun) onRun();
    return next;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

class InputManagerTest : public Testing::InputTest {};

TEST_F(InputManagerTest, SlotsFollowTheFingersTheyNumber) {
  // Asks for 0 slots and gets 1, the lower bound of the clamp in Awake.
  InputManager& one = NewManager(0);
  EXPECT_EQ(one.SlotCount(), 1);
  // The old manager must be gone before the next is made, or the new one would destroy itself as a
  // second instance.
  Engine::Destroy(&one.gameObject());
  Frame();
  InputManager& m = NewManager(2);
  Land(2, 5, 5);  // beyond the slots
  Frame();
  // Finger 2 has no slot here, but it still makes this a frame with fingers, so slots 0 and 1 are
  // both reset, which reads as Ended.
  EXPECT_EQ(m.GetTouchState(0)->Phase(), TouchPhase::Ended);
  EXPECT_EQ(m.GetTouchState(1)->Phase(), TouchPhase::Ended);
  Land(1, 10, 10);
  Frame();
  EXPECT_EQ(m.GetTouchState(1)->Phase(), TouchPhase::Began);
  m.GetTouchState(1)->Use();
  m.GetTouchState(0)->Use();
  Lift(1, 10, 10);
  Lift(2, 5, 5);
  // Lifted fingers are still reported in this frame, so the countdown of resets starts only with
  // the next one.
  Frame();
  EXPECT_EQ(m.GetTouchState(1)->Phase(), TouchPhase::Ended);
  EXPECT_FALSE(m.GetTouchState(0)->IsUsed()) << "a slot without its finger is reset in the same frame";
  EXPECT_TRUE(m.GetTouchState(1)->IsUsed());
  Frame();  // first frame without touches: reset
  EXPECT_FALSE(m.GetTouchState(1)->IsUsed());
  m.GetTouchState(1)->Use();
  Frame();  // second: reset again
  EXPECT_FALSE(m.GetTouchState(1)->IsUsed());
  m.GetTouchState(1)->Use();
  Frame();  // third: nothing
  EXPECT_TRUE(m.GetTouchState(1)->IsUsed());
}

// The slot count is fixed at creation: a count raised later, or one no screen
// reports, never reaches past the slots that exist.
TEST_F(InputManagerTest, SlotsAreMadeOnceAndBounded) {
  InputManager& m = NewManager(2);
  m.MaxTouchesToProcess = 10;
  // Finger 5 would fit ten slots but not the two that exist, so it must be skipped.
  Land(5, 5, 5);
  Frame();
  EXPECT_EQ(m.SlotCount(), 2);
  Lift(5, 5, 5);
  Frame();
  Engine::Destroy(&m.gameObject());
  Frame();
  // The largest int is clamped to 64 before any slot is made.
  EXPECT_EQ(NewManager(std::numeric_limits<int>::max()).SlotCount(), InputManager::kMostTouches);
}

// Mended: the used flag is cleared only by a reset, and a slot is reset only in
// a frame its finger is missing from, so a finger landing right after the lift
// of a used one was refused by every detector.
TEST_F(InputManagerTest, AFingerLandingRightAfterAUsedOneIsFree) {
  InputManager& m = NewManager();
  Land(0, 1, 1);
  Frame();
  m.GetTouchState(0)->Use();
  Lift(0, 1, 1);
  Frame();
  // Began follows Ended with no untouched frame between them, so the countdown has no chance to
  // reset the slot; the check on landing in RefreshTouches does it.
  Land(0, 5, 5);
  Frame();
  EXPECT_EQ(m.GetTouchState(0)->Phase(), TouchPhase::Began);
  EXPECT_FALSE(m.GetTouchState(0)->IsUsed());
}

TEST_F(InputManagerTest, DetectorsRunByPriorityInTwoPasses) {
  NewManager();
  std::vector<std::string> log;
  auto low = std::make_shared<Scripted>("low", &log);
  auto high = std::make_shared<Scripted>("high", &log);
  low->Priority = 1;
  high->Priority = 5;
  // Added in the opposite order of their priorities, so the log shows the sort and not the
  // insertion.
  InputManager::Add(low);
  InputManager::Add(high);
  high->next = GestureDetectionResult::Detecting;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"high", "low"})) << "second pass only: nobody was detecting";
  log.clear();
  high->next = GestureDetectionResult::Detected;  // finishes in the first pass, runs again in the second
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"high", "high", "low"}));
  EXPECT_EQ(high->LastReslut(), GestureDetectionResult::None) << "reset after its detection";
  // Equal priorities keep the order they were added in, through later sorts too.
  high->next = GestureDetectionResult::None;
  auto low2 = std::make_shared<Scripted>("low2", &log);
  low2->Priority = 1;
  InputManager::Add(low2);
  // Sorts once with low2 in the list; adding top forces another sort, in which low and low2 must
  // not swap.
  Frame();
  auto top = std::make_shared<Scripted>("top", &log);
  top->Priority = 9;
  InputManager::Add(top);
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"top", "high", "low", "low2"}));
}

TEST_F(InputManagerTest, ADetectionUsesItsTouchesOnlyWhenAsked) {
  InputManager& m = NewManager();
  std::vector<std::string> log;
  auto d = std::make_shared<Scripted>("d", &log);
  d->next = GestureDetectionResult::Detected;
  InputManager::Add(d);
  for (bool use : {false, true}) {
    d->UseTouchesOnDetected = use;
    Land(0, 1, 1);
    Frame();
    EXPECT_EQ(m.GetTouchState(0)->IsUsed(), use);
    Lift(0, 1, 1);
    // The first frame ends the touch, the second resets the slot, so the next round starts with a
    // free one.
    Frame();
    Frame();
  }
}

TEST_F(InputManagerTest, TheIdleResetComesOnce) {
  NewManager();
  std::vector<std::string> log;
  int resets = 0;
  // Counts Reset calls. As next stays None, running the detector never resets it, and only the
  // idle reset adds to the count.
  struct Counting : Scripted {
    using Scripted::Scripted;
    int* resets = nullptr;
    void Reset() override {
      Scripted::Reset();
      if (resets) ++*resets;
    }
  };
  auto d = std::make_shared<Counting>("d", &log);
  d->resets = &resets;
  InputManager::Add(d);
  Land(0, 1, 1);
  Frame();
  Lift(0, 1, 1);
  Frame(0.02);
  // Taken after the lift frame, in which the finger still counts as a touch, so the idle wait
  // starts in the next frame.
  const int before = resets;
  Frame(0.02);  // 0.02 s untouched
  Frame(0.06);  // 0.08 s
  EXPECT_EQ(resets, before + 1);
  Frame(0.5);
  EXPECT_EQ(resets, before + 1);
}

class MoveTest : public InputManagerTest {
 protected:
  void SetUp() override {
    InputManagerTest::SetUp();
    NewManager();
    a = InputManager::CreateButton("A", {KeyCode::A});
    b = InputManager::CreateButton("B", {KeyCode::B});
    // The buttons convert to their bits, so the sequence is {1, 2}.
    combo = std::make_shared<Move>("AB", std::vector<int>{*a, *b});
    combo->Perform.Add([this](Move&) { ++performed; });
    InputManager::Add(combo);
  }
  void Press(KeyCode key) { Engine::Input::SetKey(key, true); }
  // Hides the base Frame: the keys go up after each step, so a press belongs to one frame and can
  // be set anew.
  void Frame(double dt) {
    InputTest::Frame(dt);
    Engine::Input::SetKey(KeyCode::A, false);
    Engine::Input::SetKey(KeyCode::B, false);
  }
  std::shared_ptr<InputButton> a, b;
  std::shared_ptr<Move> combo;
  int performed = 0;
};

TEST_F(MoveTest, CombosByTheTimeBetweenPresses) {
  // These values need the two lowest bits free, so buttons of earlier tests must be gone by now.
  EXPECT_EQ(a->Value(), 1);
  EXPECT_EQ(b->Value(), 2);
  // Against the limits of 0.1 s and 0.5 s: a gap of 0.3 buffers {1, 2} and performs; the same
  // frame gives {3}; 0.05 merges B into A's entry, again {3}; 0.6 drops A and leaves {2}.
  struct Case {
    double gap;  // seconds from A to B; < 0: the same frame
    int performs;
  } cases[] = {{0.3, 1}, {-1, 0}, {0.05, 0}, {0.6, 0}};
  for (const Case& c : cases) {
    performed = 0;
    Frame(1.0);  // an empty buffer to start from
    Press(KeyCode::A);
    if (c.gap < 0) {
      Press(KeyCode::B);
      Frame(0.02);
    } else {
      Frame(0.02);
      Press(KeyCode::B);
      Frame(c.gap);
    }
    EXPECT_EQ(performed, c.performs) << c.gap;
  }
}

TEST_F(MoveTest, AFullMoveEmptiesTheBufferASubMoveKeepsIt) {
  auto justB = std::make_shared<Move>("B", std::vector<int>{*b});
  int bs = 0;
  justB->Perform.Add([&](Move&) { ++bs; });
  InputManager::Add(justB);
  Press(KeyCode::A);
  Frame(0.02);
  Press(KeyCode::B);
  Frame(0.3);
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(bs, 0) << "the full move emptied the buffer first";
  // As sub-moves both leave the buffer alone, so {1, 2} matches the combo and its last entry then
  // matches B.
  justB->IsSubMove = true;
  combo->IsSubMove = true;
  Frame(1.0);
  Press(KeyCode::A);
  Frame(0.02);
  Press(KeyCode::B);
  Frame(0.3);
  EXPECT_EQ(performed, 2);
  EXPECT_EQ(bs, 1);
}

TEST_F(MoveTest, AShrinkingBufferKeepsItsNewestEntries) {
  auto longer = std::make_shared<Move>("ABA", std::vector<int>{*a, *b, *a});
  InputManager::Add(longer);
  combo->IsSubMove = true;  // performs and leaves the buffer alone
  Press(KeyCode::A);
  Frame(0.02);
  Press(KeyCode::B);
  // 0.2 s lies past the merge window and within the timeout, so B gets an entry of its own.
  Frame(0.2);
  EXPECT_EQ(InputManager::Instance()->ButtonsBuffer(), (std::vector<int>{1, 2}));
  InputManager::Remove(longer.get());
  InputManager::Remove(combo.get());
  // This Add triggers the sort that lowers the capacity from 3 to 1; the removals alone would not.
  // One entry of {1, 2} is erased and the newer 2 stays.
  InputManager::Add(std::make_shared<Move>("B", std::vector<int>{*b}));
  Frame(0.02);
  EXPECT_EQ(InputManager::Instance()->ButtonsBuffer(), (std::vector<int>{2}));
  // At capacity 1 the new press pushes the old entry out, so 1 replaces 2.
  Press(KeyCode::A);
  Frame(0.2);
  EXPECT_EQ(InputManager::Instance()->ButtonsBuffer(), (std::vector<int>{1}));
}

TEST_F(MoveTest, HandlersRemovingMovesAndEmptyMoves) {
  auto empty = std::make_shared<Move>("none", std::vector<int>{});
  int empties = 0;
  empty->Perform.Add([&](Move&) { ++empties; });
  InputManager::Add(empty);
  auto tail = std::make_shared<Move>("B", std::vector<int>{*b});
  tail->IsSubMove = true;
  int tails = 0;
  tail->Perform.Add([&](Move&) { ++tails; });
  InputManager::Add(tail);
  // The combo keeps the buffer, so B would still match the end of {1, 2}; only the removal in the
  // handler stops it.
  combo->IsSubMove = true;
  combo->Perform.Add([&](Move&) { InputManager::Remove(tail.get()); });
  Press(KeyCode::A);
  Frame(0.02);
  Press(KeyCode::B);
  Frame(0.3);
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(tails, 0) << "removed by a handler: runs no more";
  EXPECT_EQ(empties, 0);
}

TEST_F(InputManagerTest, ButtonBitsAreFreedWithTheirButtons) {
  EXPECT_THROW(InputManager::CreateButton("x", {KeyCode::X}), Engine::InvalidOperationException);
  // Twelve rounds of four make 48 buttons, more than 32, so the loop gets through only if the
  // buttons of each manager give their bits back.
  for (int load = 0; load < 12; ++load) {
    InputManager& m = NewManager();
    for (int i = 0; i < 4; ++i) InputManager::CreateButton("b" + std::to_string(i), {KeyCode::Space});
    Engine::Destroy(&m.gameObject());
    Frame();
  }
  std::vector<std::unique_ptr<InputButton>> live;
  for (int i = 0; i < 32; ++i) live.push_back(std::make_unique<InputButton>("b", std::vector<KeyCode>{}));
  try {
    InputButton extra("33rd", {});
    FAIL();
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Can not create more than 32 buttons");
  }
  // The last button held bit 31, which becomes the only free one when it goes.
  live.pop_back();
  EXPECT_EQ(InputButton("again", {}).Value(), 1 << 31);
}

TEST_F(InputManagerTest, WithoutAManagerOperationsDoNothing) {
  auto d = std::make_shared<Scripted>("d", nullptr);
  InputManager::Add(d);
  EXPECT_FALSE(InputManager::Remove(d.get()));
  InputManager::RemoveAllGestures();
  InputManager::Add(std::make_shared<Move>("m", std::vector<int>{1}));
  // The cast picks the overload for moves; a bare nullptr would be ambiguous.
  EXPECT_FALSE(InputManager::Remove(static_cast<const Move*>(nullptr)));
  InputManager::RemoveAllMoves();
  EXPECT_EQ(InputManager::Instance(), nullptr);
}

TEST_F(InputManagerTest, ASecondManagerGoesAndTheFirstStays) {
  InputManager& first = NewManager();
  InputManager& second = NewManager();
  Frame();
  EXPECT_EQ(InputManager::Instance(), &first);
  (void)second;
  EXPECT_EQ(Engine::SceneObject::Find("input"), &first.gameObject());
}

TEST_F(InputManagerTest, AHandlerRemovingDetectorsStopsThemAtOnce) {
  NewManager();
  std::vector<std::string> log;
  auto first = std::make_shared<Scripted>("first", &log);
  auto second = std::make_shared<Scripted>("second", &log);
  auto added = std::make_shared<Scripted>("added", &log);
  // Puts first ahead of second, whose priority is 0, so the removal happens before second has its
  // turn.
  first->Priority = 2;
  first->onRun = [&] {
    InputManager::Remove(second.get());
    InputManager::Add(added);
  };
  InputManager::Add(first);
  InputManager::Add(second);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // Keeps the handler from registering added a second time.
  first->onRun = nullptr;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"})) << "additions run from the next frame";
}

}  // namespace
}  // namespace Tarvo::Framework::IO
