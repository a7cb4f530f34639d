// The logger tests' fixture: the core fixture with the persistent data folder
// in a temporary folder, the logger's statics reset and a long maximum frame
// time, so that Run can step whole seconds. TearDown destroys what NewLogger
// made, then clears the web and file hooks a test may have set.
#pragma once

#include <string>

#include "core/AppInfo.h"
#include "core/testing/CoreTestSupport.h"
#include "core/web/Logger.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/testsupport/TempFolder.h"

namespace Tarvo::Framework::Testing {

class LoggerFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Application::SetPersistentDataPath(folder.Path());
    Logger::ResetForTests();
    Engine::Time::SetMaximumDeltaTime(1000);
  }
  void TearDown() override {
    if (object) Engine::DestroyImmediate(*object);
    if (info) Engine::DestroyImmediate(*info);
    Logger::ResetForTests();
    Engine::Http::SetFakeForTests(nullptr);
    Engine::Files::SetBeforeRenameHookForTests(nullptr);
    Engine::Application::SetPersistentDataPath("");
    CoreFixture::TearDown();
  }

  // A logger that reports errors to `url` (empty: no reports).
  Logger& NewLogger(const std::string& url = "", int maxFileCount = 1) {
    if (!info) {
      info = Engine::SceneObject::Create("Info");
      info->AddComponent<AppInfo>().AndroidBundleVersionCode = 31;
    }
    object = Engine::SceneObject::Create("Logger");
    object->SetActive(false);
    Logger& logger = object->AddComponent<Logger>();
    logger.AppId = "words";
    logger.PostUrl = url;
    logger.MaxFileCount = maxFileCount;
    object->SetActive(true);
    return logger;
  }
  // Steps the game `seconds` long, answering pending requests before each frame.
  void Run(double seconds, double dt = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      Engine::Http::Pump();
      Step(dt);
    }
  }

  Engine::Testing::TempFolder folder;
  Engine::Ref<Engine::SceneObject> object;
  Engine::Ref<Engine::SceneObject> info;
};

}  // namespace Tarvo::Framework::Testing
