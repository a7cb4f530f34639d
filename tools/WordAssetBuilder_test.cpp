#include "tools/WordAssetBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Exceptions.h"
#include "engine/testing/EngineFixture.h"
#include "game/GameReset.h"
#include "game/round/Keyboard.h"
#include "game/words/WordDictionary.h"
#include "game/words/WordSet.h"

namespace {

WordFilter::Entry MakeEntry(const std::string& word, bool hidden, std::uint8_t difficulty = 0) {
  WordFilter::Entry entry;
  entry.Word = word;
  entry.Source = word;
  entry.Length = static_cast<int>(Keyboard::ConvertText(word).size());
  entry.Hidden = hidden;
  entry.Difficulty = difficulty;
  return entry;
}

std::map<std::string, WordAssetBuilder::Asset> ByName(std::vector<WordAssetBuilder::Asset> assets) {
  std::map<std::string, WordAssetBuilder::Asset> byName;
  for (auto& asset : assets) byName[asset.Name] = std::move(asset);
  return byName;
}

class WordAssetBuilderTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetGameForTests();
  }
  void TearDown() override {
    ResetGameForTests();
    EngineFixture::TearDown();
  }
};

TEST_F(WordAssetBuilderTest, DictionariesHoldIsolatedFormsAndAnswerListsOrdinaryLetters) {
  const std::string book = "\u06A9\u062A\u0627\u0628";  // کتاب
  const std::string five = "\u0645\u0647\u0646\u062F\u0633";  // مهندس
  auto assets = ByName(WordAssetBuilder::Build({MakeEntry(book, true, 2), MakeEntry(five, false)}, "test lists"));
  ASSERT_EQ(assets.size(), 7u);
  EXPECT_EQ(assets["WordDictionary4"].Path, "WordDictionary4.bytes");
  EXPECT_EQ(assets["WordSet5"].Path, "WordSet5.bytes");
  EXPECT_EQ(assets["WordDictionary6"].Path, "Assets/Editor/WordDictionary6.asset");
  EXPECT_EQ(assets["AllWords"].Path, "Assets/Editor/AllWords.asset");
  EXPECT_EQ(assets["WordSet6"].Path, "Assets/Editor/WordSet6.asset");

  auto dictionary = std::make_shared<WordDictionary4>();
  dictionary->_Data = assets["WordDictionary4"].File.Data;
  dictionary->_Source = assets["WordDictionary4"].File.Source;
  Engine::Assets::Register<WordDictionary>("WordDictionary4", dictionary);
  EXPECT_TRUE(WordDictionary4::Instance().Exist("\uFED9\uFE95\uFE8D\uFE8F"));
  EXPECT_FALSE(WordDictionary4::Instance().Exist(book));
  EXPECT_EQ(std::string(assets["WordDictionary4"].File.Source.begin(), assets["WordDictionary4"].File.Source.end()),
            "test lists");

  auto set = std::make_shared<WordSet4>();
  set->_Data = assets["WordSet4"].File.Data;
  Engine::Assets::Register<WordSet>("WordSet4", set);
  ASSERT_EQ(WordSet4::Instance().Count(), 1);
  EXPECT_EQ(WordSet4::Instance().GetWords()[0]->Text(), book);
  EXPECT_EQ(WordSet4::Instance().GetWords()[0]->Difficulty(), 2);
}

TEST_F(WordAssetBuilderTest, AWordFieldOver255BytesRefusesTheBuild) {
  WordFilter::Entry entry = MakeEntry("\u06A9\u062A\u0627\u0628", true);
  entry.Source = std::string(300, 'x');
  EXPECT_THROW(WordAssetBuilder::Build({entry}, "test lists"), Engine::InvalidOperationException);
}

// The assets this build made from the installed lists, as the game finds them.
TEST_F(WordAssetBuilderTest, TheBuiltAnswersAreValidGuessesOfTheirLength) {
  Engine::Assets::AddFolder(WG_WORD_ASSETS_DIR);
  struct Length {
    WordSet& answers;
    WordDictionary& guesses;
    int letters;
  };
  const Length lengths[] = {{WordSet4::Instance(), WordDictionary4::Instance(), 4},
                            {WordSet5::Instance(), WordDictionary5::Instance(), 5}};
  for (const Length& l : lengths) {
    EXPECT_GT(l.answers.Count(), 1000) << l.letters;
    EXPECT_GT(l.guesses.Count(), 8000) << l.letters;
    for (const auto& word : l.answers.GetWords()) {
      const std::vector<PersianChar> letters = Keyboard::ConvertText(word->Text().value_or(std::string()));
      ASSERT_EQ(static_cast<int>(letters.size()), l.letters) << word->Text().value_or(std::string());
      std::string spelled;
      for (PersianChar c : letters) {
        ASSERT_TRUE(IsLetter(c)) << word->Text().value_or(std::string());
        spelled += Keyboard::IsolatedForm(c);
      }
      EXPECT_TRUE(l.guesses.Exist(spelled)) << word->Text().value_or(std::string());
    }
  }
}

}  // namespace
