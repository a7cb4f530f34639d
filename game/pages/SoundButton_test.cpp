/*
 * Drives the button against a real settings root and checks the volume, the stored preference and
 * the visible object after each toggle, then the display threshold and the refresh at start.
 */
#include "game/pages/SoundButton.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/startup/GlobalSettings.h"
#include "game/testing/WidgetFixture.h"

namespace {

class SoundButtonTest : public GameTesting::WidgetFixture {};

TEST_F(SoundButtonTest, TheSoundButtonMutesAndUnmutesAndShowsOnAbove0_01) {
  auto rootObject = Engine::SceneObject::Create("GlobalSettings");
  GlobalSettings& root = rootObject->AddComponent<GlobalSettings>();
  auto host = Engine::SceneObject::Create("Sound");
  // Kept inactive so that Start does not run until the end of the test.
  host->SetActive(false);
  SoundButton& button = host->AddComponent<SoundButton>();
  button.On = Engine::SceneObject::Create("On", host.Get()).Get();
  button.Off = Engine::SceneObject::Create("Off", host.Get()).Get();
  // Joins both states, so showing both objects or neither would match no expected value.
  auto shown = [&] { return std::string(button.On->ActiveSelf() ? "on" : "") + (button.Off->ActiveSelf() ? "off" : ""); };

  struct Case {
    float before, after;
    const char* shows;
  };
  // 0.1 is not above the toggle's limit and therefore goes to 1.
  for (const Case& c : std::vector<Case>{{1.0f, 0.0f, "off"}, {0.05f, 1.0f, "on"}, {0.1f, 1.0f, "on"}, {0.0f, 1.0f, "on"}}) {
    SCOPED_TRACE(c.before);
    root.Settings().SetMasterVolume(c.before);
    button.ToggleSound();
    EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), c.after);
    EXPECT_EQ(shown(), c.shows);
    EXPECT_FALSE(root.Settings().IsDirty()) << "written at once";
    EXPECT_NE(Engine::Prefs::GetString("KEY_SETTINGS").find(c.after == 0.0f ? "<MSV V=\"0\" />" : "<MSV V=\"1\" />"),
              std::string::npos);
  }
  for (const auto& [volume, shows] : std::vector<std::pair<float, const char*>>{{0.01f, "off"}, {0.011f, "on"}}) {
    root.Settings().SetMasterVolume(volume);
    button.RefreshImage();
    EXPECT_EQ(shown(), shows) << volume;
  }
  // Set without a refresh: the objects still stand as 0.011 left them until Start runs.
  root.Settings().SetMasterVolume(0.5f);
  host->SetActive(true);
  Step();
  EXPECT_EQ(shown(), "on") << "refreshed at start";
}

}  // namespace
