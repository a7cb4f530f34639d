/*
 * Activates a button object twice and checks that it is off again each time, with its busy
 * indicator hidden too.
 */
#include "services/plugins/BazaarCloudButton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "savegame/testing/SaveGameFixture.h"
#include "services/ServicesReset.h"

namespace Tarvo::Plugins {
namespace {

class BazaarCloudButtonTest : public Tarvo::Framework::Testing::SaveGameFixture {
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

TEST_F(BazaarCloudButtonTest, TheCloudButtonHidesItself) {
  auto object = Engine::SceneObject::Create("button");
  // Awake hides Loading only if the field is set, so the object stays inactive until it is wired.
  object->SetActive(false);
  auto loading = Engine::SceneObject::Create("loading", object.Get());
  BazaarCloudButton& button = object->AddComponent<BazaarCloudButton>();
  button.Loading = loading;
  object->SetActive(true);
  // ActiveSelf is the indicator's own flag, so a hidden parent alone would not make this pass.
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(object->ActiveSelf());
  object->SetActive(true);
  EXPECT_FALSE(object->ActiveSelf()) << "inactive again after it is enabled";
}

}  // namespace
}  // namespace Tarvo::Plugins
