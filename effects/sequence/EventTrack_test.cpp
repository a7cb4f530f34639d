#include "effects/sequence/EventTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;
using Testing::Num;

class RecordingKey : public EventOrientedKey {
 public:
  RecordingKey(Log* log, std::string label, float time, bool single, float length)
      : _log(log), _label(std::move(label)), _single(single), _length(length) {
    _FireTime = time;
  }
  bool IsSingleExecution() const override { return _single; }
  float Length() const override { return _length; }
  void FireEvent() override { _log->push_back(_label + " fire"); }
  void StartEvent() override { _log->push_back(_label + " start"); }
  void UpdateEvent(float time) override { _log->push_back(_label + " update " + Num(time)); }
  void FinishEvent() override { _log->push_back(_label + " finish"); }
  const std::string& label() const { return _label; }

 private:
  Log* _log;
  std::string _label;
  bool _single;
  float _length;
};

// An event track that also notes InitializeEvent, and fires in edit mode when asked.
class NotingTrack : public EventTrack {
 public:
  Log* log = nullptr;
  bool editMode = false;

 protected:
  bool ExecuteInEditMode() const override { return editMode; }
  void InitializeEvent(EventOrientedKey& key) override {
    log->push_back("init " + static_cast<RecordingKey&>(key).label());
  }
};

struct KeySpec {
  const char* label;
  float time;
  float length = -1;  // below 0: single execution
};
struct Op {
  char kind;  // 'E' evaluate, 'S' seek
  float time;
};

class EventTrackTest : public Testing::SequenceTest {
 protected:
  NotingTrack& Make(const std::vector<KeySpec>& keys) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    NotingTrack& t = o.AddComponent<NotingTrack>();
    t.log = &log;
    for (const KeySpec& k : keys) t.Keys.push_back(std::make_shared<RecordingKey>(&log, k.label, k.time, k.length < 0, k.length));
    o.SetActive(true);
    return t;
  }
  // The key calls only, without the init notes.
  Log Calls() const {
    Log out;
    for (const auto& line : log) {
      if (line.rfind("init ", 0) != 0) out.push_back(line);
    }
    return out;
  }
};

TEST_F(EventTrackTest, ForwardStepsCallTheKeysTheyPass) {
  struct Case {
    const char* what;
    std::vector<KeySpec> keys;
    std::vector<Op> ops;
    Log expected;
  } cases[] = {
      {"one key per step", {{"k1", 1}, {"k2", 2}}, {{'E', 0.5f}, {'E', 1.5f}, {'E', 2.5f}}, {"k1 fire", "k2 fire"}},
      {"two in one step", {{"k1", 1}, {"k2", 2}}, {{'E', 0.5f}, {'E', 3}}, {"k1 fire", "k2 fire"}},
      {"ranged", {{"r", 1, 2}}, {{'E', 1.5f}, {'E', 2}, {'E', 3.2f}}, {"r start", "r update 1.5", "r update 2", "r finish"}},
      {"length 0", {{"r", 1, 0}}, {{'E', 1.5f}}, {"r start", "r finish"}},
      {"span ends in its first step", {{"r", 1, 0.2f}}, {{'E', 0.5f}, {'E', 1.5f}}, {"r start", "r finish"}},
      // A zero-length step puts the cursor back behind a key at the current time,
      // so the next forward step calls it again; a ranged key is then listed twice.
      {"zero step, single", {{"k", 1}}, {{'E', 1}, {'E', 1}, {'E', 1.5f}}, {"k fire", "k fire"}},
      {"zero step, ranged", {{"r", 1, 2}}, {{'E', 1}, {'E', 1}, {'E', 1.5f}},
       {"r start", "r start", "r update 1.5", "r update 1.5"}},
      {"backwards calls nothing", {{"k1", 1}, {"k2", 2}}, {{'E', 3}, {'E', 1.5f}, {'E', 2.5f}}, {"k1 fire", "k2 fire", "k2 fire"}},
      {"a seek ends a ranged key unfinished", {{"r", 1, 2}}, {{'E', 1.5f}, {'S', 1.6f}, {'E', 2}, {'E', 4}},
       {"r start", "r update 1.5"}},
      {"unsorted keys are sorted at creation", {{"k2", 2}, {"k1", 1}}, {{'E', 3}}, {"k1 fire", "k2 fire"}},
  };
  for (const Case& c : cases) {
    log.clear();
    NotingTrack& t = Make(c.keys);
    for (const Op& op : c.ops) {
      if (op.kind == 'E') t.Evaluate(op.time);
      else t.Seek(op.time);
    }
    EXPECT_EQ(Calls(), c.expected) << c.what;
  }
}

TEST_F(EventTrackTest, SeekOntoEqualKeysFiresOnlyTheLaterOne) {
  NotingTrack& t = Make({{"a", 1}, {"b", 1}, {"c", 2}});
  // The sort need not keep equal keys in place: the later one is whichever sits second.
  const std::string later = static_cast<RecordingKey&>(*t.Keys[1]).label();
  t.Seek(1);
  t.Evaluate(1.2f);
  t.Seek(1.5f);
  t.Evaluate(2.5f);
  EXPECT_EQ(Calls(), (Log{later + " fire", "c fire"}));
}

TEST_F(EventTrackTest, InitializeEventRunsJustBeforeEachKey) {
  NotingTrack& t = Make({{"k1", 1}, {"r", 1.5f, 1}});
  t.Evaluate(2);
  EXPECT_EQ(log, (Log{"init k1", "k1 fire", "init r", "r start", "r update 2"}));
}

TEST_F(EventTrackTest, EditModeFiresOnlyTracksThatAskForIt) {
  NotingTrack& t = Make({{"k", 1}});
  Engine::Application::SetIsPlaying(false);
  t.Evaluate(2);
  EXPECT_TRUE(log.empty()) << "EventTrack keys wait for the running game";
  t.editMode = true;
  t.Evaluate(0);
  t.Evaluate(2);
  EXPECT_EQ(Calls(), (Log{"k fire"}));
}

TEST_F(EventTrackTest, TimeBoundsAndMaxTime) {
  struct {
    std::vector<KeySpec> keys;
    float min, max, maxTime;
  } rows[] = {
      {{}, 0, 0.1f, 0},
      {{{"k", 2, 0}}, 0, 2.1f, 2},
      {{{"a", 1}, {"b", 4, 3}}, 0, 7, 4},
  };
  for (const auto& r : rows) {
    NotingTrack& t = Make(r.keys);
    float lo = -5, hi = -5;
    t.GetTimeBounds(lo, hi);
    EXPECT_FLOAT_EQ(lo, r.min);
    EXPECT_FLOAT_EQ(hi, r.max);
    EXPECT_FLOAT_EQ(t.MaxTime(), r.maxTime);
  }
}

TEST_F(EventTrackTest, AMissingKeyAssetIsSkippedWithOneWarning) {
  Engine::Assets::Register<EventOrientedKey>("key 1", std::make_shared<RecordingKey>(&log, "k1", 1, true, 0));
  Engine::Assets::Register<EventOrientedKey>("key 2", std::make_shared<RecordingKey>(&log, "k2", 2, true, 0));
  Engine::SceneObject& o = *Engine::SceneObject::Create("track");
  o.SetActive(false);
  NotingTrack& t = o.AddComponent<NotingTrack>();
  t.log = &log;
  t.LoadKeys({"key 2", "no such key", "key 1"});
  t.Keys.push_back(nullptr);
  o.SetActive(true);
  t.Evaluate(3);
  t.Seek(0);
  t.Evaluate(3);
  t.Seek(1.5f);
  t.Evaluate(3);
  EXPECT_EQ(Calls(), (Log{"k1 fire", "k2 fire", "k1 fire", "k2 fire", "k2 fire"}));
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  EXPECT_FLOAT_EQ(t.MaxTime(), 2);
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
