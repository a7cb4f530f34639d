#include "effects/sequence/AnimationTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/sequence/AnimatorTrack.h"
#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float length) {
  auto clip = std::make_shared<Engine::AnimationClip>(name);
  clip->SetLength(length);
  return clip;
}

std::shared_ptr<CrossFadeAnimationKey> Fade(float time, const std::string& clip) {
  auto key = std::make_shared<CrossFadeAnimationKey>();
  key->SetFireTime(time);
  key->_Animation = clip;
  return key;
}

// Only the weight and time writes and the cross-fades, as the rebuild makes them.
Log PoseCalls(const Log& trace) {
  Log out;
  for (const auto& line : trace) {
    if (line.find(" weight ") != std::string::npos || line.find(" time ") != std::string::npos ||
        line.rfind("crossfade", 0) == 0) {
      out.push_back(line);
    }
  }
  return out;
}

class AnimationTrackTest : public Testing::SequenceTest {
 protected:
  AnimationTrack& Make(std::vector<std::shared_ptr<CrossFadeAnimationKey>> keys) {
    Engine::SceneObject& character = *Engine::SceneObject::Create("character");
    anim = &character.AddComponent<Engine::Animation>();
    anim->AddClip(Clip("Idle", 1));
    anim->AddClip(Clip("A", 4));
    anim->AddClip(Clip("B", 1.5f));
    Engine::SceneObject& o = *Engine::SceneObject::Create("track");
    o.SetActive(false);
    AnimationTrack& t = o.AddComponent<AnimationTrack>();
    t._Animation = anim;
    for (auto& k : keys) t.Keys.push_back(std::move(k));
    o.SetActive(true);
    return t;
  }
  // Trace from here on, past the reset of every state.
  void Trace() {
    anim->SetTrace([this](const std::string& line) {
      if (resetDone || line.rfind("crossfade", 0) == 0) {
        resetDone = true;
        log.push_back(line);
      }
    });
  }
  Engine::Animation* anim = nullptr;
  bool resetDone = false;
};

TEST_F(AnimationTrackTest, SeekRebuildsThePoseFromTheKeys) {
  struct {
    const char* what;
    float seek;
    Log expected;
  } rows[] = {
      {"inside B's fade", 2.15f,
       {"crossfade A 0 4", "A weight 1", "A time 2.15", "A weight 0.5", "A time 2.15", "crossfade B 0 4", "B weight 0.5",
        "B time 0.15"}},
      {"after B's fade", 2.4f, {"crossfade A 0 4", "A weight 1", "A time 2.4", "A weight 0", "A time 0", "crossfade B 0 4",
                                "B weight 1", "B time 0.4"}},
  };
  for (const auto& r : rows) {
    log.clear();
    resetDone = false;
    AnimationTrack& t = Make({Fade(0, "A"), Fade(2, "B")});
    Trace();
    t.Seek(r.seek);
    EXPECT_EQ(PoseCalls(log), r.expected) << r.what;
  }
}

TEST_F(AnimationTrackTest, BeforeTheFirstKeyTheDefaultAnimationShows) {
  AnimationTrack& t = Make({Fade(1, "A")});
  Trace();
  t.Seek(0.5f);
  EXPECT_EQ(PoseCalls(log), (Log{"crossfade Idle 0 4", "Idle time 0.5", "Idle weight 1"}));
}

TEST_F(AnimationTrackTest, PlayingCrossFadesAndMaxTimeAddsTheClip) {
  AnimationTrack& t = Make({Fade(0, "A"), Fade(2, "B"), Fade(2.5f, "missing")});
  EXPECT_FLOAT_EQ(t.MaxTime(), 2.5f) << "a clip without a state adds nothing";
  t.Keys.pop_back();
  EXPECT_FLOAT_EQ(t.MaxTime(), 3.5f);
  anim->SetTrace([this](const std::string& line) {
    if (line.rfind("crossfade", 0) == 0) log.push_back(line);
  });
  t.Evaluate(0.1f);
  t.Evaluate(2.5f);
  EXPECT_EQ(log, (Log{"crossfade A 0.3 4", "crossfade B 0.3 4"}));
  EXPECT_EQ(anim->GetState("B")->wrapMode(), Engine::WrapMode::Once);
}

TEST_F(AnimationTrackTest, ThePreviewSeeksOnEveryEvaluation) {
  AnimationTrack& t = Make({Fade(1, "A")});
  Trace();
  Engine::Application::SetIsPlaying(false);
  t.Evaluate(1.5f);
  EXPECT_EQ(PoseCalls(log), (Log{"crossfade A 0.3 4", "Idle time 0", "Idle weight 0", "A time 0", "A weight 0",
                                 "crossfade A 0 4", "A weight 1", "A time 0.5"}))
      << "the key fires in the preview too, then the pose is rebuilt";
  EXPECT_TRUE(anim->enabled());
  t._Preview = false;
  log.clear();
  t.Evaluate(1.6f);
  EXPECT_TRUE(log.empty());
}

TEST_F(AnimationTrackTest, MissingPiecesAreSkipped) {
  AnimationTrack& t = Make({Fade(0, "missing"), Fade(1, "A")});
  t.Seek(1.5f);
  EXPECT_EQ(anim->GetState("A")->weight(), 1.0f);
  Engine::Destroy(anim->gameObject());
  Step(0.0);
  t.Seek(0.5f);
  t.Evaluate(3);
  EXPECT_FLOAT_EQ(t.MaxTime(), 1.0f);
  // A key of another kind is refused when it fires.
  t.Keys.push_back(std::make_shared<BooleanAnimatorKey>());
  t.Keys.back()->SetFireTime(4);
  EXPECT_THROW(t.Evaluate(5), Engine::InvalidCastException);
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
