// Controls and detectors that hold a finger of an input manager which is then
// destroyed (a HUD kept across a scene load): the held record reads as gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "input/io/JoyControls.h"
#include "input/io/TapHoldDrag.h"
#include "input/testing/InputTestSupport.h"

namespace Tarvo::Framework::IO {
namespace {

using Engine::Rect;

class LostReferencesTest;

// A case builds its scene, takes a finger and hands back the check that runs
// after the manager is gone; `replace` puts a new manager in its place.
struct LostCase {
  std::string name;
  bool replace;
  std::function<std::function<void()>(LostReferencesTest&)> arrange;
};

class LostReferencesTest : public Testing::InputTest, public ::testing::WithParamInterface<LostCase> {
 public:
  using InputTest::Frame;
  using InputTest::Land;
  using InputTest::Lift;
  template <class T>
  T& Control(const Rect& at) {
    auto& c = Engine::SceneObject::Create("control")->AddComponent<T>();
    c.Position = at;
    return c;
  }
  void HoldFinger() {
    Frame();
    Land(0, 50, 50);
    Frame();
    Slide(0, 60, 60);
    Frame();
  }
  std::vector<std::string> journal;
};

TEST_P(LostReferencesTest, AHeldFingerOfADestroyedManagerReadsAsGone) {
  InputManager& old = NewManager();
  const std::function<void()> check = GetParam().arrange(*this);
  if (GetParam().replace) {
    // As a single scene load does between two frames: the old manager is freed
    // and the new one is the instance before the controls step again.
    Engine::DestroyImmediate(old.gameObject());
    NewManager();
  } else {
    Engine::Destroy(old.gameObject());
    Frame();
    ASSERT_EQ(InputManager::Instance(), nullptr);
  }
  Frame();  // the held record is read, or found gone, in this frame
  Frame();
  check();
}

std::vector<LostCase> Cases() {
  return {
      {"ButtonForgetsItsFingerWhenANewManagerCame", true,
       [](LostReferencesTest& t) -> std::function<void()> {
         JoyButton& b = t.Control<JoyButton>(Rect(0, 0, 100, 100));
         b.Pressed.Add([&t](Engine::Object*, const Engine::EventArgs&) { t.journal.push_back("pressed"); });
         b.Released.Add([&t](Engine::Object*, const Engine::EventArgs&) { t.journal.push_back("released"); });
         t.HoldFinger();
         EXPECT_TRUE(b.IsDown());
         return [&b, &t] {
           EXPECT_FALSE(b.IsDown());
           EXPECT_EQ(b.Touch(), nullptr);
           EXPECT_EQ(b.TouchPosition(), Engine::Vector2::zero);
           EXPECT_EQ(t.journal, std::vector<std::string>{"pressed"}) << "the lost finger raises nothing";
           // The new manager's fingers press it as usual.
           LostReferencesTest::Lift(0, 60, 60);
           t.Frame();
           LostReferencesTest::Land(0, 50, 50);
           t.Frame();
           EXPECT_TRUE(b.IsDown());
           InputManager* now = InputManager::Instance();
           ASSERT_NE(now, nullptr);
           EXPECT_TRUE(now->GetTouchState(0)->IsLockedBy(&b));
         };
       }},
      {"ButtonWithoutAnyManagerHoldsNothing", false,
       [](LostReferencesTest& t) -> std::function<void()> {
         JoyButton& b = t.Control<JoyButton>(Rect(0, 0, 100, 100));
         t.HoldFinger();
         EXPECT_TRUE(b.IsDown());
         return [&b] {
           EXPECT_FALSE(b.IsDown());
           EXPECT_EQ(b.Touch(), nullptr);
           Engine::DestroyImmediate(b.gameObject());  // its destroy hook finds nothing to unlock
         };
       }},
      {"StickForgetsItsFingerAndCentres", true,
       [](LostReferencesTest& t) -> std::function<void()> {
         JoyStick& s = t.Control<JoyStick>(Rect(0, 0, 100, 100));
         t.HoldFinger();
         EXPECT_TRUE(s.IsDetecting());
         EXPECT_GT(s.HorizontalAxis(), 0);
         return [&s] {
           EXPECT_FALSE(s.IsDetecting());
           EXPECT_EQ(s.HorizontalAxis(), 0);
           EXPECT_EQ(s.VerticalAxis(), 0);
           EXPECT_EQ(s.Delta(), Engine::Vector2::zero);
           Engine::DestroyImmediate(s.gameObject());
         };
       }},
      {"DetectorKeptByItsUserForgetsItsFingers", true,
       [](LostReferencesTest& t) -> std::function<void()> {
         auto drag = std::make_shared<DragGestureDetector>();
         drag->SetLockTouches(true);
         InputManager::Add(drag);
         t.HoldFinger();
         EXPECT_NE(drag->TouchLocation(), Engine::Vector2::zero);
         return [drag] {
           EXPECT_EQ(drag->TouchLocation(), Engine::Vector2::zero);
           drag->Reset();  // unlocks only what is still there
           drag->SetIsEnabled(false);
           // Re-registered with the new manager it detects its fingers afresh.
           drag->SetIsEnabled(true);
           InputManager::Add(drag);
         };
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Input, LostReferencesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvo::Framework::IO
