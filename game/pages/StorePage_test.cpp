/*
 * Checks what buying in the store grants, shows and saves. Open fills a six-pack list and two
 * cards and shows the store, after which tests press a card or call Buy with a product id and
 * compare the gem count before and after. ServerCatalogue optionally adds a price manager whose
 * credits override the pack's own. Restart checks use Kill and then Launch, so they see only what
 * was saved.
 */
#include "game/pages/StorePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AppSetting.h"
#include "core/localization/Format.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Sprite.h"
#include "game/startup/GameAds.h"
#include "game/testing/GamePagesTestSupport.h"
#include "services/ServicesReset.h"
#include "services/servercontrol/PriceManager.h"

namespace {

using Tarvo::Framework::Format;
using Tarvo::ServerControl::ResetServicesForTests;

class StorePageTest : public GameTesting::GamePagesFixture {
 protected:
  void TearDown() override {
    // The price services are reset here so that a catalogue set by one test doesn't change the
    // grants of the next.
    ResetServicesForTests();
    GamePagesFixture::TearDown();
  }
  void Open() {
    Build();
    store->Packs = std::make_shared<GemPackList>();
    const char* ids[] = {"gems_small", "gems_large", "gems_huge", "gems_4", "gems_5", "remove_ads"};
    // Three packs carry gems, two carry none, and remove_ads sits at index 5 to match
    // GemPackList::RemoveAdsIndex.
    const int credits[] = {50, 550, 1200, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
      GemPackList::Pack pack;
      pack.ProductId = ids[i];
      pack.Credits = credits[i];
      pack.Price = 20000 * (i + 1);
      pack.Icon = std::make_shared<Engine::UI::Sprite>();
      store->Packs->Packs.push_back(pack);
    }
    // Only two cards for six packs, so the other products can be reached only through Buy.
    for (int i = 0; i < 2; ++i) {
      Engine::SceneObject& o = Child("Item" + std::to_string(i), store->gameObject());
      BuyCurrencyItem& item = o.AddComponent<BuyCurrencyItem>();
      item.Credits = &NewText("Credits", o);
      item.Price = &NewText("Price", o);
      store->Items.emplace_back(&item);
    }
    menu->Show(store);
    Run(0.5);
  }
  BuyCurrencyItem& Item(int i) { return *store->Items[static_cast<std::size_t>(i)]; }
  // A price catalogue read back from its cache, for this app.
  void ServerCatalogue(int smallCredits) {
    // The cached catalogue is written before the price manager is created, so it is there to be
    // read. Its application id equals the AppId set below.
    Engine::Prefs::SetString(Tarvo::ServerControl::PriceManager::OFFSKEY,
                             "<Root><GS Lgh=\"1\"><I0><NM>Word game</NM><ID>com.tarvo.wordgame</ID><OS Lgh=\"0\" />"
                             "<PS Lgh=\"1\"><I0><ID>gems_small</ID><CS V=\"" +
                                 std::to_string(smallCredits) +
                                 "\" /><PR V=\"1\" /><EX V=\"0\" /></I0></PS></I0></GS></Root>");
    auto app = Engine::SceneObject::Create("AppSetting");
    // Inactive while AppId is assigned, so the component first becomes active with its id already
    // set.
    app->SetActive(false);
    app->AddComponent<Tarvo::Advertisement::AppSetting>().AppId = "com.tarvo.wordgame";
    app->SetActive(true);
    auto prices = Engine::SceneObject::Create("Prices");
    prices->AddComponent<Tarvo::ServerControl::PriceManager>();
    Step();
  }
};

TEST_F(StorePageTest, TheItemsShowTheirPacksAndAPackIsGrantedAtOnceAndSaved) {
  Open();
  EXPECT_EQ(Item(0).ProductId(), "gems_small");
  EXPECT_EQ(Item(1).ProductId(), "gems_large");
  EXPECT_EQ(Item(1).Credits->text(), Format::Convert(550));
  EXPECT_EQ(Item(1).Price->text(), Format::ConvertPrice(40000));

  const std::uint32_t before = Gems();
  // Taken before the purchase, so a difference right after Select shows that the save didn't wait
  // for a later frame.
  const std::string saved = Stored();
  Item(0).Select();
  EXPECT_EQ(Gems(), before + 50);
  EXPECT_NE(Stored(), saved) << "in the preference store right away";
  Run(0.3);
  EXPECT_EQ(TopDialog(), transaction);
  EXPECT_EQ(transaction->Count->text(), Format::ConvertPrice(50));
  Kill();
  Launch();
  EXPECT_EQ(Gems(), before + 50);
}

TEST_F(StorePageTest, TheServerCatalogueCreditsOverrideFromOne) {
  // Each pair is the server's credits and the expected grant for the 50-gem pack: 1 is the lowest
  // value that overrides, while 0 and -3 leave 50.
  for (const auto& [server, granted] : std::vector<std::pair<int, int>>{{80, 80}, {1, 1}, {0, 50}, {-3, 50}}) {
    SCOPED_TRACE(server);
    Open();
    ServerCatalogue(server);
    const std::uint32_t before = Gems();
    Item(0).Select();
    EXPECT_EQ(Gems(), before + static_cast<std::uint32_t>(granted));
    EXPECT_EQ(Item(0).Credits->text(), Format::Convert(50)) << "the item keeps the pack's own count";
    Kill();
    ResetServicesForTests();
    // The next pass creates objects with the same names, so these are destroyed at once to leave a
    // single catalogue per pass.
    for (const char* name : {"AppSetting", "Prices"}) {
      if (auto* o = Engine::SceneObject::Find(name)) Engine::DestroyImmediate(*o);
    }
  }
}

TEST_F(StorePageTest, TheRemoveAdsProductSetsAFlagThatSurvivesARestart) {
  Open();
  const std::uint32_t before = Gems();
  EXPECT_FALSE(GameAds::AdsRemoved());
  store->Buy("remove_ads");
  EXPECT_TRUE(GameAds::AdsRemoved());
  EXPECT_EQ(Gems(), before);
  // No explicit save is made here, so the flag must have been stored by Buy itself.
  Kill();
  Launch();
  EXPECT_TRUE(GameAds::AdsRemoved());
}

TEST_F(StorePageTest, AProductWithoutGemsOrUnknownGrantsNothing) {
  Open();
  const std::uint32_t before = Gems();
  // gems_4 is in the list but has no credits and isn't at the remove-ads index; the other two ids
  // match no pack.
  for (const char* id : {"gems_4", "nothing", ""}) store->Buy(id);
  EXPECT_EQ(Gems(), before);
  EXPECT_FALSE(GameAds::AdsRemoved());
  Run(0.3);
  EXPECT_EQ(TopDialog(), nullptr);
}

TEST_F(StorePageTest, WithoutAMainMenuThePackIsStillGranted) {
  Open();
  // Dropping the menu after Open leaves the cards working but gives Buy no transaction dialog to
  // show.
  GameMainMenu::ResetForTests();
  const std::uint32_t before = Gems();
  Item(1).Select();
  EXPECT_EQ(Gems(), before + 550);
  Run(0.3);
  EXPECT_EQ(TopDialog(), nullptr);
}

}  // namespace
