#include "engine/core/Scenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Templates.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

using Testing::HookLog;
using Testing::RecordingComponent;

class ScenesTest : public Testing::EngineFixture {
 public:
  std::shared_ptr<HookLog> log = std::make_shared<HookLog>();

  // A scene of named objects, each with a recorder labelled by the object's name.
  void RegisterScene(const std::string& name, std::vector<std::string> objects) {
    Scenes::Register(name, [this, objects](Scene&) {
      for (const auto& n : objects) {
        auto o = SceneObject::Create(n);
        o->AddComponent<RecordingComponent>(log, n).RecordOnly({"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"});
      }
    });
  }
  HookLog Take() {
    HookLog taken = *log;
    log->clear();
    return taken;
  }
};

TEST_F(ScenesTest, AllCreationHooksOfALoadedSceneBeforeAnyStart) {
  RegisterScene("Menu", {"A", "B"});
  Startup::Register([this] {
    log->push_back("startup in " + Scenes::ActiveScene().Name());
    auto g = SceneObject::Create("G");
    g->AddComponent<RecordingComponent>(log, "G").RecordOnly({"Awake", "OnEnable"});
  });
  ASSERT_TRUE(Scenes::Load("Menu"));
  EXPECT_EQ(Take(), (HookLog{"startup in Menu", "G.Awake", "G.OnEnable", "A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (HookLog{"A.Start", "B.Start"}));
  EXPECT_TRUE(Startup::HasRun());
}

TEST_F(ScenesTest, StartupHooksRunOnce) {
  RegisterScene("One", {});
  int runs = 0;
  int late = 0;
  Startup::Register([] { throw 1; });
  // Registered while the hooks run: too late to run, and harmless to the walk.
  Startup::Register([&] {
    for (int i = 0; i < 32; ++i) Startup::Register([&] { ++late; });
  });
  Startup::Register([&] { ++runs; });
  Scenes::Load("One");
  Scenes::Load("One");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(logs.Messages(LogLevel::Error), std::vector<std::string>{"A start-up hook failed"});
}

TEST_F(ScenesTest, SingleLoadKeepsSurvivorsAndDestroysTheRest) {
  RegisterScene("First", {"Keep", "Drop"});
  RegisterScene("Second", {"New"});
  Scenes::Load("First");
  Ref<SceneObject> keep = SceneObject::Find("Keep");
  Ref<SceneObject> drop = SceneObject::Find("Drop");
  keep->DontDestroyOnLoad();
  Step();
  log->clear();
  Scenes::Load("Second");
  EXPECT_EQ(Take(), (HookLog{"Drop.OnDisable", "Drop.OnDestroy", "New.Awake", "New.OnEnable"}));
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_EQ(Scenes::ActiveScene().Name(), "Second");
  EXPECT_EQ(Scenes::SceneCount(), 1);
  EXPECT_EQ(&keep->scene(), &Scenes::PersistentScene());
  EXPECT_EQ(FindObjectsOfType<RecordingComponent>().size(), 2u) << "finds cover the surviving objects";
}

TEST_F(ScenesTest, BuilderMayMarkObjectsToSurvive) {
  Scenes::Register("Boot", [this](Scene&) {
    auto keep = SceneObject::Create("Keep");
    keep->AddComponent<RecordingComponent>(log, "Keep").RecordOnly({"Awake"});
    keep->DontDestroyOnLoad();
  });
  RegisterScene("Menu", {});
  Scenes::Load("Boot");
  EXPECT_EQ(Take(), (HookLog{"Keep.Awake"}));
  Scenes::Load("Menu");
  EXPECT_NE(SceneObject::Find("Keep"), nullptr);
}

TEST_F(ScenesTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  RegisterScene("First", {"A"});
  RegisterScene("Second", {"B"});
  Scenes::Load("First");
  Step();
  log->clear();
  auto* a = FindObjectOfType<RecordingComponent>();
  a->RecordOnly({"LateUpdate", "OnDisable", "OnDestroy"});
  a->onHook = [](RecordingComponent&, std::string_view hook) {
    if (hook == "LateUpdate") Scenes::Load("Second");
  };
  Step();
  EXPECT_EQ(Take(), (HookLog{"A.LateUpdate", "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable"}));
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  RegisterScene("Next", {"N"});
  auto operation = Scenes::LoadAsync("Next");
  ASSERT_TRUE(operation);
  operation->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
  StepFrames(3);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(Scenes::GetSceneByName("Next"), nullptr);
  EXPECT_TRUE(log->empty());
  operation->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(Scenes::ActiveScene().Name(), "Next");
  EXPECT_EQ(Take(), (HookLog{"N.Awake", "N.OnEnable"}));
}

TEST_F(ScenesTest, AsyncLoadAdvancesOnlyWithFrames) {
  RegisterScene("Next", {"N"});
  auto operation = Scenes::LoadAsync("Next");
  auto o = SceneObject::Create("o");
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
  EXPECT_EQ(Scenes::GetSceneByName("Next"), nullptr);
  Step();
  EXPECT_TRUE(operation->IsDone());
}

class Loader : public Component {
 public:
  std::vector<std::string>* trace = nullptr;
  Routine LoadNext() {
    auto operation = Scenes::LoadAsync("Extra", LoadMode::Additive);
    co_await operation;
    trace->push_back("loaded, scenes: " + std::to_string(Scenes::SceneCount()));
  }
};

TEST_F(ScenesTest, RoutineAwaitsAnAdditiveAsyncLoad) {
  RegisterScene("Base", {});
  RegisterScene("Extra", {"E"});
  Scenes::Load("Base");
  std::vector<std::string> trace;
  auto o = SceneObject::Create("loader");
  auto& loader = o->AddComponent<Loader>();
  loader.trace = &trace;
  loader.StartRoutine(loader.LoadNext());
  Step();
  EXPECT_TRUE(trace.empty());
  Step();
  EXPECT_EQ(trace, std::vector<std::string>{"loaded, scenes: 2"});
  EXPECT_EQ(Scenes::ActiveScene().Name(), "Base") << "an additive load leaves the active scene";
}

TEST_F(ScenesTest, UnloadDestroysItsObjectsButNeverTheLastScene) {
  RegisterScene("Base", {"A"});
  RegisterScene("Extra", {"E"});
  Scenes::Load("Base");
  Scenes::Load("Extra", LoadMode::Additive);
  log->clear();
  EXPECT_TRUE(Scenes::Unload("Extra"));
  EXPECT_EQ(Take(), (HookLog{"E.OnDisable", "E.OnDestroy"}));
  EXPECT_FALSE(Scenes::Unload("Base"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "last loaded scene"));
  EXPECT_FALSE(Scenes::Unload("Nowhere"));
}

TEST_F(ScenesTest, UnknownSceneLogsAndLoadsNothing) {
  EXPECT_FALSE(Scenes::Load("Nowhere"));
  EXPECT_EQ(Scenes::LoadAsync("Nowhere"), nullptr);
  EXPECT_EQ(logs.Count(LogLevel::Error), 2);
  EXPECT_EQ(Scenes::SceneCount(), 1);
}

TEST_F(ScenesTest, SceneLoadedEventAfterActivation) {
  RegisterScene("Menu", {"A"});
  std::vector<std::string> seen;
  Scenes::sceneLoaded().Add([&](Scene& s, LoadMode) { seen.push_back(s.Name() + " with " + std::to_string(log->size()) + " hooks run"); });
  Scenes::Load("Menu");
  EXPECT_EQ(seen, std::vector<std::string>{"Menu with 2 hooks run"});
}

TEST_F(ScenesTest, TemplatesAtTheSceneRootWakeWithTheScene) {
  Templates::Register("Thing", [this](SceneObject& root) {
    root.AddComponent<RecordingComponent>(log, "T").RecordOnly({"Awake", "OnEnable"});
  });
  Scenes::Register("WithThing", [this](Scene&) {
    Templates::Instantiate("Thing");
    auto o = SceneObject::Create("O");
    o->AddComponent<RecordingComponent>(log, "O").RecordOnly({"Awake", "OnEnable"});
  });
  Scenes::Load("WithThing");
  EXPECT_EQ(Take(), (HookLog{"T.Awake", "O.Awake", "T.OnEnable", "O.OnEnable"}));
}

}  // namespace
}  // namespace Engine
