/*
 * Tests the tag rules directly and the browser as a whole with real files in a temporary folder.
 * WriteSong makes the input, and the fixture builds an inactive host so that fields can be set
 * before Create wakes the browser. Scans run on their real thread: StepUntilScanned drives frames
 * until one ends, while Gate holds the thread inside a chosen folder so that stopping and
 * destroying happen at a known point.
 */
#include "ui/browsers/MusicBrowser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/layout/DynamicScrollView.h"
#include "ui/testing/BrowserTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

namespace fs = std::filesystem;
using Engine::UI::RectTransform;

struct Tag {
  std::string title, artist, album;
};

// 200 bytes of "audio", then an ID3v1 block when a tag is given.
void WriteSong(const fs::path& path, const std::optional<Tag>& tag) {
  // The filler is longer than the 128 bytes read from the end, so an untagged song gives a full
  // block without the marker instead of taking the path for short files.
  std::string bytes(200, 'a');
  if (tag) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    // Replaces as many bytes as it writes, at most 30, so the block stays 128 bytes long. Shorter
    // text leaves the NUL padding behind it.
    auto put = [&](std::size_t at, const std::string& s) { block.replace(at, std::min<std::size_t>(s.size(), 30), s.substr(0, 30)); };
    put(3, tag->title);
    put(33, tag->artist);
    put(63, tag->album);
    bytes += block;
  }
  // The temporary stream is closed at the end of the statement, so the song is complete on disk
  // before a scan can read it.
  std::ofstream(path, std::ios::binary) << bytes;
}

void BuildRow(Engine::SceneObject& root) {
  root.AddComponent<RectTransform>();
  auto& row = root.AddComponent<MusicListItem>();
  row.Background = &root.AddComponent<Engine::UI::Image>();
  row.Title = &Engine::UI::Testing::NewElement("Title", &root).gameObject().AddComponent<Engine::UI::Text>();
  row.Artist = &Engine::UI::Testing::NewElement("Artist", &root).gameObject().AddComponent<Engine::UI::Text>();
  // The row's Awake subscribes to the toggle only if Checkmark is set by then; without it a tick
  // would not reach the browser.
  row.Checkmark = &Engine::UI::Testing::NewElement("Check", &root).gameObject().AddComponent<Engine::UI::Toggle>();
}

// Holds the scan thread inside its first listing of `folder` until released.
class Gate {
 public:
  explicit Gate(std::string folder) : folder_(std::move(folder)) {
    Engine::Directory::SetFailHookForTests([this](const std::string& f, std::size_t) -> std::optional<std::string> {
      if (f != folder_) return std::nullopt;
      std::unique_lock lock(m_);
      reached_ = true;
      cv_.notify_all();
      // Waiting releases the mutex, so WaitReached and Open can take it on the other thread. Once
      // open_ is true it stays so, and later listings of the folder pass straight through.
      cv_.wait(lock, [this] { return open_; });
      return std::nullopt;
    });
  }
  // Opens before removing the hook, so a scan thread still waiting is let go even when a test
  // leaves early. The hook captures this object and must not outlive it.
  ~Gate() {
    Open();
    Engine::Directory::SetFailHookForTests(nullptr);
  }
  void WaitReached() {
    std::unique_lock lock(m_);
    // The predicate covers a thread that arrived before this call, whose notification would
    // otherwise be missed.
    cv_.wait(lock, [this] { return reached_; });
  }
  void Open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::string folder_;
  std::mutex m_;
  std::condition_variable cv_;
  bool reached_ = false, open_ = false;
};

class MusicBrowserTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process id keeps test processes running side by side apart. Ids are reused over time, so
    // leftovers under the same name are removed first.
    base = fs::path(::testing::TempDir()) / ("music_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "data");
    fs::create_directories(base / "root" / "sub" / "deep");
    Engine::Files::SetDataFolder((base / "data").string());
    Engine::Templates::Register("MusicRow", BuildRow);
  }
  void TearDown() override {
    Engine::Directory::SetFailHookForTests(nullptr);
    UiTest::TearDown();
    fs::remove_all(base);
  }

  // Not yet created: call Create() once the fields are set.
  MusicBrowser& NewBrowser() {
    host = &Element("Music", 1080, 1920).gameObject();
    // Being inactive holds back Awake, which reads ScrollView, Loading and the cache name; these
    // are set only after the component is added.
    host->SetActive(false);
    auto& view = Testing::NewScrollView(*host, 1000, 1800);
    view.ItemPrefab = "MusicRow";
    view.ItemSizeFactor = 0.1f;
    auto& browser = host->AddComponent<MusicBrowser>();
    browser.ScrollView = &view;
    browser.Loading = Engine::SceneObject::Create("Loading", host).Get();
    browser.Roots = {(base / "root").string()};
    return browser;
  }
  void Create() { host->SetActive(true); }
  void StepUntilScanned(MusicBrowser& b) {
    // Gives up after 5000 rounds, at least five seconds of sleep, so a stuck scan does not keep
    // the loop going forever. The loop can end before a frame has seen the scan finish, so the
    // steps after it let Update handle the end and the last entries.
    for (int i = 0; i < 5000 && b.IsScanning(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step();
    Step();
  }
  static std::vector<std::string> Paths(const MusicBrowser& b) {
    std::vector<std::string> out;
    for (const auto& f : b.Files()) out.push_back(f->Path());
    return out;
  }
  std::string At(const std::string& relative) const { return (base / "root" / relative).string(); }

  fs::path base;
  Engine::SceneObject* host = nullptr;
};

TEST(MusicTag, TitleAndArtistRules) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("tags_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string spaces(30, ' ');
  const std::string zeros(30, '\0');
  // In the padding case the text is cut at the NUL at index 4 and then loses two spaces, leaving
  // "Hi"; the explicit length 10 is needed because a plain literal would stop at that NUL. "Rain"
  // alone gives the artist "Rain" or the placeholder depending on useFileName.
  struct Case {
    const char* name;
    std::optional<Tag> tag;
    bool useFileName;
    std::string title, artist;
  } cases[] = {
      {"no tag", std::nullopt, true, "song", "unknown artis"},
      {"blank title (spaces)", Tag{spaces, "Ali", ""}, true, "song", "Ali"},
      {"blank title (zeros)", Tag{zeros, "Ali", ""}, true, "song", "Ali"},
      {"title only, file name mode", Tag{"Rain", "", ""}, true, "Rain", "Rain"},
      {"title only", Tag{"Rain", "", ""}, false, "Rain", "unknown artis"},
      {"album stands for the artist", Tag{"Rain", "", "Live"}, false, "Rain", "Live"},
      {"padding removed", Tag{std::string("Hi  \0\0junk", 10), "Bo  ", ""}, true, "Hi", "Bo"},
      {"punctuation only is blank", Tag{"-- !", "...", ""}, true, "song", "unknown artis"},
      {"code page 1256", Tag{"\xD3\xE1\xC7\xE3", "", ""}, false, "\u0633\u0644\u0627\u0645", "unknown artis"},
      {"UTF-8 as it is", Tag{"\u0628\u0627\u0631\u0627\u0646", "", ""}, false, "\u0628\u0627\u0631\u0627\u0646",
       "unknown artis"},
  };
  MusicBrowser browser;  // not in a scene: only the tag rules are used
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path is rewritten for each case, so "song" is the title expected wherever the tag
    // offers none.
    const fs::path file = dir / "song.mp3";
    WriteSong(file, c.tag);
    browser.UseFileName = c.useFileName;
    std::string title, artist;
    browser.GetTitleAndArtist(file.string(), title, artist);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(artist, c.artist);
  }
  std::string title, artist;
  browser.GetTitleAndArtist((dir / "missing.mp3").string(), title, artist);
  EXPECT_EQ(title, "unknown");
  EXPECT_EQ(artist, "unknown artis");
  // With 100 bytes the length test returns before the marker is looked at.
  const std::vector<std::uint8_t> shortFile(100, 'T');
  EXPECT_EQ(MusicBrowser::GetMusicInfo(shortFile).Title, "");
  fs::remove_all(dir);
}

TEST_F(MusicBrowserTest, ScansBreadthFirstKeepsCaseAndSkipsLinksHiddenAndDuplicates) {
  WriteSong(At("a.mp3"), Tag{"Alpha", "Ana", ""});
  WriteSong(At("sub/B.MP3"), Tag{"Beta", "Bob", ""});
  WriteSong(At("sub/deep/c.mp3"), std::nullopt);
  WriteSong(At(".hidden.mp3"), std::nullopt);
  WriteSong(At("note.txt"), std::nullopt);
  // The link points back to the root, so following it would walk the same tree without end.
  fs::create_directory_symlink(base / "root", base / "root" / "sub" / "loop");
  auto& browser = NewBrowser();
  Create();
  browser.StartScan();
  Step();
  StepUntilScanned(browser);
  // The order shows the breadth-first walk: the root's file, then that of sub, then that of
  // sub/deep. B.MP3 also shows that "*.mp3" matches regardless of letter case.
  EXPECT_EQ(Paths(browser), (std::vector<std::string>{At("a.mp3"), At("sub/B.MP3"), At("sub/deep/c.mp3")}));
  EXPECT_FALSE(browser.Loading->ActiveSelf());
  EXPECT_EQ(browser.ScrollView->Count(), 3);
  EXPECT_EQ(browser.Files()[1]->Title(), "Beta") << "a path with capitals is read where it is";

  // Neither spelling needs to exist on disk: the folded path is already known, so Add returns
  // before reading anything.
  browser.Add(At("SUB/b.mp3"));
  browser.Add(At("A.MP3"));
  Step();
  EXPECT_EQ(browser.Files().size(), 3u) << "one path in two letter cases is listed once";

  browser.SetItemFilter("BETA");
  Step();
  ASSERT_EQ(browser.ScrollView->Count(), 1);
  browser.SetItemFilter("");
  Step();
  EXPECT_EQ(browser.ScrollView->Count(), 3);
  // Beta stayed in the view under the filter, while the other two were removed and then appended
  // behind it. Beta therefore moves from second place to index 0.
  EXPECT_EQ(browser.ScrollView->At(0), std::static_pointer_cast<void>(browser.Files()[1]))
      << "entries that come back go to the end";
}

TEST_F(MusicBrowserTest, TheCacheKeepsTextAsItIsAcrossARestart) {
  // Holds the characters that XML has to escape, both in the path and, through the tag, in title
  // and artist.
  const std::string odd = "rock & <roll> \"live\" 'n'.mp3";
  WriteSong(At(odd), Tag{"Tom & Jerry <3", "\"Q\" 'R'", ""});
  WriteSong(At("sub/Gone.mp3"), std::nullopt);
  {
    auto& browser = NewBrowser();
    Create();
    browser.StartScan();
    StepUntilScanned(browser);
    ASSERT_EQ(browser.Files().size(), 2u);
    Engine::Destroy(*host);
    Step();
  }
  // Removed only after the first browser has cached both songs, so the second browser meets an
  // entry whose file is gone.
  fs::remove(At("sub/Gone.mp3"));
  auto& again = NewBrowser();
  Create();
  // Awake has loaded the cache but only queued its entries; this frame moves them into the view.
  Step();
  const auto files = again.Files();
  ASSERT_EQ(files.size(), 1u) << "a vanished file is dropped";
  EXPECT_EQ(files[0]->Path(), At(odd));
  EXPECT_EQ(files[0]->Title(), "Tom & Jerry <3");
  EXPECT_EQ(files[0]->Artist(), "\"Q\" 'R'");
  EXPECT_EQ(again.ScrollView->Count(), 1) << "shown at once";

  // Selection by the real path.
  Step();
  auto* row = again.ScrollView->GetObject(0)->GetComponent<MusicListItem>();
  // Uses the notifying setter, so the change travels through the toggle's event to ItemSelected as
  // a click would.
  row->SetIsChecked(true);
  EXPECT_EQ(again.SelectedFiles(), (std::vector<std::string>{At(odd)}));
}

TEST_F(MusicBrowserTest, ADamagedCacheIsLoggedAndTheListStartsEmpty) {
  // The XML breaks off inside a path, so parsing fails partway through the file.
  std::ofstream(base / "data" / "AudioFiles.xml") << "<Root><Files length=\"2\"><I0><Path>/x";
  auto& browser = NewBrowser();
  Create();
  EXPECT_TRUE(browser.Files().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "cache"));
  EXPECT_TRUE(fs::exists(base / "data" / "AudioFiles.xml")) << "nothing is deleted";
}

TEST_F(MusicBrowserTest, SelectOrCancelEndsTheScanAfterTheCurrentFolder) {
  WriteSong(At("a.mp3"), std::nullopt);
  WriteSong(At("sub/b.mp3"), std::nullopt);
  for (bool select : {true, false}) {
    SCOPED_TRACE(select ? "select" : "cancel");
    auto& browser = NewBrowser();
    int raised = 0;
    // Different weights let one number show which event fired and how often: 1 is Select once, 10
    // is Cancel once, and 11 would mean both.
    browser.Select.Add([&](Engine::Object*, const Engine::EventArgs&) { raised += 1; });
    browser.Cancel.Add([&](Engine::Object*, const Engine::EventArgs&) { raised += 10; });
    Create();
    {
      // The click falls while the root is being listed. Leaving the block opens the gate; the
      // thread then finishes a.mp3 and sees the stop before it takes sub from the queue.
      Gate gate((base / "root").string());
      browser.StartScan();
      gate.WaitReached();
      if (select) browser.SelectClick();
      else browser.CancelClick();
    }
    StepUntilScanned(browser);
    EXPECT_EQ(raised, select ? 1 : 10);
    EXPECT_EQ(Paths(browser), (std::vector<std::string>{At("a.mp3")})) << "the folder in hand is finished";
    // The second round needs a new browser; its Awake loads the cache of the first, which
    // StartScan then clears.
    Engine::Destroy(*host);
    Step();
  }
}

TEST_F(MusicBrowserTest, ARescanRightAfterAScanEndsJoinsTheFinishedThreadFirst) {
  WriteSong(At("a.mp3"), std::nullopt);
  auto& browser = NewBrowser();
  Create();
  browser.StartScan();
  // Ended on its thread, not yet seen by a frame: the next scan must join it.
  while (browser.IsScanning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // No frame has run since the first scan ended, so its thread is still joinable, and assigning a
  // new thread over it would end the program. Its queued entry is dropped as well, which is why
  // the count below is 1 and not 2.
  browser.StartScan();
  StepUntilScanned(browser);
  EXPECT_EQ(Paths(browser), (std::vector<std::string>{At("a.mp3")}));
  EXPECT_EQ(browser.ScrollView->Count(), 1) << "the new scan starts from an empty list";
}

TEST_F(MusicBrowserTest, DestroyedMidScanWaitsForTheFolderInHand) {
  WriteSong(At("a.mp3"), std::nullopt);
  WriteSong(At("sub/b.mp3"), std::nullopt);
  auto& browser = NewBrowser();
  Create();
  Gate gate((base / "root").string());
  browser.StartScan();
  gate.WaitReached();
  // Destruction blocks the main thread until the scan ends, and the scan waits at the gate, so
  // another thread has to open it. The delay gives destruction time to begin and raise its flags
  // first.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Open();
  });
  Engine::Destroy(*host);
  Step();
  // Joined before the gate leaves scope, since the opener uses it by reference.
  opener.join();
  // _Destroying was set while the thread was held, so Scan skips SaveCache.
  EXPECT_FALSE(fs::exists(base / "data" / "AudioFiles.xml")) << "no cache from a browser going away";
  Step();
}

}  // namespace
}  // namespace Tarvo::Framework::UI
