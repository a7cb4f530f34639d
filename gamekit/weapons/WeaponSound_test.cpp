#include "gamekit/weapons/WeaponSound.h"

#include <gtest/gtest.h>

#include "core/testing/SoundTestSupport.h"
#include "engine/testing/ScriptedRandom.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Testing::Lines;

class WeaponSoundTest : public Testing::SoundFixture {
 protected:
  // A two-projectile gun with a sound component of type S, created, not yet started.
  template <class S>
  S& MakeGun(std::vector<typename S::SoundData> sounds) {
    Engine::SceneObject& o = NewObject("Gun");
    o.SetTag("Player");
    gun = &o.AddComponent<Weapon>();
    gun->Projectiles = {std::make_shared<WeaponProjectile>(), std::make_shared<WeaponProjectile>()};
    S& s = o.AddComponent<S>();
    s.Sounds = std::move(sounds);
    s.EmptySound = Clip("click");
    o.SetActive(true);
    Step(0.02);
    return s;
  }
  void SelectSecond() {
    gun->ChangeProjectile(1);
    for (int i = 0; i < 5 && gun->SelectedProjectileIndex() != 1; ++i) gun->InternalUpdate();
    ASSERT_EQ(gun->SelectedProjectileIndex(), 1);
  }
  void Shoot() { gun->Shoot.Raise(gun.Get(), WeaponShootEventArgs(gun->SelectedProjectileIndex(), 1)); }
  void Reload(bool complete) { gun->Reload.Raise(gun.Get(), WeaponReloadEventArgs(complete)); }
  void Cancel() { gun->ReloadCancel.Raise(gun.Get(), Engine::EventArgs::Empty); }
  Engine::Ref<Weapon> gun;
};

TEST_F(WeaponSoundTest, OneEntryServesEveryProjectileAndReloadsPickTheirClip) {
  WeaponSound& sound = MakeGun<WeaponSound>({{Clip("reload", 2.0f), Clip("full", 3.0f), {Clip("bang")}}});
  EXPECT_EQ(gun->Sound(), &sound) << "the weapon finds its sound";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Not enough sound defined for each projectile of weapon"));
  Shoot();
  SelectSecond();
  Shoot();
  Reload(true);
  Step(1.0);
  Cancel();  // within the 3 s clip: cut
  Reload(false);
  Step(2.5);
  Cancel();  // the 2 s clip is over: nothing to cut
  gun->Empty.Raise();
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Gun bang 1", "PlayOneShot Gun bang 1", "PlayOneShot Gun full 1", "Stop Gun",
                                  "PlayOneShot Gun reload 1", "PlayOneShot Gun click 1"}));
}

TEST_F(WeaponSoundTest, ARootPlaysAtTheEffectsVolumeAndFiresPickAtRandom) {
  NewRoot().Settings().SetFxVolume(0.5f);
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Ints({1});
  MakeGun<WeaponSound>({{nullptr, nullptr, {Clip("a"), Clip("b")}}, {Clip("r"), nullptr, {}}});
  Shoot();
  Reload(true);  // no complete clip: the entry's plain one
  SelectSecond();
  Shoot();       // an empty list plays nothing
  Reload(true);
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Gun b 0.5", "PlayOneShot Gun r 0.5"}));
}

TEST_F(WeaponSoundTest, LoopSoundStartsLoopsAndStops) {
  NewRoot().Settings().SetFxVolume(0.5f);
  WeaponLoopSound& sound = MakeGun<WeaponLoopSound>({{Clip("spin-up", 0.5f), Clip("whirr"), Clip("spin-down"), nullptr, nullptr}});
  Engine::AudioSource& source = *sound.AudioSource();
  gun->FireStarted.Raise(*gun);
  gun->FireStarted.Raise(*gun);  // already firing: ignored
  EXPECT_TRUE(sound.IsDelay());
  Step(0.3);
  EXPECT_EQ(source.clip(), nullptr) << "the start clip still plays";
  Step(0.3);
  EXPECT_FALSE(sound.IsDelay());
  EXPECT_EQ(source.clip()->name(), "whirr");
  EXPECT_TRUE(source.loop());
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  SelectSecond();  // past the list: the last entry
  gun->FireStoped.Raise(*gun);
  gun->FireStoped.Raise(*gun);  // not firing: ignored
  EXPECT_FALSE(source.loop());
  EXPECT_EQ(source.clip(), nullptr);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot),
            (Lines{"PlayOneShot Gun spin-up 0.5", "PlayOneShot Gun spin-down 0.25"}))
      << "the source keeps the loop's effects volume, and the one-shot is scaled by it again";
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::Play), (Lines{"Play Gun whirr 0.5 loop"}));
}

TEST_F(WeaponSoundTest, LoopSoundWithoutEntriesOrStartClip) {
  WeaponLoopSound& bare = MakeGun<WeaponLoopSound>({});
  gun->FireStarted.Raise(*gun);
  Step(0.02);
  gun->FireStoped.Raise(*gun);
  Reload(true);
  EXPECT_FALSE(bare.IsDelay());
  EXPECT_TRUE(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot).empty());
  EXPECT_TRUE(audio.Lines(Engine::AudioEvent::Kind::Play).empty());

  MakeGun<WeaponLoopSound>({{nullptr, Clip("hiss"), nullptr, nullptr, nullptr}});
  gun->FireStarted.Raise(*gun);
  Step(0.02);  // no start clip: the loop begins at the next frame
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::Play), (Lines{"Play Gun hiss 1 loop"}));
}

TEST_F(WeaponSoundTest, WithoutWeaponOrSourceItStaysIdle) {
  Engine::SceneObject& lone = *Engine::SceneObject::Create("Lone");  // no weapon, no source
  lone.SetActive(false);
  lone.AddComponent<WeaponSound>();
  lone.SetActive(true);
  // A missing-component failure: creation stops at the weapon, before the source.
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Weapon not found"));
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Warning, "Can not find AudioSource of weapon"));
  Engine::DestroyImmediate(lone);  // nothing was hooked, nothing to unhook
  logs.Clear();

  auto mute = Engine::SceneObject::Create("Mute");
  mute->SetActive(false);
  auto& w = mute->AddComponent<Weapon>();
  w.Projectiles = {std::make_shared<WeaponProjectile>()};
  auto& s = mute->AddComponent<WeaponSound>();
  s.Sounds = {{Clip("r"), nullptr, {Clip("bang")}}};
  mute->SetActive(true);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Can not find AudioSource of weapon"));
  w.Shoot.Raise(&w, WeaponShootEventArgs(0, 1));
  w.Reload.Raise(&w, WeaponReloadEventArgs(false));
  w.ReloadCancel.Raise(&w, Engine::EventArgs::Empty);
  EXPECT_TRUE(audio.Lines().empty());
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons
