/*
 * Checks the round record in its XML and binary forms, then the preference entry that carries it
 * between sessions. One sample round feeds the round trips, and a shared helper compares what
 * comes back. The fixture gives the entry tests an in-memory store, emptied before and after each
 * test.
 */
#include "game/round/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/testing/EngineFixture.h"
#include "game/GameReset.h"
#include "game/startup/SaveGame.h"
#include "io/SaveUtil.h"
#include "io/testing/PinnedForms.h"

namespace {

using Tarvo::Framework::IO::SaveUtil;

std::shared_ptr<GameState> Sample() {
  auto s = GameState::CreateGameState();
  s->SetAnswer("\u0645\u0647\u0646\u062F\u0633");
  s->SetSourceAnswer("\u0645\u0647\u0646\u062F\u0633");
  // Covers a played row, a row with a space, an empty string and missing rows. Row() reads the
  // last two alike as empty.
  s->SetRows({std::string("\uFEE1\uFEE9\uFEE5\uFEA9\uFEB1"), std::string("a b"), std::string(), std::nullopt,
              std::nullopt, std::nullopt});
  s->SetResult("  \uFEE5  ");
  s->SetTime(42.25f);
  std::vector<KeyState> keys(kPersianCharCount, KeyState::Normal);
  keys[3] = KeyState::Exist;
  keys[28] = KeyState::ExistAndCorrect;
  s->SetKeys(keys);
  return s;
}

void ExpectSample(const GameState& s) {
  const std::shared_ptr<GameState> expected = Sample();
  const GameState& e = *expected;
  EXPECT_EQ(s.Answer(), e.Answer());
  EXPECT_EQ(s.SourceAnswer(), e.SourceAnswer());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Row(i), e.Row(i)) << i;
  EXPECT_EQ(s.Result(), e.Result());
  EXPECT_FLOAT_EQ(s.Time(), 42.25f);
  EXPECT_EQ(s.Keys(), e.Keys());
  // Sample() is left dirty by its setters, so a clean flag here comes from the load.
  EXPECT_FALSE(s.IsDirty());
}

TEST(GameStateRecord, XmlAndBinaryFormsRoundTrip) {
  const std::string xml = SaveUtil::SaveToXmlContent(*Sample());
  // The names are left without a closing bracket so that an element with attributes, such as Keys
  // with its length, matches too.
  for (const char* name : {"<Answer", "<SourceAnswer", "<Rows", "<Result", "<Time", "<Keys"}) {
    EXPECT_NE(xml.find(name), std::string::npos) << name;
  }
  ExpectSample(*SaveUtil::LoadFromXmlContent(GameState::CreateGameState(), xml));
  ExpectSample(*SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(*Sample()), GameState::CreateGameState()));
}

TEST(GameStateRecord, EveryFieldIsPinnedInBothForms) {
  Tarvo::Framework::IO::Testing::ExpectPinnedSaves(*Sample(), [] { return GameState::CreateGameState(); }, "gamestate");
}

TEST(GameStateRecord, AnEmptySourceAnswerReadsAsTheAnswerAndKeysKeepTheirLowByte) {
  // 258 is 0x102, whose low byte 2 is Exist; -253 ends in the byte 0x03, which is ExistAndCorrect.
  const std::string xml =
      R"(<?xml version="1.0" encoding="utf-8"?><Root ><Answer>abc</Answer><SourceAnswer />)"
      R"(<Keys Lgh="2"><E0 V="258" /><E1 V="-253" /></Keys></Root>)";
  auto s = SaveUtil::LoadFromXmlContent(GameState::CreateGameState(), xml);
  EXPECT_EQ(s->SourceAnswer(), "abc");
  EXPECT_EQ(s->Keys(), (std::vector<KeyState>{KeyState::Exist, KeyState::ExistAndCorrect}));
  EXPECT_EQ(s->Row(0), "") << "rows missing from the record read as not played";
}

class SavedRoundTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    // Prefs keeps its text in statics that outlive a test, and a text left from one test would
    // hide the next test's entry.
    ResetGameForTests();
  }
  void TearDown() override {
    ResetGameForTests();
    Engine::Prefs::DeleteAll();
    EngineFixture::TearDown();
  }
};

TEST_F(SavedRoundTest, TheEntryIsReadOnceAndWrittenThroughOnlyOnAChange) {
  Engine::Prefs::SetString("GAMESS", "before");
  EXPECT_EQ(Prefs::SaveState(), "before");
  // Written straight to the store, past Prefs, so the kept text and the entry now differ.
  Engine::Prefs::SetString("GAMESS", "changed behind its back");
  EXPECT_EQ(Prefs::SaveState(), "before") << "kept after the first read";
  // Equal to the kept text, so nothing is written and the flag stays down, although the store
  // holds something else.
  Prefs::SetSaveState(std::string("before"));
  EXPECT_FALSE(Prefs::IsDirty());
  Prefs::SetSaveState(std::string("after"));
  EXPECT_TRUE(Prefs::IsDirty());
  // The store has the new text before Prefs::Save() is called; that call is only the flush.
  EXPECT_EQ(Engine::Prefs::GetString("GAMESS"), "after");
  Prefs::Save();
  EXPECT_FALSE(Prefs::IsDirty());
  Prefs::SetSaveState(std::nullopt);
  // The default "missing" would come back if the entry were absent, so "" proves that it exists
  // and is empty.
  EXPECT_EQ(Engine::Prefs::GetString("GAMESS", "missing"), "");
  // The text is already empty, so Reset changes nothing and its Save clears the flag left by the
  // nullopt write.
  Prefs::Reset();
  EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(SavedRoundTest, LastStateRoundTripsThroughGamessAndReadsNullForEmptyOrMalformed) {
  EXPECT_EQ(SaveGame::LastState(), nullptr) << "no entry";
  SaveGame::SetLastState(Sample());
  EXPECT_NE(Engine::Prefs::GetString("GAMESS").find("<Answer"), std::string::npos);
  auto back = SaveGame::LastState();
  ASSERT_NE(back, nullptr);
  ExpectSample(*back);

  Prefs::SetSaveState(std::string("<Root><Answer>unclosed"));
  // Cleared so that the count below covers just the one failed load.
  logs.Clear();
  EXPECT_EQ(SaveGame::LastState(), nullptr);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
  EXPECT_EQ(Engine::Prefs::GetString("GAMESS"), "<Root><Answer>unclosed") << "the damaged entry is kept";

  // A null round empties the entry but keeps its key, and an empty entry then reads as no round.
  SaveGame::SetLastState(nullptr);
  EXPECT_TRUE(Engine::Prefs::HasKey("GAMESS"));
  EXPECT_EQ(Engine::Prefs::GetString("GAMESS", "missing"), "");
  EXPECT_EQ(SaveGame::LastState(), nullptr);
}

}  // namespace
