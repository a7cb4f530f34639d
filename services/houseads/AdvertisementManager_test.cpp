/*
 * Runs an AdvertisementManager against a loopback HTTP server and a temporary data folder, and
 * checks what it requests, caches, shows, opens and reports. A test builds a catalogue with NewApp
 * and Catalogue, then hands it over as XML from the server, as a file through Cache, or straight
 * to LoadResources. Make creates the manager, Step moves engine time forward, and PumpUntil waits
 * for answers that come from the server's thread. Cached files and prefs outlive a manager, which
 * is what Relaunch uses to play a second run. Whatever is read at start, such as the cache and the
 * pictures, has to be in place before Make.
 */
#include "services/houseads/AdvertisementManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ads/Utility.h"
#include "core/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/video/MoviePlayer.h"
#include "engine/video/testsupport/TestClips.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Texture.h"
#include "io/SaveUtil.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;
using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
using App = AdvertisementData::App;

// The manager is configured with this id, while the media record in the catalogue carries
// kMarketApp. The two match because the manager looks for its record under MarketMediaId(), which
// the first test checks.
constexpr const char* kApp = "com.tarvo.wordgame";
constexpr const char* kMarketApp = "com.tarvo.wordgameMyket";
// Goes into the hash of the view report. The digest expected in the report test was computed with
// this value, so the two have to change together.
constexpr const char* kSecret = "0123456789abc";
// Serves as the saved language, as the language of the descriptions and as a part of the picture
// and movie file names, as in Kalameh_P_Persian.jpg.
const auto kFa = LocalizationLanguage::Persian;

// A catalogue app with one Persian description whose media live on the loopback server.
std::shared_ptr<App> NewApp(const std::string& name, int priority, const std::string& media = "") {
  auto app = App::CreateApp();
  app->SetName(name);
  app->SetPriority(priority);
  auto d = AdvertisementData::AppDescription::CreateAppDescription();
  d->SetLanguage(kFa);
  d->SetVersion(1);
  d->SetTitle("title " + name);
  d->SetDescription("about " + name);
  d->SetLinkType(LinkType::App);
  // Without a media base the app has no picture addresses, so nothing is requested for it. Its
  // pictures then come from Pictures(), or are missing on purpose.
  if (!media.empty()) {
    d->SetSmallBannerImageUrl(media + "/small.jpg");
    d->SetLandscapeImageUrl(media + "/landscape.jpg");
    d->SetPortraitImageUrl(media + "/portrait.jpg");
  }
  app->SetDescriptions({d});
  auto id = AdvertisementData::Identifier::CreateIdentifier();
  // Derived from the name: app "A" gets com.tarvo.A, the id that the link test expects in the
  // store addresses.
  id->SetId("com.tarvo." + name);
  id->SetMarket(MarketType::Myket);
  app->SetIdentifiers({id});
  // A window wide enough to contain the present, so that dates matter only in tests that set their
  // own.
  app->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
  app->SetEndDate(DateTime(SystemDateTime::FromParts(2099, 1, 1)));
  return app;
}

std::shared_ptr<AdvertisementData> Catalogue(std::vector<std::shared_ptr<App>> apps, std::vector<std::string> names = {},
                                             bool onePerRun = false) {
  auto data = AdvertisementData::CreateAdvertisementData();
  // Empty names mean that every given app is listed. A test that needs a truly empty AppNames has
  // to clear it on the result.
  if (names.empty()) {
    for (const auto& app : apps) names.push_back(app->Name());
  }
  auto media = AdvertisementData::Media::CreateMedia();
  media->SetAppId(kMarketApp);
  media->SetMarket(MarketType::Myket);
  media->SetAppNames(names);
  media->SetDeveloperName("tarvo");
  media->SetOnePerRun(onePerRun);
  auto page = AdvertisementData::PageUrl::CreatePageUrl();
  page->SetLanguage(kFa);
  page->SetAdress("https://example.com/fa/apps");
  // Moves the apps out, so the names must have been read from them before this line.
  data->SetApps(std::move(apps));
  data->SetMedias({media});
  data->SetPages({page});
  return data;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
std::vector<std::string> Names(const std::vector<std::shared_ptr<App>>& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps) names.push_back(app->Name());
  return names;
}

// A loopback server with the catalogue, pictures, movies of a requested size and
// the view-report endpoint; every request is recorded in order.
class AdvertisementManagerTest : public ServerControl::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Comes before any manager or cache file is made, because the tests expect the cache under the
    // Ad folder of this path.
    Files::SetDataFolder(data.Path());
    Framework::Localization::SetSavedLanguage(kFa);
    // A portrait screen, so by default it is the portrait picture that decides whether an app can
    // be shown.
    Engine::UI::Screen::SetSize(540, 960);
    // Handlers run on a thread of the server, so the request is recorded under the mutex that
    // Requests() also takes.
    loopback.server.Get(AdvertisementManager::ServerPath, [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back("adv.xml");
      res.status = catalogueStatus;
      res.set_content(catalogueBody, "text/xml");
    });
    // The two captured words become the record: /media/kalameh/small.jpg is noted as
    // "kalameh/small".
    loopback.server.Get(R"(/media/(\w+)/(\w+)\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back(req.matches[1].str() + "/" + req.matches[2].str());
      // A real JPEG of 8 x 8 pixels, encoded from 8 * 8 * 4 = 256 bytes of RGBA.
      const Engine::Bytes jpeg = Engine::EncodeJpeg(8, 8, Engine::Bytes(8 * 8 * 4, 120));
      res.set_content(std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
    });
    // The number in the path is the size of the body, so /movie/1023 and /movie/1024 give movies
    // on either side of the size limit.
    loopback.server.Get(R"(/movie/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back("movie " + req.matches[1].str());
      res.set_content(std::string(std::stoul(req.matches[1].str()), 'm'), "video/mp4");
    });
    loopback.server.Post("/report", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back("report");
      std::map<std::string, std::string> fields;
      // A field missing from the request is recorded as an empty string, so a test sees it as a
      // wrong value and not as a missing key.
      for (const char* name : {"id", "media", "result", "hash"}) fields[name] = req.get_param_value(name);
      reports.push_back(fields);
      // The status stays 200 whatever the reply is; the text alone tells the manager whether the
      // report was accepted.
      res.set_content(reportReply, "text/plain");
    });
    loopback.Start();
  }

  // Creates a configured manager and runs its first frame. The cached catalogue is read on the
  // way, so a test can ask for the current app at once. Tests pass isMain as true when the manager
  // is to fetch the catalogue by itself, and false when they supply it.
  AdvertisementManager& Make(bool isMain = true) {
    auto object = Engine::SceneObject::Create("HouseAds");
    // The object stays inactive while the fields are filled in, so that the component's hooks
    // first run with the final addresses and ids.
    object->SetActive(false);
    auto& m = object->AddComponent<AdvertisementManager>();
    m.MediaId = kApp;
    m.Url = loopback.Url(AdvertisementManager::ServerPath);
    m.PostViewUrl = loopback.Url("/report");
    m.HashSecurity = kSecret;
    m.IsMain = isMain;
    object->SetActive(true);
    Step();  // its start hook
    return m;
  }
  // A new run of the app: the manager of the last run is gone.
  AdvertisementManager& Relaunch(AdvertisementManager& old, bool isMain = false) {
    // Leaves the caller's reference dangling, so a test must go on with the returned manager. The
    // data folder and the prefs stay as the old run left them.
    Engine::DestroyImmediate(old.gameObject());
    return Make(isMain);
  }
  void Cache(const std::shared_ptr<AdvertisementData>& catalogue) {
    // The folder has to exist before the file is written. A failing ASSERT returns from this
    // helper, not from the test that called it.
    ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Ad"));
    SaveUtil::SaveToXmlFile(*catalogue, AdvertisementManager::AppListSaveFilePath());
  }
  // Writes a picture of size x size pixels for every orientation of an app.
  static void Pictures(const std::string& name, int size = 8) {
    // The 2 x 2 size is a placeholder: LoadImage gives the texture the size of the decoded
    // picture.
    Engine::UI::Texture2D t(2, 2);
    ASSERT_TRUE(t.LoadImage(Engine::EncodeJpeg(size, size, Engine::Bytes(static_cast<std::size_t>(size * size * 4), 90))));
    for (const std::string& path : {AdvertisementManager::GetPortraitImageFile(name, kFa),
                                    AdvertisementManager::GetLandscapeImageFile(name, kFa),
                                    AdvertisementManager::GetSmallBannerImageFile(name, kFa)}) {
      ASSERT_TRUE(Utility::SaveTextureToFile(t, path));
    }
  }
  // Returns a copy made under the lock, so a test can compare it while the server thread may still
  // be adding requests.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  std::vector<std::map<std::string, std::string>> Reports() {
    std::lock_guard lock(mutex);
    return reports;
  }
  // The base address for NewApp, which appends /small.jpg, /landscape.jpg and /portrait.jpg to it.
  std::string Media(const std::string& app) const { return loopback.Url("/media/" + app); }

  Engine::Testing::TempFolder data;
  Framework::Testing::LoopbackServer loopback;
  std::mutex mutex;
  std::vector<std::string> requests;
  std::vector<std::map<std::string, std::string>> reports;
  // The next three fields script the server's answers. A test changes them before it steps to the
  // moment when the request goes out.
  int catalogueStatus = 200;
  std::string catalogueBody;
  // The manager accepts exactly this text. "Success" and "no" are used below as replies that leave
  // the counts unreported.
  std::string reportReply = "success";
};

TEST_F(AdvertisementManagerTest, TheCatalogueComesASecondAfterStartIsSortedCachedAndItsMediaFetched) {
  auto movie = NewApp("Jadval", 1, Media("jadval"));
  // 1024 bytes is the smallest size that is kept as a movie; the version test below shows that
  // 1023 is dropped.
  movie->Descriptions()[0]->SetMovieUrl(loopback.Url("/movie/1024"));
  auto notListed = NewApp("Other", 7, Media("other"));
  // The priorities 5, 9, 1 and 7 are deliberately out of order. "Other" is in the catalogue but
  // not among the media's names, so it must be cached without having its pictures fetched.
  catalogueBody =
      SaveUtil::SaveToXmlContent(*Catalogue({NewApp("Kalameh", 5, Media("kalameh")), NewApp("Sudoku", 9), movie,
                                             notListed},
                                            {"Kalameh", "Sudoku", "Jadval"}));
  AdvertisementManager& m = Make();
  EXPECT_EQ(m.MarketMediaId(), kMarketApp);
  EXPECT_FALSE(m.IsAvailable());  // nothing cached yet
  // 0.9 s stays short of the one-second delay, and the 0.2 s after it goes past.
  Step(0.9);
  EXPECT_TRUE(Requests().empty());
  Step(0.2);
  // Waits for the end of loading as well as for the catalogue, since the media are fetched after
  // it and the list of requests below must be complete.
  ASSERT_TRUE(PumpUntil([&] { return m.NewAdData() && !m.IsServerLoading(); }));
  // Priority order; only the listed apps' media, small banner, landscape, portrait, then the movie.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"adv.xml", "kalameh/small", "kalameh/landscape", "kalameh/portrait",
                                                  "jadval/small", "jadval/landscape", "jadval/portrait", "movie 1024"}));
  EXPECT_TRUE(m.IsDownloadCompleted());
  auto cached = AdvertisementData::CreateAdvertisementData();
  SaveUtil::LoadFromXmlFile(*cached, AdvertisementManager::AppListSaveFilePath());
  EXPECT_EQ(Names(cached->Apps()), (std::vector<std::string>{"Sudoku", "Other", "Kalameh", "Jadval"}));
  EXPECT_TRUE(Files::IsFile(data.Path() + "/Ad/Kalameh_P_Persian.jpg"));
  EXPECT_TRUE(Files::IsFile(data.Path() + "/Ad/Jadval_V_Persian.mp4"));
  // Adopted with no app current: the first ready one (Sudoku has no pictures).
  EXPECT_EQ(m.GetAppName(), "Kalameh");
  // Indexes count in the sorted list: Sudoku is 0, Other 1 and Kalameh 2.
  EXPECT_EQ(AdvertisementManager::LastViewedIndex(), 2);
  // Twice the 200 s retry period, to show that a successful download leaves no retry behind.
  Step(400.0);
  Step();
  EXPECT_EQ(Requests().size(), 8u);  // nothing more in this run
}

TEST_F(AdvertisementManagerTest, AFailedOrUnusableCatalogueIsFetchedAgainAfter200SecondsOfRealTime) {
  catalogueStatus = 500;
  AdvertisementManager& m = Make();
  Step(1.1);
  // The failed answer must have been handled before the timer is looked at, so waiting for the
  // request alone would be too early.
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 1 && !m.IsServerLoading(); }));
  EXPECT_TRUE(m.RetryTimer().UseRealTime());
  EXPECT_FLOAT_EQ(m.RetryTimer().Length(), 200.0f);
  catalogueStatus = 200;
  catalogueBody = "<Root><Apps Lgh=\"99999999\"><I0>";  // truncated, with a huge count
  Engine::Time::SetTimeScale(0);                         // the retry waits on real time
  // 199 s is just inside the 200 s wait and the next 2 s cross it, which pins the second request
  // to the retry timer.
  Step(199.0);
  EXPECT_EQ(Requests().size(), 1u);
  Step(2.0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 2 && !m.IsServerLoading(); }));
  // A body that cannot be read counts as a failed fetch: no new data is adopted and the timer is
  // armed again.
  EXPECT_EQ(m.NewAdData(), nullptr);
  EXPECT_TRUE(m.RetryTimer().IsEnabled());
  Engine::Time::SetTimeScale(1);

  // No address: a warning, and no retry.
  Engine::Testing::LogCapture logs;
  AdvertisementManager& quiet = Relaunch(m, true);
  // Make fills in Url, so it can be cleared only afterwards. That is still early enough, because
  // the fetch comes a second after the start.
  quiet.Url.clear();
  Step(1.5);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid advertisment address"));
  EXPECT_FALSE(quiet.RetryTimer().IsEnabled());
}

TEST_F(AdvertisementManagerTest, LaunchesTakeTurnsInPriorityOrder) {
  // The apps have no media addresses, so their pictures must already be on disk for them to be
  // ready.
  for (const char* name : {"A5", "B9", "C1"}) Pictures(name);
  auto catalogue = Catalogue({NewApp("A5", 5), NewApp("B9", 9), NewApp("C1", 1)});
  AdvertisementManager& first = Make(false);
  first.LoadResources(catalogue);  // as a download would hand it over
  ASSERT_TRUE(PumpUntil([&] { return !first.IsServerLoading(); }));
  EXPECT_EQ(first.GetAppName(), "B9");
  std::vector<std::string> shown;
  AdvertisementManager* m = &first;
  // The sorted list is B9, A5, C1. The download showed index 0, so the launches give index 1, 2,
  // then 0 again after the end of the list, and 1.
  for (int launch = 0; launch < 4; ++launch) {
    m = &Relaunch(*m);
    shown.push_back(m->GetAppName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A5", "C1", "B9", "A5"}));

  // An index outside the cached list starts from the first ready app.
  AdvertisementManager::SetLastViewedIndex(7);
  m = &Relaunch(*m);
  EXPECT_EQ(m->GetAppName(), "B9");
}

TEST_F(AdvertisementManagerTest, WhatMakesAnAppReadyToShow) {
  // "Shown" has a picture for every orientation, so in its two cases the AppNames list is what
  // keeps it from being ready.
  Pictures("Shown");
  Engine::UI::Texture2D t(2, 2);
  ASSERT_TRUE(t.LoadImage(Engine::EncodeJpeg(8, 8, Engine::Bytes(256, 90))));
  // Written for one orientation, so the same app is ready on a portrait screen and not on a
  // landscape one.
  ASSERT_TRUE(Utility::SaveTextureToFile(t, AdvertisementManager::GetPortraitImageFile("PortraitOnly", kFa)));
  auto ended = NewApp("Ended", 1);
  ended->SetEndDate(DateTime(SystemDateTime::FromParts(2020, 1, 1)));
  // A default end date does not mean an open end: it lies before the present, so the app counts as
  // over.
  auto noEnd = NewApp("NoEnd", 1);
  noEnd->SetEndDate(DateTime());  // year 0: the earliest date
  auto english = NewApp("English", 1);
  english->Descriptions()[0]->SetLanguage(LocalizationLanguage::English);
  // The files carry the Persian suffix, so the app is not refused for want of a portrait picture;
  // what it lacks is a usable description.
  Pictures("English");
  struct Case {
    const char* why;
    std::shared_ptr<App> app;
    std::vector<std::string> names;  // the media's AppNames
    // The size picks the picture needed: 540 x 960 portrait, 960 x 540 landscape. A 600 x 600
    // screen needs none, so the date cases use it to keep pictures out of the result.
    int width, height;
    bool ready;
  };
  const std::vector<Case> cases = {
      {"portrait screen, portrait picture", NewApp("PortraitOnly", 1), {"PortraitOnly"}, 540, 960, true},
      {"landscape screen, no landscape picture", NewApp("PortraitOnly", 1), {"PortraitOnly"}, 960, 540, false},
      {"square screen, no picture", NewApp("Bare", 1), {"Bare"}, 600, 600, true},
      {"portrait screen, no picture", NewApp("Bare", 1), {"Bare"}, 540, 960, false},
      {"empty AppNames", NewApp("Shown", 1), {}, 540, 960, false},
      {"not in AppNames", NewApp("Shown", 1), {"Other"}, 540, 960, false},
      {"window over", ended, {"Ended"}, 600, 600, false},
      {"no end (year 0)", noEnd, {"NoEnd"}, 600, 600, false},
      {"no description in Persian or the selected language", english, {"English"}, 540, 960, false},
  };
  AdvertisementManager& m = Make(false);
  for (const Case& c : cases) {
    auto catalogue = Catalogue({c.app}, c.names);
    // Catalogue() replaces an empty list with the names of its apps, so the empty AppNames has to
    // be set on the finished record.
    if (c.names.empty()) catalogue->Medias()[0]->SetAppNames({});
    Cache(catalogue);
    // Comes before LoadAppData, so that the app is chosen for the screen of this case. The one
    // manager reads the newly cached file again in each round.
    Engine::UI::Screen::SetSize(c.width, c.height);
    m.LoadAppData();
    EXPECT_EQ(m.IsAppReadyToShow(*m.LocalAdData()->Apps()[0]), c.ready) << c.why;
  }
}

TEST_F(AdvertisementManagerTest, CheckInstallHidesAnAppInstalledFromAnyStore) {
  auto bridge = std::make_shared<Engine::Testing::RecordingJavaBridge>();
  // Stands in for the Java side. A "new" request gets an object handle, and any other request is
  // answered with whether its first argument is the one installed package.
  bridge->Answer = [](const Engine::Testing::RecordingJavaBridge::Request& r) -> Engine::JavaResult {
    if (r.kind == "new") return Engine::JavaObject{5};
    return std::get<std::string>(r.args[0]) == "ir.tarvo.Installed";
  };
  // Set before Make, because the manager already chooses an app while it starts.
  Engine::Android::SetBridge(bridge);
  std::vector<std::shared_ptr<App>> apps;
  for (const char* name : {"Installed", "Missing"}) {
    Pictures(name);
    auto app = NewApp(name, 1);
    app->SetCheckInstall(true);
    auto bazaar = AdvertisementData::Identifier::CreateIdentifier();
    bazaar->SetId(std::string("ir.tarvo.") + name);
    bazaar->SetMarket(MarketType::Bazaar);
    // The first id, com.tarvo.Installed, is reported as not installed and the second,
    // ir.tarvo.Installed, as installed. Checking just the first id, or just the one of the media's
    // market, would miss it.
    app->SetIdentifiers({app->Identifiers()[0], bazaar});
    apps.push_back(app);
  }
  Cache(Catalogue(apps));
  AdvertisementManager& m = Make(false);
  EXPECT_FALSE(m.IsAppReadyToShow(*m.LocalAdData()->Apps()[0]));
  EXPECT_TRUE(m.IsAppReadyToShow(*m.LocalAdData()->Apps()[1]));
}

TEST_F(AdvertisementManagerTest, OnePerRunShowsEachAppOnceInARun) {
  for (const char* name : {"A", "B"}) Pictures(name);
  Cache(Catalogue({NewApp("A", 2), NewApp("B", 1)}, {}, true));
  AdvertisementManager& m = Make(false);
  ASSERT_EQ(m.GetAppName(), "A");
  // Being chosen already counts as shown, so the app on display is itself no longer ready in this
  // run.
  EXPECT_FALSE(m.IsAppReadyToShow(*m.ShowingApp()));
  m.Next();
  EXPECT_EQ(m.GetAppName(), "B");
  m.Next();  // both shown in this run: none left
  EXPECT_FALSE(m.IsAvailable());
}

TEST_F(AdvertisementManagerTest, WithoutAMediaRecordNothingIsFetchedAndTheRestoredAppStays) {
  Pictures("A");
  auto catalogue = Catalogue({NewApp("A", 2, Media("a")), NewApp("B", 1, Media("b"))});
  // No record matches the manager's id any more, so Media() is null and no app can count as
  // listed. The same catalogue is cached and served, so the download does not change this.
  catalogue->Medias()[0]->SetAppId("com.other.publisher");
  Cache(catalogue);
  // With a matching record a launch would move on from A at index 0 to B at index 1. Here nothing
  // is ready, so the restored A stays.
  AdvertisementManager::SetLastViewedIndex(0);
  catalogueBody = SaveUtil::SaveToXmlContent(*catalogue);
  AdvertisementManager& m = Make();
  EXPECT_EQ(m.Media(), nullptr);
  EXPECT_EQ(m.GetAppName(), "A");
  Step(1.1);
  ASSERT_TRUE(PumpUntil([&] { return m.NewAdData() && !m.IsServerLoading(); }));
  // Both apps carry picture addresses, yet the catalogue is the one thing requested.
  EXPECT_EQ(Requests(), std::vector<std::string>{"adv.xml"});
}

TEST_F(AdvertisementManagerTest, ANewerVersionDropsTheFourCachedFilesAndShortMoviesAreNoMovies) {
  auto old = NewApp("Kalameh", 1, Media("k"));
  // The cached version, 2, is compared with the downloaded one, 3. Jadval has version 1 on both
  // sides and keeps its files.
  old->Descriptions()[0]->SetVersion(2);
  auto other = NewApp("Jadval", 1);
  Cache(Catalogue({old, other}));
  Pictures("Kalameh");
  Pictures("Jadval");
  ASSERT_TRUE(Files::ReplaceAtomically(AdvertisementManager::GetMovieFile("Kalameh", kFa), std::string_view("old")));
  auto raised = NewApp("Kalameh", 2);
  raised->Descriptions()[0]->SetVersion(3);
  // One byte under the limit: the movie is requested but not kept. This description has no picture
  // addresses either, so the dropped files are not replaced.
  raised->Descriptions()[0]->SetMovieUrl(loopback.Url("/movie/1023"));
  auto same = NewApp("Jadval", 1);
  same->Descriptions()[0]->SetMovieUrl(loopback.Url("/movie/1024"));
  // The manager has to read the old catalogue at start, so that LoadResources has versions to
  // compare with.
  AdvertisementManager& m = Make(false);
  m.LoadResources(Catalogue({raised, same}));
  ASSERT_TRUE(PumpUntil([&] { return !m.IsServerLoading(); }));
  for (const std::string& path : {AdvertisementManager::GetSmallBannerImageFile("Kalameh", kFa),
                                  AdvertisementManager::GetLandscapeImageFile("Kalameh", kFa),
                                  AdvertisementManager::GetPortraitImageFile("Kalameh", kFa),
                                  AdvertisementManager::GetMovieFile("Kalameh", kFa)}) {
    EXPECT_FALSE(Files::IsFile(path)) << path;
  }
  EXPECT_TRUE(Files::IsFile(AdvertisementManager::GetPortraitImageFile("Jadval", kFa)));  // same version: kept
  EXPECT_EQ(Files::ReadAll(AdvertisementManager::GetMovieFile("Jadval", kFa))->size(), 1024u);
  // Kalameh has priority 2 and Jadval 1, which fixes the order of the two movies.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"movie 1023", "movie 1024"}));
  EXPECT_TRUE(m.IsDownloadCompleted());  // a short movie is no failure
}

TEST_F(AdvertisementManagerTest, ADamagedCacheOrPictureFallsBack) {
  ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Ad"));
  // The count promises three apps, but the text breaks off after the first. The whole list is
  // given up, not just the missing part.
  ASSERT_TRUE(Files::ReplaceAtomically(AdvertisementManager::AppListSaveFilePath(),
                                       std::string_view("<Root><Apps Lgh=\"3\"><I0><Name>A</Name></I0>")));
  // Created before Make, as the error is logged while the manager starts.
  Engine::Testing::LogCapture logs;
  AdvertisementManager& m = Make(false);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "does not read"));
  EXPECT_TRUE(m.LocalAdData()->Apps().empty());
  EXPECT_FALSE(m.IsAvailable());

  // A picture that is no image is deleted when read; the small banner stands in.
  Pictures("A");
  Cache(Catalogue({NewApp("A", 1)}));
  m.LoadAppData();
  ASSERT_EQ(m.GetAppName(), "A");
  const std::string portrait = AdvertisementManager::GetPortraitImageFile("A", kFa);
  const std::string landscape = AdvertisementManager::GetLandscapeImageFile("A", kFa);
  // Spoils the portrait picture while the next line removes the landscape one, which leaves the
  // small banner as the last readable picture.
  ASSERT_TRUE(Files::ReplaceAtomically(portrait, std::string_view("not a picture")));
  ASSERT_TRUE(Files::Delete(landscape));
  auto picture = m.GetAppImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 8);
  EXPECT_FALSE(Files::IsFile(portrait));
  // Reading the bad portrait file deleted it, and a portrait screen needs that file, so the app
  // stops being ready.
  EXPECT_FALSE(m.IsAppReadyToShow(*m.ShowingApp()));
}

TEST_F(AdvertisementManagerTest, OpeningAnAppCountsAViewAndOpensOnlyStoreLinksOrWebAddresses) {
  Engine::RecordingUrlOpener opener;
  Engine::Testing::LogCapture logs;
  struct Case {
    LinkType type;
    const char* webpage;
    std::string opened;  // empty: nothing opened
  };
  // A store link is built from the app's id, a Default link prefers the web page when there is
  // one, and a Developer link ignores the page and uses the developer name of the media record.
  const std::vector<Case> cases = {
      {LinkType::App, "", "myket://details?id=com.tarvo.A"},
      {LinkType::GlobalApp, "", "market://details?id=com.tarvo.A"},
      {LinkType::Default, "", "market://details?id=com.tarvo.A"},
      {LinkType::Default, "https://example.com/a", "https://example.com/a"},
      {LinkType::Default, "javascript:alert(1)", ""},
      {LinkType::Developer, "https://example.com/ignored", "http://myket.ir/DeveloperApps.aspx?Packagename=tarvo"},
  };
  Pictures("A");
  AdvertisementManager& m = Make(false);
  auto app = NewApp("A", 1);
  auto bazaar = AdvertisementData::Identifier::CreateIdentifier();
  bazaar->SetId("ir.tarvo.A");
  bazaar->SetMarket(MarketType::Bazaar);
  app->SetIdentifiers({bazaar, app->Identifiers()[0]});  // the media's store is chosen, not the first
  Cache(Catalogue({app}));
  m.LoadAppData();
  for (const Case& c : cases) {
    // The description is shared with the manager, so changing it in place sets up the next case
    // without caching and loading again.
    const auto d = m.ShowingApp()->Descriptions()[0];
    d->SetLinkType(c.type);
    d->SetWebpage(c.webpage);
    // The opener keeps its list across the cases, so a refused link shows as an unchanged size.
    const std::size_t before = opener.opened().size();
    m.OpenPage();
    if (c.opened.empty()) {
      EXPECT_EQ(opener.opened().size(), before) << c.webpage;
    } else {
      ASSERT_EQ(opener.opened().size(), before + 1) << c.opened;
      EXPECT_EQ(opener.opened().back(), c.opened);
    }
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "not a web address"));
  EXPECT_EQ(m.GetAppViewCount("A"), static_cast<int>(cases.size()));  // a refused link still counts
  EXPECT_TRUE(AdvertisementManager::IsViewModified());

  // Without a current app: the products page of the language, nothing counted.
  Cache(Catalogue({}));
  m.LoadAppData();
  m.OpenPage();
  EXPECT_EQ(opener.opened().back(), "https://example.com/fa/apps");
}

TEST_F(AdvertisementManagerTest, ViewReportsAt65SecondsThenEvery300WithASaltedHash) {
  Pictures("A");
  Cache(Catalogue({NewApp("A", 1)}));
  AdvertisementManager& m = Make(false);
  ASSERT_TRUE(m.IsAvailable());
  // Gives A a count of 1 and marks the views as modified, which is needed for a report to go out.
  m.OpenPage();
  auto odd = ViewedApps::App::CreateApp();
  odd->SetName("B|x");
  odd->SetCount(2);
  // The list is edited as a local copy, so it has to be put back with SetApps to take effect.
  auto apps = m.Viewed()->Apps();
  apps.push_back(odd);
  m.Viewed()->SetApps(apps);
  reportReply = "Success";  // letter case differs: not accepted
  // 63 s is short of the first report at 65 s; with 2.5 s more, 65.5 s have passed.
  Step(63.0);
  EXPECT_TRUE(Reports().empty());
  Step(2.5);
  ASSERT_TRUE(PumpUntil([&] { return Reports().size() == 1 && !m.IsPostingViewedApps(); }));
  const auto report = Reports()[0];
  EXPECT_EQ(report.at("id"), Engine::Device::UniqueIdentifier());
  EXPECT_EQ(report.at("media"), kMarketApp);
  EXPECT_EQ(report.at("result"), "A|1");  // the name holding '|' is left out
  // MD5 of "A|1" + "com.tarvo.wordgameMyket" + the secret, in lower case.
  EXPECT_EQ(report.at("hash"), "83e3c38cada525c5e9ad7ce5723e5115");
  // A refused report changes nothing: the count and the modified mark stay, so the same views go
  // out again with the next report.
  EXPECT_EQ(m.GetAppViewCount("A"), 1);
  EXPECT_TRUE(AdvertisementManager::IsViewModified());

  reportReply = "success";
  // The second report is due at about 65 + 300 = 365 s. This step reaches about 355.5 s and the
  // next 365.5 s.
  Step(290.0);
  EXPECT_EQ(Reports().size(), 1u);
  Step(10.0);
  ASSERT_TRUE(PumpUntil([&] { return Reports().size() == 2 && !m.IsPostingViewedApps(); }));
  EXPECT_EQ(m.GetAppViewCount("A"), 0);  // zeroed, the entry kept
  EXPECT_TRUE(m.IsAppViewed("A"));
  EXPECT_FALSE(AdvertisementManager::IsViewModified());
  // Passes another full period. The accepted report cleared the modified mark, so this time
  // nothing is sent.
  Step(301.0);
  Step();
  EXPECT_EQ(Reports().size(), 2u);  // nothing changed since

  // The stored list keeps the entries, and a new run reads it back.
  AdvertisementManager& next = Relaunch(m);
  EXPECT_TRUE(next.IsAppViewed("A"));
  EXPECT_EQ(next.GetViewedAppString(), "A|0");
}

TEST_F(AdvertisementManagerTest, SwitchedOffMidDownloadOrReportItTriesAgainInsteadOfStayingBusy) {
  catalogueBody = SaveUtil::SaveToXmlContent(*Catalogue({NewApp("A", 1)}));
  AdvertisementManager& m = Make();
  // Up to the frame that sends the catalogue request; its answer comes with a later frame.
  for (int i = 0; i < 50 && !m.IsServerLoading(); ++i) Step(0.1);
  ASSERT_TRUE(m.IsServerLoading());
  // Switching the object off abandons the download, so the busy mark must go with it; otherwise no
  // later fetch could start.
  m.gameObject().SetActive(false);
  EXPECT_FALSE(m.IsServerLoading());
  m.gameObject().SetActive(true);
  Engine::Time::SetTimeScale(0);  // the retry waits on real time
  Step(0.1);
  EXPECT_TRUE(m.RetryTimer().IsEnabled());
  // Just past the 200 s retry period, counted in real time because the time scale is 0.
  Step(201.0);
  ASSERT_TRUE(PumpUntil([&] { return m.NewAdData() && !m.IsServerLoading(); }));
  const std::vector<std::string> sent = Requests();
  // One request from the abandoned download and one from the retry.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "adv.xml"), 2);
  Engine::Time::SetTimeScale(1);

  // The view report: switched off while it is out, the next one still goes.
  Pictures("A");
  // The finished download left its catalogue in the cache, and with the pictures now on disk the
  // new manager has an app to show.
  AdvertisementManager& next = Relaunch(m);
  ASSERT_TRUE(next.IsAvailable());
  next.OpenPage();
  reportReply = "no";  // not accepted: the counts stay to be reported again
  // Stops just before the first report at 65 s, and the short steps below then catch the moment
  // when it is out.
  Step(64.0);
  for (int i = 0; i < 50 && !next.IsPostingViewedApps(); ++i) Step(0.1);
  ASSERT_TRUE(next.IsPostingViewedApps());
  next.gameObject().SetActive(false);
  EXPECT_FALSE(next.IsPostingViewedApps());
  next.gameObject().SetActive(true);
  // One full reporting period and a little more. The second report shows that the interrupted one
  // did not block those after it.
  Step(300.5);
  ASSERT_TRUE(PumpUntil([&] { return Reports().size() == 2 && !next.IsPostingViewedApps(); }));
}

TEST_F(AdvertisementManagerTest, AnEmptyOrMissingReportAddressOrSecretIsLoggedAndTheCountsStay) {
  Engine::Testing::LogCapture logs;
  AdvertisementManager& m = Make(false);
  m.PostViewUrl.clear();
  m.HashSecurity.clear();
  Engine::Prefs::SetString(AdvertisementManager::ViewedAppsID, "<Root><Apps Lgh=\"1\"><I0>");
  m.LoadViewedApps();
  EXPECT_TRUE(m.Viewed()->Apps().empty());  // unreadable: reset
  // Set by hand, since no app was opened here. It must still be set after the failed post, so that
  // the views are not lost.
  AdvertisementManager::SetIsViewModified(true);
  m.PostViewedApps();
  ASSERT_TRUE(PumpUntil([&] { return !m.IsPostingViewedApps(); }));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "PostViewUrl is invalid"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "HashSecurity is invalid"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "post view error: "));
  EXPECT_TRUE(AdvertisementManager::IsViewModified());
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Info, kSecret));
}

TEST_F(AdvertisementManagerTest, TheMovieGetsControlsOnceTheAppWasOpened) {
  Pictures("A");
  auto app = NewApp("A", 1);
  app->Descriptions()[0]->SetMovieUrl("http://127.0.0.1:1/a.mp4");
  Cache(Catalogue({app}));
  // The clip is put where the manager looks for the cached movie, so HasMovie() is true without a
  // download.
  ASSERT_TRUE(Files::ReplaceAtomically(AdvertisementManager::GetMovieFile("A", kFa), Engine::Testing::TestClip("short")));
  AdvertisementManager& m = Make(false);
  ASSERT_TRUE(m.HasMovie());
  m.PlayMovie();
  ASSERT_NE(Engine::Handheld::Current(), nullptr);
  EXPECT_EQ(Engine::Handheld::Current()->ControlMode(), Engine::FullScreenMovieControlMode::Hidden);
  // Marks the app as viewed without opening an address. The movie then plays with minimal controls
  // instead of hidden ones.
  m.SetAsViewed();
  m.PlayMovie();
  EXPECT_EQ(Engine::Handheld::Current()->ControlMode(), Engine::FullScreenMovieControlMode::Minimal);
}

}  // namespace
}  // namespace Tarvo::Advertisement
