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

}  // namespace
}  // namespace Engine
