/*
 * Checks in one run that closing the pause menu restores the time scale, the listener and the
 * sources it paused, and that a cutscene keeps it closed.
 */
#include "ui/pages/PauseMenu.h"

#include <gtest/gtest.h>

#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/testing/UiTestSupport.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI {
namespace {

using Testing::BackKeyMenuFixture;
using Testing::TestPage;

using PauseMenuTest = BackKeyMenuFixture;

TEST_F(PauseMenuTest, ResumesOnlyWhatItPaused) {
  Engine::HeadlessAudio audio;
  PauseMenu& menu = NewMenu<PauseMenu>();
  // Off by default, so without this the time scale would stay at 1.
  menu.PauseTime = true;
  TestPage& pausePage = NewPage<TestPage>("Paused");
  menu.StartPage = &pausePage;
  Start();
  Step();
  auto musicObject = Engine::SceneObject::Create("Music");
  auto& music = musicObject->AddComponent<Engine::AudioSource>();
  music.SetPlayOnAwake(false);
  music.SetClip(std::make_shared<Engine::AudioClip>("Theme", 60.0f));

  // Nothing plays at the pause; music starts meanwhile; the resume leaves it playing.
  menu.PauseGame();
  Step();
  EXPECT_TRUE(Global::IsGamePaused);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Engine::AudioListener::pause());
  // Started after the pause made its list, which is therefore empty when the menu closes.
  music.Play();
  PressBack();
  EXPECT_FALSE(menu.IsVisible());
  EXPECT_FALSE(Global::IsGamePaused);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(music.isPaused());

  // Playing at the pause: paused, then resumed.
  menu.PauseGame();
  // The music still plays from the first round, so this time it is on the list.
  Step();
  EXPECT_TRUE(music.isPaused());
  PressBack();
  EXPECT_TRUE(music.isPlaying());

  // During a cutscene the key does not open it.
  Global::CutSceneEnable = true;
  PressBack();
  EXPECT_FALSE(menu.IsVisible());
  // The flag is global and would otherwise carry over into later tests.
  Global::CutSceneEnable = false;
}

}  // namespace
}  // namespace Tarvo::Framework::UI
