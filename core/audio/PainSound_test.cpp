/*
 * Raises hits and deaths through a soldier's EventManager and compares the one-shots logged, with
 * time steps that fall inside or outside the two spacings. The last test uses an object without a
 * source or a Health to check the warnings.
 */
#include "core/audio/PainSound.h"

#include <gtest/gtest.h>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "core/testing/SoundTestSupport.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class PainSoundTest : public Testing::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    Engine::SceneObject& object = NewObject("Soldier");
    hub = &object.AddComponent<EventManager>();
    health = &object.AddComponent<Health>();
    pain = &object.AddComponent<PainSound>();
    // Medium and Huge stay empty to exercise the fallback to weaker lists. Both ends of Interval
    // are equal, so the drawn length is known to be 0.5 s.
    pain->Small = {Clip("ouch")};
    pain->Large = {Clip("argh")};
    pain->Die = {Clip("dying")};
    pain->Interval = MinMax(0.5f, 0.5f);
    object.SetActive(true);
  }
  void Hit(PainDegree degree, float damage = 1) {
    HitEventArgs args(nullptr, nullptr, HitType::Bullet, HitSource::Enemy, nullptr);
    args.SetPain(degree);
    args.SetDamage(damage);
    hub->RaiseHit(nullptr, args);
  }
  EventManager* hub = nullptr;
  Health* health = nullptr;
  PainSound* pain = nullptr;
};

TEST_F(PainSoundTest, PainPicksItsListAndKeepsItsIntervals) {
  // The voice volume of 0.5 shows up as the last number of the expected lines; the next test has
  // no root and expects 1.
  NewRoot().Settings().SetVoiceVolume(0.5f);
  Hit(PainDegree::Medium);  // no Medium list: from Small
  Hit(PainDegree::Small);   // inside the interval
  Step(0.3);
  Hit(PainDegree::None);
  Hit(PainDegree::Huge);    // no Huge list: Large, but the interval has only run 0.3 s
  Step(0.3);
  Hit(PainDegree::Large);   // more than Interval.Min since: shortened, plays
  Step(0.05);
  health->Kill();           // inside 0.1 s of the last sound: the death sound is held back
  Step(0.1);
  // The clock stands at 0.75 s, which is 0.15 s after the sound at 0.6, so the death raised again
  // gets through.
  hub->RaiseDie(nullptr, Engine::EventArgs::Empty);
  Hit(PainDegree::Large);   // dead: ignored
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Soldier ouch 0.5", "PlayOneShot Soldier argh 0.5", "PlayOneShot Soldier dying 0.5"}));
}

TEST_F(PainSoundTest, TwoHitsWithinATenthOfASecondPlayOneSound) {
  // Takes the pain interval out of play to test the 0.1 s spacing alone: the hits come at 0, 0.05
  // and 0.11 s, and the middle one is dropped.
  pain->Interval = MinMax(0, 0);
  Hit(PainDegree::Small);
  Step(0.05);
  Hit(PainDegree::Small);
  Step(0.06);
  Hit(PainDegree::Small);
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Soldier ouch 1", "PlayOneShot Soldier ouch 1"})) << "no root: full scale";
  health->Invincible = true;
  Step(1);
  Hit(PainDegree::Small);
  EXPECT_EQ(audio.Lines().size(), 2u);
}

TEST_F(PainSoundTest, WarnsOfWhatIsMissing) {
  // Created directly and not with NewObject, whose objects come with an AudioSource. The warnings
  // are expected in the order of the lookups in GetReferences.
  auto bare = Engine::SceneObject::Create("Bare");
  bare->SetActive(false);
  bare->AddComponent<PainSound>();
  bare->SetActive(true);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning),
            (std::vector<std::string>{"PainSound: no AudioSource found on Bare", "PainSound: no Health found on Bare"}));
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
