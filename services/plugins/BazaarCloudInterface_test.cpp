/*
 * Covers the cached auto-login switch, the silence of the cloud calls around a save, and the
 * singleton rules, which are checked on GooglePlayServiceInterface as well. The switch is static
 * state that outlives any one object, so the first test resets the class between its cases to
 * force a fresh read.
 */
#include "services/plugins/BazaarCloudInterface.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "savegame/testing/SaveGameFixture.h"
#include "services/ServicesReset.h"
#include "services/plugins/GooglePlayServiceInterface.h"

namespace Tarvo::Plugins {
namespace {

class BazaarCloudInterfaceTest : public Tarvo::Framework::Testing::SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    Tarvo::ServerControl::ResetServicesForTests();
  }
  void TearDown() override {
    Tarvo::ServerControl::ResetServicesForTests();
    SaveGameFixture::TearDown();
  }
};

TEST_F(BazaarCloudInterfaceTest, AutoLoginIsReadOnceAndWrittenOnlyWhenItChanges) {
  struct Case {
    std::optional<int> stored;
    bool autoLogin;
  };
  // No entry and 0 read as off, 1 and 7 as on; the 7 shows that the rule is above 0, not equal to
  // 1.
  for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{7, true}}) {
    Engine::Prefs::DeleteAll();
    if (c.stored) Engine::Prefs::SetInt("AUTOLOGINBAZAAR", *c.stored);
    // Without this the loaded flag would stay set and the later cases would see the first one's
    // result.
    BazaarCloudInterface::ResetForTests();
    EXPECT_EQ(BazaarCloudInterface::AutoLogin(), c.autoLogin);
  }

  auto object = Engine::SceneObject::Create("cloud");
  BazaarCloudInterface& cloud = object->AddComponent<BazaarCloudInterface>();
  // The last case left the cache at true from a stored 7, so this Disable is a real change and
  // writes 0.
  cloud.Disable();
  EXPECT_EQ(Engine::Prefs::GetInt("AUTOLOGINBAZAAR", -1), 0);
  Engine::Prefs::SetInt("AUTOLOGINBAZAAR", 5);  // a second Disable must not touch it
  cloud.Disable();
  EXPECT_EQ(Engine::Prefs::GetInt("AUTOLOGINBAZAAR", -1), 5);
  // Still false although 5 is stored, because the cached value is not read again.
  EXPECT_FALSE(BazaarCloudInterface::AutoLogin());
  BazaarCloudInterface::SetAutoLogin(true);
  EXPECT_EQ(Engine::Prefs::GetInt("AUTOLOGINBAZAAR", -1), 1);
}

TEST_F(BazaarCloudInterfaceTest, ASaveOfferedToTheCloudRaisesNoEvent) {
  auto& game = NewSaveGame();
  BazaarCloudInterface& cloud = saveObject->AddComponent<BazaarCloudInterface>();
  int events = 0;
  // The four events share one counter, so a single check for zero covers success and failure
  // alike.
  cloud.SaveSuccess.Add([&] { ++events; });
  cloud.SaveFailed.Add([&](Tarvo::Framework::IO::CloudInterface&, const std::string&) { ++events; });
  cloud.LoadSuccess.Add([&](Tarvo::Framework::IO::CloudInterface&, const std::string&) { ++events; });
  cloud.LoadFailed.Add([&](Tarvo::Framework::IO::CloudInterface&, const std::string&) { ++events; });
  Launch();
  game.Save(true);
  cloud.Authenticate(false);
  cloud.Load();
  StepFrames(3);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(cloud.UserId(), std::nullopt);
  EXPECT_EQ(cloud.UniqueName(), "BAZAAR");
  EXPECT_FALSE(cloud.IsAuthenticated());
}

// Registers one instance, then adds two more, one under a parent and one at the root, and expects
// the first to remain. It ends by destroying the first; the caller checks the outcome after a
// Step.
template <class T>
void CheckSingleton() {
  auto first = Engine::SceneObject::Create("first");
  T& a = first->AddComponent<T>();
  auto parent = Engine::SceneObject::Create("parent");
  auto child = Engine::SceneObject::Create("child", parent.Get());
  child->template AddComponent<T>();
  auto second = Engine::SceneObject::Create("second");
  second->template AddComponent<T>();
  EXPECT_EQ(T::Instance(), &a);
  Engine::Destroy(first.Get());
}

TEST_F(BazaarCloudInterfaceTest, SingletonRules) {
  CheckSingleton<BazaarCloudInterface>();
  CheckSingleton<GooglePlayServiceInterface>();
  // Lets a frame pass so that pending destructions are carried out. Both calls above used the same
  // object names, so the searches below cover both classes.
  Step();
  EXPECT_EQ(BazaarCloudInterface::Instance(), nullptr);
  EXPECT_EQ(GooglePlayServiceInterface::Instance(), nullptr);
  EXPECT_EQ(Engine::SceneObject::Find("second"), nullptr) << "a later one at the root destroyed its object";
  EXPECT_NE(Engine::SceneObject::Find("child"), nullptr) << "one under a parent stays";
  EXPECT_FALSE(GooglePlayServiceInterface().IsAuthenticated());
}

}  // namespace
}  // namespace Tarvo::Plugins
