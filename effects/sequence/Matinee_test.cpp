#include "effects/sequence/Matinee.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;
using Testing::RecordingTrack;

class MatineeTest : public Testing::SequenceTest {
 protected:
  // A Matinee with tracks "a" on its object and "b" on a child; "c" on an inactive child is left out.
  Matinee& Make() {
    Engine::SceneObject& root = *Engine::SceneObject::Create("cutscene");
    root.SetActive(false);
    Engine::SceneObject& child = *Engine::SceneObject::Create("child", &root);
    Engine::SceneObject& off = *Engine::SceneObject::Create("off", &root);
    off.SetActive(false);
    matinee = &root.AddComponent<Matinee>();
    a = &Add(root, "a");
    b = &Add(child, "b");
    Add(off, "c");
    root.SetActive(true);
    matinee->PlaybackChanged.Add([this](Engine::Object*, const Engine::EventArgs&) { log.push_back("PlaybackChanged"); });
    log.clear();
    return *matinee;
  }
  RecordingTrack& Add(Engine::SceneObject& o, const char* label) {
    auto& t = o.AddComponent<RecordingTrack>();
    t.log = &log;
    t.label = label;
    return t;
  }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
  Matinee* matinee = nullptr;
  RecordingTrack* a = nullptr;
  RecordingTrack* b = nullptr;
};

TEST_F(MatineeTest, CollectsTracksDepthFirstOnceAndStartsStopped) {
  Matinee& m = Make();
  ASSERT_EQ(m.Tracks().size(), 2u);
  EXPECT_EQ(m.Tracks()[0].Get(), a);
  EXPECT_EQ(m.Tracks()[1].Get(), b);
  EXPECT_FALSE(m.enabled());
  EXPECT_FALSE(m.IsPlaying());
}

TEST_F(MatineeTest, EndWithoutLoopStopsOneFrameLater) {
  Matinee& m = Make();
  m.Play();
  EXPECT_TRUE(Global::CutSceneEnable);
  EXPECT_EQ(Take(), (Log{"PlaybackChanged"}));
  Step(5.03);
  EXPECT_EQ(Take(), (Log{"a Evaluate 5.03", "b Evaluate 5.03"}));
  EXPECT_TRUE(m.IsPlaying());
  Step(0.1);
  EXPECT_EQ(Take(), (Log{"a Stop", "b Stop", "PlaybackChanged"})) << "nothing evaluated";
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_FALSE(Global::CutSceneEnable);
  // Played again without a seek it goes on from where it stopped, and stops again.
  m.Play();
  Step(0.1);
  Step(0.1);
  EXPECT_FALSE(m.IsPlaying());
}

TEST_F(MatineeTest, LoopSeeksThenEvaluatesInTheSameFrame) {
  Matinee& m = Make();
  m.Loop = true;
  m.Play();
  Take();
  Step(5.2);
  EXPECT_EQ(Take(), (Log{"a Seek 0.2", "b Seek 0.2", "a Evaluate 0.2", "b Evaluate 0.2"}));
  EXPECT_TRUE(m.IsPlaying());
}

TEST_F(MatineeTest, BackwardsEvaluatesTheNegativeTimeThenStops) {
  Matinee& m = Make();
  m.Speed = -1;
  m.Seek(0.5f);
  m.Play();
  Take();
  Step(0.75);
  EXPECT_EQ(Take(), (Log{"a Evaluate -0.25", "b Evaluate -0.25"}));
  Step(0.1);
  EXPECT_EQ(Take(), (Log{"a Stop", "b Stop", "PlaybackChanged"}));
}

TEST_F(MatineeTest, SeekClampsAndReachesEveryTrack) {
  Matinee& m = Make();
  struct {
    float to;
    const char* expected;
    float time;
  } rows[] = {
      {-1.0f, "0", 0.0f},
      {10.0f, "5", 5.0f},
      {std::numeric_limits<float>::quiet_NaN(), "0", 0.0f},  // NaN would play for ever
      {2.5f, "2.5", 2.5f},
  };
  for (const auto& r : rows) {
    m.Seek(r.to);
    EXPECT_EQ(Take(), (Log{std::string("a Seek ") + r.expected, std::string("b Seek ") + r.expected})) << r.to;
    EXPECT_EQ(m.PlaybackTime(), r.time);
  }
}

TEST_F(MatineeTest, TransportChangesOnlyWhatItShould) {
  Matinee& m = Make();
  m.Stop(true);
  EXPECT_TRUE(Take().empty()) << "stopped: no rollback, no event";
  m.Play();
  m.Play();
  EXPECT_EQ(Take(), (Log{"PlaybackChanged"})) << "a second Play does nothing";
  Step(1.0);
  m.Pause();
  EXPECT_EQ(Take(), (Log{"a Evaluate 1", "b Evaluate 1", "a Pause", "b Pause", "PlaybackChanged"}));
  EXPECT_TRUE(m.IsPlaying());
  EXPECT_TRUE(m.IsPaused());
  Step(1.0);
  EXPECT_TRUE(Take().empty());
  m.Play();
  Step(0.5);
  EXPECT_EQ(Take(), (Log{"a Resume", "b Resume", "PlaybackChanged", "a Evaluate 1.5", "b Evaluate 1.5"}));
  m.Stop(true);
  EXPECT_EQ(Take(), (Log{"a Rollback", "b Rollback", "a Stop", "b Stop", "PlaybackChanged"}));
}

TEST_F(MatineeTest, GamePauseFreezesAndRealTimeGoesOnFromTheSameTime) {
  Matinee& m = Make();
  m.RealTime = true;
  m.Play();
  Step(1.0);
  Take();
  Global::IsGamePaused = true;
  Step(2.0);
  EXPECT_TRUE(Take().empty());
  Global::IsGamePaused = false;
  Step(0.5);
  EXPECT_EQ(Take(), (Log{"a Evaluate 1.5", "b Evaluate 1.5"}));
}

TEST_F(MatineeTest, CutSceneFlagFollowsCutscene) {
  Matinee& m = Make();
  m.Cutscene = false;
  Global::CutSceneEnable = true;
  m.Play();
  EXPECT_FALSE(Global::CutSceneEnable) << "a Matinee that is no cutscene clears it";
  Global::CutSceneEnable = true;
  m.Stop(false);
  EXPECT_TRUE(Global::CutSceneEnable) << "and leaves it alone when it stops";
}

TEST_F(MatineeTest, EndTimeAndBounds) {
  Matinee& m = Make();
  a->maxTime = 3;
  b->maxTime = 7;
  a->boundsMin = -1;
  a->boundsMax = 2;
  b->boundsMin = 0.5f;
  b->boundsMax = 8;
  m.CalEndTime();
  EXPECT_EQ(m.EndTime, 7.0f);
  float lo = 0, hi = 0;
  m.GetTimeBounds(lo, hi);
  EXPECT_EQ(lo, -1.0f);
  EXPECT_EQ(hi, 8.0f);

  Engine::SceneObject& empty = *Engine::SceneObject::Create("empty");
  Matinee& none = empty.AddComponent<Matinee>();
  none.CalEndTime();
  EXPECT_EQ(none.EndTime, 0.1f);
  none.GetTimeBounds(lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
}

TEST_F(MatineeTest, ATrackThatThrowsEndsOnlyThatFrame) {
  Matinee& m = Make();
  m.Play();
  Take();
  a->throwOnEvaluate = true;
  Step(0.5);
  EXPECT_EQ(Take(), (Log{"a Evaluate 0.5"})) << "the rest of the frame's tracks skipped";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "track failed"));
  a->throwOnEvaluate = false;
  Step(0.5);
  EXPECT_EQ(Take(), (Log{"a Evaluate 1", "b Evaluate 1"}));
}

TEST_F(MatineeTest, ADestroyedTrackIsPassedOver) {
  Matinee& m = Make();
  m.Play();
  Engine::Destroy(*a);
  Step(0.5);
  Take();
  Step(0.5);
  EXPECT_EQ(Take(), (Log{"b Evaluate 1"}));
  m.Stop(true);
  EXPECT_EQ(Take(), (Log{"b Rollback", "b Stop", "PlaybackChanged"}));
}

TEST_F(MatineeTest, TransportBeforeCreationDoesNothing) {
  Engine::SceneObject& root = *Engine::SceneObject::Create("asleep");
  root.SetActive(false);
  Matinee& m = root.AddComponent<Matinee>();
  RecordingTrack& t = root.AddComponent<RecordingTrack>();
  t.log = &log;
  m.Play();
  m.Pause();
  m.Stop(true);
  m.Seek(1);
  m.Rollback();
  const float end = m.EndTime;
  m.CalEndTime();
  EXPECT_EQ(m.EndTime, end);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_TRUE(log.empty());
}

TEST(TrackTest, FindMaxIndexBeforeTime) {
  struct Key {
    float t;
    float FireTime() const { return t; }
  };
  const std::vector<Key> keys{{1}, {2}, {2}, {3}};
  struct {
    float time;
    int index;
  } rows[] = {{0.5f, -1}, {1, 0}, {2, 2}, {2.5f, 2}, {3, 3}, {10, 3}};
  for (const auto& r : rows) EXPECT_EQ(Track::FindMaxIndexBeforeTime(keys, r.time), r.index) << r.time;
  EXPECT_EQ(Track::FindMaxIndexBeforeTime(std::vector<Key>{}, 1.0f), -1);
}

TEST(TrackTest, KeysOrderByTimeWithNaNFirst) {
  struct Key {
    float t;
    float FireTime() const { return t; }
  };
  const TrackKeyComparer<Key> c;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_LT(c.Compare({nan}, {-1e30f}), 0);
  EXPECT_GT(c.Compare({0}, {nan}), 0);
  EXPECT_EQ(c.Compare({nan}, {nan}), 0);
  EXPECT_LT(c.Compare({1}, {2}), 0);
  EXPECT_EQ(c.Compare({2}, {2}), 0);
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
