/*
 * Runs the browser against a real temporary folder. SetUp writes the files and registers the row
 * and path button templates, NewBrowser wires a browser to a scroll view, and the tests set a
 * folder and look at the entries, rows, buttons and log. Entries can be read straight after
 * SetCurrentDirectory, while the test that looks into rows calls Step first. The last test renders
 * the browser to a picture.
 */
#include "ui/browsers/FileBrowser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "ui/layout/DynamicScrollView.h"
#include "ui/testing/BrowserTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

namespace fs = std::filesystem;
using Engine::UI::RectTransform;

// A 4 by 4 sprite of one colour. Tests compare the shared pointers, so the colours matter only for
// the drawn picture.
std::shared_ptr<Engine::UI::Sprite> NewSprite(const Engine::Color& c) {
  auto texture = std::make_shared<Engine::UI::Texture>(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
  }
  return Engine::UI::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
}

// A row: background, icon, title and check mark, laid out left to right.
void BuildRow(Engine::SceneObject& root) {
  root.AddComponent<RectTransform>();
  auto& background = root.AddComponent<Engine::UI::Image>();
  auto& row = root.AddComponent<BrowserListItem>();
  row.Background = &background;
  // Places a child by fractions of the row: with a size delta of 0 it fills its anchors, so 0.02
  // to 0.12 is 20 to 120 in a row 1000 wide.
  auto place = [&](const char* name, float x0, float x1) -> Engine::SceneObject& {
    RectTransform& rt = Engine::UI::Testing::NewElement(name, &root);
    rt.SetAnchorMin({x0, 0.1f});
    rt.SetAnchorMax({x1, 0.9f});
    rt.SetSizeDelta({0, 0});
    return rt.gameObject();
  };
  row.ImageIcon = &place("Icon", 0.02f, 0.12f).AddComponent<Engine::UI::Image>();
  auto& text = place("Title", 0.15f, 0.85f).AddComponent<Engine::UI::Text>();
  text.SetFontSize(28);
  text.SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
  row.Text = &text;
  Engine::SceneObject& check = place("Check", 0.88f, 0.98f);
  auto& box = check.AddComponent<Engine::UI::Image>();
  box.SetColor(Engine::Color(0.8f, 0.8f, 0.8f, 1));
  auto& toggle = check.AddComponent<Engine::UI::Toggle>();
  RectTransform& mark = Engine::UI::Testing::NewStretched("Mark", &check);
  auto& markImage = mark.gameObject().AddComponent<Engine::UI::Image>();
  markImage.SetColor(Engine::Color(0.1f, 0.6f, 0.2f, 1));
  toggle.SetGraphic(&markImage);
  toggle.SetIsOnWithoutNotify(false);
  // The row's Awake subscribes to the toggle only if this link is set by then.
  row.Checkmark = &toggle;
}

void BuildPathButton(Engine::SceneObject& root) {
  RectTransform& rt = root.AddComponent<RectTransform>();
  // The spacing of the buttons in the drawing test relies on the width of 160.
  rt.SetSizeDelta({160, 60});
  auto& item = root.AddComponent<BrowserPathItem>();
  item.Background = &root.AddComponent<Engine::UI::Image>();
  item.EvenBackColor = Engine::Color(0.75f, 0.85f, 1, 1);
  item.OddBackColor = Engine::Color(0.6f, 0.7f, 0.9f, 1);
  auto& text = Engine::UI::Testing::NewStretched("Text", &root).gameObject().AddComponent<Engine::UI::Text>();
  text.SetFontSize(24);
  text.SetColor(Engine::Color(0, 0, 0, 1));
  item.Text = &text;
}

class FileBrowserTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process id keeps parallel runs apart; tests in one process share the name, so leftovers
    // are removed first.
    dir = fs::path(::testing::TempDir()) / ("browser_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / ".cache");
    // Beside the plain a.txt and b.jpg, the names cover an upper-case extension, no extension, a
    // file hidden by its leading dot, and a byte 0xff that is not valid UTF-8.
    for (const char* name : {"a.txt", "photo.PNG", "b.jpg", "noext", ".hidden.png", "bad\xff.png"}) {
      std::ofstream(dir / name) << "x";
    }
    std::ofstream(dir / "sub" / "c.png") << "x";
    Engine::Templates::Register("BrowserRow", BuildRow);
    Engine::Templates::Register("PathButton", BuildPathButton);
  }
  void TearDown() override {
    fs::remove_all(dir);
    UiTest::TearDown();
  }

  FileBrowser& NewBrowser() {
    Engine::SceneObject& host = Element("Browser", 1080, 1920).gameObject();
    auto& view = Testing::NewScrollView(host, 1000, 1600);
    view.ItemPrefab = "BrowserRow";
    view.ItemSizeFactor = 0.1f;
    RectTransform& path = Element("Path", 1000, 80, &host);
    path.SetAnchoredPosition({0, 880});
    // Awake reads ScrollView to hook up the rows, so the host is off while the fields are set and
    // is switched on last.
    host.SetActive(false);
    auto& browser = host.AddComponent<FileBrowser>();
    browser.ScrollView = &view;
    browser.PathContent = &path;
    browser.PathItemPrefab = "PathButton";
    browser.DirectoryIcon = folderIcon;
    browser.DefaultIcon = defaultIcon;
    // Icons are found by the second value; the first is a label, as "jpeg" beside "jpg" shows.
    browser.Icons = {{"png", "png", pngIcon}, {"jpeg", "jpg", jpgIcon}};
    host.SetActive(true);
    return browser;
  }
  std::vector<std::string> Listed(const FileBrowser& b) const {
    std::vector<std::string> out;
    // Keeps the order of the listing and marks folders, so "sub" becomes "dir sub".
    for (const auto& i : b.ListedItems()) out.push_back((i.IsDirectory ? "dir " : "") + fs::path(i.Path).filename().string());
    return out;
  }
  // Finds a row by its raw file name among the objects the view holds now, or gives nullptr.
  // Reading a folder destroys rows, so a row must be looked up again after a folder change.
  BrowserListItem* Row(FileBrowser& b, const std::string& name) {
    for (Engine::SceneObject* o : b.ScrollView->Items()) {
      if (o == nullptr) continue;
      auto* row = o->GetComponent<BrowserListItem>();
      if (row != nullptr && fs::path(row->Path()).filename() == name) return row;
    }
    return nullptr;
  }
  // The file system decides the order of files, so names are sorted before they are compared.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  fs::path dir;
  std::shared_ptr<Engine::UI::Sprite> folderIcon = NewSprite(Engine::Color(0.95f, 0.75f, 0.2f, 1));
  std::shared_ptr<Engine::UI::Sprite> defaultIcon = NewSprite(Engine::Color(0.6f, 0.6f, 0.6f, 1));
  std::shared_ptr<Engine::UI::Sprite> pngIcon = NewSprite(Engine::Color(0.2f, 0.5f, 0.9f, 1));
  std::shared_ptr<Engine::UI::Sprite> jpgIcon = NewSprite(Engine::Color(0.8f, 0.3f, 0.3f, 1));
};

TEST_F(FileBrowserTest, TheRootHasOneEmptyPathButtonAndNoWayUp) {
  auto& browser = NewBrowser();
  browser.SetCurrentDirectory("/");
  EXPECT_EQ(browser.CurrentDirectoryParts(), (std::vector<std::string>{""}));
  ASSERT_EQ(browser.PathContent->gameObject().ChildCount(), 1);
  EXPECT_EQ(browser.PathContent->gameObject().GetChild(0)->GetComponent<BrowserPathItem>()->Path(), "");
  browser.Up();
  EXPECT_EQ(browser.CurrentDirectory(), "/");

  browser.SetCurrentDirectory(dir.string());
  EXPECT_EQ(browser.CurrentDirectoryParts().front(), "") << "an absolute path starts with an empty part";
  EXPECT_EQ(browser.CurrentDirectoryParts().back(), dir.filename().string());
}

TEST_F(FileBrowserTest, FiltersListFoldersFirstThenEachPatternInTurn) {
  auto& browser = NewBrowser();
  struct Case {
    const char* filter;
    std::vector<std::string> files;  // sorted, within the listing's file part
  } cases[] = {
      {"*.jpg;*.png", {"b.jpg", "bad\xff.png", "photo.PNG"}},
      {"*.*", {"a.txt", "b.jpg", "bad\xff.png", "noext", "photo.PNG"}},
      {"", {"a.txt", "b.jpg", "bad\xff.png", "noext", "photo.PNG"}},
      {"*.png;photo.*", {"bad\xff.png", "photo.PNG", "photo.PNG"}},
  };
  // One browser runs through the cases, so each listing must also replace the one before it. The
  // filter "*.png;photo.*" expects photo.PNG twice, once per pattern, and "*.*" also takes noext,
  // which has no dot.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    browser.Filter = c.filter;
    browser.SetCurrentDirectory(dir.string());
    std::vector<std::string> listed = Listed(browser);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "dir sub") << "the hidden folder is left out, folders come first";
    EXPECT_EQ(Sorted({listed.begin() + 1, listed.end()}), c.files);
    EXPECT_EQ(browser.ScrollView->Count(), static_cast<int>(listed.size())) << "one scroll item per entry";
    if (c.filter[0] == '\0') {
      EXPECT_EQ(browser.Filter, "*.*") << "an empty filter stays replaced";
    }
  }
}

TEST_F(FileBrowserTest, RowsShowIconsAndKeepChecksAcrossFolders) {
  auto& browser = NewBrowser();
  browser.Filter = "*.*";
  browser.SetCurrentDirectory(dir.string());
  Step();
  ASSERT_NE(Row(browser, "photo.PNG"), nullptr);
  EXPECT_EQ(Row(browser, "photo.PNG")->Icon(), pngIcon);
  EXPECT_EQ(Row(browser, "photo.PNG")->Title(), "photo");
  EXPECT_EQ(Row(browser, "noext")->Icon(), defaultIcon);
  EXPECT_EQ(Row(browser, "sub")->Icon(), folderIcon);
  EXPECT_FALSE(Row(browser, "sub")->Checkmark->gameObject().ActiveSelf()) << "folders have no check mark";

  // SetIsOn raises the change event, and the path arrives in SelectedFiles through CheckChanged
  // and ListItemSelected.
  Row(browser, "b.jpg")->Checkmark->SetIsOn(true);
  EXPECT_EQ(browser.SelectedFiles(), (std::vector<std::string>{(dir / "b.jpg").string()}));
  Row(browser, "sub")->Click();
  EXPECT_EQ(browser.CurrentDirectory(), (dir / "sub").string());
  Step();
  ASSERT_NE(Row(browser, "c.png"), nullptr);
  Row(browser, "c.png")->Checkmark->SetIsOn(true);
  browser.Up();
  Step();
  EXPECT_EQ(browser.CurrentDirectory(), dir.string());
  // The folder was read again in between, so this tick can only come from the stored paths.
  EXPECT_TRUE(Row(browser, "b.jpg")->IsChecked());
  EXPECT_FALSE(Row(browser, "a.txt")->IsChecked());
  EXPECT_EQ(browser.SelectedFiles().size(), 2u);

  // A name that is not UTF-8: shown repaired, selected by its real path.
  BrowserListItem* bad = Row(browser, "bad\xff.png");
  ASSERT_NE(bad, nullptr);
  // The lone 0xff becomes U+FFFD, in UTF-8 the bytes EF BF BD. The selected path must keep the
  // 0xff, or IsFile would not find the file.
  EXPECT_EQ(bad->Title(), "bad\xEF\xBF\xBD");
  bad->Checkmark->SetIsOn(true);
  EXPECT_TRUE(Engine::Files::IsFile(browser.SelectedFiles().back()));
}

TEST_F(FileBrowserTest, AFolderThatFailsIsLoggedAndKeepsWhatWasRead) {
  auto& browser = NewBrowser();
  browser.Filter = "*.*";
  // Makes a listing fail once two entries have been read. The folder pass comes first, so its
  // failure stops the browser before the file patterns. Which entries come first depends on the
  // file system, so only an upper bound is checked.
  Engine::Directory::SetFailHookForTests([](const std::string&, std::size_t read) -> std::optional<std::string> {
    if (read == 2) return std::string("Input/output error");
    return std::nullopt;
  });
  browser.SetCurrentDirectory(dir.string());
  // Taken off before the next listing, so the missing folder below fails by itself.
  Engine::Directory::SetFailHookForTests(nullptr);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Input/output error"));
  EXPECT_LE(browser.ListedItems().size(), 2u);
  EXPECT_EQ(browser.PathContent->gameObject().ChildCount(), static_cast<int>(browser.CurrentDirectoryParts().size()))
      << "path buttons are still rebuilt";

  browser.SetCurrentDirectory((dir / "gone").string());
  EXPECT_TRUE(browser.ListedItems().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "gone"));
}

// The browser in the window, written to the test's temporary folder to be looked at.
TEST_F(FileBrowserTest, DrawsInTheWindow) {
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::UI::Screen::SetSize(540, 960);
  canvas->gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.93f, 0.94f, 0.96f, 1));
  auto& browser = NewBrowser();
  browser.GetComponent<RectTransform>()->SetSizeDelta({540, 960});
  browser.ScrollView->GetComponent<RectTransform>()->SetSizeDelta({520, 800});
  browser.PathContent->SetAnchoredPosition({0, 430});
  browser.PathContent->SetSizeDelta({520, 60});
  browser.EvenBackColor = Engine::Color(1, 1, 1, 1);
  browser.OddBackColor = Engine::Color(0.9f, 0.92f, 0.95f, 1);
  browser.Filter = "*.*";
  // Set before the folder is read, so b.jpg is already ticked when its row is filled.
  browser.SetSelectedFiles({(dir / "b.jpg").string()});
  browser.SetCurrentDirectory(dir.string());
  // Path buttons side by side.
  for (int i = 0; i < browser.PathContent->gameObject().ChildCount(); ++i) {
    auto* rt = browser.PathContent->gameObject().GetChild(i)->GetComponent<RectTransform>();
    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({0, 0.5f});
    // x runs 85, 250, 415; at a button width of 160 the step of 165 leaves gaps of 5. This has to
    // follow SetCurrentDirectory, which makes the buttons.
    rt->SetAnchoredPosition({85.0f + 165.0f * static_cast<float>(i), 0});
  }
  const std::string out = ::testing::TempDir() + "/file_browser.png";
  // Asked for before Run, with a count of 3 that lies inside the 5 given to Run, so the picture is
  // there when Run returns.
  backend->ScreenshotAfter(3, out);
  Engine::Run(*backend, 5);
  ASSERT_TRUE(backend->screenshotWritten());
  EXPECT_TRUE(Engine::Files::IsFile(out));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
