/*
 * Checks that one SetText call reaches the stored string and both text objects.
 */
#include "game/pages/TextSync.h"

#include <gtest/gtest.h>

#include <string>

#include "game/testing/WidgetFixture.h"

namespace {

class TextSyncTest : public GameTesting::WidgetFixture {};

TEST_F(TextSyncTest, TextSyncWritesEveryText) {
  auto a = TextObject("A");
  auto b = TextObject("B");
  a->SetActive(true);
  b->SetActive(true);
  TextSync& sync = a->AddComponent<TextSync>();
  // The unset entry sits in the middle, so B changes only if the loop continues past it.
  sync.Texts = {a->GetComponent<Engine::UI::Text>(), nullptr, b->GetComponent<Engine::UI::Text>()};
  sync.SetText("x");
  EXPECT_EQ(sync.Text(), "x");
  EXPECT_EQ(Shown(*a), "x");
  EXPECT_EQ(Shown(*b), "x");
}

}  // namespace
