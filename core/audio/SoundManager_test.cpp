/*
 * Checks the sound manager through the calls its audio source receives. Each test builds a manager
 * with the same four records, with or without an application root, and plays by name, by clip or
 * through the components that trigger sounds. The lookup rules, the volume arithmetic and the
 * handover between managers are covered.
 */
#include "core/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "core/audio/ButtonSound.h"
#include "core/audio/SoundManagerClip.h"
#include "core/testing/SoundTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class SoundManagerTest : public Testing::SoundFixture {
 protected:
  // The records hold "Win" twice to test that the first is kept, and "Popup3" without a clip. The
  // object is activated last because Awake builds the name index from Clips, which must be filled
  // by then.
  SoundManager& NewManager(SoundCategory category = SoundCategory::FX, float scale = 1.0f) {
    Engine::SceneObject& object = NewObject("Sounds");
    auto& manager = object.AddComponent<SoundManager>();
    manager.Category = category;
    manager.VolumeScale = scale;
    manager.Clips = {{"Win", Clip("Win-a")}, {"Lose", Clip("Lose")}, {"Win", Clip("Win-b")}, {"Popup3", nullptr}};
    object.SetActive(true);
    return manager;
  }
};

TEST_F(SoundManagerTest, PlaysTheFirstClipOfANameAtTheUsersVolume) {
  Global& root = NewRoot();
  root.Settings().SetFxVolume(0.5f);
  NewManager(SoundCategory::FX, 0.8f);
  SoundManager::PlaySound("Win");
  SoundManager::PlaySound("Lose");
  SoundManager::PlaySound("win");     // names are case-sensitive
  SoundManager::PlaySound("Missing");  // nothing, no report
  SoundManager::PlaySound("Popup3");   // a record without a clip
  // The FX volume 0.5 times the scale 0.8 gives 0.4. The other three calls leave no line.
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Sounds Win-a 0.4", "PlayOneShot Sounds Lose 0.4"}));
  EXPECT_TRUE(logs.entries().empty());
  EXPECT_EQ(SoundManager::Instance()->Find("Win")->Audio->name(), "Win-a");
  EXPECT_EQ(SoundManager::Instance()->Find("Nope"), nullptr);
}

TEST_F(SoundManagerTest, ZeroVolumePlaysNothing) {
  Global& root = NewRoot();
  NewManager();
  struct Row {
    const char* what;
    void (*set)(Tarvo::Framework::Settings&);
  } rows[] = {
      {"muted", [](Tarvo::Framework::Settings& s) { s.SetMute(true); }},
      {"master 0", [](Tarvo::Framework::Settings& s) { s.SetMasterVolume(0); }},
      {"fx 0", [](Tarvo::Framework::Settings& s) { s.SetFxVolume(0); }},
  };
  for (const Row& r : rows) {
    // Each row starts from the defaults, so that only its own setting can cause the silence.
    root.Settings().SetDefault();
    r.set(root.Settings());
    SoundManager::PlaySound("Win");
    EXPECT_TRUE(audio.Lines().empty()) << r.what;
  }
  root.Settings().SetDefault();
  // The settings are back at their defaults here, which leaves the manager's own scale as the only
  // zero factor.
  SoundManager::Instance()->VolumeScale = 0;
  SoundManager::PlaySound("Win");
  EXPECT_TRUE(audio.Lines().empty()) << "a scale of 0";
}

TEST_F(SoundManagerTest, WithoutARootTheScaleAloneApplies) {
  NewManager(SoundCategory::Music, 0.3f);
  SoundManager::PlaySound("Lose");
  // Playing a clip directly skips the name lookup but takes the same volume path, so it also gets
  // 0.3.
  SoundManager::PlaySound(Clip("Direct"));
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Sounds Lose 0.3", "PlayOneShot Sounds Direct 0.3"}));
}

TEST_F(SoundManagerTest, TheNewestManagerServesUntilDestroyed) {
  SoundManager& first = NewManager();
  SoundManager& second = NewManager();
  EXPECT_EQ(SoundManager::Instance(), &second);
  // The older manager goes first: its OnDestroy finds another manager in the slot and leaves it
  // there.
  Engine::Destroy(first.gameObject());
  Step();
  EXPECT_EQ(SoundManager::Instance(), &second) << "only the instance itself clears it";
  Engine::Destroy(second.gameObject());
  Step();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  // With no instance left, the static call has to return quietly.
  SoundManager::PlaySound("Win");
  EXPECT_TRUE(audio.Lines().empty());
}

TEST_F(SoundManagerTest, ClipComponentsPlayOnEnableAndOnClicks) {
  NewManager();
  Engine::SceneObject& panel = NewObject("Panel");
  auto& onEnable = panel.AddComponent<SoundManagerClip>();
  onEnable.SoundName = "Lose";
  onEnable.PlayOnAwake = true;
  panel.SetActive(true);

  auto buttonObject = Engine::SceneObject::Create("OK");
  auto& button = buttonObject->AddComponent<Engine::UI::Button>();
  auto& toggle = buttonObject->AddComponent<Engine::UI::Toggle>();
  auto& click = buttonObject->AddComponent<ButtonSound>();
  click.SoundName = "Win";
  Step();  // the start hook hooks the button and the toggle
  button.onClick().Raise();
  // A toggle sounds when it is switched off too, hence the third line below.
  toggle.onValueChanged().Raise(false);
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Sounds Lose 1", "PlayOneShot Sounds Win-a 1", "PlayOneShot Sounds Win-a 1"}));

  Engine::Destroy(click);
  Step();
  button.onClick().Raise();
  EXPECT_EQ(audio.Lines().size(), 3u) << "a removed sound leaves the button silent";
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
