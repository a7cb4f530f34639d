#include "effects/sequence/DiscreteTracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/sequence/Matinee.h"
#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;
using Testing::Num;

// Notes every write of its members.
class Target : public Engine::Component {
 public:
  Log* log = nullptr;
  int count = 0;         // field "count"
  bool readOnlyField = false;
  int levelField = 0;
  Engine::Color tint;

  bool Lit() const { return _lit; }
  void SetLit(bool lit) {
    _lit = lit;
    log->push_back(lit ? "Lit=true" : "Lit=false");
  }
  float Level() const { return 0.0f; }  // a float property beside the int field
  void SetLevel(float) { log->push_back("Level property"); }
  bool ReadOnly() const { return false; }
  Engine::Color Tint() const { return tint; }
  void SetTint(const Engine::Color& c) {
    tint = c;
    log->push_back("Tint");
  }

  static void Register() {
    using R = Engine::PropertyRegistry;
    R::RegisterClass<Target>();
    R::AddProperty<Target, bool>("Lit", &Target::Lit, &Target::SetLit);
    R::AddProperty<Target, float>("Level", &Target::Level, &Target::SetLevel);
    R::AddField<Target, int>("Level", &Target::levelField);
    R::AddProperty<Target, bool>("ReadOnly", &Target::ReadOnly);
    R::AddField<Target, bool>("ReadOnly", &Target::readOnlyField);
    R::AddField<Target, int>("count", &Target::count);
    R::AddProperty<Target, Engine::Color>("Tint", &Target::Tint, &Target::SetTint);
  }

 private:
  bool _lit = false;
};

class DiscreteTrackTest : public Testing::SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    Target::Register();
    Engine::SceneObject& o = *Engine::SceneObject::Create("target");
    target = &o.AddComponent<Target>();
    target->log = &log;
  }
  template <class T>
  T& Make(const std::string& property) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    T& t = o.AddComponent<T>();
    t.Component = target;
    t.PropertyName = property;
    return t;
  }
  BooleanTrack& Switch() {
    BooleanTrack& t = Make<BooleanTrack>("Lit");
    t.Keys = {{1.0f, false}, {2.0f, true}};
    t.gameObject().SetActive(true);
    return t;
  }
  Target* target = nullptr;
};

TEST_F(DiscreteTrackTest, ForwardStepsWriteTheKeysPassed) {
  struct {
    float step;
    Log writes;
  } rows[] = {
      {0.3f, {"Lit=false", "Lit=true"}},
      // A key at the very end of a step is written again by the next one.
      {0.5f, {"Lit=false", "Lit=false", "Lit=true", "Lit=true"}},
  };
  for (const auto& r : rows) {
    log.clear();
    BooleanTrack& t = Switch();
    for (int i = 1; i * r.step <= 3.0f + 1e-4f; ++i) t.Evaluate(static_cast<float>(i) * r.step);
    EXPECT_EQ(log, r.writes) << r.step;
  }
}

TEST_F(DiscreteTrackTest, SeeksAndBackwardPassesSettleOnTheKeyUnderTheCursor) {
  BooleanTrack& t = Switch();
  struct {
    char kind;
    float time;
    Log writes;
  } rows[] = {
      {'S', 1.5f, {"Lit=false"}},
      {'S', 0.5f, {}},
      {'S', 2.0f, {"Lit=true"}},
      {'S', 2.5f, {"Lit=true"}},
      {'E', 1.5f, {"Lit=true", "Lit=false"}},
      {'E', 0.5f, {"Lit=false"}},
      {'E', 0.5f, {}},                // before the first key: nothing to settle on
      {'E', 1.5f, {"Lit=false"}},
      {'E', 1.5f, {"Lit=false"}},     // Speed 0: the key under the cursor again
      {'E', 1.5f, {"Lit=false"}},
  };
  for (const auto& r : rows) {
    log.clear();
    if (r.kind == 'S') t.Seek(r.time);
    else t.Evaluate(r.time);
    EXPECT_EQ(log, r.writes) << r.kind << r.time;
  }
}

TEST_F(DiscreteTrackTest, EqualKeyTimes) {
  IntegerTrack& t = Make<IntegerTrack>("count");
  t.Keys = {{1.0f, 7}, {1.0f, 8}};
  t.gameObject().SetActive(true);
  const int second = t.Keys[1].Value;  // the sort need not keep equal keys in place
  t.Evaluate(0.5f);
  t.Evaluate(1.5f);  // forward past both: both, in array order
  EXPECT_EQ(target->count, second);
  t.Seek(0.0f);
  target->count = 0;
  t.Seek(1.0f);
  EXPECT_EQ(target->count, second) << "a seek writes only the later";
}

TEST_F(DiscreteTrackTest, ColorBlendsTowardsTheNextKeyWhenExecuted) {
  ColorTrack& t = Make<ColorTrack>("Tint");
  t.Keys = {{0.0f, Engine::Color(1, 0, 0, 1)}, {2.0f, Engine::Color(0, 0, 1, 1)}};
  t.gameObject().SetActive(true);
  t.Evaluate(0.5f);
  EXPECT_EQ(target->tint, Engine::Color(0.75f, 0, 0.25f, 1));
  t.Evaluate(1.5f);
  EXPECT_EQ(target->tint, Engine::Color(0.75f, 0, 0.25f, 1)) << "no key passed: no change";
  t.Evaluate(2.5f);
  EXPECT_EQ(target->tint, Engine::Color(0, 0, 1, 1));
  t.Seek(1.0f);
  EXPECT_EQ(target->tint, Engine::Color(0.5f, 0, 0.5f, 1));
  // Two keys at one time, the cursor on the first: blends by 0.
  ColorTrack& same = Make<ColorTrack>("Tint");
  same.Keys = {{1.0f, Engine::Color(1, 0, 0, 1)}, {1.0f, Engine::Color(0, 1, 0, 1)}, {3.0f, Engine::Color(0, 0, 1, 1)}};
  same.gameObject().SetActive(true);
  same.Evaluate(1.0f);
  same.Evaluate(1.0f);
  EXPECT_FALSE(std::isnan(target->tint.r));
}

TEST_F(DiscreteTrackTest, MemberResolution) {
  // A property of another type, or without a setter, gives way to the field.
  IntegerTrack& level = Make<IntegerTrack>("Level");
  level.Keys = {{0.0f, 5}};
  level.gameObject().SetActive(true);
  level.Seek(0.0f);
  EXPECT_EQ(target->levelField, 5);
  BooleanTrack& ro = Make<BooleanTrack>("ReadOnly");
  ro.Keys = {{0.0f, true}};
  ro.gameObject().SetActive(true);
  ro.Seek(0.0f);
  EXPECT_TRUE(target->readOnlyField);
  EXPECT_TRUE(log.empty()) << "neither property was written";
  EXPECT_EQ(std::get<int>(*level.GetValue()), 5);

  // A field of another type refuses the write before anything is written.
  BooleanTrack& wrong = Make<BooleanTrack>("count");
  wrong.Keys = {{0.0f, true}};
  wrong.gameObject().SetActive(true);
  target->count = 3;
  EXPECT_THROW(wrong.Seek(0.0f), Engine::ArgumentException);
  EXPECT_EQ(target->count, 3);

  // Nothing of that name: a warning per write while running, silent in edit mode.
  BooleanTrack& none = Make<BooleanTrack>("Nope");
  none.Keys = {{0.0f, true}};
  none.gameObject().SetActive(true);
  none.Seek(0.0f);
  none.Seek(0.0f);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning), (Log{"Invalid property :Nope", "Invalid property :Nope"}));
  Engine::Application::SetIsPlaying(false);
  none.Seek(0.0f);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 2);
  EXPECT_FALSE(none.GetValue().has_value());

  // A destroyed target stops all writes.
  BooleanTrack& lit = Switch();
  Engine::Destroy(*target);
  Step(0.0);
  log.clear();
  lit.Seek(2.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(DiscreteTrackTest, StopWithRollbackWritesTheDefault) {
  Engine::SceneObject& root = *Engine::SceneObject::Create("cutscene");
  root.SetActive(false);
  Matinee& m = root.AddComponent<Matinee>();
  BooleanTrack& t = root.AddComponent<BooleanTrack>();
  t.Component = target;
  t.PropertyName = "Lit";
  t.DefaultValue = true;
  t.Keys = {{0.0f, false}};
  root.SetActive(true);
  m.Play();
  Step(0.5);
  EXPECT_EQ(log, (Log{"Lit=false"}));
  m.Stop(true);
  EXPECT_EQ(log, (Log{"Lit=false", "Lit=true"}));
  EXPECT_EQ(t.MaxTime(), 0.0f);
}

// A property key of another kind than the track's.
class OtherBooleanKey final : public IPropertyKey<bool> {
 public:
  float FireTime() const override { return 0.0f; }
  void SetFireTime(float) override {}
  bool ValueKey() const override { return true; }
  void SetValueKey(const bool&) override {}
};

TEST_F(DiscreteTrackTest, PropertyKeysAreTheTracksOwnKeys) {
  BooleanTrack& t = Switch();
  std::vector<IPropertyKey<bool>*> keys = t.PropertyKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->FireTime(), 1.0f);
  EXPECT_FALSE(keys[0]->ValueKey());
  EXPECT_TRUE(keys[1]->ValueKey());
  keys[0]->SetValueKey(true);
  log.clear();
  t.Seek(1.5f);
  EXPECT_EQ(log, (Log{"Lit=true"})) << "an edit through a property key reaches the track";

  const BooleanKey late(3.0f, false), early(0.5f, true);
  const IPropertyKey<bool>* replacement[] = {&early, &late};
  t.SetPropertyKeys(replacement);
  ASSERT_EQ(t.Keys.size(), 2u);
  EXPECT_EQ(t.Keys[0].Time, 0.5f);
  EXPECT_EQ(t.Keys[1].Time, 3.0f);
  EXPECT_FALSE(t.Keys[1].Value);

  // A key of another kind, or none at all, is refused and nothing changes.
  const OtherBooleanKey other;
  const IPropertyKey<bool>* mixed[] = {&early, &other};
  EXPECT_THROW(t.SetPropertyKeys(mixed), Engine::InvalidCastException);
  const IPropertyKey<bool>* missing[] = {&late, nullptr};
  EXPECT_THROW(t.SetPropertyKeys(missing), Engine::InvalidCastException);
  EXPECT_EQ(t.Keys.size(), 2u);
  EXPECT_EQ(t.Keys[0].Time, 0.5f);

  t.SetPropertyKeys({});
  EXPECT_TRUE(t.Keys.empty());
  EXPECT_TRUE(t.PropertyKeys().empty());
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
