#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/RecordingComponent.h"

namespace Engine {
namespace {

using Testing::HookLog;
using Testing::RecordingComponent;

class TemplatesTest : public Testing::EngineFixture {
 public:
  std::shared_ptr<HookLog> log = std::make_shared<HookLog>();
  void SetUp() override {
    EngineFixture::SetUp();
    Templates::Register("Enemy", [this](SceneObject& root) {
      auto& r = root.AddComponent<RecordingComponent>(log, "root");
      r.RecordOnly({"Awake", "OnEnable"});
      // The whole tree exists by the time the creation hooks run.
      r.onHook = [this](RecordingComponent& self, std::string_view hook) {
        if (hook == "Awake") log->push_back("children: " + std::to_string(self.gameObject().ChildCount()));
      };
      auto gun = SceneObject::Create("Gun", &root);
      gun->AddComponent<RecordingComponent>(log, "gun").RecordOnly({"Awake", "OnEnable"});
    });
  }
};

TEST_F(TemplatesTest, InstantiateBuildsTheTreeThenRunsItsHooks) {
  auto parent = SceneObject::Create("parent");
  auto enemy = Templates::Instantiate("Enemy", parent.Get());
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->Name(), "Enemy");
  EXPECT_EQ(enemy->Parent(), parent.Get());
  EXPECT_EQ(enemy->TemplateName(), "Enemy");
  EXPECT_EQ(*log, (HookLog{"root.Awake", "children: 1", "gun.Awake", "root.OnEnable", "gun.OnEnable"}));
}

TEST_F(TemplatesTest, InstantiateAtAPoseBeforeTheHooks) {
  Templates::Register("Marker", [this](SceneObject& root) {
    auto& r = root.AddComponent<RecordingComponent>(log, "m");
    r.RecordOnly({"Awake"});
    r.onHook = [this](RecordingComponent& self, std::string_view hook) {
      if (hook == "Awake") log->push_back("x=" + std::to_string(static_cast<int>(self.transform().position().x)));
    };
  });
  auto parent = SceneObject::Create("parent");
  parent->transform().SetPosition({1, 0, 0});
  auto m = Templates::Instantiate("Marker", parent.Get(), Vector3(4, 0, 0), Quaternion::identity);
  EXPECT_EQ(*log, (HookLog{"m.Awake", "x=4"}));
  EXPECT_FLOAT_EQ(m->transform().localPosition().x, 3.0f);
}

TEST_F(TemplatesTest, UnknownTemplateGivesAnEmptyRef) {
  EXPECT_FALSE(Templates::Instantiate("Nothing"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "'Nothing'"));
  EXPECT_FALSE(Templates::Exists("Nothing"));
  EXPECT_EQ(Templates::Prototype("Nothing"), nullptr);
}

TEST_F(TemplatesTest, PrototypeNeverWakesAndClonesBuildAfresh) {
  SceneObject* prototype = Templates::Prototype("Enemy");
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(Templates::Prototype("Enemy"), prototype);
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(FindObjectOfType<RecordingComponent>(FindMode::All), nullptr) << "prototypes are in no loaded scene";
  auto clone = Templates::Clone(*prototype);
  ASSERT_TRUE(clone);
  EXPECT_NE(clone.Get(), prototype);
  EXPECT_TRUE(clone->ActiveInHierarchy());
  auto plain = SceneObject::Create("plain");
  EXPECT_FALSE(Templates::Clone(*plain));
}

// A factory that registers its own name again (a template upgraded on first
// use) finishes the build it started from its own copy.
TEST_F(TemplatesTest, FactoryReplacingItsOwnTemplateFinishesItsBuild) {
  const std::string childName = "a child name long enough to live on the heap";
  Templates::Register("Self", [childName](SceneObject& root) {
    Templates::Register("Self", [](SceneObject& r) { r.SetTag("second"); });
    SceneObject::Create(childName, &root);
  });
  auto first = Templates::Instantiate("Self");
  ASSERT_TRUE(first);
  ASSERT_NE(first->FindChild(childName), nullptr);
  EXPECT_EQ(Templates::Instantiate("Self")->Tag(), "second");
}

TEST_F(TemplatesTest, InactiveTemplateRootStaysAsleep) {
  Templates::Register("Sleeper", [this](SceneObject& root) {
    root.AddComponent<RecordingComponent>(log, "s");
    root.SetActive(false);
  });
  auto s = Templates::Instantiate("Sleeper");
  EXPECT_TRUE(log->empty());
  s->SetActive(true);
  EXPECT_EQ(*log, (HookLog{"s.Awake", "s.OnEnable"}));
}

}  // namespace
}  // namespace Engine
