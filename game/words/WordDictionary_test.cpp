/*
 * Checks how word assets are decoded, looked up and shuffled, for dictionaries and answer lists
 * alike. The block helpers turn words into the binary form that _Data carries, so a test can fill
 * an asset by hand and call Load, or write it into a temporary asset folder and let Instance()
 * find it. The fixture resets the assets before and after each test, because instances would
 * otherwise pass from one test to the next.
 */
#include "game/words/WordDictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ScriptedRandom.h"
#include "game/words/WordAssetFile.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Tarvo::Framework::IO::SaveUtil;

const std::string kYehWord = "\uFE8F\uFEAD\uFBFC";  // spelled with the isolated Yeh U+FBFC

Bytes DictionaryBlock(std::vector<std::string> words) {
  WordDictionaryData data;
  data.SetWords(std::move(words));
  return SaveUtil::SaveToBinaryContent(data);
}

Bytes SetBlock(std::vector<WordSetData::WordPtr> words) {
  WordSetData data;
  data.SetWords(std::move(words));
  return SaveUtil::SaveToBinaryContent(data);
}

class WordAssetsTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetWordAssets();
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("wg_word_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Assets" / "Editor");
    Engine::Assets::AddFolder(folder.string());
  }
  void TearDown() override {
    ResetWordAssets();
    std::filesystem::remove_all(folder);
    EngineFixture::TearDown();
  }
  void WriteAsset(const std::string& name, const WordAssetFile& file) {
    const Bytes bytes = file.Encode();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // lookup reads it. Parent folders are not created here; they have to exist already.
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path folder;
};

TEST_F(WordAssetsTest, ADictionaryWithoutSourceIsEmptyEvenWithWords) {
  WordDictionary4 dictionary;
  // _Source stays empty, so Load builds the empty set without decoding this valid block.
  dictionary._Data = DictionaryBlock({kYehWord});
  dictionary.Load();
  EXPECT_TRUE(dictionary.IsLoaded());
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_FALSE(dictionary.Exist(kYehWord));
}

TEST_F(WordAssetsTest, ExistIsExactAndRepeatedWordsAreKeptOnce) {
  WordDictionary4 dictionary;
  EXPECT_EQ(dictionary.Count(), 0);
  dictionary._Data = DictionaryBlock({kYehWord, kYehWord, "\uFE8D\uFE8F"});
  dictionary._Source = {'x'};
  dictionary.Load();
  EXPECT_EQ(dictionary.Count(), 2);
  EXPECT_TRUE(dictionary.Exist(kYehWord));
  EXPECT_FALSE(dictionary.Exist("\uFE8F\uFEAD\u06CC"));  // Persian Yeh, not its isolated form
  EXPECT_FALSE(dictionary.Exist("\u0628\u0631\u06CC"));  // ordinary letters
  EXPECT_FALSE(dictionary.Exist(kYehWord + " "));
}

TEST_F(WordAssetsTest, UndecodableBlocksGiveEmptyAssetsAndOnlyTheAnswerListLogs) {
  WordDictionary5 dictionary;
  dictionary._Data = {0x01, 0x01, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};  // negative count
  dictionary._Source = {'x'};
  dictionary.Load();
  EXPECT_EQ(dictionary.Count(), 0);
  // Checked before the answer list is loaded, since both share one log and the list is expected to
  // write to it.
  EXPECT_TRUE(logs.entries().empty());

  WordSet5 set;
  set._Data = {0x01, 0x01, 0x09, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};  // negative count
  set.Load();
  EXPECT_EQ(set.Count(), 0);
  EXPECT_FALSE(logs.entries().empty());
}

TEST_F(WordAssetsTest, AnAssetFoundNowhereIsAnEmptyInstanceKeptForTheRun) {
  WordDictionary& dictionary = WordDictionary6::Instance();
  EXPECT_TRUE(dictionary.IsLoaded());
  EXPECT_EQ(dictionary.Count(), 0);
  EXPECT_EQ(&WordDictionary6::Instance(), &dictionary);
  EXPECT_EQ(WordSet6::Instance().Count(), 0);
  EXPECT_EQ(WordSet6::Instance().GetRandom(), "");
}

TEST_F(WordAssetsTest, AssetsAreFoundByNameThenByPath) {
  // By name: a registered asset of the base class.
  auto registered = std::make_shared<WordDictionary5>();
  registered->_Data = DictionaryBlock({kYehWord});
  registered->_Source = {'x'};
  // The object is a WordDictionary5 registered under the base type with the name of another class:
  // Instance() returns a WordDictionary&, so the name decides. The test does not call Load; Exist
  // answering true shows that the lookup did.
  Engine::Assets::Register<WordDictionary>("WordDictionary4", registered);
  EXPECT_EQ(&WordDictionary4::Instance(), registered.get());
  EXPECT_TRUE(WordDictionary4::Instance().Exist(kYehWord));

  // By name: the asset file in an asset folder.
  WriteAsset("WordSet4.bytes", {SetBlock({WordSetData::Word::CreateWord("a", "b", 0)}), {'x'}});
  EXPECT_EQ(WordSet4::Instance()[0], "a");

  // By path only: an editor asset.
  WriteAsset("Assets/Editor/AllWords.asset", {DictionaryBlock({kYehWord}), {'x'}});
  EXPECT_TRUE(WordDictionaryAll::Instance().Exist(kYehWord));
  EXPECT_EQ(WordDictionaryAll::Instance().WordLengths(), (std::vector<int>{4, 5, 6}));
}

TEST_F(WordAssetsTest, ShuffleOrdersByDifficultyAndDrawsWithinOne) {
  WordSet4 set;
  set._Data = SetBlock({WordSetData::Word::CreateWord("h1", "", 2), WordSetData::Word::CreateWord("e1", "", 0),
                        WordSetData::Word::CreateWord("e2", "", 0), WordSetData::Word::CreateWord("h2", "", 2)});
  set.Load();
  // One scripted number for each draw: 1 picks e2 from {e1, e2}, 0 takes the e1 that is left, then
  // 0 and 0 take h1 and h2 in stored order.
  Engine::Testing::ScriptedRandom::Install()->Ints({1, 0, 0, 0});
  set.Shuffle();
  std::vector<std::string> order;
  for (int i = 0; i < set.Count(); ++i) order.push_back(set[i]);
  EXPECT_EQ(order, (std::vector<std::string>{"e2", "e1", "h1", "h2"}));
  // Four words have the indices 0 to 3; a step outside either end reads as an empty string.
  EXPECT_EQ(set[4], "");
  EXPECT_EQ(set[-1], "");
}

}  // namespace
