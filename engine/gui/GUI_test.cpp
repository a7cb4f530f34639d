/*
 * Drives the immediate-mode GUI through whole frames and checks what it drew and what it handed
 * back. A test puts its GUI code in the drawer's closure, queues input on the recording backend
 * and calls Step(); the pass driver then runs the closure for a layout, for the queued events one
 * by one, and for a closing layout and repaint. Results come back through locals the closure
 * captured by reference and through the backend's recorded calls, which hold the latest repaint
 * only. So input is queued before the Step() meant to play it, and recorded calls are read after
 * it.
 */
#include "engine/gui/GUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiPasses.h"
#include "engine/gui/RecordingGuiBackend.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Texture.h"

namespace Engine::GUI {
namespace {

// Lets a test swap its GUI code without a component class of its own. OnGUI runs once per pass, so
// the closure runs at least three times a frame and counts its side effects per pass.
class GuiDrawer : public Component {
 public:
  // Closures here capture test locals by reference, so no frame may run them after the test body
  // has returned.
  std::function<void()> draw;

 private:
  void OnGUI() override {
    // Calling an empty std::function throws, so a test that sets no closure can still step.
    if (draw) draw();
  }
};

// The backend and the passes are members, so both have registered themselves before SetUp() runs.
// Members die in reverse order: the passes go first, then the backend.
class GuiTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SetGuiPassDriver(&passes);  // the core's reset forgot the driver made before it
    GUI::ResetForTests();
    object = SceneObject::Create("gui");
    drawer = &object->AddComponent<GuiDrawer>();
  }
  void TearDown() override {
    GUI::ResetForTests();
    EngineFixture::TearDown();
  }

  RecordingGuiBackend backend{{800, 600}};
  GuiPasses passes;
  Ref<SceneObject> object;
  GuiDrawer* drawer = nullptr;
};

// A small window with every control, as the tests below drive it.
struct Panel {
  std::string name = "Ali";
  std::string notes = "a";
  std::string secret = "pw";
  float volume = 0.5f;
  bool music = false;
  int grid = 0, tab = 0;
  int clicks = 0;
  Vector2 scroll;
  Rect window{100, 50, 300, 400};
  std::vector<std::string> passes;  // the event types a button saw, per pass it was clicked

  // Shows the immediate-mode contract: the window, toggle, slider, grid, toolbar and scroll values
  // go in and their new values are stored back on every pass, while the text fields edit their
  // strings in place. Rects inside the closure count from the window's corner, so the button at
  // 10,70 stands at 110,120 on the screen while the window is at 100,50.
  void Draw() {
    window = GUI::Window(7, window, [this](int) {
      GUI::Box({10, 30, 280, 20}, "box");
      GUI::Label({10, 50, 280, 20}, "label");
      if (GUI::Button({10, 70, 100, 20}, "button")) ++clicks;
      GUI::RepeatButton({120, 70, 100, 20}, "repeat");
      music = GUI::Toggle({10, 90, 100, 20}, music, "music");
      // Names the one control that follows; the controls after that one stay unnamed unless this
      // is called again.
      GUI::SetNextControlName("name");
      GUI::TextField({10, 110, 200, 20}, name, 8);
      GUI::SetNextControlName("notes");
      GUI::TextArea({10, 130, 200, 40}, notes);
      GUI::PasswordField({10, 170, 200, 20}, secret, U'*');
      volume = GUI::HorizontalSlider({10, 190, 112, 20}, volume, 0, 1);
      const GUIContent cells[] = {"a", "b", "c", "d"};
      // Four cells in two columns share 200x40, so each is 100x20.
      grid = GUI::SelectionGrid({10, 210, 200, 40}, grid, cells, 2);
      tab = GUI::Toolbar({10, 250, 200, 20}, tab, std::span(cells, 3));
      // The contents are 200 high in a view of 60, so a vertical bar appears. It takes 15 from the
      // width, and the 180-wide contents still fit in the remaining 185, so there is no horizontal
      // bar.
      scroll = GUI::BeginScrollView({10, 280, 200, 60}, scroll, {0, 0, 180, 200});
      GUI::Label({0, 0, 100, 20}, "inside");
      GUI::EndScrollView();
      // Called last so that the controls before it get the first chance at a press. It covers only
      // the top 20 units, the title strip.
      GUI::DragWindow({0, 0, 300, 20});
    }, "settings");
  }
};

TEST_F(GuiTest, RecordsEveryControlOfAWindowInCallOrder) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  Step();
  // Positions are on the screen, with the window's 100,50 added. The slider thumb is 12 wide in a
  // track of 112, so value 0.5 puts it at 110 + 0.5 * 100 = 160. The toolbar's cells are 200 / 3 =
  // 66.6667 wide. The scrollbar stands at 110 + 200 - 15 = 295, and its thumb is 60 * 60 / 200 =
  // 18 high.
  const std::vector<std::string> expected = {
      "Window 'settings' 100,50 300x400 window",
      "Box 'box' 110,80 280x20 box",
      "Label 'label' 110,100 280x20 label",
      "Button 'button' 110,120 100x20 button",
      "RepeatButton 'repeat' 220,120 100x20 button",
      "Toggle 'music' 110,140 100x20 toggle",
      "TextField 'Ali' 110,160 200x20 textfield name=name",
      "TextArea 'a' 110,180 200x40 textarea name=notes",
      "PasswordField '**' 110,220 200x20 textfield",
      "HorizontalSlider '' 110,240 112x20 horizontalslider",
      "HorizontalSliderThumb '' 160,240 12x20 horizontalsliderthumb",
      "SelectionGrid 'a' 110,260 100x20 button on",
      "SelectionGrid 'b' 210,260 100x20 button",
      "SelectionGrid 'c' 110,280 100x20 button",
      "SelectionGrid 'd' 210,280 100x20 button",
      "Toolbar 'a' 110,300 66.6667x20 button on",
      "Toolbar 'b' 176.667,300 66.6667x20 button",
      "Toolbar 'c' 243.333,300 66.6667x20 button",
      "ScrollView '' 110,330 200x60 scrollview",
      "VerticalScrollbar '' 295,330 15x60 verticalscrollbar",
      "ScrollbarThumb '' 295,330 15x18 verticalscrollbarthumb",
      "Label 'inside' 110,330 100x20 label",
  };
  EXPECT_EQ(backend.Lines(), expected);
  // One Step() is one repaint; the layout passes ran the same closure but recorded nothing.
  EXPECT_EQ(backend.repaints(), 1);
}

TEST_F(GuiTest, ScriptedEventsReachTheControlUnderThePointer) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  Step();
  // The clicks are only queued here. The next Step() plays them in order, each press and each
  // release in a pass of its own, so the grid goes to cell "a" first and then to "d".
  backend.Click({150, 130});  // the button
  backend.Click({150, 150});  // the toggle
  backend.Click({150, 270});  // grid cell "a" -> stays; then "d"
  backend.Click({250, 290});
  backend.Click({250, 310});  // toolbar "c"
  Step();
  EXPECT_EQ(panel.clicks, 1);
  EXPECT_TRUE(panel.music);
  EXPECT_EQ(panel.grid, 3);
  EXPECT_EQ(panel.tab, 2);
  EXPECT_TRUE(backend.Find("music")->on);

  // A press on the button released elsewhere is no click.
  backend.Press({150, 130});
  // The window ends at 400,450, so this point is outside both the button and the window. The
  // button still owns the press, but the release does not count because it is not over it.
  backend.DragTo({600, 500});
  backend.Release({600, 500});
  Step();
  EXPECT_EQ(panel.clicks, 1);
}

TEST_F(GuiTest, ATextFieldTakesKeysOnlyWithFocusAndKeepsItsMaximumLength) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  backend.Type("xyz");  // nothing focused yet
  Step();
  EXPECT_EQ(panel.name, "Ali");
  // The name field spans 110,160 to 310,180. The click is to the right of the short text, so the
  // caret goes to its end and typing appends.
  backend.Click({150, 170});
  // Length is not counted in bytes: the three Persian letters take two bytes each, so the result
  // is 11 bytes long but 8 units. The final "3" is dropped.
  backend.Type("رضا123");  // 8 units at most: "Ali" + "رضا12"
  Step();
  EXPECT_EQ(panel.name, "Aliرضا12");
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "name");
  // Two presses remove "2" and "1"; each takes one character before the caret.
  backend.Key(KeyCode::Backspace);
  backend.Key(KeyCode::Backspace);
  Step();
  EXPECT_EQ(panel.name, "Aliرضا");
  // Found by its control name, since the text it shows has changed.
  EXPECT_EQ(backend.Find("name")->focused, true);

  // Return breaks a line in the area only.
  backend.Key(KeyCode::Return);
  // Moves the focus to the text area at 110,180. The Return queued before this click still goes to
  // the name field, which ignores it.
  backend.Click({150, 190});
  backend.Key(KeyCode::Return);
  backend.Type("b");
  Step();
  EXPECT_EQ(panel.name, "Aliرضا");
  EXPECT_EQ(panel.notes, "a\nb");
}

TEST_F(GuiTest, AFieldCutsALongerTextToItsMaximumLength) {
  std::string text = "abcdefghij";
  bool changed = false;
  // Collects with |= because the closure runs several times in a Step(): the pass that cuts the
  // text reports the change, and later passes find it already short enough. No focus or input is
  // needed for the cut.
  drawer->draw = [&] { changed |= GUI::TextField({0, 0, 100, 20}, text, 4); };
  Step();
  EXPECT_EQ(text, "abcd");
  EXPECT_TRUE(changed);
}

TEST_F(GuiTest, SliderFollowsAPressAndDragAndStaysBetweenItsEnds) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  // Track from 110 to 222, thumb 12: values map over 116..216.
  backend.Press({116, 250});
  Step();
  EXPECT_FLOAT_EQ(panel.volume, 0.0f);
  // The middle of the thumb follows the pointer, half a thumb (6) in from either end of the track:
  // (166 - 116) / 100 = 0.5. The press came a frame earlier, so the hold has to last across
  // frames.
  backend.DragTo({166, 250});
  Step();
  EXPECT_FLOAT_EQ(panel.volume, 0.5f);
  // Unclamped this would give (700 - 116) / 100 = 5.84. The drag still reaches the slider though
  // the pointer has left it, because the slider holds the press.
  backend.DragTo({700, 250});  // beyond the end, still held
  backend.Release({700, 250});
  Step();
  EXPECT_FLOAT_EQ(panel.volume, 1.0f);
}

TEST_F(GuiTest, TheWheelScrollsTheViewAndDraggingTheTitleMovesTheWindow) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  // The view lies at 110,330 with size 200x60, so the pointer is inside. Three wheel units scroll
  // by 60, that is 20 a unit, well within the largest offset of 200 - 60 = 140.
  backend.Wheel({150, 350}, {0, 3});
  Step();
  EXPECT_EQ(panel.scroll, Vector2(0, 60));
  // Contents move up by the scroll offset, and the label's rect is recorded with that shift even
  // though it now lies above the view.
  EXPECT_EQ(backend.Find("inside")->rect.y, 330 - 60);

  // Grabs the title strip, which spans y 50 to 70. The drag moves the pointer by 30,40, and the
  // window moves from 100,50 to 130,90 by the same amount.
  backend.Press({200, 55});
  backend.DragTo({230, 95});
  backend.Release({230, 95});
  Step();
  EXPECT_EQ(panel.window.position(), Vector2(130, 90));
  EXPECT_EQ(backend.Lines().front(), "Window 'settings' 130,90 300x400 window");
}

TEST_F(GuiTest, TheViewTakesOnlyAWheelItsContentsLeftAndOnlyWhenAskedTo) {
  Vector2 scroll;
  bool handle = true, childTakes = false;
  drawer->draw = [&] {
    scroll = GUI::BeginScrollView({0, 0, 100, 100}, scroll, {0, 0, 80, 400});
    // Runs between begin and end on purpose: the view looks at the wheel in EndScrollView, so
    // contents that use the event first keep it from scrolling.
    if (childTakes && Event::current().type == EventType::ScrollWheel) Event::current().Use();
    GUI::EndScrollView(handle);
  };
  backend.Wheel({50, 50}, {0, 2});
  Step();
  EXPECT_EQ(scroll, Vector2(0, 40));
  // The closure reads these flags by reference, so the next frame sees the change without a new
  // closure. The offset could still grow to 300, so staying at 40 is not the clamp's doing.
  handle = false;
  backend.Wheel({50, 50}, {0, 2});
  Step();
  EXPECT_EQ(scroll, Vector2(0, 40)) << "not handled";
  // Handling is on again, so only the use inside the view can stop the scroll this time.
  handle = childTakes = true;
  backend.Wheel({50, 50}, {0, 2});
  Step();
  EXPECT_EQ(scroll, Vector2(0, 40)) << "used inside";
}

TEST_F(GuiTest, AContextClickFollowsTheRightClickAndCountsAsAMouseEvent) {
  std::vector<EventType> types;
  drawer->draw = [&] {
    const Event& e = Event::current();
    // Leaves out the layout and repaint passes, which carry a pointer position but are not mouse
    // events.
    if (e.isMouse()) types.push_back(e.type);
  };
  backend.ContextClick({5, 5});
  Step();
  EXPECT_EQ(types, (std::vector<EventType>{EventType::MouseDown, EventType::MouseUp, EventType::ContextClick}));
}

TEST_F(GuiTest, OnlyTheFirstControlUnderAPressTakesItAndLaterOnesSeeItUsed) {
  std::vector<std::string> seen;
  drawer->draw = [&] {
    if (GUI::Button({0, 0, 100, 100}, "top")) seen.push_back("top");
    if (GUI::Button({0, 0, 100, 100}, "under")) seen.push_back("under");
    // Use() turns type into Used while rawType keeps the original kind, so code further down can
    // still tell that this was a press.
    if (Event::current().rawType == EventType::MouseDown) seen.push_back(Event::current().type == EventType::Used ? "used" : "free");
  };
  backend.Click({50, 50});
  Step();
  // In the press pass neither button returns true, and the check at the end finds the event used.
  // In the release pass the top button reports its click; the one under it never held the press.
  EXPECT_EQ(seen, (std::vector<std::string>{"used", "top"}));
}

TEST_F(GuiTest, PassesRunLayoutThenEachEventThenLayoutAndRepaint) {
  std::vector<EventType> types;
  drawer->draw = [&] { types.push_back(Event::current().type); };
  backend.Press({1, 1});
  // One key stroke is two events, down and up, so with the press there are three event passes
  // between the two layouts.
  backend.Key(KeyCode::A, EventModifiers::Shift);
  Step();
  EXPECT_EQ(types, (std::vector<EventType>{EventType::Layout, EventType::MouseDown, EventType::KeyDown, EventType::KeyUp,
                                          EventType::Layout, EventType::Repaint}));
}

TEST_F(GuiTest, DisabledControlsAreDrawnButReactToNothing) {
  int clicks = 0;
  drawer->draw = [&] {
    // Set inside the closure because each pass starts enabled again.
    GUI::SetEnabled(false);
    if (GUI::Button({0, 0, 100, 20}, "off")) ++clicks;
  };
  backend.Click({10, 10});
  Step();
  EXPECT_EQ(clicks, 0);
  // No hover is recorded even though the click left the pointer at 10,10, over the button.
  EXPECT_EQ(backend.Lines(), (std::vector<std::string>{"Button 'off' 0,0 100x20 button disabled"}));
}

TEST_F(GuiTest, StateIsRecordedWithEachCallAndResetAtEachPass) {
  drawer->draw = [&] {
    GUI::Label({0, 0, 10, 10}, "plain");
    GUI::SetColor({1, 1, 0, 0.5f});
    GUI::SetContentColor({0, 1, 1, 1});
    GUI::SetDepth(-3);
    GUI::ScaleAroundPivot({2, 2}, {100, 100});
    GUI::Label({0, 0, 10, 10}, "tinted");
  };
  Step();
  // The second frame shows that the colours, depth and matrix set after the first label do not
  // carry over to it in later passes.
  Step();
  const RecordedCall* plain = backend.Find("plain");
  const RecordedCall* tinted = backend.Find("tinted");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(tinted, nullptr);
  EXPECT_EQ(plain->color, Color(1, 1, 1, 1));
  EXPECT_EQ(plain->matrix, Matrix4x4::identity);
  EXPECT_EQ(plain->depth, 0);
  EXPECT_EQ(tinted->color, Color(1, 1, 0, 0.5f));
  // The recorded content colour is the product with the GUI colour, channel by channel: (1*0, 1*1,
  // 0*1, 0.5*1) = (0, 1, 0, 0.5).
  EXPECT_EQ(tinted->contentColor, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(tinted->depth, -3);
  // Doubling around 100,100 sends the origin to 100 + 2 * (0 - 100) = -100 on both axes.
  const Vector3 corner = tinted->matrix.MultiplyPoint(Vector3(0, 0, 0));
  EXPECT_EQ(corner, Vector3(-100, -100, 0));
}

// Each pass starts from the built-in skin, and a skin set in a pass is held by the
// GUI for that pass, however soon its owner lets go of it.
// The repaint (and every event without a position of its own) is judged where the
// pointer last was: a control away from the screen's corner shows its hover, and a
// held repeat button stays held across frames.
TEST_F(GuiTest, TheRepaintKnowsWhereThePointerIs) {
  std::vector<bool> held;
  drawer->draw = [&] {
    GUI::Button({0, 0, 50, 20}, "corner");
    GUI::Button({300, 200, 100, 40}, "away");
    const bool h = GUI::RepeatButton({300, 300, 100, 40}, "repeat");
    // A repeat button reports true in any pass while held, so only the repaint is noted: one entry
    // per Step().
    if (Event::current().type == EventType::Repaint) held.push_back(h);
  };
  backend.MoveTo({350, 220});
  Step();
  EXPECT_TRUE(backend.Find("away")->hover);
  EXPECT_FALSE(backend.Find("corner")->hover);
  backend.MoveTo({350, 320});
  backend.Press({350, 320});
  Step();
  Step();
  backend.Key(KeyCode::A);  // a key event has no pointer of its own either
  Step();
  backend.Release({350, 320});
  Step();
  // One entry a frame: pointer moved elsewhere, pressed, held with no events, held during a key
  // event, released.
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false}));
  EXPECT_TRUE(backend.Find("repeat")->hover);
}

TEST_F(GuiTest, ASkinSetInAPassLastsForThatPassOnly) {
  const GUISkin* builtin = &GUI::skin();
  std::vector<const GUISkin*> atStart;
  drawer->draw = [&] {
    atStart.push_back(&GUI::skin());
    auto own = std::make_shared<GUISkin>();
    own->label.name = "own label";
    // SetSkin hands back the custom skin it replaces, or null when that was the built-in one. The
    // check runs in each pass, so it also fails if a skin outlives its pass.
    EXPECT_EQ(GUI::SetSkin(own), nullptr) << "the built-in skin was in use";
    // Drops the test's own reference before the label is drawn, so the GUI's hold is what keeps
    // the skin alive for the rest of the pass.
    own.reset();
    GUI::Label({0, 0, 10, 10}, "own");
  };
  Step();
  Step();
  // Two frames without input make six passes; four is enough to include a pass of the second
  // frame.
  ASSERT_GE(atStart.size(), 4u);
  for (const GUISkin* s : atStart) EXPECT_EQ(s, builtin);
  const RecordedCall* own = backend.Find("own");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->style, "own label");
}

TEST_F(GuiTest, TheMatrixMapsThePointerBackIntoControls) {
  int clicks = 0;
  drawer->draw = [&] {
    // A quarter turn with y pointing down takes (x, y) to (-y, x), so the button covers x 0 to 50
    // and y 0 to 20 on the screen. The click must be mapped back through the inverse to hit the
    // rect as written.
    GUI::RotateAroundPivot(90, {0, 0});
    if (GUI::Button({0, -50, 20, 50}, "turned")) ++clicks;
  };
  // Turned a quarter clockwise, the button's (10, -25) lands at (25, 10) on the screen.
  backend.Click({25, 10});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, FocusByNameHandsOverAtTheEndOfTheNextRepaint) {
  std::string a = "a", b = "b";
  std::vector<std::string> focusDuringPasses;
  drawer->draw = [&] {
    GUI::SetNextControlName("first");
    GUI::TextField({0, 0, 100, 20}, a);
    GUI::SetNextControlName("second");
    GUI::TextField({0, 30, 100, 20}, b);
    // Read within the pass, so the last entry is what the repaint itself saw.
    focusDuringPasses.emplace_back(GUI::GetNameOfFocusedControl());
  };
  Step();
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "");
  // Only leaves a request: the focused name stays empty until a repaint has finished.
  GUI::FocusControl("second");
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "");
  Step();
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "second");
  // Not before the repaint had ended.
  EXPECT_EQ(focusDuringPasses.back(), "");
  backend.Type("!");
  Step();
  EXPECT_EQ(b, "b!");
  EXPECT_EQ(a, "a");

  // A name no control carries ends in no focus at all, not in keeping the old one; the keyboard
  // control goes back to 0.
  GUI::FocusControl("nobody");
  Step();
  EXPECT_EQ(GUI::GetNameOfFocusedControl(), "");
  EXPECT_EQ(GUI::keyboardControl(), 0);
}

TEST_F(GuiTest, ScaleModesPlaceATextureAsTheirRulesSay) {
  struct Case {
    ScaleMode mode;
    float aspect;
    Rect screen, coords;
  };
  // With aspect 2 in a 100x100 square, fitting gives a height of 100 / 2 = 50, centred at y 25,
  // and shows the whole image. Cropping fills the square and shows half of the image's width,
  // centred from 0.25 to 0.75. An aspect of 0.5 swaps the axes.
  const Case cases[] = {
      {ScaleMode::StretchToFill, 2.0f, {0, 0, 100, 100}, {0, 0, 1, 1}},
      {ScaleMode::ScaleToFit, 2.0f, {0, 25, 100, 50}, {0, 0, 1, 1}},
      {ScaleMode::ScaleToFit, 0.5f, {25, 0, 50, 100}, {0, 0, 1, 1}},
      {ScaleMode::ScaleAndCrop, 2.0f, {0, 0, 100, 100}, {0.25f, 0, 0.5f, 1}},
      {ScaleMode::ScaleAndCrop, 0.5f, {0, 0, 100, 100}, {0, 0.25f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    Rect screen, coords;
    GUI::CalculateScaledTextureRects({0, 0, 100, 100}, c.mode, c.aspect, screen, coords);
    EXPECT_EQ(screen, c.screen) << static_cast<int>(c.mode) << " " << c.aspect;
    EXPECT_EQ(coords, c.coords) << static_cast<int>(c.mode) << " " << c.aspect;
  }
}

TEST_F(GuiTest, TexturesAreDrawnWithTheirCoordinatesAndANullTextureDrawsNothing) {
  UI::Texture2D wide(200, 100);
  drawer->draw = [&] {
    GUI::DrawTexture({0, 0, 100, 100}, &wide, ScaleMode::ScaleToFit);
    GUI::DrawTexture({0, 0, 100, 100}, nullptr);
    GUI::DrawTextureWithTexCoords({10, 10, 20, 20}, &wide, {0.5f, 0.5f, 0.5f, 0.5f}, false);
  };
  Step();
  // Three calls were made and the null texture left no record. This asserts because the lines
  // below index the list.
  ASSERT_EQ(backend.calls().size(), 2u);
  EXPECT_EQ(backend.calls()[0].rect, Rect(0, 25, 100, 50));
  // The recorder keeps the pointer, not a copy of the texture, so the texture has to outlive the
  // check.
  EXPECT_EQ(backend.calls()[0].image, &wide);
  EXPECT_EQ(backend.calls()[1].texCoords, Rect(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(GuiTest, UnbalancedGroupsAreReportedAndDoNotLeakIntoTheNextPass) {
  drawer->draw = [&] {
    GUI::EndGroup();
    GUI::BeginGroup({50, 50, 10, 10});
  };
  Step();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "EndGroup without a matching begin"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "was not ended in this pass"));
  // Draws at the top level. Had the group at 50,50 stayed open, the label would be recorded at
  // 51,52.
  drawer->draw = [&] { GUI::Label({1, 2, 3, 4}, "free"); };
  Step();
  EXPECT_EQ(backend.Find("free")->rect, Rect(1, 2, 3, 4));
}

TEST_F(GuiTest, SkinStylesAreFoundByNameAndAnUnknownOneWarns) {
  GUISkin skin;
  GUIStyle custom("Title");
  skin.customStyles.push_back(custom);
  // Lookup ignores case and returns the address of the skin's own member, not a copy.
  EXPECT_EQ(skin.FindStyle("BUTTON"), &skin.button);
  EXPECT_EQ(skin.GetStyle("title").name, "Title");
  // An unknown name gives the shared empty style, compared by address, so a caller always gets a
  // usable reference along with the warning.
  EXPECT_EQ(&skin.GetStyle("missing"), &GUIStyle::none());
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Unable to find style 'missing'"));
}

// A backend may draw GUI from inside its Draw: the call it is reading is not
// filled again by the nested one.
TEST_F(GuiTest, AControlDrawnFromInsideDrawLeavesTheOuterCallAlone) {
  // Draw is entered again while the outer call is still being read, and afterwards reads the outer
  // call's text, rect and kind once more. Shared storage refilled by the inner button would show
  // up there as "inner", 5 and Button.
  struct Nesting final : GuiBackend {
    std::vector<std::string> seen;
    void Draw(const DrawCall& call) override {
      seen.push_back(std::string(call.text) + " begins");
      if (call.text == "outer") GUI::Button({5, 5, 10, 10}, "inner");
      seen.push_back(std::string(call.text) + " ends at " + std::to_string(call.rect.x) + " as " + ToString(call.kind));
    }
    std::span<const Event> Events() override { return {}; }
    Vector2 ScreenSize() const override { return {800, 600}; }
  } nesting;
  GuiBackend::SetCurrent(&nesting);
  drawer->draw = [&] {
    GUI::Label({1, 1, 10, 10}, "outer");
    GUI::Label({2, 2, 10, 10}, "after");
  };
  Step();
  // The current backend is not owned, so the fixture's is put back before the local one goes out
  // of scope.
  GuiBackend::SetCurrent(&backend);
  const std::vector<std::string> expected = {"outer begins", "inner begins", "inner ends at 5.000000 as Button",
                                             "outer ends at 1.000000 as Label", "after begins",
                                             "after ends at 2.000000 as Label"};
  EXPECT_EQ(nesting.seen, expected);
}

TEST_F(GuiTest, ACallOutsideAPassDrawsNothing) {
  // No Step() has run, so no pass is open: the button returns false and the current event reads as
  // Ignore.
  EXPECT_FALSE(GUI::Button({0, 0, 10, 10}, "x"));
  EXPECT_EQ(Event::current().type, EventType::Ignore);
  EXPECT_TRUE(backend.calls().empty());
}

// A field of 8-unit characters (the recording backend's measure of the built-in
// 16-point style) whose text starts 4 units in: offset i is at x = 4 + 8 i.
class TextEditingTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Captures the fixture, so a test can change text, password or maxLength between frames and
    // the next pass uses the new values.
    drawer->draw = [&] {
      if (password) {
        GUI::PasswordField({0, 0, 200, 20}, text, U'•', maxLength);
      } else {
        GUI::TextField({0, 0, 200, 20}, text, maxLength);
      }
    };
  }
  // The default x is far to the right of the text ("abcdef" ends at 4 + 8 * 6 = 52), which puts
  // the caret at the end. It steps a frame, so keys queued afterwards find the field focused.
  void Focus(float x = 190) {
    backend.Click({x, 10});
    Step();
  }
  void Keys(std::initializer_list<KeyCode> keys, EventModifiers mods = EventModifiers::None) {
    for (KeyCode k : keys) backend.Key(k, mods);
  }
  // The field is the only control, so it is the last call. Needs a repaint first, and the
  // reference ends with the next one, so fetch it again after each Step().
  const RecordedCall& Field() const { return backend.calls().back(); }

  std::string text = "abcdef";
  bool password = false;
  // -1 sets no limit; the double paste below grows the text to 12 letters.
  int maxLength = -1;
};

TEST_F(TextEditingTest, TheCaretMovesAndEditsWhereItStands) {
  struct Case {
    const char* name;
    // Queues keys only; the text changes when the loop steps.
    std::function<void(RecordingGuiBackend&)> keys;
    std::string text;
  };
  using M = EventModifiers;
  // Each case starts with "abcdef" and the caret at 6. In "backspace and delete" the caret moves
  // to 4, Backspace takes "d" and leaves it at 3, and Delete takes "e", giving "abcf". In the case
  // of the arrow and the selection, offsets 0 to 2 are selected and Left goes to 0, the
  // selection's left side, without deleting.
  const Case cases[] = {
      {"arrows", [](RecordingGuiBackend& b) { b.Key(KeyCode::LeftArrow); b.Key(KeyCode::LeftArrow); b.Type("X"); }, "abcdXef"},
      {"home and end", [](RecordingGuiBackend& b) { b.Key(KeyCode::Home); b.Type("<"); b.Key(KeyCode::End); b.Type(">"); }, "<abcdef>"},
      {"right stops at the end", [](RecordingGuiBackend& b) { b.Key(KeyCode::RightArrow); b.Type("!"); }, "abcdef!"},
      {"left stops at the start", [](RecordingGuiBackend& b) { for (int i = 0; i < 9; ++i) b.Key(KeyCode::LeftArrow); b.Type("!"); }, "!abcdef"},
      {"backspace and delete", [](RecordingGuiBackend& b) { b.Key(KeyCode::LeftArrow); b.Key(KeyCode::LeftArrow); b.Key(KeyCode::Backspace); b.Key(KeyCode::Delete); }, "abcf"},
      {"shift selects, typing replaces", [](RecordingGuiBackend& b) { b.Key(KeyCode::LeftArrow, M::Shift); b.Key(KeyCode::LeftArrow, M::Shift); b.Type("Z"); }, "abcdZ"},
      {"an arrow ends a selection at its side", [](RecordingGuiBackend& b) { b.Key(KeyCode::Home); b.Key(KeyCode::RightArrow, M::Shift); b.Key(KeyCode::RightArrow, M::Shift); b.Key(KeyCode::LeftArrow); b.Type("|"); }, "|abcdef"},
      {"backspace takes the selection", [](RecordingGuiBackend& b) { b.Key(KeyCode::Home, M::Shift); b.Key(KeyCode::Backspace); }, ""},
      {"select all, copy, paste twice", [](RecordingGuiBackend& b) { b.Key(KeyCode::A, M::Control); b.Key(KeyCode::C, M::Control); b.Key(KeyCode::End); b.Key(KeyCode::V, M::Control); }, "abcdefabcdef"},
      {"cut and paste at the start", [](RecordingGuiBackend& b) { b.Key(KeyCode::LeftArrow, M::Shift); b.Key(KeyCode::X, M::Control); b.Key(KeyCode::Home); b.Key(KeyCode::V, M::Control); }, "fabcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the focus and caret of the case before, so Focus() starts afresh for each one.
    GUI::ResetForTests();
    text = "abcdef";
    backend.SetClipboardText("");
    Focus();
    c.keys(backend);
    Step();
    EXPECT_EQ(text, c.text);
  }
}

// Persian held shaped, in visual order: the caret steps over whole letters (two
// bytes each) and is drawn where they stand.
TEST_F(TextEditingTest, ShapedPersianEditsByLettersAndTheCaretStandsBetweenThem) {
  text = "ﺍﺿﺭ";  // three presentation forms, three bytes each
  Focus();
  EXPECT_EQ(Field().caret.x, 4 + 8 * 3) << "focus by a click past the end: at the end";
  EXPECT_TRUE(Field().caretVisible) << "shown as soon as it is placed";
  backend.Key(KeyCode::LeftArrow);
  Step();
  EXPECT_EQ(Field().caret.x, 4 + 8 * 2);
  // Goes in at offset 2 and moves the caret to 3; Shift with Left then selects just this letter,
  // from x 20 to 28.
  backend.Type("ﺏ");
  backend.Key(KeyCode::LeftArrow, EventModifiers::Shift);
  Step();
  EXPECT_EQ(text, "ﺍﺿﺏﺭ");
  ASSERT_EQ(Field().selection.size(), 1u);
  EXPECT_EQ(Field().selection[0].x, 4 + 8 * 2);
  EXPECT_EQ(Field().selection[0].width, 8);
  // A click between the first and second letter puts the caret there.
  backend.Click({4 + 8 + 3, 10});
  // The click at x 15 is (15 - 4) / 8 = 1.4 letters in, which rounds to offset 1. Backspace then
  // removes the whole first letter, not one byte of it, and the caret ends at offset 0.
  backend.Key(KeyCode::Backspace);
  Step();
  EXPECT_EQ(text, "ﺿﺏﺭ");
  EXPECT_EQ(Field().caret.x, 4);
}

TEST_F(TextEditingTest, DraggingSelectsAndShiftClickExtends) {
  Focus();
  backend.Press({4 + 8 * 1, 10});
  // x 38 is 4.25 letters in and rounds to offset 4, so the selection runs from 1 to 4 and covers
  // "bcd".
  backend.DragTo({4 + 8 * 4 + 2, 10});
  backend.Release({4 + 8 * 4 + 2, 10});
  Step();
  ASSERT_EQ(Field().selection.size(), 1u);
  EXPECT_EQ(Field().selection[0].x, 4 + 8);
  EXPECT_EQ(Field().selection[0].width, 8 * 3);
  backend.Type("-");
  Step();
  EXPECT_EQ(text, "a-ef");
  backend.Click({4 + 8 * 1, 10});
  // Press() takes no modifiers, so the shifted press is built by hand. It extends from the caret
  // at 1 to offset 3, and "+" then replaces "-e".
  Event shiftPress = Event::Mouse(EventType::MouseDown, {4 + 8 * 3, 10});
  shiftPress.modifiers = EventModifiers::Shift;
  backend.Push(shiftPress);
  backend.Release({4 + 8 * 3, 10});
  backend.Type("+");
  Step();
  EXPECT_EQ(text, "a+f");
}

// A password shows its mask, is never copied out, and takes pastes up to its length.
TEST_F(TextEditingTest, APasswordMasksAndIsNotCopied) {
  password = true;
  maxLength = 8;
  text = "secret";
  backend.SetClipboardText("kept");
  Focus();
  EXPECT_EQ(Field().text, "••••••");
  backend.Key(KeyCode::A, EventModifiers::Control);
  backend.Key(KeyCode::C, EventModifiers::Control);
  backend.Key(KeyCode::X, EventModifiers::Control);
  Step();
  EXPECT_EQ(backend.ClipboardText(), "kept");
  EXPECT_EQ(text, "secret") << "a cut that copies nothing takes nothing";
  // Drops the selection made by Control+A; otherwise the paste would replace the password instead
  // of adding to it.
  backend.Key(KeyCode::End);
  // Six letters are there and eight are allowed, so only "12" of the paste fits.
  backend.SetClipboardText("1234567\n");
  backend.Key(KeyCode::V, EventModifiers::Control);
  Step();
  EXPECT_EQ(text, "secret12");
  EXPECT_EQ(Field().text, "••••••••");
  // The mask character takes three bytes in UTF-8, so a caret placed by bytes of the real text
  // would be wrong here.
  EXPECT_EQ(Field().caret.x, 4 + 8 * 8) << "one mask character a letter";
}

}  // namespace
}  // namespace Engine::GUI
