/*
 * Runs the start page inside the pages fixture and checks when it waits for the word queue, opens
 * a round or opens another page. Each test either calls Build directly, as on a first launch with
 * no queue yet, or BuildWithQueue, which finishes the queue first. Button methods are then called
 * on the page, and Run advances time before the top page, top dialog, level and heart count are
 * compared. Those counts live in the database and the hearts object, so a test has to set them up
 * before pressing.
 */
#include "game/pages/StartPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/pages/Texts.h"
#include "game/testing/GamePagesTestSupport.h"
#include "game/words/WordSet.h"
#include "io/SaveUtil.h"

namespace {

// Fills the given set with words named by number and stores them as binary content in _Data. With
// count 300, first 0 gives w0 to w299 and first 300 gives w300 to w599, so the two lists share no
// word.
std::shared_ptr<WordSet> List(std::shared_ptr<WordSet> list, int count, int first) {
  WordSetData data;
  std::vector<WordSetData::WordPtr> words;
  for (int i = 0; i < count; ++i) words.push_back(WordSetData::Word::CreateWord("w" + std::to_string(first + i), "", 0));
  data.SetWords(std::move(words));
  list->_Data = Tarvo::Framework::IO::SaveUtil::SaveToBinaryContent(data);
  return list;
}

class StartPageTest : public GameTesting::GamePagesFixture {
 protected:
  void SetUp() override {
    GamePagesFixture::SetUp();
    // Lists long enough that building the queue takes a while.
    Engine::Assets::Register<WordSet>("WordSet4", List(std::make_shared<WordSet4>(), 300, 0));
    Engine::Assets::Register<WordSet>("WordSet5", List(std::make_shared<WordSet5>(), 300, 300));
  }
  void FinishBuild() {
    // The cap of 2000 steps at 1/60 s, about 33 s of stepped time, makes a stuck build fail the
    // assertion below instead of looping forever.
    for (int i = 0; i < 2000 && Db().IsCreatingDatabase(); ++i) Step(1.0 / 60.0);
    ASSERT_FALSE(Db().IsCreatingDatabase());
  }
  // A later launch: the queue was built before.
  void BuildWithQueue() {
    Launch();
    Db().CheckWordDatabase();
    FinishBuild();
    Build();
  }
};

TEST_F(StartPageTest, FirstLaunchWaitsForTheQueueThenOpensTheHelpPage0_3sLater) {
  Build();
  EXPECT_EQ(Top(), start);
  EXPECT_EQ(start->StartText->text(), Texts::BTN_StartGame());
  ASSERT_TRUE(Db().IsCreatingDatabase());
  EXPECT_EQ(TopDialog(), waiting) << "the waiting dialog covers the build";
  FinishBuild();
  // 0.1 s is short of the 0.3 s delay, while the further 0.3 s below brings the total to 0.4 s and
  // past it.
  Run(0.1);
  EXPECT_NE(TopDialog(), waiting);
  EXPECT_NE(Top(), help);
  Run(0.3);
  EXPECT_EQ(Top(), help);
  EXPECT_EQ(Db().GameLevel(), 0);
  EXPECT_EQ(TheHearts().Count(), 5);
}

TEST_F(StartPageTest, ANewRoundSpendsAHeartAndALevel) {
  BuildWithQueue();
  start->NewGame();
  Run(0.3);
  EXPECT_EQ(Top(), game);
  EXPECT_EQ(Db().GameLevel(), 1);
  EXPECT_EQ(TheHearts().Count(), 4);
  // Saving before Kill lets the next launch see the round that was started.
  GameSaver::SaveNow(false);
  Kill();
  Launch();
  Build();
  EXPECT_EQ(start->StartText->text(), Texts::BTN_NewWord()) << "a later launch";
}

TEST_F(StartPageTest, WithoutAHeartTheLivesDialogOpensAndTheLevelStays) {
  BuildWithQueue();
  TheHearts().SetCount(0);
  for (bool newGame : {true, false}) {
    if (newGame) {
      start->NewGame();
    } else {
      start->LoadGame();
    }
    Run(0.3);
    EXPECT_EQ(TopDialog(), heartDialog);
    EXPECT_EQ(Top(), start) << "no round";
    EXPECT_EQ(Db().GameLevel(), 0);
    EXPECT_EQ(TheHearts().Count(), 0);
    // Closing the dialog returns to the start page, so the second pass checks LoadGame from the
    // same state as NewGame.
    heartDialog->Back();
    Run(0.3);
  }
}

TEST_F(StartPageTest, ARebuildSetOffByTheNextLevelStartsTheRoundAfterIt) {
  BuildWithQueue();
  Db().SetWordIndex(10'000);  // past every stored chunk
  start->NewGame();
  ASSERT_TRUE(Db().IsCreatingDatabase());
  Run(0.2);
  EXPECT_EQ(TopDialog(), waiting);
  EXPECT_EQ(TheHearts().Count(), 5) << "the heart is spent once the queue is ready";
  FinishBuild();
  Run(0.6);
  EXPECT_EQ(Top(), game);
  EXPECT_EQ(TheHearts().Count(), 4);
  EXPECT_EQ(Db().GameLevel(), 1);
}

TEST_F(StartPageTest, ASavedRoundResumesWithoutAHeartBehindHiddenContent) {
  ::SaveGame::SetLastState(GameState::CreateGameState());
  BuildWithQueue();  // the start page comes 0.5 s after the start
  EXPECT_EQ(Top(), game) << "resumed at once";
  EXPECT_EQ(TheHearts().Count(), 5);
  EXPECT_EQ(Db().GameLevel(), 0);
  EXPECT_FALSE(start->Content->ActiveSelf());
  // Counted from the end of BuildWithQueue, the content is still hidden at 2.5 s and shown by 2.9
  // s, which brackets the reveal.
  Run(2.5);
  EXPECT_FALSE(start->Content->ActiveSelf());
  Run(0.4);
  EXPECT_TRUE(start->Content->ActiveSelf()) << "3 s after the resume";
}

TEST_F(StartPageTest, TheOtherButtonsOpenTheirPages) {
  BuildWithQueue();
  struct Case {
    std::function<void()> button;
    Tarvo::Framework::UI::BasePage* opens;
  };
  for (const Case& c : std::vector<Case>{{[&] { start->ShowStore(); }, store},
                                         {[&] { start->ShowHelp(); }, help},
                                         {[&] { start->ShowStatistics(); }, statistics},
                                         {[&] { start->ShowRate(); }, rate}}) {
    c.button();
    Run(0.3);
    // A button may open a page or a dialog, so either top is accepted.
    EXPECT_TRUE(Top() == c.opens || TopDialog() == c.opens) << c.opens->gameObject().Name();
    menu->Back();
    Run(0.3);
    EXPECT_EQ(Top(), start);
  }
}

}  // namespace
