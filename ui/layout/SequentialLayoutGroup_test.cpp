#include "ui/layout/SequentialLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/ui/LayoutElement.h"
#include "io/Exceptions.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

class SequentialLayoutGroupTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    groupRect = &Element("list", 300, 10);
    groupRect->gameObject().AddComponent<Engine::UI::LayoutElement>();
    group = &groupRect->gameObject().AddComponent<SequentialLayoutGroup>();
    group->SetPadding({0, 0, 5, 5});
    group->Spacing = 10;
  }
  RectTransform& Loose(const char* name) { return Element(name, 20, 20); }
  void Frame() {
    Step();
    Engine::UI::CanvasUpdate::Update();
  }
  // Places, then sizes from the placed lengths (the next rebuild's input step).
  void Settle() {
    Rebuild(*groupRect);
    Rebuild(*groupRect);
  }
  RectTransform* groupRect = nullptr;
  SequentialLayoutGroup* group = nullptr;
};

TEST_F(SequentialLayoutGroupTest, StacksItemsByFactorAndSizesTheGroup) {
  RectTransform& a = Loose("a");
  RectTransform& b = Loose("b");
  RectTransform& c = Loose("c");
  b.gameObject().AddComponent<SequentialItem>().SizeFactor = 0.5f;
  group->Add(&a);
  group->Add(&b, 3);  // the SequentialItem's factor wins
  group->Add(&c);
  EXPECT_EQ(b.gameObject().Parent(), &groupRect->gameObject()) << "Add re-parents";
  Settle();
  const float expected[3][2] = {{5, 305}, {315, 465}, {475, 775}};
  for (int i = 0; i < 3; ++i) {
    const auto& item = *group->Items()[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(item.Min, expected[i][0]);
    EXPECT_FLOAT_EQ(item.Max, expected[i][1]);
    EXPECT_EQ(item.Index, i);
  }
  EXPECT_FLOAT_EQ(groupRect->sizeDelta().y, 780);
  const auto* element = groupRect->gameObject().GetComponent<Engine::UI::LayoutElement>();
  EXPECT_FLOAT_EQ(element->preferredHeight(), 780);
  EXPECT_FLOAT_EQ(element->minWidth(), 0);
  EXPECT_EQ(b.anchorMin(), Vector2(0, 1));
  EXPECT_EQ(b.offsetMax(), Vector2(0, -315));
  EXPECT_EQ(b.offsetMin(), Vector2(0, -465));
  EXPECT_EQ(b.localScale(), Engine::Vector3(1, 1, 1));
}

TEST_F(SequentialLayoutGroupTest, EmptyGroupIsItsPaddingAndChangesRelayoutNextFrame) {
  Settle();
  EXPECT_FLOAT_EQ(groupRect->sizeDelta().y, 10);

  RectTransform& a = Loose("a");
  for (int i = 0; i < 3; ++i) Frame();  // the enable's extra dirty frames run out
  group->Add(&a);
  Frame();
  Frame();  // the placement changed the lengths: sized again
  EXPECT_FLOAT_EQ(groupRect->sizeDelta().y, 310);
  const auto rebuilds = Engine::UI::LayoutRebuilder::stats().rebuilds;
  Frame();
  EXPECT_EQ(Engine::UI::LayoutRebuilder::stats().rebuilds, rebuilds) << "settled: no more layout work";

  group->Vertical = false;
  group->Spacing = 0;
  Frame();
  EXPECT_EQ(a.anchorMax(), Vector2(0, 1)) << "laid out left to right";
  EXPECT_FLOAT_EQ(a.offsetMax().x, 310) << "as long as the group is high";
}

TEST_F(SequentialLayoutGroupTest, ListOperations) {
  RectTransform& a = Loose("a");
  RectTransform& b = Loose("b");
  RectTransform& c = Loose("c");
  group->Add(&a);
  group->Add(&b);
  c.gameObject().SetParent(&groupRect->gameObject());
  group->Insert(0, &c, 2);
  EXPECT_EQ(group->Elements(), (std::vector<RectTransform*>{&c, &a, &b}));
  EXPECT_THROW(group->Insert(4, &c), Engine::ArgumentOutOfRangeException);

  group->MoveUp(&c);  // towards the end
  EXPECT_EQ(group->Elements(), (std::vector<RectTransform*>{&a, &c, &b}));
  group->MoveUp(2);  // the last: nothing
  group->MoveDown(0);  // the first: nothing
  group->Switch(&a, &b);
  EXPECT_EQ(group->Elements(), (std::vector<RectTransform*>{&b, &c, &a}));

  RectTransform& stranger = Loose("stranger");
  struct Row {
    void (*op)(SequentialLayoutGroup&, RectTransform&);
    const char* message;
  };
  const Row byElement[] = {
      {[](SequentialLayoutGroup& g, RectTransform& t) { g.MoveUp(&t); }, "can not find specified object to move up"},
      {[](SequentialLayoutGroup& g, RectTransform& t) { g.MoveDown(&t); }, "can not find specified object to move down"},
      {[](SequentialLayoutGroup& g, RectTransform& t) { g.Switch(&t, g.GetItem(0)); },
       "can not find specified object to switch"},
  };
  for (const Row& row : byElement) {
    try {
      row.op(*group, stranger);
      ADD_FAILURE() << row.message;
    } catch (const Engine::InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
  EXPECT_THROW(group->MoveUp(3), IO::IndexOutOfRangeException);
  EXPECT_THROW(group->MoveDown(-1), IO::IndexOutOfRangeException);
  EXPECT_THROW(group->Switch(0, 3), IO::IndexOutOfRangeException);

  // Removal: detaching only, or destroying; a missing element is reported, not thrown.
  EXPECT_TRUE(group->Remove(&c));
  EXPECT_EQ(c.gameObject().Parent(), nullptr);
  group->RemoveAndDestroyAt(0);  // b
  group->RemoveAt(5);
  EXPECT_FALSE(group->Remove(&stranger));
  Step();
  EXPECT_EQ(group->Count(), 1);
  EXPECT_EQ(group->GetItem(0), &a);
  EXPECT_EQ(groupRect->gameObject().ChildCount(), 1) << "b destroyed at the end of the frame";
  group->Clear();
  EXPECT_EQ(group->Count(), 0);
  EXPECT_EQ(a.gameObject().Parent(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
