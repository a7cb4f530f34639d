/*
 * Exercises the game database on an in-memory preference store and two registered lists of 300
 * words each, which give a queue of 600 places. The set-up leaves the queue unbuilt: a test starts
 * a build through CheckWordDatabase or NextLevel, and Finish steps the engine until the building
 * flag is off. Position, recorded version and words are then read back through the database, while
 * some tests look at or damage the stored chunks directly. The last test covers DisableByLevel,
 * which reads the level from the same database.
 */
#include "game/words/GameDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/platform/Prefs.h"
#include "game/GameReset.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"
#include "savegame/testing/DatabaseFixture.h"

namespace {

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::IO::SaveUtil;
using WordPtr = WordSetData::WordPtr;

// Fills the list's _Data with encoded words numbered from first on: count 300 and first 300 give
// w300 to w599. The two lists must not overlap, or the count of distinct words in a pass would
// come out short.
std::shared_ptr<WordSet> List(std::shared_ptr<WordSet> list, int count, int first) {
  WordSetData data;
  std::vector<WordPtr> words;
  for (int i = 0; i < count; ++i) words.push_back(WordSetData::Word::CreateWord("w" + std::to_string(first + i), "", 0));
  data.SetWords(std::move(words));
  list->_Data = SaveUtil::SaveToBinaryContent(data);
  return list;
}

class GameDatabaseTest : public Tarvo::Framework::Testing::DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    ResetGameForTests();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    Engine::Assets::Register<WordSet>("WordSet4", List(std::make_shared<WordSet4>(), 300, 0));
    Engine::Assets::Register<WordSet>("WordSet5", List(std::make_shared<WordSet5>(), 300, 300));
    db = &MakeDatabase<GameDatabase>();
    // Differs from the -1 read while "VS" is absent, so a finished build can be told from none.
    db->Version = 3;
    db->Load(std::string_view());
  }
  void TearDown() override {
    ResetGameForTests();
    DatabaseFixture::TearDown();
  }
  int Version() { return db->GetSharedAttributeAsInt("VS", -1); }
  // The build is a routine that goes on as the engine steps, so the loop drives it; the bound
  // makes a stalled build fail instead of hanging. With no build running it takes no step. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void Finish() {
    for (int i = 0; i < 1000 && db->IsCreatingDatabase(); ++i) Step(0.021);
    ASSERT_FALSE(db->IsCreatingDatabase());
  }

  Engine::Ref<GameDatabase> db;
};

TEST_F(GameDatabaseTest, ANewSaveHasOnlyItsStartingGems) {
  EXPECT_EQ(db->GetCurrencyCount(CurrencyType::Gem), 100u);
  Tarvo::Framework::SaveDatabase save;
  db->DefaultSaveData(save);
  ASSERT_EQ(save.Currencies.size(), 1u);
  EXPECT_EQ(save.Currencies[0]->Type, CurrencyType::Gem);
  EXPECT_EQ(save.Currencies[0]->Count, 100u);
  EXPECT_EQ(GameDatabase::Instance(), db);
}

TEST_F(GameDatabaseTest, BeforeTheFirstRoundTheWordIsTheFallback) {
  EXPECT_EQ(db->WordIndex(), -1);
  EXPECT_EQ(db->GameLevel(), 0);
  EXPECT_EQ(db->GetWord(-1), nullptr);
  const WordPtr word = db->Word();
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Text(), "\u0645\u0647\u0646\u062F\u0633");
  EXPECT_EQ(word->Source(), "\u0645\u0647\u0646\u062F\u0633");
  EXPECT_EQ(word->Difficulty(), 0);
}

TEST_F(GameDatabaseTest, TheVersionIsRecordedOnlyWhenTheBuildHasFinished) {
  db->CheckWordDatabase();
  EXPECT_TRUE(db->IsCreatingDatabase());
  EXPECT_EQ(Version(), -1);
  db->CheckWordDatabase();  // refused while the first one runs
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "being built"));
  Finish();
  EXPECT_EQ(Version(), 3);
  EXPECT_TRUE(GameDatabase::GetWordsKey(1) == "WORDS1" && Engine::Prefs::HasKey("WORDS1"));
  // The 600 words fill places 0 to 499 of the first chunk and 500 to 599 of the second, so a third
  // is not written.
  EXPECT_FALSE(Engine::Prefs::HasKey("WORDS2"));

  db->NextLevel();  // the first round plays position 0; the queue is current
  EXPECT_EQ(db->GameLevel(), 1);
  EXPECT_EQ(db->WordIndex(), 0);
  EXPECT_FALSE(db->IsCreatingDatabase());
  EXPECT_EQ(db->Word()->Text(), db->GetWord(0)->Text());
}

TEST_F(GameDatabaseTest, ABuildCutShortIsDoneAgain) {
  db->CheckWordDatabase();
  Step(0.021);
  // Ending the routine destroys its frame, whose Building guard clears the flag; "VS" is written
  // only after the queue's build returns, so it stays at -1.
  root->SetActive(false);  // ends the build with the object
  EXPECT_FALSE(db->IsCreatingDatabase());
  EXPECT_EQ(Version(), -1);
  root->SetActive(true);
  db->CheckWordDatabase();
  EXPECT_TRUE(db->IsCreatingDatabase());
  Finish();
  EXPECT_EQ(Version(), 3);
}

TEST_F(GameDatabaseTest, ANewVersionRebuildsAndKeepsThePosition) {
  db->CheckWordDatabase();
  Finish();
  // Place 7 holds a word, so the check does not set the position back to -1; only the differing
  // version starts the rebuild.
  db->SetWordIndex(7);
  const std::string played = db->Word()->Text().value_or(std::string());
  db->Version = 4;
  db->CheckWordDatabase();
  Finish();
  EXPECT_EQ(Version(), 4);
  EXPECT_EQ(db->WordIndex(), 7);
  EXPECT_EQ(db->ActiveWords(), nullptr);  // the old order is not served from the cache
  // Looks for the word in all 600 places, since the new order may put it anywhere: 0 would mean it
  // was lost, 2 that it was queued twice.
  int found = 0;
  for (int i = 0; i < 600; ++i) {
    WordPtr w = db->GetWord(i);
    found += w && w->Text() == played;
  }
  EXPECT_EQ(found, 1);
}

TEST_F(GameDatabaseTest, RoundsPastTheLastWordPlayEveryAnswerOnceBeforeAnyComesBack) {
  db->CheckWordDatabase();
  Finish();
  // 600 answers: chunk 1 ends at position 599, 400 places short of its range.
  std::vector<std::string> played;
  // 1500 rounds make two full passes of 600 and half a third. Round 600 raises the position from
  // 599 to 600, where no word is stored, so a new queue is started and the position becomes 0.
  for (int round = 0; round < 1500; ++round) {
    db->NextLevel();
    Finish();
    // Asks GetWord, because Word would cover a missing entry with the fallback.
    ASSERT_NE(db->GetWord(db->WordIndex()), nullptr) << "round " << round << " at " << db->WordIndex();
    played.push_back(db->Word()->Text().value_or(std::string()));
  }
  // Takes the rounds pass by pass, 0 to 599, 600 to 1199 and 1200 to 1499; a word may return in a
  // later pass but not within one.
  for (std::size_t from = 0; from < played.size(); from += 600) {
    const std::size_t to = std::min(played.size(), from + 600);
    const std::set<std::string> distinct(played.begin() + static_cast<std::ptrdiff_t>(from),
                                         played.begin() + static_cast<std::ptrdiff_t>(to));
    EXPECT_EQ(distinct.size(), to - from) << "a word came back within the pass from round " << from;
    EXPECT_EQ(distinct.count(GameDatabase::FallbackWord), 0u);
  }
  EXPECT_EQ(db->WordIndex(), 299) << "the third pass is at its 300th word";
  EXPECT_EQ(db->GameLevel(), 1500);
}

TEST_F(GameDatabaseTest, AChunkThatDoesNotDecodeIsBuiltAgainRatherThanPlayedAsTheFallback) {
  db->CheckWordDatabase();
  Finish();
  Engine::Prefs::SetString(GameDatabase::GetWordsKey(1), "not hex");
  // The next round moves to 500, the first place of the damaged second chunk. Its missing word
  // starts a rebuild and sends the position to 0.
  db->SetWordIndex(499);
  db->NextLevel();
  EXPECT_TRUE(db->IsCreatingDatabase());
  Finish();
  EXPECT_EQ(db->WordIndex(), 0);
  ASSERT_NE(db->GetWord(0), nullptr);
  EXPECT_EQ(db->Word()->Text(), db->GetWord(0)->Text());
  EXPECT_NE(db->GetWord(500), nullptr) << "the damaged chunk was written again";
}

TEST_F(GameDatabaseTest, ASecondDatabaseDestroysItself) {
  auto other = Engine::SceneObject::Create("Other");
  other->AddComponent<GameDatabase>();
  // Destroyed objects are gone only after a step, so the reference is checked after it.
  Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(GameDatabase::Instance(), db);
  Engine::Destroy(root.Get());
  Step();
  EXPECT_EQ(GameDatabase::Instance(), nullptr);
}

TEST_F(GameDatabaseTest, DisableByLevelShowsItsTargetFromTheMinimumLevel) {
  auto holder = Engine::SceneObject::Create("Holder");
  auto target = Engine::SceneObject::Create("Target");
  // Inactive while it is set up, so OnEnable does not run before Target is assigned.
  holder->SetActive(false);
  auto& rule = holder->AddComponent<DisableByLevel>();
  rule.Target = target.Get();
  std::vector<bool> shown;
  for (int level : {0, 4, 5, 9}) {
    db->SetGameLevel(level);
    holder->SetActive(true);
    shown.push_back(target->ActiveSelf());
    // Switched off again so that the next SetActive(true) is a real change and runs OnEnable; with
    // MinLevel at 5, level 4 hides the target and level 5 shows it.
    holder->SetActive(false);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true}));
  db->SetGameLevel(0);
  EXPECT_TRUE(target->ActiveSelf());  // only checked when enabled
}

}  // namespace
