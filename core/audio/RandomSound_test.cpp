/*
 * Drives a RandomSound with scripted draws and checks what its source was told to play and which
 * warnings were logged.
 */
#include "core/audio/RandomSound.h"

#include <gtest/gtest.h>

#include "core/testing/SoundTestSupport.h"
#include "engine/testing/ScriptedRandom.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class RandomSoundTest : public Testing::SoundFixture {};

TEST_F(RandomSoundTest, PlaysARandomClipWhenEnabledAndWarnsOfNullEntries) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  // The two enables take these draws in order: 1 plays clip b, 2 hits the null entry, which warns
  // and plays nothing.
  random->Ints({1, 2});
  Engine::SceneObject& object = NewObject("Crate");
  object.AddComponent<RandomSound>().Sounds = {Clip("a"), Clip("b"), nullptr};
  object.SetActive(true);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(audio.Lines(), (Lines{"PlayOneShot Crate b 1", "Stop Crate"})) << "switched off while it sounded";
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning), (std::vector<std::string>{"invalid AudioClip at index 2 on Crate"}));

  // With no source on the object, the warning comes from Awake.
  auto bare = Engine::SceneObject::Create("Bare");
  bare->AddComponent<RandomSound>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "RandomSound: no AudioSource found on Bare"));
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
