#include "ads/MarketUtility.h"

#include <gtest/gtest.h>

#include "ads/AppSetting.h"
#include "ads/testing/AdsTestSupport.h"
#include "core/plugins/AndroidUtil.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"

namespace Tarvo::Advertisement {
namespace {

using Testing::AdsFixture;

class MarketUtilityTest : public AdsFixture {};

TEST_F(MarketUtilityTest, TheFirstCallBuildsTheTableAndOpensTheGlobalPage) {
  Engine::RecordingUrlOpener opener;
  MarketUtility::OpenPageGlobal("com.example.game");
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.example.game"});
}

TEST_F(MarketUtilityTest, LinksOfEveryStore) {
  using M = MarketType;
  const std::string p = "com.example.game";
  struct Row {
    MarketType market;
    const char* web;
    const char* app;
    const char* rate;
    const char* developer;  // for the developer id "dev"
    bool edit;
  } rows[] = {
      {M::Global, "https://play.google.com/store/apps/details?id=com.example.game", "market://details?id=com.example.game",
       "market://details?id=com.example.game", "market://details?id=dev", false},
      {M::GooglePlay, "https://play.google.com/store/apps/details?id=com.example.game",
       "https://play.google.com/store/apps/details?id=com.example.game",
       "https://play.google.com/store/apps/details?id=com.example.game", "http://play.google.com/store/search?q=pub:dev",
       false},
      {M::Amazon, "http://www.amazon.com/com.example.game", "amzn://apps/android?p=com.example.game",
       "amzn://apps/android?p=com.example.game", "amzn://apps/android?p=dev", false},
      {M::Bazaar, "https://cafebazaar.ir/app/com.example.game", "bazaar://details?id=com.example.game",
       "bazaar://details?id=com.example.game", "bazaar://collection?slug=by_author&aid=dev", true},
      {M::Myket, "http://myket.ir/App/com.example.game/", "myket://details?id=com.example.game",
       "myket://comment?id=com.example.game", "http://myket.ir/DeveloperApps.aspx?Packagename=dev", false},
      {M::IranApps, "http://iranapps.ir/app/com.example.game", "iranapps://app/com.example.game",
       "iranapps://app/com.example.game?a=comment&r=5", "iranapps://user/dev", false},
      {M::Cando, "http://cando.asr24.com/app.jsp?package=com.example.game", "cando://details?id=com.example.game",
       "cando://leave-review?id=com.example.game", "cando://publisher?id=dev", false},
      {M::Jhoobin, "http://jhoobin.com/push/GAME/com.example.game", "parshub://search?q=com.example.game",
       "parshub://comment?q=com.example.game", "parshub://collection?type=GAME&id=dev", false},
      // Outside 1..7: the Global row.
      {static_cast<MarketType>(8), "https://play.google.com/store/apps/details?id=com.example.game",
       "market://details?id=com.example.game", "market://details?id=com.example.game", "market://details?id=dev", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.market));
    EXPECT_EQ(MarketUtility::GetURL(p, r.market), r.web);
    EXPECT_EQ(MarketUtility::GetAndroidURL(p, r.market), r.app);
    EXPECT_EQ(MarketUtility::GetRatingAndroidURL(p, r.market), r.rate);
    EXPECT_EQ(MarketUtility::GetAndroidDeveloperURL("dev", r.market), r.developer);
    // Every link opens through the opener, and the edit intent only for Bazaar.
    Engine::RecordingUrlOpener opener;
    MarketUtility::OpenPage(p, r.market);
    MarketUtility::OpenRatePage(p, r.market);
    EXPECT_EQ(MarketUtility::LastOpenUsedEditIntent(), r.edit);
    MarketUtility::OpenDeveloperPage("dev", r.market);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{r.app, r.rate, r.developer}));
  }
}

TEST_F(MarketUtilityTest, OnADeviceTheStoreHelperOpensTheLinksWithTheirIntent) {
  auto bridge = std::make_shared<Engine::Testing::RecordingJavaBridge>();
  bridge->Answer = [](const Engine::Testing::RecordingJavaBridge::Request& r) -> Engine::JavaResult {
    if (r.kind == "new") return Engine::JavaObject{5};
    return std::monostate{};
  };
  Engine::Android::SetBridge(bridge);
  Engine::RecordingUrlOpener opener;
  MarketUtility::OpenRatePage("com.example.game", MarketType::Bazaar);
  MarketUtility::OpenRatePage("com.example.game", MarketType::Myket);
  MarketUtility::OpenPage("com.example.game", MarketType::Cando);
  EXPECT_TRUE(opener.opened().empty());
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{
                               "new com.tarvo.androidutility.AndroidUtil ()V",
                               "call #5 OpenRatePageEdit (Ljava/lang/String;)V bazaar://details?id=com.example.game",
                               "call #5 OpenRatePage (Ljava/lang/String;)V myket://comment?id=com.example.game",
                               "call #5 OpenRatePage (Ljava/lang/String;)V cando://details?id=com.example.game",
                           }));
}

TEST_F(MarketUtilityTest, TheOwnRatePageIsTheRunningAppsWhateverTheSceneSettingSays) {
  Engine::RecordingUrlOpener opener;
  Engine::Application::SetIdentity("org.example.running", "1.0", "Running");
  MarketUtility::OpenRatePage(MarketType::Myket);  // no AppSetting in the scene
  auto object = Engine::SceneObject::Create("App");
  object->SetActive(false);
  object->AddComponent<AppSetting>().AppId = "com.example.other";
  object->SetActive(true);
  MarketUtility::OpenRatePage(MarketType::Bazaar);
  Engine::Application::SetIdentity("", "1.0", "Running");
  MarketUtility::OpenRatePage(MarketType::Myket);  // no identifier: nothing opens
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{"myket://comment?id=org.example.running",
                                                       "bazaar://details?id=org.example.running"}));
}

TEST_F(MarketUtilityTest, AppIdentityIsAStoreQualifiedSingleton) {
  EXPECT_EQ(AppSetting::CreateMarketId("com.example.game"), "com.example.gameMyket");
  EXPECT_EQ(AppSetting::Market(), MarketType::Myket);
  Engine::RecordingUrlOpener opener;

  auto first = Engine::SceneObject::Create("App");
  first->SetActive(false);
  auto& app = first->AddComponent<AppSetting>();
  app.AppId = "com.example.game";
  first->SetActive(true);
  EXPECT_EQ(AppSetting::Instance(), &app);
  EXPECT_EQ(app.MarketAppId(), "com.example.gameMyket");

  auto second = Engine::SceneObject::Create("App2");
  second->AddComponent<AppSetting>();
  Step();
  EXPECT_FALSE(second);  // a duplicate at the root removes its object
  EXPECT_EQ(AppSetting::Instance(), &app);
  Engine::Destroy(*first);
  Step();
  EXPECT_EQ(AppSetting::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Advertisement
