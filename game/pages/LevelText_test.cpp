/*
 * Changes the level while the text is shown and then toggles the object, to prove that only
 * enabling reads it.
 */
#include "game/pages/LevelText.h"

#include <gtest/gtest.h>

#include <string>

#include "game/testing/WidgetFixture.h"

namespace {

class LevelTextTest : public GameTesting::WidgetFixture {};

TEST_F(LevelTextTest, TheLevelIsEmptyBeforeTheFirstRound) {
  auto object = TextObject("Level");
  object->AddComponent<LevelText>();
  object->SetActive(true);
  EXPECT_EQ(Shown(*object), "");
  db->SetGameLevel(12);
  EXPECT_EQ(Shown(*object), "") << "read only when enabled";
  object->SetActive(false);
  object->SetActive(true);
  // Level 12 as the Arabic-Indic digits one and two.
  EXPECT_EQ(Shown(*object), "\u0661\u0662");
}

}  // namespace
