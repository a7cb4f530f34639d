/*
 * Tests the dialog flow through a real menu: the order of Closed, response and postponed show, the
 * back key, slot matching, and the InfoDialog queue on top of it. The fixture makes a menu and a
 * start page; a test adds its dialogs and slots, calls Begin, then steps frames so that queued
 * shows and hides take effect. Results are read from callbacks, slot texts, stack counts and the
 * journal.
 */
#include "ui/pages/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/pages/InfoDialog.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using GUI::DialogResult;
using Testing::Journal;
using Testing::MenuFixture;
using Testing::TestDialog;
using Testing::TestInOutDialog;
using Testing::TestPage;
using Type = Dialog::DialogElementType;

class DialogTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    menu = &NewMenu();
    start = &NewPage<TestPage>("Start");
  }
  // Kept apart from SetUp so that a test can finish its dialogs and slots before the menu starts.
  void Begin() {
    Start();
    menu->Show(start);
    Step();
  }
  // Appends a slot with a text and no image. Call order is slot order, which decides the match
  // when two slots share a type.
  Engine::UI::Text& AddText(Dialog& dialog, Type type) {
    auto object = Engine::SceneObject::Create(std::to_string(static_cast<int>(type)), &dialog.gameObject());
    object->AddComponent<Engine::UI::RectTransform>();
    auto& text = object->AddComponent<Engine::UI::Text>();
    dialog.Elements.push_back({type, &text, nullptr});
    return text;
  }
  MenuManager* menu = nullptr;
  TestPage* start = nullptr;
};

TEST_F(DialogTest, ButtonCloseOrderClosedThenResponseThenPostponedShow) {
  TestInOutDialog& ask = NewPage<TestInOutDialog>("Ask");
  Engine::UI::Text& message = AddText(ask, Type::Message);
  std::vector<std::string> events;
  ask.Closed.Add([&](Engine::Object*, const Engine::EventArgs&) { events.push_back("Closed"); });
  Begin();
  ask.ShowDialog([&](DialogResult r) { events.push_back("first:" + std::to_string(static_cast<int>(r))); },
                 {Dialog::ElementData(Type::Message, "one")});
  // The dialog is already taken by the first request, so this one goes to _ScheduledShows and must
  // not overwrite the text "one".
  ask.ShowDialog([&](DialogResult r) { events.push_back("second:" + std::to_string(static_cast<int>(r))); },
                 {Dialog::ElementData(Type::Message, "two")});
  EXPECT_EQ(message.text(), "one") << "slots are filled in the same call";
  EXPECT_EQ(ask.ScheduledShowCount(), 1);
  StepFrames(70);

  ask.Close(DialogResult::Yes);
  EXPECT_EQ(events, (std::vector<std::string>{"Closed"})) << "Closed at once; the response waits for the out phase";
  // Enough frames for the out phase to end. Dialog::Hide then calls the first response with Yes
  // (6) and, in the same call, takes the waiting request and fills in "two".
  StepFrames(70);
  EXPECT_EQ(events, (std::vector<std::string>{"Closed", "first:6"}));
  EXPECT_EQ(message.text(), "two");
  EXPECT_EQ(menu->TopDialog(), &ask) << "the postponed show comes up again";
  StepFrames(70);
  // The Yes of the first round must not linger in _Result, or AllowBack would let this back
  // request through.
  menu->Back();  // BackResult None: the back key is ignored
  StepFrames(70);
  EXPECT_EQ(menu->TopDialog(), &ask);
  ask.Close(DialogResult::No);
  StepFrames(140);
  EXPECT_EQ(events, (std::vector<std::string>{"Closed", "first:6", "Closed", "second:7"}));
  EXPECT_EQ(menu->DialogStackCount(), 0);
  EXPECT_EQ(menu->TopPage(), start);
}

TEST_F(DialogTest, BackKeyCloseGivesBackResultWithoutClosed) {
  TestDialog& ask = NewPage<TestDialog>("Ask");
  // Lets AllowBack accept the back key; it stores Cancel as the result, which Hide passes to the
  // response. Closed is raised from Close, which this path does not use, so the count stays 0.
  ask.BackResult = DialogResult::Cancel;
  int closed = 0;
  ask.Closed.Add([&](Engine::Object*, const Engine::EventArgs&) { ++closed; });
  DialogResult got = DialogResult::None;
  Begin();
  ask.ShowDialog([&](DialogResult r) { got = r; });
  Step();
  // Drops the entries of the opening, so that the journal holds just the closing: a final hide
  // (pushToStack 0, byDialog 0), then the start page returning from the stack (wasInStack 1).
  journal.clear();
  menu->Back();
  Step();
  EXPECT_EQ(got, DialogResult::Cancel);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(journal, (Journal{"Ask.Hide(0,0)", "Start.Show(1)"}));
}

TEST_F(DialogTest, ElementsMatchTheFirstSlotOfTheirTypeOnly) {
  TestDialog& ask = NewPage<TestDialog>("Ask");
  Engine::UI::Text& first = AddText(ask, Type::Confirm);
  Engine::UI::Text& second = AddText(ask, Type::Confirm);
  Engine::UI::Text& title = AddText(ask, Type::Title);
  title.SetText("kept");
  second.SetText("before");
  Begin();
  // Two slots are of type Confirm and only the first takes "OK". The SubIcon item finds no slot
  // and is skipped, and the title has no item, so it keeps its text.
  ask.ShowDialog(nullptr, {Dialog::ElementData(Type::Confirm, "OK"), Dialog::ElementData(Type::SubIcon, "no slot")});
  EXPECT_EQ(first.text(), "OK");
  EXPECT_EQ(second.text(), "before");
  EXPECT_EQ(title.text(), "kept");
}

TEST_F(DialogTest, DialogWithoutMenuIgnoresShowDialog) {
  TestDialog& ask = NewPage<TestDialog>("Ask");
  // ShowDialog returns at its first check, so nothing is shown or kept for later.
  ask.SetMenu(nullptr);
  Begin();
  ask.ShowDialog(nullptr);
  Step();
  EXPECT_EQ(menu->DialogStackCount(), 0);
}

TEST_F(DialogTest, InfoMessagesComeByDelayAndABackKeyCloseDoesNotStallThem) {
  TestDialog& small = NewPage<TestDialog>("Small");
  small.BackResult = DialogResult::OK;
  Engine::UI::Text& message = AddText(small, Type::Message);
  auto host = Engine::SceneObject::Create("Info");
  // The host stays off until SmallDialog is set, because Awake hooks the dialogs it finds at that
  // moment.
  host->SetActive(false);
  InfoDialog& info = host->AddComponent<InfoDialog>();
  info.SmallDialog = &small;
  info.StartUpDelay = 0;
  Begin();
  host->SetActive(true);
  // Queue order is late, soon, nowhere. The first message whose delay is over goes first, so
  // "soon" passes "late", which has to wait 5 seconds.
  InfoDialog::Show("t", "late", InfoDialog::DialogSize::Small, 5);
  InfoDialog::Show("t", "soon", InfoDialog::DialogSize::Small, 0);
  InfoDialog::Show("t", "nowhere", InfoDialog::DialogSize::Medium, 0);
  StepFrames(3);
  EXPECT_EQ(message.text(), "soon");
  menu->Back();  // the back key: no Closed event
  // The final hide frees the queue. "nowhere" is due next, but MediumDialog is not set, so it is
  // removed without a show.
  StepFrames(3);
  EXPECT_EQ(menu->DialogStackCount(), 0);
  // Six steps of one second outlast the 5 second delay of "late".
  StepFrames(6, 1.0);
  EXPECT_EQ(message.text(), "late");
  EXPECT_EQ(InfoDialog::PendingCount(), 0) << "a message for a missing dialog is dropped";
}

TEST_F(DialogTest, SecondInfoDialogDestroysItself) {
  auto a = Engine::SceneObject::Create("InfoA");
  a->AddComponent<InfoDialog>();
  auto b = Engine::SceneObject::Create("InfoB");
  b->AddComponent<InfoDialog>();
  Step();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Multiple insance of InfoDialogManager found in scene"));
  EXPECT_FALSE(b);
  // The duplicate's OnDestroy returns early, so the first instance stays registered.
  EXPECT_EQ(InfoDialog::Instance(), &*a->GetComponent<InfoDialog>());
}

}  // namespace
}  // namespace Tarvo::Framework::UI
