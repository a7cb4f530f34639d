// ResultPage: the page that receives a finished round from the game page.
// Show(answer, won, ...) records the round in the active profile's statistics,
// works out the reward of a win and asks the manager to show the page; newly
// shown, the page reveals the outcome in timed stages (scaled time) with the
// sounds "Win" or "Lose". A lost round's answer can be bought for AnswerCost
// gems or seen after an ad; a won round's reward can be doubled once after a
// rewarded ad. Continue counts the reward into the gem balance one gem every
// 0.1 s ("GemCounter"), saves with a cloud copy and leaves; then the rate
// dialog (unrated, streak 6, 12, ...) or the statistics page (level 5, 10, ...)
// may follow. The back key cannot leave the page before that closing step.
//
// A reward not yet counted in is kept in the game database (PendingReward,
// saved at once), so a game killed before the count-up ends credits the rest
// at its next start instead of losing it.
//
// Texts, buttons and objects set in the editor may be unset: they are skipped.
// Without a profile the statistics stay untouched; without a database nothing is
// paid or credited; without an ad mediation the ad buttons do nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "ui/pages/BasePage.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

class RateDialog;
class StartPage;
class StatisticsPage;

class ResultPage : public Tarvo::Framework::UI::MenuPage {
 public:
  static constexpr float RewardedVideoChance = 0.6f;
  static constexpr float CountInterval = 0.1f;

  struct Outcome {
    std::string Answer;
    bool Won = false;
    int RowIndex = 0;
    int RowCount = 0;
    float Time = 0.0f;
  };

  // Set in the editor.
  Engine::Ref<Engine::UI::Text> Word;
  Engine::Ref<Engine::UI::Text> Reward;
  Engine::Ref<Engine::UI::Text> AnswerCost;
  Engine::Ref<Engine::UI::Text> Button;
  Engine::Ref<Engine::UI::Text> Time;
  Engine::Ref<Engine::UI::Button> ContinueButton;
  Engine::Ref<Engine::SceneObject> TitleObject;
  Engine::Ref<Engine::SceneObject> WordObject;
  Engine::Ref<Engine::SceneObject> WonObject;
  Engine::Ref<Engine::SceneObject> LoseObject;
  Engine::Ref<Engine::SceneObject> StarsObject;
  Engine::Ref<Engine::SceneObject> RewardObject;
  Engine::Ref<Engine::SceneObject> ContinueObject;
  Engine::Ref<Engine::SceneObject> AnswerOptions;
  Engine::Ref<Engine::SceneObject> DoubleButton;
  Engine::Ref<Engine::SceneObject> Out;
  Engine::Ref<::StartPage> StartPage;
  Engine::Ref<StatisticsPage> Statistics;
  Engine::Ref<RateDialog> Rate;

  // The gems of a win on rowIndex (0-based) of rowCount rows: winReward plus
  // round-half-even((k x 0.13) x winReward) in single precision, k the rows not needed.
  static int ComputeReward(int winReward, int rowIndex, int rowCount);

  using MenuPage::Show;
  // rowIndex must lie in 0..5 for a win (the statistics' distribution); ignored for a loss.
  virtual void Show(const std::string& answer, bool won, int rowIndex, int rowCount, float time);
  void Show(bool wasInStack) override;
  bool AllowBack() override { return _AllowBack; }

  // Bound in the scene.
  void Continue();
  void ShowAnswerByCost();
  void ShowAnswerByVideo();
  void DoubleGemByVideo();
  void DoubleGem();
  void ShowAnswer();

  int RewardGems() const { return _Reward; }
  bool RewardedVideo() const { return _RewardedVideo; }
  // The last outcome handed over; nullopt before the first.
  const std::optional<Outcome>& LastOutcome() const { return _Outcome; }

 private:
  Engine::Routine RevealCoroutine();
  Engine::Routine CountUpCoroutine();
  void UpdateStatistics(bool won, int rowIndex, float time);
  void Close();
  bool AnswerShown() const;

  std::optional<Outcome> _Outcome;
  bool _Won = false;
  std::string _Answer;
  int _Reward = 0;
  bool _RewardedVideo = false;
  float _Time = 0.0f;
  bool _AllowBack = true;
  bool _AnswerShown = false;
  bool _Counting = false;
  bool _Doubled = false;
};
