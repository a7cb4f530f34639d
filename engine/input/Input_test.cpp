#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
  Input::SetKey(KeyCode::Escape, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::SetKey(KeyCode::Escape, true);  // key repeat is no new press
  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKey());
  Input::SetKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Input::EndFrame();
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, LeftMouseIsTouchZeroThroughItsPhases) {
  Input::SetMousePosition({10, 20});
  Input::SetMouseButton(0, true);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
  Input::EndFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetMousePosition({15, 20});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
  Input::SetMouseButton(0, false);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::EndFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, -1) << "out of range: an empty touch";
  Input::SetMouseButton(1, true);
  EXPECT_EQ(Input::touchCount(), 0) << "only the left button touches";
}

// Each case: a first tap at (100, 100) from 1.0 s to 1.1 s, then a touch landing at `at`, `where`.
TEST_F(InputTest, ATouchLandingSoonWhereTheLastEndedCountsOneTapMore) {
  struct Case {
    const char* name;
    double at;
    Vector2 where;
    int tapCount;
  };
  const Case cases[] = {
      {"soon, near", 1.3, {110, 95}, 2},
      {"just in time", 1.1 + Input::kTapInterval, {100, 100}, 2},
      {"too late", 1.11 + Input::kTapInterval, {100, 100}, 1},
      {"too far", 1.3, {100 + Input::kTapSlop + 1, 100}, 1},
      {"no time given", Input::kNoTime, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    Input::TouchDown(3, {100, 100}, 1.0);
    Input::EndFrame();
    Input::TouchUp(3, {100, 100}, 1.1);
    Input::EndFrame();
    Input::TouchDown(5, c.where, c.at);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount);
  }
}

TEST_F(InputTest, TapsCountOnAcrossARunAndTouchesCarryTheTimeBetweenChanges) {
  // Three quick taps by the mouse's stand-in touch; a second finger tapping far away counts on its own.
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    const double t = 2.0 + 0.3 * i;
    Input::SetMousePosition({50, 50}, t);
    Input::SetMouseButton(0, true, t);
    counts.push_back(Input::GetTouch(0).tapCount);
    Input::TouchDown(1, {400, 400}, t);
    counts.push_back(Input::GetTouch(1).tapCount);
    Input::EndFrame();
    Input::SetMouseButton(0, false, t + 0.1);
    Input::TouchUp(1, {400, 400}, t + 0.1);
    Input::EndFrame();
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3}));

  Input::TouchDown(2, {0, 0}, 10.0);
  EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f) << "a new touch has not changed yet";
  Input::EndFrame();
  Input::TouchMove(2, {5, 0}, 10.25);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.25f);
  Input::EndFrame();
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.25f) << "a still touch keeps its last gap";
  Input::TouchUp(2, {5, 0}, 11.0);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.75f);
  Input::EndFrame();
  // The change times follow their touches when an ended one before them goes.
  Input::TouchDown(3, {0, 0}, 20.0);
  Input::TouchDown(4, {300, 0}, 20.0);
  Input::EndFrame();
  Input::TouchUp(3, {0, 0}, 20.1);
  Input::EndFrame();
  Input::TouchMove(4, {310, 0}, 20.5);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.5f);
}

TEST_F(InputTest, KeyNumbersNameKeysAndMouseButtons) {
  struct Row {
    int number;
    KeyCode key;
  };
  const Row rows[] = {
      {0, KeyCode::None},           {8, KeyCode::Backspace},  {27, KeyCode::Escape},   {32, KeyCode::Space},
      {'0', KeyCode::Alpha0},       {'9', KeyCode::Alpha9},   {'a', KeyCode::A},       {'e', KeyCode::E},
      {'z', KeyCode::Z},            {127, KeyCode::Delete},   {273, KeyCode::UpArrow}, {276, KeyCode::LeftArrow},
      {282, KeyCode::F1},           {293, KeyCode::F12},      {304, KeyCode::LeftShift},
      {306, KeyCode::LeftControl},  {308, KeyCode::LeftAlt},  {319, KeyCode::Menu},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Input::KeyFromNumber(r.number), r.key) << r.number;
    EXPECT_EQ(Input::KeyNumber(r.key), r.number) << r.number;
  }
  for (const int unknown : {-1, int{'A'}, 294, 310, 323, 100000}) EXPECT_EQ(Input::KeyFromNumber(unknown), KeyCode::None) << unknown;

  Input::SetKey(KeyCode::LeftControl, true);
  Input::SetMouseButton(1, true);
  EXPECT_TRUE(Input::GetKey(306));
  EXPECT_TRUE(Input::GetKeyDown(306));
  EXPECT_TRUE(Input::GetKey(324)) << "mouse button 1";
  EXPECT_TRUE(Input::GetKeyDown(324));
  EXPECT_FALSE(Input::GetKey(323));
  EXPECT_FALSE(Input::GetKey(0));
  Input::EndFrame();
  Input::SetMouseButton(1, false);
  EXPECT_FALSE(Input::GetKeyDown(324));
  EXPECT_TRUE(Input::GetKeyUp(324));
  EXPECT_FALSE(Input::GetKeyUp(306));
}

TEST_F(InputTest, MouseAxesAndScrollCountThisFrameOnly) {
  Input::SetMousePosition({100, 100});
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "the first position is no movement";
  Input::EndFrame();
  Input::SetMousePosition({110, 95});
  Input::SetMousePosition({130, 80});
  Input::AddScroll({0, 1});
  Input::AddScroll({0, 2});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_EQ(Input::GetAxis("mouse x"), 0) << "names are exact";
  Input::EndFrame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, KeysAndButtonsByName) {
  Input::SetKey(KeyCode::Tab, true);
  EXPECT_TRUE(Input::GetKeyDown("tab"));
  EXPECT_TRUE(Input::GetButtonDown("Tab"));
  EXPECT_FALSE(Input::GetKeyDown("escape"));
  EXPECT_FALSE(Input::GetKeyDown("no such key"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1")) << "an unknown button";
  EXPECT_EQ(Input::KeyFromName("q"), KeyCode::Q);
  EXPECT_EQ(Input::KeyFromName("7"), KeyCode::Alpha7);
  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyDown("tab")) << "down in one frame only";
}

}  // namespace
}  // namespace Engine
