#include "effects/AnimatorManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {
namespace {

using Log = std::vector<std::string>;
using P = Engine::AnimatorControllerParameterType;

std::shared_ptr<Engine::AnimatorController> Controller() {
  auto c = std::make_shared<Engine::AnimatorController>();
  c->AddParameter("Armed", P::Bool);
  c->AddParameter("Ammo", P::Int);
  c->AddParameter("Speed", P::Float);
  c->AddParameter("Jump", P::Trigger);
  const int base = c->AddLayer("Base");
  c->AddState(base, "Idle");
  c->AddState(base, "Walk");
  c->AddState(base, "Run");
  c->AddState(base, "Fall", nullptr, "Air");
  c->AddTransition(base, 0, 2, 0.5f).conditions.push_back({"Speed", Engine::AnimatorConditionMode::Greater, 2});
  c->AddLayer("Upper");
  return c;
}

class TestManager : public AnimatorManager {
 public:
  using AnimatorManager::FixedUpdate;
  std::shared_ptr<BooleanParameter> armed;
  std::shared_ptr<IntegerParameter> ammo;
  std::shared_ptr<FloatParameter> speed;
  std::shared_ptr<TriggerParameter> jump;
  std::shared_ptr<AnimatorStateGroup> moving, running, upper;
  std::function<void(TestManager&)> extra;

 protected:
  void CreateParameters() override {
    armed = CreateBooleanParameter("Armed");
    ammo = CreateIntegerParameter("Ammo");
    speed = CreateFloatParameter("Speed");
    jump = CreateTriggerParameter("Jump");
  }
  void CreateStates() override {
    moving = CreateStateGroup("Moving", 0);
    moving->AddState("Idle");
    moving->AddState("Walk");
    running = CreateStateGroup("Running", 0);
    running->AddState("Run");
    running->AddState("Fall", "Air");
    upper = CreateStateGroup("Upper", 1);
    if (extra) extra(*this);
  }
};

class AnimatorManagerTest : public Sequence::Testing::SequenceTest {
 protected:
  TestManager& Make(std::function<void(TestManager&)> extra = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("hero");
    o.SetActive(false);
    animator = &o.AddComponent<Engine::Animator>();
    animator->SetController(Controller());
    animator->SetAutoUpdate(false);
    animator->SetTrace([this](const std::string& line) { writes.push_back(line); });
    TestManager& m = o.AddComponent<TestManager>();
    m.extra = std::move(extra);
    o.SetActive(true);
    return m;
  }
  void Watch(AnimatorManager::AnimatorStateGroup& g) {
    g.BecameRelevant.Add([this](auto* group, const auto&) { events.push_back(group->Name + " became"); });
    g.StayRelevant.Add([this](auto* group, const auto&) { events.push_back(group->Name + " stays"); });
    g.CeaseRelevant.Add([this](auto* group, const auto&) { events.push_back(group->Name + " ceased"); });
  }
  Engine::Animator* animator = nullptr;
  Log writes;
  Log events;
};

TEST_F(AnimatorManagerTest, ParametersWriteOnlyRealChanges) {
  TestManager& m = Make();
  int changed = 0;
  m.armed->Changed.Add([&](auto*, const auto&) { ++changed; });
  m.speed->Changed.Add([&](auto*, const auto&) { ++changed; });
  m.armed->SetValue(true);
  m.armed->SetValue(true);
  EXPECT_EQ(writes.size(), 1u);
  m.SetEnabled(false);
  m.SetEnabled(true);
  m.armed->SetValue(true);
  EXPECT_EQ(writes.size(), 2u) << "after an enable the same value reaches the animator again";
  EXPECT_EQ(changed, 2);
  writes.clear();
  changed = 0;
  m.ammo->SetValue(0);  // the first write always goes through
  m.ammo->SetValue(0);
  m.speed->SetValue(0.0f);
  m.speed->SetValue(0.0f);
  EXPECT_EQ(writes.size(), 3u) << "a float is written every time";
  EXPECT_EQ(changed, 0) << "unchanged: no Changed";
  m.jump->Set();
  EXPECT_TRUE(animator->GetBool("Jump"));
  m.jump->Reset();
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_EQ(static_cast<bool>(*m.armed), true);
  EXPECT_EQ(m.GetParameter("Ammo"), m.ammo.get());
  EXPECT_EQ(m.GetParameter("nothing"), nullptr);
  ASSERT_EQ(m.GetParameters().size(), 4u);
  EXPECT_EQ(m.GetParameters()[2]->Name(), "Speed");
  EXPECT_EQ(m.speed->Id(), Engine::Animator::StringToHash("Speed"));
}

TEST_F(AnimatorManagerTest, AGroupCeasesAsSoonAsATransitionOutStarts) {
  TestManager& m = Make();
  Watch(*m.moving);
  Watch(*m.running);
  m.FixedUpdate();
  Step(0.0);
  EXPECT_EQ(events, (Log{"Moving became", "Moving stays"})) << "StayRelevant right after BecameRelevant";
  events.clear();
  m.speed->SetValue(3.0f);
  animator->Advance(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  m.FixedUpdate();
  Step(0.0);
  EXPECT_EQ(events, (Log{"Moving ceased", "Running became", "Running stays"}));
  EXPECT_EQ(m.GetActiveGroupNames(0), "Running");
  EXPECT_EQ(m.GetActiveGroupNames(1), "");
}

TEST_F(AnimatorManagerTest, SeveralFixedStepsKeepOnlyTheLastChange) {
  TestManager& m = Make();
  Watch(*m.moving);
  animator->Play("Run");
  m.FixedUpdate();
  Step(0.0);
  events.clear();
  animator->Play("Idle");
  m.FixedUpdate();  // entered
  animator->Play("Run");
  m.FixedUpdate();  // and left again
  Step(0.0);
  EXPECT_EQ(events, (Log{"Moving ceased"}));
}

TEST_F(AnimatorManagerTest, ActiveGroupNamesInGroupOrder) {
  TestManager& m = Make([](TestManager& self) {
    auto idle = self.CreateStateGroup("Calm", 0);
    idle->AddState("Idle");
  });
  m.FixedUpdate();
  EXPECT_EQ(m.GetActiveGroupNames(0), "Moving, Calm");
  animator->Play("Fall");
  m.FixedUpdate();
  EXPECT_EQ(m.GetActiveGroupNames(0), "Running") << "a sub-state machine's full path";
  EXPECT_TRUE(m.moving->RemoveState("Walk"));
  EXPECT_FALSE(m.moving->RemoveState("Walk"));
}

TEST_F(AnimatorManagerTest, RecommitRunsOnceAfterTheLastRequest) {
  TestManager& m = Make();
  m.armed->SetValue(true);
  m.ammo->SetValue(4);
  m.speed->SetValue(1.0f);
  writes.clear();
  m.Recommit(0.5f);
  Step(0.3);
  m.Recommit(0.5f);
  Step(0.3);
  EXPECT_TRUE(writes.empty());
  Step(0.25);
  EXPECT_EQ(writes.size(), 3u) << "bool, int and float; triggers are not recommitted";
  Step(1.0);
  EXPECT_EQ(writes.size(), 3u);
}

TEST_F(AnimatorManagerTest, MisuseMessages) {
  struct {
    const char* what;
    std::function<void(TestManager&)> misuse;
    const char* message;
  } rows[] = {
      {"empty parameter", [](TestManager& m) { m.CreateBooleanParameter(""); }, "Invalid parameter name"},
      {"twice", [](TestManager& m) { m.CreateFloatParameter("Armed"); }, "parameter name already exist"},
      {"empty group", [](TestManager& m) { m.CreateStateGroup("", 0); }, "Invalid group name"},
      {"layer", [](TestManager& m) { m.CreateStateGroup("G", 2); }, "Invalid layerIndex"},
      {"group twice", [](TestManager& m) { m.CreateStateGroup("Moving", 1); }, "Group name already exist"},
      {"empty state", [](TestManager& m) { m.upper->AddState(""); }, "Invalid state name"},
      {"empty machine", [](TestManager& m) { m.upper->AddState("Aim", ""); }, "Invalid Sub-State Machine name"},
      {"state twice", [](TestManager& m) { m.moving->AddState("Idle"); }, "State name already exist"},
  };
  for (const auto& r : rows) {
    TestManager& m = Make();
    try {
      r.misuse(m);
      ADD_FAILURE() << r.what << ": no error";
    } catch (const Engine::Exception& e) {
      EXPECT_EQ(std::string(e.what()), r.message) << r.what;
    }
  }
  EXPECT_THROW(Make().CreateStateGroup("G", -1), Engine::IndexOutOfRangeException);

  Engine::SceneObject& bare = *Engine::SceneObject::Create("bare");
  bare.AddComponent<TestManager>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Animator is null"));
}

TEST_F(AnimatorManagerTest, NothingIsWrittenOnceDestroyed) {
  TestManager& m = Make();
  auto armed = m.armed;
  Engine::Destroy(m);
  Step(0.0);
  writes.clear();
  armed->SetValue(true);
  armed->Recommit();
  EXPECT_TRUE(writes.empty());
}

}  // namespace
}  // namespace Tarvo::Framework
