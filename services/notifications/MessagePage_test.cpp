/*
 * Runs the message page against a real NotificationManager and a MessageItem template built in
 * code. The fixture resets the services, points the data folder to a temporary one and selects
 * Persian. The test then fills the manager, activates the page, checks the entries, and repeats
 * the check after a change of language.
 */
#include "services/notifications/MessagePage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/ServicesReset.h"
#include "services/notifications/MessageItem.h"
#include "services/notifications/NotificationManager.h"
#include "ui/testing/BrowserTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Note = NotificationData::Notification;

// Given both to the notes as AppId and to the manager as MediaId, so the notes belong to the app
// the manager works for.
constexpr const char* kApp = "com.tarvo.wordgame";

class MessagePageTest : public Framework::UI::Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ServerControl::ResetServicesForTests();
    // Set before the manager and the page exist, so what they keep under the data folder goes to
    // the temporary one.
    Engine::Files::SetDataFolder(data.Path());
    Framework::Localization::SetSavedLanguage(LocalizationLanguage::Persian);
    // ReLoad finds this template by the name the test puts in ItemPrefab. Icon stays empty, which
    // MessageItem allows.
    Engine::Templates::Register("Message", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::UI::RectTransform>();
      auto& item = root.AddComponent<MessageItem>();
      item.Title = &Engine::SceneObject::Create("Title", &root)->AddComponent<Engine::UI::Text>();
      item.Text = &Engine::SceneObject::Create("Text", &root)->AddComponent<Engine::UI::Text>();
      auto link = Engine::SceneObject::Create("Link", &root);
      link->AddComponent<Engine::UI::RectTransform>();
      item.LinkButton = &link->AddComponent<Engine::UI::Button>();
      // The caption sits under the link object, the one UpdateText switches on and off.
      item.LinkText = &Engine::SceneObject::Create("Caption", link.Get())->AddComponent<Engine::UI::Text>();
    });
  }
  void TearDown() override {
    ServerControl::ResetServicesForTests();
    UiTest::TearDown();
  }
  // The wide date range keeps the result independent of the day the test runs; the language is
  // what the test varies.
  static std::shared_ptr<Note> NewNote(int id, LocalizationLanguage language = LocalizationLanguage::Persian) {
    auto n = Note::CreateNotification();
    n->SetId(id);
    n->SetAppId(kApp);
    n->SetTitle("note " + std::to_string(id));
    n->SetText("text " + std::to_string(id));
    n->SetLanguage(language);
    n->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
    n->SetEndDate(DateTime(SystemDateTime::FromParts(2099, 1, 1)));
    return n;
  }
  Engine::Testing::TempFolder data;
};

TEST_F(MessagePageTest, EntriesShowTheNotesAndAreRebuiltForAnotherLanguage) {
  auto object = Engine::SceneObject::Create("Notes");
  // Kept inactive until MediaId is set, so the manager is not activated without it.
  object->SetActive(false);
  auto& m = object->AddComponent<NotificationManager>();
  m.MediaId = kApp;
  object->SetActive(true);
  auto linked = NewNote(1);
  linked->SetLink("https://example.com/");
  linked->SetButton("open");
  // Two Persian notes and one English: the page should list 1 and 2 at first, and just 3 after the
  // switch.
  m.NotificationList()->SetNotifications({linked, NewNote(2), NewNote(3, LocalizationLanguage::English)});

  auto& scroll = Framework::UI::Testing::NewScrollView(canvas->gameObject(), 1000, 1500, "Messages");
  auto& root = Element("Page", 1080, 1920);
  // OnEnable builds the list at once, so the fields must be filled before activation. A list built
  // without them would count as loaded and stay that way until the language changed.
  root.gameObject().SetActive(false);
  auto& page = root.gameObject().AddComponent<MessagePage>();
  page.ScrollView = scroll.gameObject().GetComponent<Engine::UI::ScrollRect>();
  page.Content = page.ScrollView->content();
  page.ItemPrefab = "Message";
  root.gameObject().SetActive(true);
  Step();
  auto items = page.Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Title->text(), "<b>note 1</b>");
  EXPECT_EQ(items[0]->Text->text(), "text 1");
  EXPECT_TRUE(items[0]->LinkButton->gameObject().ActiveSelf());
  EXPECT_EQ(items[0]->LinkText->text(), "open");
  // Note 2 has no link, so its button is switched off while that of note 1 stays on.
  EXPECT_FALSE(items[1]->LinkButton->gameObject().ActiveSelf());
  EXPECT_FALSE(linked->Read());  // the message page never marks a note read

  Framework::Localization::SetSavedLanguage(LocalizationLanguage::English);
  // The page does not react to the language change itself; ReLoad runs again through OnEnable,
  // hence the switch off and on.
  root.gameObject().SetActive(false);
  root.gameObject().SetActive(true);
  Step();
  items = page.Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->Notification()->Id(), 3);
}

}  // namespace
}  // namespace Tarvo::Advertisement
