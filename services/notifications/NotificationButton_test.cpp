/*
 * Covers the button's badge and its opening of forced notes, the page lookup it relies on, and the
 * list item and detail view of a notification page. Helper methods build notes, a manager and a
 * button in code, each scene object inactive until its fields are set. A recording page stands at
 * the end of the chain to show which note was selected.
 */
#include "services/notifications/NotificationButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "io/SaveUtil.h"
#include "services/notifications/NotificationItem.h"
#include "services/notifications/NotificationItemView.h"
#include "services/notifications/NotificationManager.h"
#include "services/testing/ServicesTestSupport.h"
#include "ui/pages/BasePage.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Note = NotificationData::Notification;

constexpr const char* kApp = "com.tarvo.wordgame";

// Keeps the ids passed to Select in order, so a test sees both which note was chosen and how
// often.
class RecordingPage final : public BaseNotificationPage {
 public:
  std::vector<int> selected;
  void Select(int notificationId) override { selected.push_back(notificationId); }
};

class NotificationButtonTest : public ServerControl::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Every test gets its own folder, so a list saved by one is not found by the next.
    Engine::Files::SetDataFolder(data.Path());
  }
  // Unread and not forced unless a test changes it; the wide date range keeps results independent
  // of the current day.
  static std::shared_ptr<Note> NewNote(int id, LocalizationLanguage language = LocalizationLanguage::Persian) {
    auto n = Note::CreateNotification();
    n->SetId(id);
    n->SetAppId(kApp);
    n->SetTitle("note " + std::to_string(id));
    n->SetLanguage(language);
    n->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
    n->SetEndDate(DateTime(SystemDateTime::FromParts(2099, 1, 1)));
    return n;
  }
  NotificationManager& Manager(std::vector<std::shared_ptr<Note>> notes) {
    auto object = Engine::SceneObject::Create("Notes");
    object->SetActive(false);
    auto& m = object->AddComponent<NotificationManager>();
    m.MediaId = kApp;
    object->SetActive(true);
    // Set after activation, so the list holds exactly the given notes, whatever the manager had in
    // it before.
    m.NotificationList()->SetNotifications(std::move(notes));
    return m;
  }
  // AutoOpenForceNotes keeps its default of false, so a forced note opens only when the test asks
  // for it. Without an argument the button has no page.
  NotificationButton& Button(BaseNotificationPage* page = nullptr) {
    auto object = Engine::SceneObject::Create("Button");
    object->SetActive(false);
    auto& button = object->AddComponent<NotificationButton>();
    auto badge = Engine::SceneObject::Create("Badge", object.Get());
    button.Unread = badge.Get();
    button.UnreadText = &badge->AddComponent<Engine::UI::Text>();
    button.NotificationPage = page;
    object->SetActive(true);
    return button;
  }
  // A member of the fixture, so it exists before SetUp asks for its path and lasts until after
  // TearDown.
  Engine::Testing::TempFolder data;
};

TEST_F(NotificationButtonTest, TheBadgeCountsUnreadNotesOfTheSelectedLanguage) {
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::Persian);
  auto read = NewNote(4);
  read->SetRead(true);
  // Under Persian, 1, 2 and 3 count, 4 is read and 5 is in another language, giving three. Under
  // English just note 5 is left, giving one.
  Manager({NewNote(1), NewNote(2), NewNote(3), read, NewNote(5, LocalizationLanguage::English)});
  NotificationButton& button = Button();
  EXPECT_TRUE(button.Unread->ActiveSelf());
  EXPECT_EQ(button.UnreadText->text(), "\xD9\xA3");  // three, in Arabic-Indic digits
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::English);
  // Changing the language does not refresh the badge, so the count is asked for again.
  button.CheckUnread();
  EXPECT_EQ(button.UnreadText->text(), "1");
  // Destroyed at once, so Instance gives null in the very next call and the count falls to zero.
  Engine::DestroyImmediate(NotificationManager::Instance()->gameObject());
  button.CheckUnread();
  EXPECT_FALSE(button.Unread->ActiveSelf());
}

TEST_F(NotificationButtonTest, AnUnreadForcedNoteOpensItsPage) {
  auto page = Engine::SceneObject::Create("Page");
  // No BasePage sits beside this page, so Click shows nothing; the test relies on Select being
  // called all the same.
  auto& recording = page->AddComponent<RecordingPage>();
  EXPECT_FALSE(Button(&recording).ShowForceIfExist());  // no manager
  auto forcedRead = NewNote(7);
  forcedRead->SetForceShow(true);
  forcedRead->SetRead(true);
  auto forced = NewNote(8);
  forced->SetForceShow(true);
  // Each note tests one condition: 6 is not forced, 7 is forced but already read, and 8 alone
  // meets both.
  Manager({NewNote(6), forcedRead, forced});
  EXPECT_FALSE(Button().ShowForceIfExist());  // no page to open
  EXPECT_TRUE(Button(&recording).ShowForceIfExist());
  // A single entry also shows that the earlier call without a manager selected nothing.
  EXPECT_EQ(recording.selected, std::vector<int>{8});
}

TEST_F(NotificationButtonTest, APageDestroyedAfterItWasLookedUpCountsAsMissing) {
  auto page = Engine::SceneObject::Create("Page");
  page->AddComponent<Engine::UI::RectTransform>();
  auto& stacked = page->AddComponent<Framework::UI::MenuPage>();
  auto& recording = page->AddComponent<RecordingPage>();
  NotificationButton& button = Button(&recording);
  // This first click makes the lookup; Page keeps its result from here on.
  button.Click();
  EXPECT_EQ(recording.Page(), &stacked);
  Engine::Destroy(stacked);
  // The destroy takes effect during the step. Page does not look again afterwards, but its kept
  // reference now gives null.
  Step();
  // Must get past the destroyed page without using it.
  button.Click();
  EXPECT_EQ(recording.Page(), nullptr);
}

TEST_F(NotificationButtonTest, SelectingAnUnreadItemUnboldsItForGood) {
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::Persian);
  NotificationManager& m = Manager({NewNote(1)});
  auto object = Engine::SceneObject::Create("Item");
  auto& item = object->AddComponent<NotificationItem>();
  item.Back = &object->AddComponent<Engine::UI::Image>();
  auto label = Engine::SceneObject::Create("Label", object.Get());
  item.Text = &label->AddComponent<Engine::UI::Text>();
  // The item gets the manager's own note, so marking it read through the item reaches the list
  // that is saved below.
  item.SetNotification(m.GetNotById(1));
  EXPECT_EQ(item.Text->text(), "<b>note 1</b>");
  // Selecting marks the note read, which removes the bold tags, and also changes the background
  // colour.
  item.SetIsSelected(true);
  EXPECT_EQ(item.Text->text(), "note 1");
  EXPECT_EQ(item.Back->color(), item.SelectedBackColor);
  m.SaveNotificationList();  // as the page does when it is left
  Engine::DestroyImmediate(m.gameObject());
  // Starts with an empty list, so a note 1 found after loading can only come from what was saved.
  NotificationManager& again = Manager({});
  again.LoadNotificationList();
  // Stops the test here if the note is missing, since the next line uses it.
  ASSERT_NE(again.GetNotById(1), nullptr);
  EXPECT_TRUE(again.GetNotById(1)->Read());
  // Deselecting brings back the default colour; the note's read state is separate from the
  // selection.
  item.SetIsSelected(false);
  EXPECT_EQ(item.Back->color(), item.DefaultBackColor);
}

TEST_F(NotificationButtonTest, TheDetailViewShowsTheNoteItsPictureAndALinkButtonOnlyWithALink) {
  auto withLink = NewNote(1);
  withLink->SetText("body");
  withLink->SetLink("https://example.com/");
  withLink->SetImageName("gift.png");
  ASSERT_TRUE(Engine::Files::CreateDirectories(data.Path() + "/Ad"));
  // The image name gift.png is looked up as gift_Note.jpg in the Ad folder, so the picture must be
  // stored under that name. The 64 bytes are four for each of the 4 by 4 pixels.
  ASSERT_TRUE(Engine::Files::ReplaceAtomically(data.Path() + "/Ad/gift_Note.jpg",
                                               Engine::EncodeJpeg(4, 4, Engine::Bytes(64, 90))));
  auto object = Engine::SceneObject::Create("View");
  // Inactive while the fields are filled, so the view starts with all of them in place.
  object->SetActive(false);
  auto& view = object->AddComponent<NotificationItemView>();
  view.Title = &Engine::SceneObject::Create("Title", object.Get())->AddComponent<Engine::UI::Text>();
  view.Body = &Engine::SceneObject::Create("Body", object.Get())->AddComponent<Engine::UI::Text>();
  view.Image = &Engine::SceneObject::Create("Image", object.Get())->AddComponent<Engine::UI::Image>();
  view.Button = Engine::SceneObject::Create("Link", object.Get()).Get();
  object->SetActive(true);
  Step();  // started: cleared
  EXPECT_FALSE(view.Button->ActiveSelf());
  EXPECT_FALSE(view.Image->enabled());
  auto itemObject = Engine::SceneObject::Create("Item");
  auto& item = itemObject->AddComponent<NotificationItem>();
  item.SetNotification(withLink);
  view.Show(&item);
  EXPECT_EQ(view.Body->text(), "body");
  EXPECT_TRUE(view.Button->ActiveSelf());
  EXPECT_TRUE(view.Image->enabled());
  EXPECT_NE(item.Sprite(), nullptr);
  // Has neither link nor picture and goes into the same item, so the view must drop what the first
  // note left behind.
  auto plain = NewNote(2);
  item.SetNotification(plain);
  view.Show(&item);
  EXPECT_FALSE(view.Button->ActiveSelf());
  EXPECT_FALSE(view.Image->enabled());  // a new note: no picture of its own
}

}  // namespace
}  // namespace Tarvo::Advertisement
