/*
 * Checks the house-ad page inside a real menu, with a real manager that reads a catalogue from a
 * temporary data folder. CacheApp writes the catalogue and pictures, Manager starts the component
 * that reads them, Build makes the menu around the page, and ShowPage brings the page up. The
 * calls have to come in that order, because the manager chooses its app while starting and the
 * page asks for it when shown. The last test compares the drawn page with a stored picture.
 */
#include "services/houseads/AdvertisementPage.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/Utility.h"
#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/video/MoviePlayer.h"
#include "engine/video/testsupport/TestClips.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"
#include "io/SaveUtil.h"
#include "services/houseads/AdvertisementManager.h"
#include "ui/testing/PictureTestSupport.h"
#include "services/testing/ServicesTestSupport.h"
#include "text/Persian.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;
using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Framework::UI::MenuManager;
using Framework::UI::MenuPage;

const auto kFa = LocalizationLanguage::Persian;
// UTF-8 bytes written as escapes, which keeps the source in ASCII. The text is in logical order,
// before shaping.
const std::string kTitle = "\xDA\xA9\xD9\x84\xD9\x85\xD9\x87";  // kalameh
// "a word game for everyone, in a hundred stages"
const std::string kAbout =
    "\xD8\xA8\xD8\xA7\xD8\xB2\xDB\x8C \xDA\xA9\xD9\x84\xD9\x85\xD9\x87\xE2\x80\x8C\xD9\x87\xD8\xA7 "
    "\xD8\xA8\xD8\xB1\xD8\xA7\xDB\x8C \xD9\x87\xD9\x85\xD9\x87\xD8\x8C \xD8\xAF\xD8\xB1 \xD8\xB5\xD8\xAF "
    "\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD9\x87";

// A picture w x h of a diagonal gradient, as a cached JPG.
void WritePicture(const std::string& path, int w, int h) {
  // Four bytes per pixel, row after row, so pixel (x, y) starts at (y * w + x) * 4.
  Engine::Bytes rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      // Red runs from 40 at the left edge to 219 at the right: with w = 480 the last column gives
      // 40 + 180 * 479 / 480 = 219, which fits in a byte.
      p[0] = static_cast<std::uint8_t>(40 + 180 * x / w);
      p[1] = static_cast<std::uint8_t>(120 + 100 * y / h);
      p[2] = 200;
      p[3] = 255;
    }
  }
  Engine::UI::Texture2D texture(2, 2);
  ASSERT_TRUE(texture.LoadImage(Engine::EncodeJpeg(w, h, rgba, 90)));
  ASSERT_TRUE(Utility::SaveTextureToFile(texture, path));
}

class AdvertisementPageTest : public ServerControl::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Done before and after each test, so that canvas work left over from one does not reach the
    // next.
    Engine::UI::CanvasUpdate::ResetAll();
    Files::SetDataFolder(data.Path());
    Framework::Localization::SetSavedLanguage(kFa);
    Engine::UI::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    Engine::UI::CanvasUpdate::ResetAll();
    ServicesFixture::TearDown();
  }

  // Caches a catalogue of one app, "Kalameh", with its pictures (and movie).
  void CacheApp(bool movie = false) {
    auto app = AdvertisementData::App::CreateApp();
    app->SetName("Kalameh");
    auto d = AdvertisementData::AppDescription::CreateAppDescription();
    d->SetLanguage(kFa);
    d->SetTitle(kTitle);
    d->SetDescription(kAbout);
    d->SetPinglish(true);
    if (movie) d->SetMovieUrl("http://127.0.0.1:1/k.mp4");
    app->SetDescriptions({d});
    auto id = AdvertisementData::Identifier::CreateIdentifier();
    id->SetId("com.tarvo.kalameh");
    app->SetIdentifiers({id});
    app->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
    app->SetEndDate(DateTime(SystemDateTime::FromParts(2099, 1, 1)));
    auto media = AdvertisementData::Media::CreateMedia();
    // Not the MediaId given to the manager but the market form of it, under which the manager
    // looks for its record.
    media->SetAppId("com.tarvo.wordgameMyket");
    media->SetAppNames({"Kalameh"});
    auto data = AdvertisementData::CreateAdvertisementData();
    data->SetApps({app});
    data->SetMedias({media});
    // The local catalogue hides the fixture's folder of the same name, hence the explicit this.
    ASSERT_TRUE(Files::CreateDirectories(this->data.Path() + "/Ad"));
    Framework::IO::SaveUtil::SaveToXmlFile(*data, AdvertisementManager::AppListSaveFilePath());
    // The portrait picture is enough to make the app ready on the 540 x 960 screen. Its 480 x 320
    // size is what the tests expect of the texture and the sprite.
    WritePicture(AdvertisementManager::GetPortraitImageFile("Kalameh", kFa), 480, 320);
    if (movie) {
      ASSERT_TRUE(Files::ReplaceAtomically(AdvertisementManager::GetMovieFile("Kalameh", kFa), Engine::Testing::TestClip("short")));
    }
  }
  AdvertisementManager& Manager() {
    auto object = Engine::SceneObject::Create("HouseAds");
    // Kept inactive until the fields are set, so that the manager starts with them. CacheApp has
    // to run before this helper for an app to be available.
    object->SetActive(false);
    auto& m = object->AddComponent<AdvertisementManager>();
    m.MediaId = "com.tarvo.wordgame";
    // The catalogue comes from the cache here, so the manager is not to fetch one.
    m.IsMain = false;
    object->SetActive(true);
    Step();
    return m;
  }
  // A menu with a home page and the house-ad page: the picture in the upper half,
  // the title and the description under it, right-aligned.
  void Build(AdvertisementManager* manager) {
    auto root = Engine::SceneObject::Create("Menu");
    // Inactive while the tree is built and wired, so that the hooks of the menu and its pages do
    // not run with half-filled fields.
    root->SetActive(false);
    root->AddComponent<Engine::UI::RectTransform>();
    root->AddComponent<Engine::UI::Canvas>();
    menu = &root->AddComponent<MenuManager>();
    home = &Engine::UI::Testing::NewStretched("Home", root.Get()).gameObject().AddComponent<MenuPage>();
    auto& pageRect = Engine::UI::Testing::NewStretched("HouseAd", root.Get());
    pageRect.gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.11f, 0.13f, 0.19f, 1));
    page = &pageRect.gameObject().AddComponent<AdvertisementPage>();
    // The anchors are fractions of the page: 0.06 to 0.94 leaves a margin of 6 % on both sides,
    // about 32 of 540 pixels.
    const auto box = [&](const char* name, float yMin, float yMax) -> Engine::UI::RectTransform& {
      auto& rt = Engine::UI::Testing::NewStretched(name, &pageRect.gameObject());
      rt.SetAnchorMin({0.06f, yMin});
      rt.SetAnchorMax({0.94f, yMax});
      return rt;
    };
    auto& image = box("Picture", 0.5f, 0.92f).gameObject().AddComponent<Engine::UI::Image>();
    // The picture is 3:2 and its box is not, so it would be stretched without this.
    image.SetPreserveAspect(true);
    auto& title = box("Title", 0.4f, 0.48f).gameObject().AddComponent<Engine::UI::Text>();
    title.SetFontSize(40);
    auto& about = box("About", 0.1f, 0.38f).gameObject().AddComponent<Engine::UI::Text>();
    about.SetFontSize(26);
    for (Engine::UI::Text* t : {&title, &about}) {
      t->SetColor(Engine::Color(1, 1, 1, 1));
      t->SetAlignment(Engine::UI::TextAnchor::UpperRight);
    }
    page->Manager = manager;
    page->Image = &image;
    page->GameTitle = &title;
    page->GameDescription = &about;
    // The cast gives both list elements the same pointer type, without which the list would not
    // compile.
    for (MenuPage* p : {home, static_cast<MenuPage*>(page)}) p->SetMenu(menu);
    root->SetActive(true);
    Step();
    // Home is shown first, so that the house-ad page has a page to go back to.
    menu->Show(home);
    Step();
  }
  void ShowPage() {
    menu->Show(page);
    Step();
    Step();
  }

  Engine::Testing::TempFolder data;
  MenuManager* menu = nullptr;
  MenuPage* home = nullptr;
  AdvertisementPage* page = nullptr;
};

TEST_F(AdvertisementPageTest, ShowsTheCurrentAppAndLetsGoOfItsPictureWhenHidden) {
  CacheApp();
  AdvertisementManager& m = Manager();
  ASSERT_TRUE(m.IsAvailable());
  Build(&m);
  ShowPage();
  ASSERT_EQ(menu->TopPage(), page);
  EXPECT_EQ(page->GameTitle->text(), Framework::Text::Persian::Convert(kTitle, -1));  // shaped: stored in logical order
  EXPECT_EQ(page->GameDescription->text(), Framework::Text::Persian::Convert(kAbout, -1));
  ASSERT_NE(page->Texture(), nullptr);
  EXPECT_EQ(page->Texture()->width(), 480);
  ASSERT_EQ(page->Image->sprite(), page->Sprite());
  // Half of the 480 pixels: the page passes 0.5 and the sprite stores pixels.
  EXPECT_FLOAT_EQ(page->Sprite()->pivot().x, 240.0f);
  EXPECT_EQ(page->Sprite()->rect().height, 320.0f);
  EXPECT_EQ(Engine::Handheld::Current(), nullptr);  // no movie

  // Catches the address that OpenPage opens, so the test sends nothing to the system.
  Engine::RecordingUrlOpener opener;
  page->OpenPage();
  EXPECT_EQ(m.GetAppViewCount("Kalameh"), 1);
  // Going back hides the page, which must release the texture, take the sprite off the image and
  // empty the texts.
  menu->Back();
  Step();
  Step();
  EXPECT_EQ(menu->TopPage(), home);
  EXPECT_EQ(page->Texture(), nullptr);
  EXPECT_EQ(page->Image->sprite(), nullptr);
  EXPECT_EQ(page->GameTitle->text(), "");
}

TEST_F(AdvertisementPageTest, PlaysTheMovieWhenOneIsCached) {
  CacheApp(true);
  AdvertisementManager& m = Manager();
  Build(&m);
  ShowPage();
  ASSERT_NE(Engine::Handheld::Current(), nullptr);
  // The path shows that the cached file is played and not the address in the catalogue.
  EXPECT_EQ(Engine::Handheld::Current()->Path(), AdvertisementManager::GetMovieFile("Kalameh", kFa));
}

TEST_F(AdvertisementPageTest, WithoutAnAppThePageGoesBackAndWithoutAManagerItLogs) {
  // No catalogue was cached, so the manager has no current app.
  AdvertisementManager& m = Manager();
  ASSERT_FALSE(m.IsAvailable());
  Build(&m);
  // Old text on the page shows that Show clears it before going back, and does not just leave it.
  page->GameTitle->SetText("stale");
  ShowPage();
  EXPECT_EQ(menu->TopPage(), home);
  EXPECT_EQ(page->GameTitle->text(), "");

  Engine::Testing::LogCapture logs;
  // Without a manager, Show logs the error and OpenPage does nothing, so neither call may crash.
  page->Manager = nullptr;
  ShowPage();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "can not find instance of AdvertisementManager"));
  page->OpenPage();  // nothing to open
}

// The page as the window draws it, Persian text shaped (kept as a golden).
TEST_F(AdvertisementPageTest, ThePageInTheWindow) {
  // Offscreen and without audio, so the test needs no display or sound device. The size equals the
  // screen size set below, so the layout fills the picture.
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::UI::Screen::SetSize(540, 960);
  CacheApp();
  AdvertisementManager& m = Manager();
  Build(&m);
  ShowPage();
  // Makes sure that the app's picture is on the page, so a failed setup is not reported as a
  // difference in drawing.
  ASSERT_NE(page->Sprite(), nullptr);
  Framework::UI::Testing::ExpectPictureMatchesGolden(*backend, "house_ad_page.png", "services");
}

}  // namespace
}  // namespace Tarvo::Advertisement
