#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::NewElement;

// A 300 x 40 field centred at (270, 480) of the 540 x 960 canvas, its text
// stretched over it and aligned left and middle, focused by a click past its end.
class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::ResetAll();
    clock = std::make_shared<ManualClock>(10.0);
    Time::SetClock(clock);
    Clipboard::SetText("");
    Canvas& canvas = Testing::NewCanvas();
    RectTransform& rt = NewElement("field", &canvas.gameObject());
    CanvasUpdate::Update();
    const Vector3 origin = rt.parentRect()->position();
    rt.SetSizeDelta({300, 40});
    rt.SetAnchoredPosition({270 - origin.x, 480 - origin.y});
    rt.gameObject().AddComponent<Image>();
    field = &rt.gameObject().AddComponent<InputField>();
    RectTransform& labelRt = Testing::NewStretched("text", &rt.gameObject());
    label = &labelRt.gameObject().AddComponent<Text>();
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetSupportRichText(false);
    field->SetTextComponent(label);
    field->onValueChanged().Add([this](const std::string& t) { log.push_back("changed " + t); });
    field->onEndEdit().Add([this](const std::string& t) { log.push_back("ended " + t); });
    CanvasUpdate::Update();
  }
  void TearDown() override {
    InputField::SetTextShaper({}, {});
    Testing::ResetAll();
  }

  void Focus() {
    CanvasUpdate::Update();
    EventSystem::ClickAt({415, 480});
  }
  // The screen x of the caret before `bytes` bytes of the shown text.
  float ScreenX(std::size_t bytes) const {
    Vector3 corners[4];
    label->rectTransform().GetWorldCorners(corners);
    const std::string& shown = field->shownText();
    return corners[0].x + label->GenerateLayout().lines.at(0).x + label->MeasureLineWidth(shown.substr(0, bytes));
  }
  void ClickBetween(std::size_t bytes) {
    CanvasUpdate::Update();
    EventSystem::ClickAt({ScreenX(bytes) + 1, 480});
  }
  static void Key(Key k, bool shift = false, bool command = false) { EventSystem::KeyDown(k, shift, command); }

  std::shared_ptr<ManualClock> clock;
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> log;
};

TEST_F(InputFieldTest, EditsAtTheCaret) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::string text;
    std::size_t caret, anchor;
  };
  auto type = [](const char* t) { return [t] { EventSystem::TextInput(t); }; };
  auto keys = [](std::vector<UI::Key> ks, bool shift = false, bool command = false) {
    return [ks, shift, command] {
      for (UI::Key k : ks) EventSystem::KeyDown(k, shift, command);
    };
  };
  auto then = [](std::vector<std::function<void()>> steps) {
    return [steps] {
      for (const auto& s : steps) s();
    };
  };
  using K = UI::Key;
  const Case cases[] = {
      {"arrows", then({keys({K::LeftArrow, K::LeftArrow}), type("X")}), "abcdXef", 5, 5},
      {"home and end", then({keys({K::Home}), type("<"), keys({K::End}), type(">")}), "<abcdef>", 8, 8},
      {"the arrows stop at the ends", then({keys({K::RightArrow}), type("!"), keys(std::vector<K>(9, K::LeftArrow)), type("?")}), "?abcdef!", 1, 1},
      {"backspace and delete", then({keys({K::LeftArrow, K::LeftArrow, K::Backspace, K::Delete})}), "abcf", 3, 3},
      {"shift selects, typing replaces", then({keys({K::LeftArrow, K::LeftArrow}, true), type("Z")}), "abcdZ", 5, 5},
      {"an arrow ends a selection at its side", then({keys({K::Home}), keys({K::RightArrow, K::RightArrow}, true), keys({K::LeftArrow}), type("|")}), "|abcdef", 1, 1},
      {"the selection left selected", keys({K::LeftArrow, K::LeftArrow, K::LeftArrow}, true), "abcdef", 3, 6},
      {"backspace takes the selection", then({keys({K::Home}, true), keys({K::Backspace})}), "", 0, 0},
      {"select all, copy, paste at the end", then({keys({K::A, K::C}, false, true), keys({K::End}), keys({K::V}, false, true)}), "abcdefabcdef", 12, 12},
      {"cut and paste at the start", then({keys({K::LeftArrow}, true), keys({K::X}, false, true), keys({K::Home}), keys({K::V}, false, true)}), "fabcde", 1, 1},
      {"letters without Ctrl do nothing but arrive as text", then({keys({K::A, K::V}), type("av")}), "abcdefav", 8, 8},
      {"a Persian letter is one step", then({type("\xD8\xA8"), keys({K::LeftArrow}), keys({K::RightArrow}, true)}), "abcdef\xD8\xA8", 8, 6},
      {"typed control characters are dropped", type("g\th\n"), "abcdefgh", 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetTextWithoutNotify("abcdef");
    EventSystem::SetSelectedGameObject(nullptr);
    Clipboard::SetText("");
    Focus();
    ASSERT_TRUE(field->isFocused());
    ASSERT_EQ(field->caretPosition(), 6u) << "a click past the end puts the caret there";
    c.edit();
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(field->caretPosition(), c.caret);
    EXPECT_EQ(field->selectionAnchorPosition(), c.anchor);
  }
}

TEST_F(InputFieldTest, TellsEachEditAndTheEndInOrder) {
  field->SetCharacterLimit(5);
  Focus();
  Clipboard::SetText("12345678");
  EventSystem::TextInput("ab");
  Key(Key::Home);
  Key(Key::V, false, true);  // as much as the limit lets in
  Key(Key::LeftArrow);       // moves only: nothing to tell
  Key(Key::C, false, true);  // nothing selected: nothing copied
  EXPECT_EQ(Clipboard::Text(), "12345678");
  Key(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log, (std::vector<std::string>{"changed ab", "changed 123ab", "ended 123ab"}));
}

TEST_F(InputFieldTest, ClicksPlaceTheCaretAndDraggingSelects) {
  field->SetText("abcdef");
  Focus();
  ClickBetween(2);
  EXPECT_EQ(field->caretPosition(), 2u);
  EXPECT_EQ(field->selectionAnchorPosition(), 2u);
  // Press after "a", drag to after "d": "bcd" selected.
  CanvasUpdate::Update();
  EventSystem::PointerDown({ScreenX(1) + 1, 480});
  EventSystem::PointerMove({ScreenX(3), 482});
  EventSystem::PointerMove({ScreenX(4) + 1, 482});
  EventSystem::PointerUp({ScreenX(4) + 1, 482});
  EXPECT_EQ(field->selectionAnchorPosition(), 1u);
  EXPECT_EQ(field->caretPosition(), 4u);
  std::vector<Rect> selection;
  field->SelectionRects(selection);
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_NEAR(selection[0].width, label->MeasureLineWidth("bcd"), 0.5f);
  EventSystem::TextInput("-");
  EXPECT_EQ(field->text(), "a-ef");
  // A shift+click keeps the anchor.
  ClickBetween(1);
  EventSystem::SetModifiers(true, false);
  CanvasUpdate::Update();
  EventSystem::ClickAt({ScreenX(3) + 1, 480});
  EXPECT_EQ(field->selectionAnchorPosition(), 1u);
  EXPECT_EQ(field->caretPosition(), 3u);
}

TEST_F(InputFieldTest, TheCaretBlinksFromItsLastMove) {
  field->SetText("abc");
  Focus();
  Rect caret;
  ASSERT_TRUE(field->CaretRect(caret));
  EXPECT_NEAR(caret.x, label->GenerateLayout().lines.at(0).x + label->MeasureLineWidth("abc"), 0.01f);
  EXPECT_GT(caret.height, 0.0f);
  std::vector<bool> shown;
  for (double t : {0.0, 0.4, 0.6, 0.9, 1.2}) {
    clock->Set(10.0 + t);
    shown.push_back(field->CaretVisible());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true}));
  clock->Set(10.7);
  Key(Key::LeftArrow);
  EXPECT_TRUE(field->CaretVisible()) << "a move shows it at once";
  field->SetCaretBlinkRate(0);
  clock->Set(11.3);
  EXPECT_TRUE(field->CaretVisible());
  Key(Key::Return);
  EXPECT_FALSE(field->CaretVisible());
  EXPECT_FALSE(field->CaretRect(caret)) << "no caret while not editing";
}

// Right-to-left text shown shaped (here: reversed): the caret stands where its
// letters are drawn and the arrows step the way they look.
TEST_F(InputFieldTest, ARightToLeftLineIsEditedAsItLooks) {
  InputField::SetTextShaper([](std::string_view t) { return std::string(t.rbegin(), t.rend()); },
                            [](std::string_view t) { return t.starts_with("AB"); });
  field->SetText("ABCDEF");
  EXPECT_EQ(label->text(), "FEDCBA");
  Focus();
  // The screen's left edge of the text is the text's end.
  ClickBetween(0);
  EXPECT_EQ(field->caretPosition(), 6u);
  Key(Key::RightArrow);  // to the right: back towards the start
  EventSystem::TextInput("X");
  EXPECT_EQ(field->text(), "ABCDEXF");
  EXPECT_EQ(label->text(), "FXEDCBA");
  Key(Key::RightArrow, true);
  Key(Key::RightArrow, true);
  std::vector<Rect> selection;
  field->SelectionRects(selection);
  ASSERT_EQ(selection.size(), 1u);
  const float left = label->GenerateLayout().lines.at(0).x;
  EXPECT_NEAR(selection[0].x, left + label->MeasureLineWidth("F"), 0.5f) << "\"XE\" drawn after \"F\"";
  EXPECT_NEAR(selection[0].width, label->MeasureLineWidth("XE"), 0.5f);
  Rect caret;
  ASSERT_TRUE(field->CaretRect(caret));
  EXPECT_NEAR(caret.x, left + label->MeasureLineWidth("FXE"), 0.5f);
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "ABCDF");
}

TEST_F(InputFieldTest, APasswordShowsItsMaskAndIsNeverCopied) {
  field->SetContentType(InputField::ContentType::Password);
  field->SetText("secret");
  EXPECT_EQ(label->text(), "******");
  Clipboard::SetText("kept");
  Focus();
  Key(Key::A, false, true);
  Key(Key::C, false, true);
  Key(Key::X, false, true);
  EXPECT_EQ(Clipboard::Text(), "kept");
  EXPECT_EQ(field->text(), "secret") << "a cut that copies nothing takes nothing";
  Key(Key::End);
  EventSystem::TextInput("\xD8\xA8");
  EXPECT_EQ(field->text(), "secret\xD8\xA8");
  EXPECT_EQ(label->text(), "*******") << "one mask character a letter";
  Rect caret;
  ASSERT_TRUE(field->CaretRect(caret));
  EXPECT_NEAR(caret.x, label->GenerateLayout().lines.at(0).x + label->MeasureLineWidth("*******"), 0.01f);
  ClickBetween(2);
  EXPECT_EQ(field->caretPosition(), 2u) << "clicks map mask characters back to letters";
  field->SetContentType(InputField::ContentType::Standard);
  EXPECT_EQ(label->text(), "secret\xD8\xA8");
}

// A field whose text component went away still edits, without a caret to show.
TEST_F(InputFieldTest, MissingPartsAreSkipped) {
  Focus();
  Destroy(label->gameObject());
  CanvasUpdate::Update();
  EventSystem::TextInput("ab");
  Key(Key::LeftArrow);
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "b");
  Rect caret;
  EXPECT_FALSE(field->CaretRect(caret));
  SceneObject* caretObject = SceneObject::Find("Caret");
  ASSERT_NE(caretObject, nullptr) << "made when editing began";
  EXPECT_NE(caretObject->GetComponent<InputFieldCaret>(), nullptr);
  Destroy(field->gameObject());
  EXPECT_EQ(SceneObject::Find("Caret"), nullptr) << "the caret goes with its field";
}

}  // namespace
}  // namespace Engine::UI
