#include "effects/sequence/MatineeBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/components/CheckPoint.h"
#include "core/animation/FadeScreen.h"
#include "effects/sequence/Matinee.h"
#include "effects/sequence/PlayMatineeTrigger.h"
#include "effects/testing/SequenceTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace Tarvo::Framework::Sequence {
namespace {

using Testing::Log;
using Testing::RecordingTrack;

class MatineeBreakTest : public Testing::SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    Engine::Input::Reset();
    marker = Engine::SceneObject::Create("marker").Get();
    Engine::SceneObject& o = *Engine::SceneObject::Create("cutscene");
    o.SetActive(false);
    matinee = &o.AddComponent<Matinee>();
    matinee->EndTime = 100;
    track = &o.AddComponent<RecordingTrack>();
    track->log = &log;
    o.AddComponent<CheckPoint>().Deactivates.push_back(marker);
    skip = &o.AddComponent<MatineeBreak>();
    skip->KeyHoldTime = 0.5f;
    skip->Delay = 1.0f;
    o.SetActive(true);
    matinee->Play();
    log.clear();
  }
  void TearDown() override {
    Engine::Input::Reset();
    SequenceTest::TearDown();
  }
  void Hold(bool down) { Engine::Input::SetKey(Engine::KeyCode::Escape, down); }
  Log Transport() const {
    Log out;
    for (const auto& l : log) {
      if (l.find("Evaluate") == std::string::npos) out.push_back(l);
    }
    return out;
  }
  Engine::SceneObject* marker = nullptr;
  Matinee* matinee = nullptr;
  RecordingTrack* track = nullptr;
  MatineeBreak* skip = nullptr;
};

TEST_F(MatineeBreakTest, HoldAfterTheStartDelaySkipsOnce) {
  // The Matinee was switched on after this component, so each step of it reads
  // the play time of the frame before.
  Hold(true);
  Step(1.0);
  Step(1.0);
  Step(0.5);  // play time 2 seen: not yet past StartDelay
  Step(0.5);  // the hold is first seen
  EXPECT_TRUE(matinee->IsPlaying());
  Step(0.5);  // held for KeyHoldTime: the skip starts
  EXPECT_TRUE(matinee->IsPlaying());
  Step(0.5);
  EXPECT_TRUE(matinee->IsPlaying()) << "Delay not over";
  Step(0.6);
  EXPECT_FALSE(matinee->IsPlaying());
  EXPECT_EQ(Transport(), (Log{"t Stop"})) << "no rollback";
  EXPECT_FALSE(marker->ActiveSelf()) << "the check point was applied";
  EXPECT_FALSE(skip->enabled());
}

TEST_F(MatineeBreakTest, TheSkipPausesAndCoversTheScreenThenUncoversIt) {
  UI::FadeScreen& fader = UI::FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
  fader.FullyTransparent();
  skip->PauseOnBreak = true;
  skip->Delay = 1.2f;  // the cover takes Delay - 0.2 s
  Hold(true);
  Step(1.0);
  Step(1.0);
  Step(0.5);
  Step(0.5);
  Step(0.5);  // the skip starts
  EXPECT_TRUE(matinee->IsPaused());
  EXPECT_TRUE(fader.IsFadeOut()) << "covering";
  EXPECT_LE(fader.Alpha(), 0.5f + 1e-4f) << "over 1 s: at most half-way after one 0.5 s frame";
  Step(0.5);
  EXPECT_GT(fader.Alpha(), 0.45f);
  Step(0.8);
  EXPECT_FALSE(matinee->IsPlaying());
  EXPECT_TRUE(fader.IsFadeIn()) << "uncovering after the stop";
}

TEST_F(MatineeBreakTest, AOneFrameReleaseRestartsTheHold) {
  Step(2.5);
  Hold(true);
  Step(0.3);
  Step(0.1);
  Hold(false);
  Step(0.1);
  Hold(true);
  Step(0.3);  // the new hold begins
  Step(0.3);  // 0.8 s since the first hold, 0.3 since the new one: not yet
  Step(0.9);  // the skip starts
  Step(0.5);
  EXPECT_TRUE(matinee->IsPlaying()) << "Delay not over";
  Step(0.5);
  EXPECT_FALSE(matinee->IsPlaying());
}

TEST_F(MatineeBreakTest, NeedsAMatineeAndACheckPoint) {
  Engine::SceneObject& a = *Engine::SceneObject::Create("no matinee");
  a.AddComponent<MatineeBreak>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "MatineeBreak needs a Matinee component"));
  Engine::SceneObject& b = *Engine::SceneObject::Create("no check point");
  b.SetActive(false);
  b.AddComponent<Matinee>();
  b.AddComponent<MatineeBreak>();
  b.SetActive(true);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "MatineeBreak needs a CheckPoint component"));
}

class OpenTrigger : public Triggers::PlayMatineeTrigger {
 public:
  using PlayMatineeTrigger::OnEnter;
};

TEST_F(MatineeBreakTest, PlayMatineeTriggerWaitsAndRestartsItsDelay) {
  matinee->Stop(false);
  log.clear();
  Engine::SceneObject& zone = *Engine::SceneObject::Create("zone");
  auto& trigger = zone.AddComponent<OpenTrigger>();
  trigger.Matinee = matinee;
  trigger.Seek = true;
  trigger.SeekTime = 2;
  trigger.Delay = 1;
  trigger.Unlimite = true;
  auto& player = Engine::SceneObject::Create("player")->AddComponent<Engine::BoxCollider>();
  EXPECT_TRUE(trigger.OnEnter(player));
  Step(0.6);
  EXPECT_TRUE(trigger.OnEnter(player));
  Step(0.6);
  EXPECT_FALSE(matinee->IsPlaying()) << "the second entry restarted the delay";
  Step(0.5);
  EXPECT_TRUE(matinee->IsPlaying());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "t Seek 2");
}

}  // namespace
}  // namespace Tarvo::Framework::Sequence
