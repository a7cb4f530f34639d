#include "core/animation/EventSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework {
namespace {

class EventSequenceTest : public Testing::CoreFixture {
 protected:
  EventSequence& Make(std::vector<TimeEvent> events, bool loop = false) {
    auto o = Engine::SceneObject::Create("Sequence");
    auto& s = o->AddComponent<EventSequence>();
    s.TimeEvents = std::move(events);
    s.Loop = loop;
    s.Event.Add([this](Engine::Object*, const SequenceEventArgs& e) { raised.push_back(e.Event.Name + std::to_string(e.Index)); });
    return s;
  }
  std::vector<std::string> raised;
};

TEST_F(EventSequenceTest, EntriesComeInTimeOrderAlsoSeveralInOneFrame) {
  Make({{"b", 2}, {"a", 1}, {"c", 3}});
  Step(0.0);  // start: sorted
  for (int i = 0; i < 4; ++i) Step(0.25);  // scaled frames are capped: short steps
  EXPECT_EQ(raised, (std::vector<std::string>{"a0"}));
  Global::IsGamePaused = true;
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(raised.size(), 1u) << "paused: nothing advances";
  Global::IsGamePaused = false;
  for (int i = 0; i < 7; ++i) Step(0.3);  // 2.1 s more
  EXPECT_EQ(raised, (std::vector<std::string>{"a0", "b1", "c2"}));
}

TEST_F(EventSequenceTest, LoopCarriesTheOvershootOver) {
  EventSequence& s = Make({{"a", 1}, {"b", 3}}, true);
  Step(0.0);
  for (int i = 0; i < 13; ++i) Step(0.25);  // 3.25 s
  EXPECT_EQ(raised, (std::vector<std::string>{"a0", "b1"}));
  EXPECT_NEAR(s.ElapsedTime(), 0.25f, 1e-4);
  for (int i = 0; i < 3; ++i) Step(0.25);
  EXPECT_EQ(raised.back(), "a0") << "the first entry again 0.75 s later";
}

TEST_F(EventSequenceTest, SeekMovesForwardSilently) {
  EventSequence& s = Make({{"a", 1}, {"b", 2}, {"c", 3}});
  Step(0.0);
  s.Seek(2.5f);
  EXPECT_TRUE(raised.empty());
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(raised, (std::vector<std::string>{"c2"}));
  EXPECT_TRUE(s.Finished());
}

TEST_F(EventSequenceTest, AListenerThatReplacesTheListStopsTheOldOnesRaise) {
  // Each row: the list a listener puts in place while "a" is raised, and what is raised
  // in that frame and the next; entries of the old list are never raised after it went.
  struct Case {
    const char* what;
    std::vector<TimeEvent> replacement;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"shorter list", {{"x", 5}}, {"a0"}},
      {"emptied", {}, {"a0"}},
      {"same size, copied over", {{"x", 1.4f}, {"y", 1.4f}, {"z", 1.4f}}, {"a0", "y1", "z2"}},
  };
  for (const Case& c : cases) {
    raised.clear();
    EventSequence& s = Make({{"a", 1}, {"b", 1.05f}, {"c", 1.1f}});
    s.Event.Add([&s, &c](Engine::Object*, const SequenceEventArgs& e) {
      if (e.Event.Name == "a") s.TimeEvents = c.replacement;
    });
    Step(0.0);
    for (int i = 0; i < 4; ++i) Step(0.3);  // 1.2 s: all three came due in this frame
    EXPECT_EQ(raised.size(), 1u) << c.what << ": the raise stops once the list changed";
    Step(0.25);
    EXPECT_EQ(raised, c.expected) << c.what;
    Engine::Destroy(s.gameObject());
    Step(0.0);
  }
}

}  // namespace
}  // namespace Tarvo::Framework
