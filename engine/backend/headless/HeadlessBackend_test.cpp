#include "engine/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

class HeadlessBackendTest : public Testing::EngineFixture {};

TEST_F(HeadlessBackendTest, RunsTheRequestedFramesThenShutsDown) {
  auto log = std::make_shared<Testing::HookLog>();
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<Testing::RecordingComponent>(log, "A");
  r.RecordOnly({"Update", "OnApplicationQuit", "OnDisable", "OnDestroy"});
  log->clear();
  HeadlessBackend backend;
  EXPECT_EQ(Engine::Run(backend, 3), 0);
  EXPECT_EQ(backend.framesDrawn(), 3);
  EXPECT_EQ(*log, (Testing::HookLog{"A.Update", "A.Update", "A.Update", "A.OnApplicationQuit", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(HeadlessBackendTest, EscapeEndsTheLoopWhenAsked) {
  HeadlessBackend backend;
  backend.SetQuitOnEscape(true);
  int polls = 0;
  backend.SetKeySource([&](std::vector<std::string>& keys) {
    if (++polls == 3) keys.push_back("Escape");
  });
  Engine::Run(backend, 100);
  EXPECT_EQ(backend.framesDrawn(), 2);
}

TEST_F(HeadlessBackendTest, QuitRequestStopsAfterTheFrame) {
  HeadlessBackend backend;
  auto o = SceneObject::Create("o");
  auto& r = o->AddComponent<Testing::RecordingComponent>(nullptr, "A");
  r.onHook = [](Testing::RecordingComponent&, std::string_view hook) {
    if (hook == "Update") Application::Quit();
  };
  Engine::Run(backend, 100);
  EXPECT_EQ(backend.framesDrawn(), 1);
}

}  // namespace
}  // namespace Engine
