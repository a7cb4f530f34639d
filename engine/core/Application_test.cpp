#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

class ApplicationTest : public Testing::EngineFixture {
 public:
  // The environment is the process's: put back what the tests change.
  void TearDown() override {
    Restore("HOME", home_);
    Restore("XDG_DATA_HOME", xdg_);
    EngineFixture::TearDown();
  }

 private:
  static std::optional<std::string> Read(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  std::optional<std::string> home_ = Read("HOME");
  std::optional<std::string> xdg_ = Read("XDG_DATA_HOME");
};

TEST_F(ApplicationTest, DataFolderFromTheCommandLineOrTheEnvironment) {
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(Application::DefaultDataPath(), "/tmp/xdg/wordgame");
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/xdg/wordgame");
  const char* argv[] = {"wordgame", "--headless", "--data-dir", "/tmp/mine"};
  Application::ParseCommandLine(4, argv);
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/mine");
  const char* argv2[] = {"wordgame", "--data-dir=/tmp/other"};
  Application::ParseCommandLine(2, argv2);
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/other");
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Application::DefaultDataPath(), "/home/player/.local/share/wordgame");
}

TEST_F(ApplicationTest, PauseAndFocusReachActiveComponentsOnChange) {
  auto log = std::make_shared<Testing::HookLog>();
  auto on = SceneObject::Create("on");
  on->AddComponent<Testing::RecordingComponent>(log, "on");
  auto off = SceneObject::Create("off");
  off->AddComponent<Testing::RecordingComponent>(log, "off");
  off->SetActive(false);
  log->clear();
  Application::NotifyPause(true);
  Application::NotifyPause(true);
  Application::NotifyFocus(false);
  EXPECT_EQ(*log, (Testing::HookLog{"on.OnApplicationPause(true)", "on.OnApplicationFocus(false)"}));
  EXPECT_TRUE(Application::isPaused());
}

TEST_F(ApplicationTest, NoticeThatThrowsAnythingIsLoggedAndTheOthersStillHearIt) {
  auto log = std::make_shared<Testing::HookLog>();
  auto o = SceneObject::Create("o");
  auto& thrower = o->AddComponent<Testing::RecordingComponent>(log, "A");
  thrower.onHook = [](Testing::RecordingComponent&, std::string_view hook) {
    if (hook.starts_with("OnApplication")) throw 7;  // not a std::exception
  };
  o->AddComponent<Testing::RecordingComponent>(log, "B");
  log->clear();
  Application::NotifyPause(true);
  Application::NotifyFocus(false);
  EXPECT_EQ(*log, (Testing::HookLog{"A.OnApplicationPause(true)", "B.OnApplicationPause(true)", "A.OnApplicationFocus(false)",
                                    "B.OnApplicationFocus(false)"}));
  EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

TEST_F(ApplicationTest, AnswersAsADesktop) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_FALSE(Application::isQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace Engine
