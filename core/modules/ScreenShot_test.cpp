/*
 * Tests the file name on its own with a fixed time, then the whole path from key presses to a
 * decoded picture. The second test drives the component frame by frame with simulated keys and
 * counts Shot events, and at the end reads the saved file back to check its size and colour.
 */
#include "core/modules/ScreenShot.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {
namespace {

// The folder name holds the process id, so test processes running side by side do not delete each
// other's pictures. It is removed before and after each test, and the painter and system info,
// which are shared statics, are reset at both ends.
class ScreenShotTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::SystemInfo::ResetForTests();
    Engine::Camera::SetTargetPainter(nullptr);
    Engine::UI::Screen::SetSize(1280, 720);
    auto sceneObject = Engine::SceneObject::Create("Scene camera");
    sceneObject->SetTag("MainCamera");
    sceneObject->AddComponent<Engine::Camera>();
    folder = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    Engine::Camera::SetTargetPainter(nullptr);
    Engine::SystemInfo::ResetForTests();
    CoreFixture::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(ScreenShotTest, TheFileIsNamedByImageSizeAndLocalTime) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  EXPECT_EQ(ScreenShot::FileName("Screen", 2048, 2048, t, true), "Screen_2048x2048_2024-03-05_14-07-09.jpg");
  EXPECT_EQ(ScreenShot::FileName("", 10, 20, t, false), "Screen_10x20_2024-03-05_14-07-09.png");
}

TEST_F(ScreenShotTest, HoldingTheShortcutTakesOneShotUntilEveryKeyIsLetGo) {
  auto object = Engine::SceneObject::Create("Shot camera");
  object->SetActive(false);
  auto& camera = object->AddComponent<Engine::Camera>();
  camera.clearFlags = Engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = Engine::Color(1, 0, 0, 1);
  auto& shot = object->AddComponent<ScreenShot>();
  // This subfolder does not exist yet, so the shot has to create it.
  shot.Directory = (folder / "new").string();
  shot.Width = 32;
  shot.Height = 16;
  // PNG is lossless, which lets the colour check below ask for exact red.
  shot.Jpg = false;
  int shots = 0;
  shot.Shot.Add([&shots](ScreenShot*, const Engine::EventArgs&) { ++shots; });
  object->SetActive(true);

  using Engine::Input;
  using Engine::KeyCode;
  Input::SetKey(KeyCode::F10, true);
  Input::SetKey(KeyCode::LeftShift, true);
  Step();
  EXPECT_EQ(shots, 0) << "not every key yet";
  Input::SetKey(KeyCode::LeftAlt, true);
  // The first step shoots; the other four stop at the anyKey test because the keys are still down.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(shots, 1);
  Input::SetKey(KeyCode::LeftAlt, false);
  Step();
  Input::SetKey(KeyCode::LeftAlt, true);
  Step();
  EXPECT_EQ(shots, 1) << "two keys were still held";
  Input::SetKey(KeyCode::F10, false);
  Input::SetKey(KeyCode::LeftShift, false);
  Input::SetKey(KeyCode::LeftAlt, false);
  // This step with no key down is what arms the shortcut again. Pressing the keys anew without it
  // would give no second shot.
  Step();
  Input::SetKey(KeyCode::F10, true);
  Input::SetKey(KeyCode::LeftShift, true);
  Input::SetKey(KeyCode::LeftAlt, true);
  Step();
  EXPECT_EQ(shots, 2);

  const std::string file = shot.LastShotFileName();
  EXPECT_EQ(std::filesystem::path(file).parent_path(), folder / "new");
  // rfind from position 0 is a starts-with test; the rest of the name depends on the clock.
  EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("Screen_32x16_", 0), 0u);
  auto bytes = Engine::Files::ReadAll(file);
  ASSERT_TRUE(bytes.has_value());
  Engine::UI::Texture2D read(1, 1);
  ASSERT_TRUE(read.LoadImage(*bytes));
  EXPECT_EQ(read.width(), 32);
  EXPECT_EQ(read.GetPixel32(5, 5), Engine::Color32(255, 0, 0, 255));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Took screenshot to: " + file));
  EXPECT_EQ(camera.targetTexture, nullptr) << "its own target is put back";
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
