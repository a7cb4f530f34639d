/*
 * Runs the page together with a manager and a scroll view: the first selection, selection by id,
 * the mirrored layout and a picture of the whole page. The tests create the manager and its notes
 * before the page, because the page copies the notes when it loads. Steps of the frame loop then
 * bind the items and let the pending selection take effect.
 */
#include "services/notifications/NotificationPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationItem.h"
#include "services/notifications/NotificationItemView.h"
#include "services/notifications/NotificationManager.h"
#include "ui/testing/PictureTestSupport.h"
#include "services/ServicesReset.h"
#include "text/Persian.h"
#include "engine/ui/Image.h"
#include "ui/testing/BrowserTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::LocalizationLanguage;
using Framework::Localization;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Note = NotificationData::Notification;

constexpr const char* kApp = "com.tarvo.wordgame";

// Services are reset before and after each test, and each has a data folder of its own, so saved
// read flags do not pass from one test to the next.
class NotificationPageTest : public Framework::UI::Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ServerControl::ResetServicesForTests();
    Engine::Files::SetDataFolder(data.Path());
    // The scroll view names this template as its item prefab. Without a NotificationItem on the
    // root, InitializeNotification would return before listing the item, and Items would stay
    // empty.
    Engine::Templates::Register("NoteItem", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::UI::RectTransform>();
      auto& item = root.AddComponent<NotificationItem>();
      item.Text = &root.AddComponent<Engine::UI::Text>();
    });
  }
  void TearDown() override {
    ServerControl::ResetServicesForTests();
    UiTest::TearDown();
  }
  static std::shared_ptr<Note> NewNote(int id) {
    auto n = Note::CreateNotification();
    n->SetId(id);
    // The page lists this app's current notes, so the app id equals the manager's MediaId and the
    // period below spans 2024 to 2099.
    n->SetAppId(kApp);
    n->SetTitle("note " + std::to_string(id));
    n->SetText("text " + std::to_string(id));
    n->SetLanguage(LocalizationLanguage::Persian);
    n->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
    n->SetEndDate(DateTime(SystemDateTime::FromParts(2099, 1, 1)));
    return n;
  }
  NotificationManager& Manager(int count) {
    auto object = Engine::SceneObject::Create("Notes");
    // Inactive until MediaId is set, so that the component starts up with it in place.
    object->SetActive(false);
    auto& m = object->AddComponent<NotificationManager>();
    m.MediaId = kApp;
    object->SetActive(true);
    std::vector<std::shared_ptr<Note>> notes;
    // Ids run upward from 1, so the last note, the one the page picks first, has the id count.
    for (int id = 1; id <= count; ++id) notes.push_back(NewNote(id));
    m.NotificationList()->SetNotifications(notes);
    return m;
  }
  // The page: the list on the left two fifths, the detail view on the rest.
  NotificationPage& Page() {
    auto& root = Element("Page", 1080, 1920);
    // Inactive while the fields are wired: Awake would skip the callback and the anchors if it ran
    // with ScrollView, ListView and ItemView still empty. Activating the root at the end runs
    // Awake and then the first Reload.
    root.gameObject().SetActive(false);
    auto& page = root.gameObject().AddComponent<NotificationPage>();
    auto& scroll = Framework::UI::Testing::NewScrollView(root.gameObject(), 400, 1920, "List");
    scroll.ItemPrefab = "NoteItem";
    auto* list = scroll.gameObject().GetComponent<Engine::UI::RectTransform>();
    list->SetAnchorMin({0, 0});
    list->SetAnchorMax({0.4f, 1});
    auto& detail = Element("Detail", 0, 0, &root.gameObject());
    detail.SetAnchorMin({0.4f, 0});
    detail.SetAnchorMax({1, 1});
    auto& view = detail.gameObject().AddComponent<NotificationItemView>();
    view.Title = &Engine::SceneObject::Create("Title", &detail.gameObject())->AddComponent<Engine::UI::Text>();
    page.ScrollView = &scroll;
    page.ListView = list;
    page.ItemView = &detail;
    root.gameObject().SetActive(true);
    return page;
  }
  Engine::Testing::TempFolder data;
};

TEST_F(NotificationPageTest, TheLastNoteIsSelectedFirstAndARequestedOneOnTheNextFrame) {
  NotificationManager& m = Manager(3);
  NotificationPage& page = Page();
  // Update waits until an item is bound, so binding and showing the pending note may fall in
  // different frames; two steps leave room for both.
  Step();
  Step();
  ASSERT_EQ(page.Items().size(), 3u);
  auto* view = page.ItemView->gameObject().GetComponent<NotificationItemView>();
  // The last of three notes has id 3, so that id is pending after loading. Showing it marks it
  // read, while note 1, bound but not shown, stays unread and keeps its bold tags.
  EXPECT_EQ(view->Title->text(), "note 3");
  EXPECT_TRUE(m.GetNotById(3)->Read());
  EXPECT_FALSE(m.GetNotById(1)->Read());
  EXPECT_EQ(page.Items()[0]->Text->text(), "<b>note 1</b>");
  // The overload taking an id only stores it; the detail view changes in the following Step, when
  // Update finds the item.
  page.Select(1);
  Step();
  EXPECT_EQ(view->Title->text(), "note 1");
  EXPECT_TRUE(page.Items()[0]->IsSelected());
  EXPECT_FALSE(page.Items()[2]->IsSelected());
  page.Select(42);  // no such item: dropped
  Step();
  // Update leaves the current selection alone when it finds no match, so note 1 is still shown.
  EXPECT_EQ(view->Title->text(), "note 1");
  // Leaving the page stores the read flags.
  page.gameObject().SetActive(false);
  // Loads the saved list again, so that the flags checked below are the ones OnDisable stored.
  m.LoadNotificationList();
  EXPECT_TRUE(m.GetNotById(1)->Read());
  EXPECT_TRUE(m.GetNotById(3)->Read());
}

TEST_F(NotificationPageTest, ARightToLeftLanguageSwapsTheListAndTheDetail) {
  auto store = std::make_shared<Localization>();
  auto persian = std::make_shared<Localization::LanguageData>();
  persian->Language = LocalizationLanguage::Persian;
  persian->RightToLeft = true;
  store->Languages = {persian};
  Localization::Register(store);
  // Set before the page is made, because Page() triggers the first Reload and that is where the
  // direction is read.
  Localization::SetSelectedLanguage(LocalizationLanguage::Persian);
  ASSERT_TRUE(Localization::IsRightToLeft());
  Manager(1);
  NotificationPage& page = Page();
  Step();
  // In float arithmetic 1 - 0.4 need not equal 0.6 exactly, so anchors are compared within 1e-5.
  const auto near = [](Engine::Vector2 a, Engine::Vector2 b) { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f; };
  // The list's x range 0 to 0.4 mirrors to 0.6 to 1, and the detail's 0.4 to 1 mirrors to 0 to
  // 0.6; y is unchanged.
  EXPECT_TRUE(near(page.ListView->anchorMin(), {0.6f, 0}));
  EXPECT_TRUE(near(page.ListView->anchorMax(), {1, 1}));
  EXPECT_TRUE(near(page.ItemView->anchorMin(), {0, 0}));
  EXPECT_TRUE(near(page.ItemView->anchorMax(), {0.6f, 1}));
}

// The page as the window draws it in Persian: the list on the right, the
// selected note's detail on the left, unread titles bold (kept as a golden).
TEST_F(NotificationPageTest, ThePageInTheWindow) {
  // The backend, the screen and the page element share one size, 540 by 960, which is half of the
  // other tests' 1080 by 1920 page in each direction.
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::UI::Screen::SetSize(540, 960);
  UseLanguages();
  // Chooses the language, not a note. It comes before the page is built so that the first Reload
  // already mirrors the layout.
  Select(LocalizationLanguage::Persian);
  Engine::Templates::Register("ShotItem", [](Engine::SceneObject& root) {
    root.AddComponent<Engine::UI::RectTransform>();
    auto& item = root.AddComponent<NotificationItem>();
    item.Back = &root.AddComponent<Engine::UI::Image>();
    item.DefaultBackColor = Engine::Color(0.2f, 0.23f, 0.3f, 1);
    item.SelectedBackColor = Engine::Color(0.02f, 0.89f, 0.48f, 1);
    // The label has a rectangle of its own, so the margin narrows the text while the background
    // still fills the whole item.
    auto& label = Engine::UI::Testing::NewStretched("Label", &root);
    label.SetSizeDelta({-24, 0});  // a 12 px margin each side
    item.Text = &label.gameObject().AddComponent<Engine::UI::Text>();
    item.Text->SetFontSize(24);
    item.Text->SetAlignment(Engine::UI::TextAnchor::MiddleRight);
  });
  // Titles and texts as the server sends them for display: already shaped.
  const auto shaped = [](const char* text) { return Framework::Text::Persian::Convert(text, -1); };
  NotificationManager& m = Manager(3);
  const char* titles[] = {"\xD8\xAC\xD8\xA7\xDB\x8C\xD8\xB2\xD9\x87 \xD9\x87\xD9\x81\xD8\xAA\xDA\xAF\xDB\x8C",  // weekly prize
                          "\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD9\x87 \xD8\xAA\xD8\xA7\xD8\xB2\xD9\x87",       // new stage
                          "\xD9\x87\xD8\xAF\xDB\x8C\xD9\x87"};                                           // gift
  // The texts are replaced before the page exists, so the items are bound with the Persian ones.
  // Ids start at 1 and the array at 0, hence id - 1.
  for (int id = 1; id <= 3; ++id) {
    auto note = m.GetNotById(id);
    note->SetTitle(shaped(titles[id - 1]));
    // "twenty gems for you"
    note->SetText(shaped("\xD8\xA8\xDB\x8C\xD8\xB3\xD8\xAA \xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\xD8\xB3 \xD8\xA8\xD8\xB1\xD8\xA7\xDB\x8C \xD8\xB4\xD9\x85\xD8\xA7"));
  }
  auto& root = Element("Page", 540, 960);
  root.gameObject().SetActive(false);
  root.gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.11f, 0.13f, 0.19f, 1));
  auto& page = root.gameObject().AddComponent<NotificationPage>();
  // Created with no size of its own, since the anchors below stretch it: 0.4 of 540 makes the list
  // 216 wide, and an item size factor of 0.4 then gives 86.4.
  auto& scroll = Framework::UI::Testing::NewScrollView(root.gameObject(), 0, 0, "List");
  scroll.ItemPrefab = "ShotItem";
  scroll.ItemSizeFactor = 0.4f;  // of the list's width
  scroll.Spacing = 4;
  auto* list = scroll.gameObject().GetComponent<Engine::UI::RectTransform>();
  list->SetAnchorMin({0, 0});
  list->SetAnchorMax({0.4f, 1});
  auto& detail = Element("Detail", 0, 0, &root.gameObject());
  detail.SetAnchorMin({0.4f, 0});
  detail.SetAnchorMax({1, 1});
  auto& view = detail.gameObject().AddComponent<NotificationItemView>();
  // Adds one text box to the detail view, placed by fractions of that view's height. The title's
  // 0.86 to 0.95 and the body's 0.6 to 0.84 leave a gap of 0.02, so the boxes do not overlap.
  const auto text = [&](const char* name, float yMin, float yMax, int size) -> Engine::UI::Text& {
    auto& rt = Engine::UI::Testing::NewStretched(name, &detail.gameObject());
    rt.SetAnchorMin({0.05f, yMin});
    rt.SetAnchorMax({0.95f, yMax});
    auto& t = rt.gameObject().AddComponent<Engine::UI::Text>();
    t.SetFontSize(size);
    t.SetColor(Engine::Color(1, 1, 1, 1));
    t.SetAlignment(Engine::UI::TextAnchor::UpperRight);
    return t;
  };
  view.Title = &text("Title", 0.86f, 0.95f, 34);
  view.Body = &text("Body", 0.6f, 0.84f, 24);
  page.ScrollView = &scroll;
  page.ListView = list;
  page.ItemView = &detail;
  root.gameObject().SetActive(true);
  Step();
  Step();
  // Checked first, so that a page with unbound items fails on the count before any picture is
  // compared.
  ASSERT_EQ(page.Items().size(), 3u);
  Framework::UI::Testing::ExpectPictureMatchesGolden(*backend, "notification_page.png", "services");
}

}  // namespace
}  // namespace Tarvo::Advertisement

