#include "effects/sequence/AnimatorTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;
using P = Engine::AnimatorControllerParameterType;

std::string H(const char* name) { return std::to_string(Engine::Animator::StringToHash(name)); }

// Notes its firing in the same log as the animator's trace.
class NotingKey : public AnimatorKey {
 public:
  NotingKey(Log* log, std::string label) : _log(log), _label(std::move(label)) {}
  void FireEvent() override { _log->push_back(_label); }

 private:
  Log* _log;
  std::string _label;
};

class AnimatorTrackTest : public Testing::SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("Speed", P::Float);
    controller->AddParameter("Armed", P::Bool);
    controller->AddParameter("Jump", P::Trigger);
    const int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle");
    controller->AddState(base, "Walk");
    controller->AddLayer("Upper", 0.2f);
    Engine::SceneObject& o = *Engine::SceneObject::Create("hero");
    animator = &o.AddComponent<Engine::Animator>();
    animator->SetController(controller);
    animator->SetAutoUpdate(false);
  }
  AnimatorTrack& Make(std::vector<std::shared_ptr<EventOrientedKey>> keys) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    AnimatorTrack& t = o.AddComponent<AnimatorTrack>();
    t._Animator = animator;
    t._Parameters = {{"Speed", P::Float, false, 0, 0.5f}, {"Armed", P::Bool, true, 0, 0}, {"Jump", P::Trigger}};
    t.Keys = std::move(keys);
    o.SetActive(true);
    return t;
  }
  void Trace() {
    animator->SetTrace([this](const std::string& line) { log.push_back(line); });
  }
  template <class K>
  static std::shared_ptr<K> At(float time, std::shared_ptr<K> key) {
    key->SetFireTime(time);
    return key;
  }
  Engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTrackTest, SeekReplaysTheKeysSteppingBetweenThem) {
  const Log reset{"SetFloat " + H("Speed") + " 0.5", "SetBool " + H("Armed") + " 1", "ResetTrigger " + H("Jump") + " 0",
                  "CrossFade " + H("Idle") + " 0 0 0"};
  struct {
    const char* what;
    float seek;
    Log after;
  } rows[] = {
      {"two keys passed", 4, {"Update 1", "key 1", "Update 2", "key 2", "Update 0.5", "Update 0.5"}},
      {"no key yet", 0.5f, {"Update 0.25", "Update 0.25"}},
  };
  for (const auto& r : rows) {
    log.clear();
    AnimatorTrack& t = Make({At(1, std::make_shared<NotingKey>(&log, "key 1")), At(3, std::make_shared<NotingKey>(&log, "key 2"))});
    Trace();
    t.Seek(r.seek);
    Log expected = reset;
    expected.insert(expected.end(), r.after.begin(), r.after.end());
    EXPECT_EQ(log, expected) << r.what;
  }
}

TEST_F(AnimatorTrackTest, RangedKeysRunAndLandOnTheirValue) {
  auto speed = At(1, std::make_shared<FloatAnimatorKey>());
  speed->_ParameterName = "Speed";
  speed->_Value = 10;
  speed->SetDuration(2);
  AnimatorTrack& t = Make({speed});
  t._Parameters.clear();
  animator->SetFloat("Speed", 0);
  t.Evaluate(1.0f);
  t.Evaluate(2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 5.0f);
  Trace();
  t.Seek(5.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 10.0f);
  EXPECT_EQ(log, (Log{"CrossFade " + H("Idle") + " 0 0 0", "Update 1", "SetFloat " + H("Speed") + " 10", "Update 2",
                      "Update 2"}))
      << "fired, never started";

  for (float d : {0.0f, -1.0f}) {
    speed->SetDuration(d);
    EXPECT_FLOAT_EQ(speed->Duration(), 0.001f);
  }
  LayerWeightAnimatorKey lonely;
  lonely._Weight = 0.8f;
  lonely.StartEvent();
  EXPECT_EQ(lonely._StartWeight, 0.0f) << "no animator and a weight above one half";

  // A layer's weight from its value at the start.
  auto layer = At(0, std::make_shared<LayerWeightAnimatorKey>());
  layer->_LayerIndex = 1;
  layer->_Weight = 1.0f;
  layer->SetDuration(1);
  AnimatorTrack& w = Make({layer});
  w.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.6f);
}

TEST_F(AnimatorTrackTest, GoalsParametersAndCrossFades) {
  auto ik = At(0.1f, std::make_shared<IkRotationAnimatorKey>());
  ik->_Goal = Engine::AvatarIKGoal::RightHand;
  ik->_GoalRotation = {0, 90, 0};
  ik->_Weight = 0.7f;
  auto look = At(0.2f, std::make_shared<LookAtAnimatorKey>());
  look->_LookAtPosition = {1, 2, 3};
  look->_Weight = 1;
  auto armed = At(0.3f, std::make_shared<BooleanAnimatorKey>());
  armed->_ParameterName = "Armed";
  auto fade = At(0.4f, std::make_shared<CrossFadeAnimatorKey>());
  fade->_StateName = "Walk";
  fade->_TransitionDuration = 0;
  AnimatorTrack& t = Make({ik, look, armed, fade});
  animator->SetBool("Armed", true);
  t.Evaluate(1);
  const Engine::Vector3 f = animator->GetIKRotation(Engine::AvatarIKGoal::RightHand) * Engine::Vector3(0, 0, 1);
  EXPECT_NEAR(f.x, 1.0f, 1e-5f) << "90 degrees about y";
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(Engine::AvatarIKGoal::RightHand), 0.7f);
  EXPECT_EQ(animator->lookAtPosition(), Engine::Vector3(1, 2, 3));
  EXPECT_FALSE(animator->GetBool("Armed"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(AnimatorTrackTest, PreviewStepsByTheTimeDifferenceAndMissingPiecesAreSkipped) {
  AnimatorTrack& t = Make({});
  Trace();
  Engine::Application::SetIsPlaying(false);
  t.Evaluate(0.5f);
  t.Evaluate(0.5f);
  t.Evaluate(0.25f);
  EXPECT_EQ(log, (Log{"Update 0.5", "Update -0.25"}));
  Engine::Application::SetIsPlaying(true);

  // A key of another kind is refused when the replay reaches it.
  class PlainKey : public EventKey {};
  t.Keys.push_back(At(1, std::make_shared<PlainKey>()));
  EXPECT_THROW(t.Seek(2), Engine::InvalidCastException);
  // Without the animator the cursor still moves and nothing else happens.
  t.Keys.clear();
  Engine::Destroy(animator->gameObject());
  Step(0.0);
  log.clear();
  t.Seek(2);
  t.Evaluate(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
