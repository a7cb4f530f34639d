#include "app/PlatformHooks.h"

#include <gtest/gtest.h>

#include "ads/MarketUtility.h"
#include "base/BaseReset.h"
#include "base/helpers/Utility.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"

namespace {

TEST(PlatformHooksTest, EmailUsAndStoreLinksReachTheEnginesOpener) {
  Engine::ResetPlatformForTests();
  Tarvo::Framework::ResetBaseForTests();
  InstallUrlOpener();
  {
    Engine::RecordingUrlOpener opener;
    Tarvo::Framework::Utility::EmailUs("support@example.com", "Word game", "Hello there");
    Tarvo::Advertisement::MarketUtility::OpenPage("com.example.game", Tarvo::Advertisement::MarketType::Myket);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"mailto:support@example.com?subject=Word%20game&body=Hello%20there",
                                                         "myket://details?id=com.example.game"}));
  }
  Tarvo::Framework::ResetBaseForTests();
  Engine::ResetPlatformForTests();
}

}  // namespace
