/*
 * Drives the controls with simulated fingers and checks their flags, axes and events after each
 * frame. Most tests create a manager, place controls by hand, run a frame so that they start, and
 * then land, slide or lift a finger, with a frame after each step to let the controls see it. The
 * resizer test instead raises the gesture detectors' events directly. Buttons write their events
 * to a shared journal, which shows their order across controls.
 */
#include "input/io/JoyControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "input/io/JoyElementResizer.h"
#include "input/io/SwipeScaleRotation.h"
#include "input/io/TapHoldDrag.h"
#include "input/testing/InputTestSupport.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::Rect;

class JoyControlsTest : public Testing::InputTest {
 protected:
  // The flags are global and would freeze the controls of later tests. TearDown also runs when an
  // assertion ends a test early.
  void TearDown() override {
    Global::IsGamePaused = false;
    Global::CutSceneEnable = false;
    InputTest::TearDown();
  }
  // The control gets no Transform, so its Update leaves this Position alone and no canvas is
  // needed.
  template <class T>
  T& Control(const std::string& name, const Rect& at) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    auto& c = o.AddComponent<T>();
    c.Position = at;
    return c;
  }
  JoyButton& Button(const std::string& name, const Rect& at) {
    JoyButton& b = Control<JoyButton>(name, at);
    // The name is captured by value because the handler outlives this call.
    b.Pressed.Add([this, name](Engine::Object*, const Engine::EventArgs&) { journal.push_back(name + " pressed"); });
    b.Released.Add([this, name](Engine::Object*, const Engine::EventArgs&) { journal.push_back(name + " released"); });
    return b;
  }
  std::vector<std::string> journal;
};

TEST_F(JoyControlsTest, AButtonIsPressedHeldAndLetGo) {
  NewManager();
  // The finger's x of 150 lies within both buttons, so moving it up alone leads from fire to jump,
  // whose rectangle covers y from 240 to 280.
  JoyButton& fire = Button("fire", Rect(100, 100, 100, 50));
  JoyButton& jump = Button("jump", Rect(130, 240, 60, 40));
  Frame();
  Land(0, 150, 125);
  Frame();
  EXPECT_TRUE(fire.IsPressed());
  EXPECT_TRUE(fire.IsDown());
  Frame();
  EXPECT_FALSE(fire.IsPressed()) << "only in the landing frame";
  Slide(0, 150, 250);  // 100 px above the rectangle's top
  Frame();
  EXPECT_TRUE(fire.IsDown());
  Slide(0, 150, 251);  // 101 px: inside jump's rectangle
  Frame();
  EXPECT_TRUE(fire.IsReleased());
  EXPECT_FALSE(fire.IsDown());
  Slide(0, 150, 255);
  Frame();
  EXPECT_FALSE(jump.IsDown()) << "the finger was used: it presses nothing more until lifted";
  // Lifting and landing again makes a fresh touch, which jump may take at the very place where it
  // ignored the used one.
  Lift(0, 150, 255);
  Frame();
  Land(0, 150, 255);
  Frame();
  EXPECT_TRUE(jump.IsDown());
  // One entry per change: holding adds none, and jump appears only after the second landing.
  EXPECT_EQ(journal, (std::vector<std::string>{"fire pressed", "fire released", "jump pressed"}));
}

TEST_F(JoyControlsTest, CirclesSlidingFingersAndSticks) {
  NewManager();
  JoyButton& round = Button("round", Rect(0, 0, 100, 100));
  round.Circle = true;
  Frame();
  // 45 off the centre on both axes is a distance of about 63.6, more than the radius 50.
  Land(0, 5, 5);  // the square's corner, outside the circle
  Frame();
  EXPECT_FALSE(round.IsDown());
  Lift(0, 5, 5);
  Frame();

  JoyButton& slide = Button("slide", Rect(300, 0, 100, 100));
  JoyStick& stick = Control<JoyStick>("stick", Rect(300, 200, 100, 100));
  // Lands 50 px left of the button, so only the later slide can bring it in, through the button's
  // search for moved touches.
  Land(1, 250, 50);
  Frame();
  Slide(1, 350, 50);  // onto the button: taken
  Frame();
  EXPECT_TRUE(slide.IsDown());
  // Finger 1 still holds the button, so finger 0 is used for the stick. It too lands 50 px
  // outside.
  Land(0, 250, 250);
  Frame();
  Slide(0, 350, 250);  // onto the stick: a stick takes landing fingers only
  Frame();
  EXPECT_FALSE(stick.IsDetecting());
}

TEST_F(JoyControlsTest, StickAxes) {
  NewManager();
  JoyStick& stick = Control<JoyStick>("stick", Rect(0, 0, 200, 100));  // centre (100, 50), radius 50
  // Each row gives the finger's position, then the raw and rounded value of each axis. An offset
  // of 10 is 10 / 50 = 0.2, and 25.5 is 0.51.
  struct Case {
    float x, y;
    float h, rh, v, rv;
  } cases[] = {
      {180, 50, 1, 1, 0, 0},        // clamped to the radius
      {110, 50, 0.2f, 0, 0, 0},     // the threshold 0.2 must be passed
      {100, 75, 0, 0, 0.5f, 0},     // 0.5 is not above 0.5
      {100, 75.5f, 0, 0, 0.51f, 1},
      {100, 24.5f, 0, 0, -0.51f, -1},
  };
  Frame();
  for (const Case& c : cases) {
    // Lands in the centre first, because the stick would not take a finger that landed elsewhere
    // and slid in.
    Land(0, 100, 50);
    Frame();
    Slide(0, c.x, c.y);
    Frame();
    EXPECT_NEAR(stick.HorizontalAxis(), c.h, 1e-4f) << c.x << "," << c.y;
    // Compared exactly: Round returns nothing but -1, 0 and 1.
    EXPECT_EQ(stick.RoundedHorizontalAxis(), c.rh) << c.x << "," << c.y;
    EXPECT_NEAR(stick.VerticalAxis(), c.v, 1e-4f) << c.x << "," << c.y;
    EXPECT_EQ(stick.RoundedVerticalAxis(), c.rv) << c.x << "," << c.y;
    // Each case must end with the stick empty, so that the next landing is taken anew and no axis
    // value carries over.
    Lift(0, c.x, c.y);
    Frame();
    EXPECT_EQ(stick.HorizontalAxis(), 0);
    EXPECT_FALSE(stick.IsDetecting());
  }

  // Free: measured from where the finger landed.
  stick.Free = true;
  // Far from the centre on purpose: a stick that is not Free would report -1 and -0.6 here. The
  // slide of 25 px then gives 25 / 50 = 0.5.
  Land(0, 20, 20);
  Frame();
  EXPECT_EQ(stick.StartPosition(), Engine::Vector2(20, 20));
  Slide(0, 45, 20);
  Frame();
  EXPECT_NEAR(stick.HorizontalAxis(), 0.5f, 1e-4f);
  Lift(0, 45, 20);
  Frame();

  // A stick of no size reports 0, never NaN.
  JoyStick& flat = Control<JoyStick>("flat", Rect(500, 0, 0, 100));
  // The width 0 makes the radius 0 and the clamp cuts any offset to 0, so a plain division would
  // be 0 / 0.
  Land(1, 500, 50);
  Frame();
  Slide(1, 520, 50);
  Frame();
  EXPECT_EQ(flat.HorizontalAxis(), 0);
  EXPECT_FALSE(std::isnan(flat.VerticalAxis()));
}

TEST_F(JoyControlsTest, PauseAndCutScenesFreezeTheControls) {
  NewManager();
  JoyButton& button = Button("b", Rect(0, 0, 100, 100));
  JoyStick& stick = Control<JoyStick>("s", Rect(200, 0, 100, 100));
  Frame();
  Land(0, 50, 50);
  Land(1, 250, 50);
  Frame();
  ASSERT_TRUE(button.IsDown());
  // Unpaused, this would give 40 / 50 = 0.8 on the horizontal axis.
  Slide(1, 290, 50);
  Global::IsGamePaused = true;
  Frame();
  EXPECT_EQ(stick.HorizontalAxis(), 0) << "the stick did not move while paused";
  Lift(0, 50, 50);
  Frame();
  EXPECT_TRUE(button.IsDown()) << "nor was the button let go";
  // The pause ends before the next frame, which shows that a cut-scene freezes the controls on its
  // own.
  Global::IsGamePaused = false;
  Global::CutSceneEnable = true;
  Frame();
  EXPECT_TRUE(button.IsDown());
  Global::CutSceneEnable = false;
  // The first step that is not frozen catches up with the finger lifted during the pause.
  Frame();
  EXPECT_FALSE(button.IsDown());
}

TEST_F(JoyControlsTest, ControlsLetGoOfTheirFingersWhenDestroyed) {
  InputManager& input = NewManager();
  JoyButton& button = Button("b", Rect(0, 0, 100, 100));
  JoyStick& stick = Control<JoyStick>("s", Rect(200, 0, 100, 100));
  Frame();
  Land(0, 50, 50);
  Land(1, 250, 50);
  Frame();
  // Without this check the test would also pass if no lock had ever been set.
  ASSERT_TRUE(input.GetTouchState(0)->IsLocked());
  ASSERT_TRUE(input.GetTouchState(1)->IsLocked());
  Engine::Destroy(button.gameObject());
  Engine::Destroy(stick.gameObject());
  // Both fingers stay down, so their records still exist and can be asked for their locks after
  // the controls are gone.
  Frame();
  EXPECT_FALSE(input.GetTouchState(0)->IsLocked());
  EXPECT_FALSE(input.GetTouchState(1)->IsLocked());
}

TEST_F(JoyControlsTest, WithoutAnInputManagerTheControlsWarnAndTakeNothing) {
  // No NewManager call comes before this. The first frame runs Start, which logs the warnings; the
  // landing after it finds no manager to search.
  JoyButton& button = Button("b", Rect(0, 0, 100, 100));
  Control<JoyStick>("s", Rect(200, 0, 100, 100));
  Frame();
  Land(0, 50, 50);
  Frame();
  EXPECT_FALSE(button.IsDown());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "to make JoyButton works correctly"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "to make joystick works correctly"));
}

TEST_F(JoyControlsTest, TheResizerMovesAndResizesTheControls) {
  NewManager();
  JoyButton& a = Button("a", Rect(100, 100, 100, 100));
  JoyButton& b = Button("b", Rect(300, 100, 50, 50));
  Engine::SceneObject& o = *Engine::SceneObject::Create("resizer");
  o.SetActive(false);
  auto& resizer = o.AddComponent<JoyElementResizer>();
  resizer.Elements = std::vector<Engine::Ref<JoyElement>>{Engine::Ref<JoyElement>(a), Engine::Ref<JoyElement>(b)};
  o.SetActive(true);
  // Checked without a frame in between: activation itself disables the controls and selects the
  // first.
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(b.enabled());
  EXPECT_EQ(resizer.SelectedElement(), &a);
  ASSERT_NE(resizer.TapDetector(), nullptr);
  EXPECT_TRUE(resizer.DragDetector()->IsEnabled());

  // The point lies in b, which covers x from 300 to 350 and y from 100 to 150.
  resizer.TapDetector()->Tap.Raise(nullptr, TapGestureEventArgs(1, {{310, 110}}, 1));
  EXPECT_EQ(resizer.SelectedElement(), &b);
  resizer.TapDetector()->Tap.Raise(nullptr, TapGestureEventArgs(1, {{10, 10}}, 1));
  EXPECT_EQ(resizer.SelectedElement(), &b) << "a tap elsewhere changes nothing";
  // The movement is added to the corner, 300 + 5 and 100 - 5, and the size stays.
  resizer.DragDetector()->Drag.Raise(nullptr, DragGestureEventArgs(1, {}, {5, -5}, {5, -5}, {}));
  EXPECT_EQ(b.Position, Rect(305, 95, 50, 50));

  resizer.TapDetector()->Tap.Raise(nullptr, TapGestureEventArgs(1, {{150, 150}}, 1));
  // Scale factors refer to the size at this event, not to the last result: 0.1 gives 10, raised to
  // 16, and 1.5 then gives 150 from the first 100, not 24 from 16. The centre stays at (150, 150),
  // so the corner is 150 - 8 = 142 and then 150 - 75 = 75.
  resizer.ScaleDetector()->ScaleStart.Raise(nullptr, GestureEventArgs(2, {}));
  resizer.ScaleDetector()->Scale.Raise(nullptr, ScaleGestureEventArgs(2, {}, 0.1f));
  EXPECT_EQ(a.Position, Rect(142, 142, 16, 16)) << "MinSize, around the old centre";
  resizer.ScaleDetector()->Scale.Raise(nullptr, ScaleGestureEventArgs(2, {}, 1.5f));
  EXPECT_EQ(a.Position, Rect(75, 75, 150, 150));

  // Deactivation undoes the activation: the controls work again, the selection is dropped and the
  // detectors stop.
  o.SetActive(false);
  EXPECT_TRUE(a.enabled());
  EXPECT_TRUE(b.enabled());
  EXPECT_EQ(resizer.SelectedElement(), nullptr);
  EXPECT_FALSE(resizer.TapDetector()->IsEnabled());

  // Missing or empty lists select nothing.
  for (auto elements : {std::optional<std::vector<Engine::Ref<JoyElement>>>{},
                        std::optional<std::vector<Engine::Ref<JoyElement>>>{std::vector<Engine::Ref<JoyElement>>{}},
                        std::optional<std::vector<Engine::Ref<JoyElement>>>{std::vector<Engine::Ref<JoyElement>>{{}}}}) {
    Engine::SceneObject& other = *Engine::SceneObject::Create("empty");
    other.SetActive(false);
    auto& r = other.AddComponent<JoyElementResizer>();
    r.Elements = elements;
    other.SetActive(true);
    EXPECT_EQ(r.SelectedElement(), nullptr);
    // The handlers run here with nothing selected and must get by without an element to move or
    // scale.
    r.TapDetector()->Tap.Raise(nullptr, TapGestureEventArgs(1, {{150, 150}}, 1));
    r.ScaleDetector()->Scale.Raise(nullptr, ScaleGestureEventArgs(2, {}, 2));
    EXPECT_EQ(r.SelectedElement(), nullptr);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO
