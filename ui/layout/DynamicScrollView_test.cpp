/*
 * Drives the scroll view through whole frames: edits are made, Step lets Update lay them out, and
 * the records, the objects and the scroll position are then compared with worked numbers. The
 * cases cover layout and aiming, making objects lazily, reordering and its errors, and callbacks
 * or callers that change things midway. Views are 1000 wide, so with the default size factor each
 * item is 140 long.
 */
#include "ui/layout/DynamicScrollView.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "io/Exceptions.h"
#include "ui/testing/BrowserTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::RectTransform;

class DynamicScrollViewTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The template needs a RectTransform, since UpdatePosition places an object through it.
    Engine::Templates::Register("Row", [](Engine::SceneObject& root) { root.AddComponent<RectTransform>(); });
  }

  DynamicScrollView& NewView(float w, float h) {
    auto& view = Testing::NewScrollView(canvas->gameObject(), w, h);
    view.ItemPrefab = "Row";
    // Records each call, so a test can tell which objects were made, in what order, and whether
    // any was made twice.
    view.Initialize = [this](Engine::SceneObject&, int index, const UserObject&) { made.push_back(index); };
    return view;
  }
  // Each call makes a new handle, so two items with the same number are still different user
  // objects.
  static UserObject Item(int n) { return std::make_shared<int>(n); }
  static std::vector<UserObject> Fill(DynamicScrollView& v, int count) {
    std::vector<UserObject> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(Item(i));
      // The returned handles are the ones in the list; tests need them because lookups go by
      // identity.
      v.Add(out.back());
    }
    return out;
  }
  // The y component is the length only because these views keep the default vertical direction.
  static float ContentLength(DynamicScrollView& v) { return v.ScrollRect()->content()->sizeDelta().y; }

  std::vector<int> made;  // indices Initialize was called with, in order
};

TEST_F(DynamicScrollViewTest, WorkedExamplesOfLayoutAndScrolling) {
  struct Case {
    const char* name;
    float viewHeight;
    int items, spacing, top, bottom;
    int hide;          // index hidden with SetActive, -1 none
    float length;      // content length expected
    int probe;         // item whose extent is checked
    float min, max;
  } cases[] = {
      {"length 140, third at 320-460", 300, 5, 10, 20, 0, -1, 20 + 5 * 140 + 40, 2, 320, 460},
      {"three items with both paddings", 300, 3, 10, 20, 30, -1, 490, 2, 320, 460},
      {"middle hidden takes no room", 300, 3, 10, 20, 30, 1, 340, 2, 170, 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& view = NewView(1000, c.viewHeight);
    view.Spacing = c.spacing;
    view.Padding.top = c.top;
    view.Padding.bottom = c.bottom;
    auto users = Fill(view, c.items);
    // Hidden before the first step, so the item has had no chance to get an object.
    if (c.hide >= 0) view.SetActive(users[static_cast<std::size_t>(c.hide)], false);
    Step();
    EXPECT_FLOAT_EQ(view.ItemRecords()[0]->Size, 140);
    EXPECT_FLOAT_EQ(ContentLength(view), c.length);
    EXPECT_FLOAT_EQ(view.ItemRecords()[static_cast<std::size_t>(c.probe)]->Min, c.min);
    EXPECT_FLOAT_EQ(view.ItemRecords()[static_cast<std::size_t>(c.probe)]->Max, c.max);
    if (c.hide >= 0) {
      EXPECT_EQ(view.GetObject(c.hide), nullptr) << "a hidden item is never made";
    }
    // Removes the view and lets a frame pass before the next case builds its own.
    Engine::Destroy(view.gameObject());
    Step();
  }

  // ScrollTo: 0-140, 140-280, 280-420 of 420 in a 200 high window.
  auto& view = NewView(1000, 200);
  auto users = Fill(view, 3);
  Step();
  struct Aim {
    int item;
    float position;  // vertical normalized position expected
  } aims[] = {{0, 1}, {2, 0}, {1, 0.5f}};
  // Covers the three branches of ScrollTo: start, end and exact middle.
  for (const Aim& a : aims) {
    view.ScrollTo(users[static_cast<std::size_t>(a.item)]);
    EXPECT_NEAR(view.ScrollRect()->verticalNormalizedPosition(), a.position, 1e-3) << "item " << a.item;
  }
}

TEST_F(DynamicScrollViewTest, MakesObjectsOnlyNearTheWindowAndNeverTwice) {
  auto& view = NewView(1000, 500);  // 140 long items: four fit (the window is 525)
  Fill(view, 100);
  Step();
  // Items 0 to 3 start at 0, 140, 280 and 420, inside the 525 window; item 4 starts at 560, beyond
  // it.
  EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3}));
  Engine::SceneObject* first = view.GetObject(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), &view.ScrollRect()->content()->gameObject());

  // Position 0 is the bottom: the window becomes 13475-14000 and reaches items 96 to 99.
  view.ScrollRect()->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), nullptr) << "out of the window: detached";
  EXPECT_NE(view.GetObject(99), nullptr);
  const std::size_t afterBottom = made.size();

  view.ScrollRect()->SetVerticalNormalizedPosition(1);
  Step();
  EXPECT_EQ(view.GetObject(0), first) << "the kept object comes back";
  EXPECT_TRUE(first->ActiveSelf());
  // The objects were kept while detached, so returning to the top must not call Initialize again.
  EXPECT_EQ(made.size(), afterBottom) << "no item initialised twice";

  // Everything fits: every object at once.
  auto& small = NewView(1000, 1900);
  made.clear();
  Fill(small, 5);
  Step();
  // 1900 * 1.05 = 1995 exceeds the content's 700, so the whole list counts as visible.
  EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(DynamicScrollViewTest, MovesAtTheEndsChangeNothingAndMisuseIsRefused) {
  auto& view = NewView(1000, 500);
  auto users = Fill(view, 3);
  // Already last, and the next line moves the one already first, so the order must hold.
  view.MoveUp(users[2]);
  view.MoveDown(users[0]);
  EXPECT_EQ(view.UserObjects(), users);
  view.MoveUp(0);
  // Moving up raises the index: the first two items have changed places.
  EXPECT_EQ(view.IndexOf(users[0]), 1);
  view.Switch(users[0], users[2]);
  EXPECT_EQ(view.UserObjects(), (std::vector<UserObject>{users[1], users[2], users[0]}));

  const UserObject stranger = Item(9);
  struct Misuse {
    std::function<void()> call;
    bool invalidOperation;
    const char* message;
  } misuses[] = {
      {[&] { view.MoveUp(stranger); }, true, "can not find specified object to move up"},
      {[&] { view.MoveDown(stranger); }, true, "can not find specified object to move down"},
      {[&] { view.Switch(users[0], stranger); }, true, "can not find specified object to switch"},
      {[&] { view.MoveUp(3); }, false, "can not move up specified object index"},
      {[&] { view.MoveDown(-1); }, false, "can not move down specified object index"},
      {[&] { view.Switch(0, 3); }, false, "can not switch specified object index"},
  };
  // The flag tells the two error types apart: an unknown object is an invalid operation, a bad
  // index an index error.
  for (const Misuse& m : misuses) {
    try {
      m.call();
      ADD_FAILURE() << "no error for " << m.message;
    } catch (const Engine::InvalidOperationException& e) {
      EXPECT_TRUE(m.invalidOperation);
      EXPECT_STREQ(e.what(), m.message);
    } catch (const IO::IndexOutOfRangeException& e) {
      EXPECT_FALSE(m.invalidOperation);
      EXPECT_STREQ(e.what(), m.message);
    }
  }
  // With three items, 3 would append; 4 is the first refused index.
  EXPECT_THROW(view.Insert(4, stranger), Engine::ArgumentOutOfRangeException);
  view.RemoveAt(7);
  EXPECT_EQ(view.Count(), 3);
  EXPECT_FALSE(view.Remove(stranger));
}

TEST_F(DynamicScrollViewTest, SurvivesCallersThatMisbehave) {
  // High enough for all items to fit, so Initialize runs for each of them within one step.
  auto& view = NewView(1000, 1900);
  auto users = Fill(view, 3);
  int extra = 0;
  // Adds while being called for the first item, removes the last one on the second.
  view.Initialize = [&](Engine::SceneObject&, int index, const UserObject&) {
    // The counter limits this to one add, also when the first object is made again further down.
    if (index == 0 && extra++ == 0) view.Add(Item(10));
    // In the first step the list grows to four during item 0 and shrinks to three during item 1,
    // so the item removed is the one just added.
    if (index == 1) view.RemoveAt(view.Count() - 1);
  };
  EXPECT_NO_FATAL_FAILURE(Step());
  Step();
  EXPECT_EQ(view.Count(), 3);
  for (int i = 0; i < view.Count(); ++i) EXPECT_NE(view.GetObject(i), nullptr) << i;

  // No template: logged once, not shown, the others go on.
  view.Add(Item(20), std::string());
  Step();
  // The second step checks that further frames do not log the missing template again.
  Step();
  EXPECT_EQ(view.GetObject(3), nullptr);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);

  // Destroyed by a caller: made again while in view.
  Engine::SceneObject* old = view.GetObject(0);
  Engine::Destroy(*old);
  Step();
  // Without a change or a scroll, Update may do nothing; marking the list changed makes it visit
  // the window again and find the object gone.
  view.Invalidate();
  Step();
  ASSERT_NE(view.GetObject(0), nullptr);
  EXPECT_TRUE(view.GetObject(0)->ActiveInHierarchy());

  // Nothing laid out: ScrollTo leaves the position a number.
  auto& empty = NewView(1000, 500);
  auto lone = Item(1);
  empty.Add(lone);
  // No step has run, so the item's Max is still 0 and ScrollTo returns before dividing by it.
  empty.ScrollTo(lone);
  EXPECT_FALSE(std::isnan(empty.ScrollRect()->verticalNormalizedPosition()));
  empty.Clear();
  EXPECT_EQ(empty.Count(), 0);
  Step();
  // With no items and no padding the length is 0; the content is resized even though an empty list
  // skips the window update.
  EXPECT_FLOAT_EQ(ContentLength(empty), 0) << "a clear is laid out like any change";
}

}  // namespace
}  // namespace Tarvo::Framework::UI
