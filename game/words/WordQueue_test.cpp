/*
 * Builds queues into an in-memory preference store and reads them back, both through WordQueue and
 * straight from the stored entries. List makes loaded answer lists of numbered words, Build runs
 * the routine on a host component frame by frame until it is done, and ChunkSize and Texts inspect
 * the result. The draw is random here, so the expectations rest on counts, difficulties and sets
 * of texts and not on a fixed order.
 */
#include "game/words/WordQueue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/EngineFixture.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"

namespace {

using Tarvo::Framework::IO::SaveUtil;
using WordPtr = WordSetData::WordPtr;

class Host : public Engine::Component {};

// An answer list of `count` words "w<first>", "w<first+1>" ... at one difficulty.
std::unique_ptr<WordSet4> List(int count, std::uint8_t difficulty = 0, int first = 0) {
  WordSetData data;
  std::vector<WordPtr> words;
  for (int i = 0; i < count; ++i) {
    words.push_back(WordSetData::Word::CreateWord("w" + std::to_string(first + i), "", difficulty));
  }
  data.SetWords(std::move(words));
  auto list = std::make_unique<WordSet4>();
  list->_Data = SaveUtil::SaveToBinaryContent(data);
  list->Load();
  return list;
}

class WordQueueTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    host = &Engine::SceneObject::Create("Host")->AddComponent<Host>();
  }

  // Runs a build to its end, a frame every 0.021 s; answers the frames it took.
  int Build(int wordIndex, std::vector<const WordSet*> lists) {
    Engine::RoutineHandle build = host->StartRoutine(queue.Build(wordIndex, std::move(lists)));
    int frames = 0;
    // The limit makes a routine that does not end fail the expectation below and not hang the
    // test.
    while (!build.IsDone() && frames < 10000) {
      // A step is slightly longer than the 0.02 s pause, so one frame is enough to end a pause.
      Step(0.021);
      ++frames;
    }
    EXPECT_TRUE(build.IsDone());
    return frames;
  }

  int ChunkSize(int n) {
    WordSetData chunk;
    // Decodes the stored entry itself, past the queue's cache, so the count is that of what was
    // written.
    SaveUtil::LoadFromBinaryString(Engine::Prefs::GetString(WordQueue::GetWordsKey(n)), chunk);
    EXPECT_EQ(chunk.Id(), n);
    return static_cast<int>(chunk.Words().size());
  }

  std::vector<std::string> Texts(int from, int to) {
    std::vector<std::string> texts;
    for (int i = from; i < to; ++i) {
      WordPtr word = queue.GetWord(i);
      texts.push_back(word ? word->Text().value_or(std::string()) : "-");
    }
    return texts;
  }

  Host* host = nullptr;
  WordQueue queue;
};

TEST_F(WordQueueTest, ChunksHoldFiveHundredWordsAndAShorterBuildRemovesTheRest) {
  auto first = List(734);
  auto second = List(500, 1, 734);
  // 734 + 500 = 1234 words fill two chunks and leave 234 for a third.
  Build(-1, {first.get(), second.get()});
  EXPECT_EQ(ChunkSize(0), 500);
  EXPECT_EQ(ChunkSize(1), 500);
  EXPECT_EQ(ChunkSize(2), 234);
  EXPECT_FALSE(WordQueue::ChunkExists(3));
  Engine::Prefs::SetString(WordQueue::GetWordsKey(3), "00");
  Engine::Prefs::SetString(WordQueue::GetWordsKey(5), "00");

  auto shorter = List(600);
  // 600 words give two chunks, so the removing loop looks at entries 2 and 3: 2 is left from the
  // first build, 3 was planted above, and 5 is out of its range.
  Build(-1, {shorter.get()});
  EXPECT_EQ(ChunkSize(0), 500);
  EXPECT_EQ(ChunkSize(1), 100);
  EXPECT_FALSE(WordQueue::ChunkExists(2));
  EXPECT_FALSE(WordQueue::ChunkExists(3));
  EXPECT_TRUE(WordQueue::ChunkExists(5));  // from twice the new count on, entries are not looked at
}

TEST_F(WordQueueTest, RemovingStopsAtTheFirstMissingChunk) {
  for (int n : {0, 1, 3}) Engine::Prefs::SetString(WordQueue::GetWordsKey(n), "00");
  auto list = List(10);
  // Ten words make one chunk, so the removing loop runs for n = 1 alone and entry 3 is not
  // reached.
  Build(-1, {list.get()});
  EXPECT_FALSE(WordQueue::ChunkExists(1));
  EXPECT_TRUE(WordQueue::ChunkExists(3));
}

TEST_F(WordQueueTest, EasierWordsComeFirstAndEveryWordOnce) {
  auto hard = List(30, 2, 0);
  auto easy = List(30, 0, 100);
  // The hard list is given first, so the order found below comes from the grouping by difficulty
  // and not from the order of the lists.
  Build(-1, {hard.get(), easy.get()});
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    WordPtr word = queue.GetWord(i);
    ASSERT_NE(word, nullptr) << i;
    EXPECT_EQ(word->Difficulty(), i < 30 ? 0 : 2) << i;
    seen.insert(word->Text().value_or(std::string()));
  }
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_EQ(queue.GetWord(60), nullptr);
}

TEST_F(WordQueueTest, ARebuildKeepsTheWordAtThePositionAndDropsEasierAndPlayedWords) {
  // Difficulties 0, 1 and 2, ten words each; the queue meets them in that order.
  auto d0 = List(10, 0, 0);
  auto d1 = List(10, 1, 10);
  auto d2 = List(10, 2, 20);
  Build(-1, {d0.get(), d1.get(), d2.get()});
  const std::vector<std::string> before = Texts(0, 30);
  const int position = 13;  // three words of difficulty 1 played, the fourth in play
  const std::string current = before[position];

  // The reference word has difficulty 1, so the ten words of difficulty 0 are dropped, and
  // positions 10 to 12 are taken out as played. Position 13 is not among the played words: it
  // stays and may be drawn to another place within its difficulty.
  Build(position, {d0.get(), d1.get(), d2.get()});
  const std::vector<std::string> after = Texts(0, 30);
  std::multiset<std::string> kept(after.begin(), after.end());
  // Erasing by value takes out all 13 placeholders of the positions past the 17 words.
  kept.erase("-");
  EXPECT_EQ(kept.size(), 17u);  // 20 words of difficulty 1 and 2, less the 3 played
  EXPECT_EQ(kept.count(current), 1u);
  for (int i = 10; i < position; ++i) EXPECT_EQ(kept.count(before[i]), 0u) << before[i];
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kept.count(before[i]), 0u) << before[i];
}

TEST_F(WordQueueTest, ARebuildAtPositionZeroOrMinusOneKeepsEveryWord) {
  auto list = List(20);
  for (int position : {-1, 0}) {
    Build(-1, {list.get()});
    // Below position 1 Build looks up no reference word, so nothing is filtered out.
    Build(position, {list.get()});
    std::multiset<std::string> kept;
    for (const std::string& t : Texts(0, 20)) kept.insert(t);
    EXPECT_EQ(kept.count("-"), 0u) << position;
    EXPECT_EQ(kept.size(), 20u) << position;
  }
}

TEST_F(WordQueueTest, PositionsReadTheirChunkAndAChunkIsDecodedOnce) {
  auto list = List(1000);
  Build(-1, {list.get()});
  EXPECT_EQ(queue.GetWord(-1), nullptr);  // chunk 0, remainder -1
  ASSERT_NE(queue.GetWord(0), nullptr);
  // With chunk 0 cached, its entry is no longer read.
  Engine::Prefs::DeleteKey(WordQueue::GetWordsKey(0));
  for (int i = 0; i < 500; ++i) ASSERT_NE(queue.GetWord(i), nullptr) << i;
  // A position of chunk 1 decodes chunk 1, and going back finds chunk 0 gone.
  WordSetData chunk1;
  SaveUtil::LoadFromBinaryString(Engine::Prefs::GetString(WordQueue::GetWordsKey(1)), chunk1);
  EXPECT_EQ(queue.GetWord(500)->Text(), chunk1.Words()[0]->Text());
  EXPECT_EQ(queue.GetWord(499), nullptr);
}

TEST_F(WordQueueTest, ADamagedChunkIsLoggedAndReadsAsAbsent) {
  // Z is no hex digit, so decoding throws; GetWord catches the exception, logs it and keeps no
  // chunk.
  Engine::Prefs::SetString(WordQueue::GetWordsKey(0), "01ZZ");
  EXPECT_EQ(queue.GetWord(0), nullptr);
  EXPECT_FALSE(logs.entries().empty());
}

TEST_F(WordQueueTest, TheCacheIsDroppedWhenTheNewOrderIsStored) {
  auto list = List(50);
  Build(-1, {list.get()});
  ASSERT_NE(queue.GetWord(0), nullptr);
  EXPECT_NE(queue.ActiveWords(), nullptr);
  Build(-1, {list.get()});
  EXPECT_EQ(queue.ActiveWords(), nullptr);
  WordSetData stored;
  SaveUtil::LoadFromBinaryString(Engine::Prefs::GetString(WordQueue::GetWordsKey(0)), stored);
  EXPECT_EQ(queue.GetWord(0)->Text(), stored.Words()[0]->Text());
}

TEST_F(WordQueueTest, TheDrawPausesEveryFortyWordsAndAfterEachChunk) {
  // The draw counter runs on over the chunk closed at 500 words, so the pauses stay at the
  // multiples of 40 up to 520.
  auto list = List(520);
  // 520 draws: 13 pauses; 2 chunks stored: 2 pauses; every pause ends in a later frame.
  EXPECT_EQ(Build(-1, {list.get()}), 15);
}

TEST_F(WordQueueTest, EmptyListsWriteNoChunk) {
  auto empty = List(0);
  // Neither an empty list nor a null one fills the buffer, so no chunk is closed and nothing is
  // stored.
  Build(-1, {empty.get(), nullptr});
  EXPECT_FALSE(WordQueue::ChunkExists(0));
}

TEST(WordQueueWords, ExistAndRemoveTakesTheFirstEqualText) {
  auto a1 = WordSetData::Word::CreateWord("a", "1", 0);
  auto b = WordSetData::Word::CreateWord("b", "", 0);
  auto a2 = WordSetData::Word::CreateWord("a", "2", 0);
  std::vector<WordPtr> words{a1, b, a2};
  EXPECT_TRUE(WordQueue::ExistAndRemove(words, *WordSetData::Word::CreateWord("a", "x", 5)));
  // The vectors compare shared pointers, which tells a1 from a2 although both have the text a. The
  // source and difficulty of the word asked for differ from a1's and play no part.
  EXPECT_EQ(words, (std::vector<WordPtr>{b, a2}));
  EXPECT_FALSE(WordQueue::ExistAndRemove(words, *WordSetData::Word::CreateWord("c", "", 0)));
  EXPECT_EQ(WordQueue::GetWordsKey(12), "WORDS12");
}

}  // namespace
