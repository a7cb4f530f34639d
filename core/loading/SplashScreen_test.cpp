/*
 * Checks the splash sequence and its video and expansion file pages by stepping simulated frames
 * and looking at which page is shown, when, and what was logged. The fixture builds the objects in
 * the order a scene would: pages first, then the splash screen over them, activated last. Its Run
 * then advances time in small steps while pumping HTTP, and records when the watched pages first
 * appear. The download tests serve their files from a loopback server into a temporary folder, so
 * they need no outside network.
 */
#include "core/loading/SplashScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/AppInfo.h"
#include "core/testing/CoreTestSupport.h"
#include "core/animation/FadeScreen.h"
#include "core/testing/HttpTestSupport.h"
#include "core/loading/SplashObbDownloader.h"
#include "core/loading/SplashVideo.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/testing/GoldenImage.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/testsupport/TestClips.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"

namespace Tarvo::Framework {
namespace {

// Starts each test in an empty "Splash" scene. "Game" is registered too but creates only one
// object, so a test can tell from the active scene's name whether the held load was let through.
class SplashTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);
    Engine::Scenes::Register("Splash", [](Engine::Scene&) {});
    Engine::Scenes::Register("Game", [](Engine::Scene&) { Engine::SceneObject::Create("GameRoot"); });
    Engine::Scenes::Load("Splash");
  }

  void NewFader() {
    auto object = Engine::SceneObject::Create("Fader");
    object->AddComponent<UI::FadeScreen>();
  }
  void NewAppInfo(const std::string& package = "P", int versionCode = 12) {
    auto object = Engine::SceneObject::Create("Info");
    auto& info = object->AddComponent<AppInfo>();
    info.ApplicationIdentifier = package;
    info.AndroidBundleVersionCode = versionCode;
  }
  template <class T = SplashPage>
  T& NewPage(const std::string& name) {
    auto object = Engine::SceneObject::Create(name);
    return object->AddComponent<T>();
  }
  // The splash screen over the pages; its object is activated last, as a scene would.
  SplashScreen& NewSplash(std::vector<SplashPage*> pages, const std::string& sceneToLoad = "") {
    auto object = Engine::SceneObject::Create("SplashScreen");
    // Adding the component to an inactive object delays its Awake until Pages is filled; Awake
    // hides the pages it finds there, so an earlier activation would leave them visible.
    object->SetActive(false);
    auto& splash = object->AddComponent<SplashScreen>();
    for (SplashPage* p : pages) splash.Pages.emplace_back(p);
    splash.SceneToLoad = sceneToLoad;
    splash.Completed.Add([this](Engine::Object*, const Engine::EventArgs&) { ++completed; });
    object->SetActive(true);
    return splash;
  }
  // Holds the key down for a single frame. The release matters as much as the press: the splash
  // screen reacts to the key going down, so a key left held would not count as a second press.
  void PressEscape() {
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Step(0.05);
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
  }
  // Frames of 0.05 s until `seconds` have passed, noting when each page is first shown.
  void Run(double seconds, const std::vector<SplashPage*>& pagesShown = {}) {
    std::vector<Engine::Ref<SplashPage>> pages(pagesShown.begin(), pagesShown.end());  // pages go with their scene
    // The small tolerance absorbs rounding in the repeated addition of 0.05; without it a sum
    // landing just under `seconds` would run one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      Engine::Http::Pump();
      Step(0.05);
      now += 0.05;
      for (std::size_t i = 0; i < pages.size(); ++i) {
        // Only the first sighting is stored, so the times stay correct over several Run calls in
        // one test. The reference is tested first because activating another scene destroys the
        // pages.
        if (pages[i] && pages[i]->gameObject().ActiveSelf() && shown.count(i) == 0) shown[i] = now;
      }
    }
  }
  std::string Active() { return Engine::Scenes::ActiveScene().Name(); }

  int completed = 0;
  double now = 0;
  std::map<std::size_t, double> shown;  // page index -> when it was first shown
};

TEST_F(SplashTest, PagesStartFourPointThreeSecondsApartAndCompleteOnce) {
  NewFader();
  SplashPage& first = NewPage("Logo1");
  SplashPage& second = NewPage("Logo2");
  std::vector<SplashPage*> pages{&first, &second};
  SplashScreen& splash = NewSplash(pages, "Game");
  EXPECT_FALSE(first.gameObject().ActiveSelf());  // every page starts hidden
  EXPECT_FALSE(second.gameObject().ActiveSelf());
  Engine::Ref<SplashScreen> splashRef(&splash);
  // The opening takes at least 0.3 s (0.1 s wait and 0.2 s cover) and two pages take 8.6 s, so 8.9
  // s stops just before completion.
  Run(8.9, pages);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[1] - shown[0], 4.3, 0.06);
  ASSERT_TRUE(splashRef);
  EXPECT_FALSE(splash.IsCompleted());
  // The scene change in this stretch destroys the splash screen, so the checks after it use the
  // fixture's own counter and the scene name, not `splash`.
  Run(3, pages);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Active(), "Game");  // the held load activates once the pages are over
}

// A video page plays its clip while it is shown, from the start, and stops when
// it is covered and hidden.
TEST_F(SplashTest, AVideoPagePlaysItsClipWhileItIsShown) {
  NewFader();
  SplashPage& logo = NewPage("Logo");
  auto movie = Engine::SceneObject::Create("Movie");
  movie->SetActive(false);  // set up before its creation hook, as a scene would
  auto& video = movie->AddComponent<SplashVideo>();
  video.Clip = Engine::VideoClip::Load(Engine::Testing::TestClipPath("counter"));
  movie->SetActive(true);
  SplashPage& last = NewPage("Last");
  std::vector<SplashPage*> pages{&logo, &video, &last};
  NewSplash(pages);
  Engine::VideoPlayer* player = video.VideoPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->renderMode, Engine::VideoRenderMode::CameraFarPlane);
  EXPECT_FALSE(player->playOnAwake);
  EXPECT_EQ(player->clip(), video.Clip);
  // Activating the movie object had already started the clip; the splash screen's Awake then hid
  // the page, and hiding it stopped the player.
  EXPECT_FALSE(player->isPlaying()) << "a hidden page plays nothing";
  // The second page is due about 4.6 s in (0.3 s opening and 4.3 s for the logo), so at 4.8 s the
  // clip has only just begun.
  Run(4.8, pages);
  ASSERT_EQ(shown.count(1), 1u);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), now - shown[1], 0.06) << "from the start when the page is shown";
  Run(2, pages);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_GT(player->framesShown(), 15);
  ASSERT_NE(player->audioStream(), nullptr) << "its sound goes through the page's audio source";
  // This passes the start of the third page, due at about 8.9 s, and the time reached here is 9.3
  // s.
  Run(2.5, pages);
  EXPECT_TRUE(last.gameObject().ActiveSelf());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
}

// In the window the clip fills the camera's view behind everything it draws,
// aspect kept (the counter clip is 3:2 in a portrait window).
TEST_F(SplashTest, AVideoPageShowsItsFrameOnTheCamerasFarPlane) {
  // Draws offscreen and without sound, so the picture can be made on a machine with no display or
  // audio device.
  Engine::SdlOptions options;
  options.offscreen = true;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::UI::Screen::SetSize(540, 960);
  auto cameraObject = Engine::SceneObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<Engine::Camera>();
  camera.clearFlags = Engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = Engine::Color(0.1f, 0.2f, 0.3f, 1);
  auto object = Engine::SceneObject::Create("Movie");
  // The page must stay inactive until Clip is set, because its Awake hands the clip to the player
  // once. There is no splash screen here; activating the object is enough to start playback.
  object->SetActive(false);
  auto& video = object->AddComponent<SplashVideo>();
  video.Clip = Engine::VideoClip::Load(Engine::Testing::TestClipPath("counter"));
  object->SetActive(true);
  // A fixed 1.5 s of simulated time puts the clip at a repeatable frame, which the comparison with
  // a stored picture depends on.
  for (int i = 0; i < 15; ++i) Step(0.1);
  ASSERT_TRUE(video.VideoPlayer()->isPlaying());
  const std::string shot = ::testing::TempDir() + "/splash_video.png";
  backend->ScreenshotAfter(1, shot);
  Engine::Run(*backend, 2);
  ASSERT_TRUE(backend->screenshotWritten());
  const char* dir = std::getenv("WG_TESTDATA");
  // WG_TESTDATA, when set, replaces the source tree as the place of the stored picture.
  const std::string golden = (dir ? std::string(dir) : std::string(WG_SOURCE_DIR) + "/core/testdata") + "/splash_video.png";
  EXPECT_TRUE(Engine::Testing::MatchesGolden(shot, golden, 0.01, 16));
}

// The long MaxDuration keeps the page timer (9.9 s without a fader) out of the way, so only the
// key can end the page. The second page keeps Stretch out of it, since that rule applies to the
// last page alone.
TEST_F(SplashTest, EscapeIsIgnoredBeforeMinDuration) {
  SplashPage& page = NewPage("Logo");
  page.MaxDuration = 10;
  page.MinDuration = 3;
  SplashPage& next = NewPage("Next");
  SplashScreen& splash = NewSplash({&page, &next});
  Run(1);
  ASSERT_EQ(splash.CurrentSplashIndex(), 0);
  // The page has been up for about 0.7 s here, well under its 3 s minimum, and the extra second
  // afterwards shows that the press was not remembered.
  PressEscape();
  Run(1);
  EXPECT_EQ(splash.CurrentSplashIndex(), 0);
  EXPECT_TRUE(page.gameObject().ActiveSelf());
  Run(1.5);  // past 3 s on the page
  PressEscape();
  Run(0.3);  // the 0.2 s cover without a fader
  EXPECT_EQ(splash.CurrentSplashIndex(), 1);
  EXPECT_FALSE(page.gameObject().ActiveSelf());
}

TEST_F(SplashTest, FastEscapeJumpsToTheNextPageAtOnce) {
  NewFader();
  SplashPage& page = NewPage("Logo");
  page.MaxDuration = 10;
  page.MinDuration = 1;
  SplashPage& next = NewPage("Next");
  SplashScreen& splash = NewSplash({&page, &next});
  splash.FastEscape = true;
  Run(2);
  ASSERT_EQ(splash.CurrentSplashIndex(), 0);
  // The page has been shown for over 1 s, so the press counts. The index is read right after that
  // one frame: a normal change would first spend 2.2 s covering the screen.
  PressEscape();
  EXPECT_EQ(splash.CurrentSplashIndex(), 1);
}

// No frame is stepped, so the names come from the direct FindInfo call and not from the page's
// start hook, and nothing is requested from the address.
TEST_F(SplashTest, ObbFileNameAndPathFollowThePackageAndVersionCode) {
  NewAppInfo("P", 12);
  auto& page = NewPage<SplashObbDownloader>("Obb");
  page.AddressFormat = "http://127.0.0.1/obb/{0}";
  page.FindInfo();
  EXPECT_EQ(page.FileName(), "main.12.P.obb");
  EXPECT_EQ(page.GetObbFilePath("/storage/emulated/0"), "/storage/emulated/0/Android/obb/P/main.12.P.obb");
  EXPECT_EQ(page.DownloadAddress(), "http://127.0.0.1/obb/main.12.P.obb");
}

TEST_F(SplashTest, PresentObbFileSkipsThePageWithoutShowingIt) {
  Engine::Testing::TempFolder folder;
  NewAppInfo("P", 12);
  const std::string root = folder / "storage/emulated/0";
  std::filesystem::create_directories(root + "/Android/obb/P");
  ASSERT_TRUE(Engine::Files::ReplaceAtomically(root + "/Android/obb/P/main.12.P.obb", std::string_view("obb")));
  auto object = Engine::SceneObject::Create("Obb");
  object->SetActive(false);
  auto& obb = object->AddComponent<SplashObbDownloader>();
  // Only the last root holds the file, so the search has to go on past folders that do not exist.
  obb.SetPotentialDirectories({folder / "sdcard", folder / "storage", root});
  SplashPage& logo = NewPage("Logo");
  std::vector<SplashPage*> pages{&obb, &logo};
  // The downloader's object is never activated, so Skip must find the file without the page's
  // start hook having run.
  NewSplash(pages);
  Run(8, pages);
  EXPECT_EQ(shown.count(0), 0u);  // never shown
  EXPECT_EQ(shown.count(1), 1u);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(obb.Skip());
}

TEST_F(SplashTest, ObbDownloadCountsOnlyAWholeFile) {
  Engine::Testing::TempFolder folder;
  Testing::LoopbackServer server;
  // Shared with the handler by reference: the first request gets a broken transfer, and clearing
  // the flag lets the retry succeed on the same server and page.
  bool broken = true;
  server.server.Get("/obb/main.12.P.obb", [&](const httplib::Request&, httplib::Response& res) {
    if (!broken) {
      res.set_content(std::string(100000, 'o'), "application/octet-stream");
      return;
    }
    // Announces 100000 bytes but ends after 50000, so the client can tell that the body is short
    // even though the response itself started normally.
    res.set_content_provider(100000, "application/octet-stream",
                             [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               if (offset >= 50000) return false;  // the connection drops half-way
                               std::string chunk(std::min<std::size_t>(length, 50000 - offset), 'o');
                               sink.write(chunk.data(), chunk.size());
                               return true;
                             });
  });
  server.Start();
  NewAppInfo("P", 12);
  // Only the root is created; the Android/obb/P folders below it are left for the download to
  // make.
  std::filesystem::create_directories(folder / "sdcard");
  auto object = Engine::SceneObject::Create("Obb");
  object->SetActive(false);
  auto& obb = object->AddComponent<SplashObbDownloader>();
  obb.SetPotentialDirectories({folder / "sdcard", folder / "storage"});
  obb.AddressFormat = server.Url("/obb/{0}");
  // Roots and address are set before activation, because the start hook uses them to begin the
  // download.
  object->SetActive(true);
  const std::string path = folder / "sdcard/Android/obb/P/main.12.P.obb";
  obb.FindInfo();
  EXPECT_EQ(obb.GetDownloadPath(), path);
  Step();  // the start hook begins the download
  EXPECT_TRUE(obb.IsDownloading());
  ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return !obb.IsDownloading(); }));
  EXPECT_FALSE(obb.IsDone());
  EXPECT_FALSE(Engine::Files::Exists(path));  // the partial file never shows under the final name
  EXPECT_FALSE(obb.IsObbFileExist());
  // One failed attempt logs exactly one error, and the page then stays idle until the explicit
  // TryDownload below.
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);

  broken = false;
  obb.TryDownload();
  ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return !obb.IsDownloading(); }));
  EXPECT_TRUE(obb.IsDone());
  EXPECT_EQ(std::filesystem::file_size(path), 100000u);
  // Comparing the whole folder listing proves that the side file was renamed and not copied, and
  // that the failed attempt left nothing behind.
  EXPECT_EQ(std::vector<std::string>{"main.12.P.obb"},
            [&] {
              std::vector<std::string> names;
              for (const auto& e : std::filesystem::directory_iterator(folder / "sdcard/Android/obb/P")) {
                names.push_back(e.path().filename().string());
              }
              return names;
            }());
}

TEST_F(SplashTest, ObbDownloadRefusesAPageSentWithStatus200) {
  struct Case {
    const char* what;
    std::string body;
    std::string type;
    bool accepted;
  };
  // The refused rows reach the rule by different ways: a text type with a charset after it, white
  // space before the "<", a type written with capitals, and a body of zero length. The accepted
  // rows show that binary data passes, with or without a content type.
  const std::vector<Case> cases = {
      {"an HTML error page", "<html><body>Not here</body></html>", "text/html; charset=utf-8", false},
      {"a page sent as bytes", "\r\n  <!DOCTYPE html><html></html>", "application/octet-stream", false},
      {"plain text", "quota exceeded", "Text/Plain", false},
      {"no data", "", "application/octet-stream", false},
      {"an archive", std::string("PK\x03\x04", 4) + std::string(1000, 'z'), "application/octet-stream", true},
      {"an image without a type", std::string(4096, '\0'), "", true},
  };
  NewAppInfo("P", 12);
  // Every case gets its own folder, server and page, so a file accepted in one case cannot make
  // another look finished.
  for (const Case& c : cases) {
    Engine::Testing::TempFolder folder;
    Testing::LoopbackServer server;
    server.server.Get("/obb/main.12.P.obb", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(c.body, c.type);
    });
    server.Start();
    std::filesystem::create_directories(folder / "sdcard");
    auto object = Engine::SceneObject::Create("Obb");
    object->SetActive(false);
    auto& obb = object->AddComponent<SplashObbDownloader>();
    obb.SetPotentialDirectories({folder / "sdcard"});
    obb.AddressFormat = server.Url("/obb/{0}");
    object->SetActive(true);
    Step();
    ASSERT_TRUE(Testing::PumpUntil(*this, [&] { return !obb.IsDownloading(); })) << c.what;
    EXPECT_EQ(obb.IsDone(), c.accepted) << c.what;
    EXPECT_EQ(obb.IsObbFileExist(), c.accepted) << c.what;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder / "sdcard/Android/obb/P"))
      names.push_back(e.path().filename().string());
    // A refused download must leave the folder empty, with neither the final file nor a side file;
    // the folder itself has to exist, or the listing above would throw.
    EXPECT_EQ(names, c.accepted ? std::vector<std::string>{"main.12.P.obb"} : std::vector<std::string>{}) << c.what;
    // The page goes, and a frame runs, while its server and folder still exist; both are torn down
    // at the end of the loop body.
    Engine::Destroy(*object);
    Step();
  }
}

// Without package and version there is no file name to ask for, so the page must report the
// problem and stay unfinished, which would hold a splash sequence on it.
TEST_F(SplashTest, ObbPageWithoutAppInfoLogsAndStartsNoDownload) {
  auto& obb = NewPage<SplashObbDownloader>("Obb");
  obb.AddressFormat = "http://127.0.0.1:1/obb/{0}";
  Step();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, AppInfo::MissingMessage));
  EXPECT_FALSE(obb.IsDownloading());
  EXPECT_FALSE(obb.IsDone());
}

TEST_F(SplashTest, UnknownSceneStillRunsThePagesAndCompletes) {
  NewFader();
  SplashPage& page = NewPage("Logo");
  // An unregistered name is never passed to the loader; progress then counts as 1, above the 0.9
  // limit, so the stretched last page ends on time (about 4.6 s) and the active scene stays as it
  // was.
  NewSplash({&page}, "NoSuchScene");
  Run(8);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Active(), "Splash");
}

}  // namespace
}  // namespace Tarvo::Framework
