/*
 * Books a decided round, reveals it and pays it out. The five-argument Show stores statistics and
 * reward and blanks the page before asking the menu manager for it; Show(bool) then starts the
 * reveal, which ends by enabling Continue. Continue runs the count-up, which schedules Close.
 * _Reward and the pending amount in the database must change together, because the pending amount
 * is what a restart credits. _Counting and _Doubled keep late taps and late ad callbacks from
 * altering a payout.
 */
#include "game/pages/ResultPage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/animation/ComponentAnimation.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Format.h"
#include "core/modules/Scheduler.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/pages/GameMainMenu.h"
#include "game/pages/InOutAnimated.h"
#include "game/pages/RateDialog.h"
#include "game/pages/StartPage.h"
#include "game/pages/StatisticsPage.h"
#include "game/pages/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/GameAds.h"
#include "game/startup/GameSaver.h"
#include "game/startup/GlobalSettings.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "ui/pages/MenuManager.h"

using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Format;
using Tarvo::Framework::Price;
using Tarvo::Framework::Audio::SoundManager;

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetTextObjectActive(const Engine::Ref<Engine::UI::Text>& text, bool active) {
  if (Engine::UI::Text* t = text.Get()) t->gameObject().SetActive(active);
}

// The editor's defaults when the scene has no game settings.
int WinReward() {
  const GlobalSettings* settings = GlobalSettings::MyInstance();
  return settings != nullptr ? settings->WinReward : 10;
}
int AnswerPrice() {
  const GlobalSettings* settings = GlobalSettings::MyInstance();
  return settings != nullptr ? settings->AnswerCost : 4;
}

// Kept in the database so that gems not yet counted in survive a kill.
void KeepPending(int gems) {
  if (GameDatabase* db = GameDatabase::Instance()) db->SetPendingReward(gems);
}

}  // namespace

// A win of 10 on row 2 of 6 leaves 3 rows: 3 x 0.13 x 10 = 3.9, rounded to 4, so 14. On row 0 the
// extra is 6.5, which goes to the even 6 and gives 16.
int ResultPage::ComputeReward(int winReward, int rowIndex, int rowCount) {
  // Row numbers and the reward come from saves and the server: the rows not needed
  // are worked out wide and capped (no board has that many rows), the sum saturates.
  const std::int64_t notNeeded =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(rowCount) - rowIndex - 1, 0, 1000);
  const float extra = (static_cast<float>(notNeeded) * 0.13f) * static_cast<float>(winReward);
  const double rounded = std::nearbyint(static_cast<double>(extra));
  // With no extra to add, as on the last row, or with a reward of zero or less, winReward comes
  // back unchanged.
  if (!(rounded > 0.0)) return winReward;
  // A double holds every int exactly, so the cap applies before the cast, which would be undefined
  // for a value out of range.
  return static_cast<int>(std::min(static_cast<double>(winReward) + rounded,
                                   static_cast<double>(std::numeric_limits<int>::max())));
}

void ResultPage::Show(const std::string& answer, bool won, int rowIndex, int rowCount, float time) {
  _Outcome = Outcome{answer, won, rowIndex, rowCount, time};
  _Answer = answer;
  _Won = won;
  _Time = time;
  // The back key stays blocked from here until Close sets the flag again.
  _AllowBack = false;
  _AnswerShown = false;
  _Counting = false;
  _Doubled = false;
  // Must run before SaveNow below, which is what stores the new counts.
  UpdateStatistics(won, rowIndex, time);
  _Reward = won ? ComputeReward(WinReward(), rowIndex, rowCount) : 0;
  KeepPending(_Reward);
  // The reward and the statistics are stored first, or a kill in between would
  // lose both; the saved round goes right after them, not when the page has
  // come in, or a kill meanwhile would bring the decided round back to be
  // played and counted again.
  GameSaver::SaveNow(false);
  SaveGame::SetLastState(nullptr);

  // Everything starts hidden so that nothing of an earlier round shows while the page comes in;
  // RevealCoroutine switches the parts on again.
  for (const auto* object : {&Out, &TitleObject, &WordObject, &WonObject, &LoseObject, &StarsObject, &RewardObject,
                             &ContinueObject, &AnswerOptions, &DoubleButton}) {
    SetObjectActive(*object, false);
  }
  SetTextObjectActive(Time, false);
  SetText(Reward, won ? Format::Convert(_Reward) : std::string());
  if (Tarvo::Framework::UI::MenuManager* menu = Menu()) menu->Show(this);
}

void ResultPage::UpdateStatistics(bool won, int rowIndex, float time) {
  MyProfile* profile = SaveGame::My();
  ::UserData* data = profile != nullptr ? profile->Data() : nullptr;
  UserData::Statistics* stats = data != nullptr ? data->Stats().get() : nullptr;
  if (stats == nullptr) return;
  if (won) {
    stats->SetWin(stats->Win() + 1);
    stats->SetCurrentStreak(stats->CurrentStreak() + 1);
    // Compared after the streak was raised: a streak and maximum of 2 both become 3.
    if (stats->MaxStreak() < stats->CurrentStreak()) stats->SetMaxStreak(stats->CurrentStreak());
    // A time that is no duration (a damaged save's chronometer) would stick as the
    // best time for good: it is left out.
    if (std::isfinite(time) && time > 0.0f) {
      // A best time of zero or less means none yet, so the first round's time is taken as it is.
      // After that only a shorter one replaces it: 50 stays against 70 and gives way to 30.
      stats->SetBestTime(stats->BestTime() <= 0.0f ? time : std::min(stats->BestTime(), time));
    }
    // A row outside the distribution still counts as a win but is entered in no row.
    if (rowIndex >= 0 && rowIndex < static_cast<int>(stats->Rows().size())) ++stats->Rows()[static_cast<std::size_t>(rowIndex)];
  } else {
    stats->SetCurrentStreak(0);
    stats->SetLose(stats->Lose() + 1);
  }
  // The row count is raised in place rather than through a setter, so the record is marked as
  // changed here.
  stats->SetDirty();
}

void ResultPage::Show(bool wasInStack) {
  MenuPage::Show(wasInStack);
  // A page that was already in the stack keeps what it shows; running the reveal again would hide
  // a bought answer and draw a new ad.
  if (!wasInStack) StartRoutine(RevealCoroutine());
}

// A win takes 0.5 + 0.2 + 0.35 + 1.2 = 2.25 s until Continue appears, a loss 1.55 s.
Engine::Routine ResultPage::RevealCoroutine() {
  SetText(Word, _Won ? _Answer : std::string("?"));
  _AnswerShown = _Won;
  SetText(Time, Format::TimeDigital(_Time, false, true, false));
  SetText(Button, _Won ? Texts::RESULT_BTN_GetReward() : Texts::RESULT_BTN_Continue());
  SetObjectActive(WordObject, false);
  SetObjectActive(WonObject, _Won);
  SetObjectActive(StarsObject, _Won);
  SetObjectActive(LoseObject, !_Won);
  SetObjectActive(RewardObject, false);
  SetObjectActive(AnswerOptions, false);
  SetObjectActive(ContinueObject, false);
  SetObjectActive(DoubleButton, _Won);

  if (_Won) {
    SoundManager::PlaySound("Win");
    co_await Engine::WaitForSeconds(0.5f);
  } else {
    co_await Engine::WaitForSeconds(0.5f);
    SoundManager::PlaySound("Lose");
  }
  SetObjectActive(TitleObject, true);
  co_await Engine::WaitForSeconds(0.2f);
  SetTextObjectActive(Time, _Won);
  SetObjectActive(WordObject, true);
  co_await Engine::WaitForSeconds(0.35f);
  if (_Won) {
    SetObjectActive(RewardObject, true);
    co_await Engine::WaitForSeconds(0.7f);
    co_await Engine::WaitForSeconds(0.5f);
  } else {
    SetText(AnswerCost, Format::Convert(AnswerPrice()));
    SetObjectActive(AnswerOptions, true);
    co_await Engine::WaitForSeconds(0.5f);
  }
  SetObjectActive(ContinueObject, true);
  // CountUpCoroutine left the button disabled after the previous round.
  if (Engine::UI::Button* button = ContinueButton.Get()) button->SetInteractable(true);

  if (!GameAds::Exists()) co_return;
  if (_Won) {
    GameAds::Prepare(GameAds::DoubleGemZone);
  } else {
    // Drawn once per loss and kept, so that ShowAnswerByVideo shows the zone prepared here. A draw
    // of 0.59 is a rewarded video, 0.6 is not.
    _RewardedVideo = Engine::Random::value() < RewardedVideoChance;
    GameAds::Prepare(_RewardedVideo ? GameAds::ShowWordZone : GameAds::IntervalZone);
  }
}

// The text on screen decides; the flag serves only when no Word is set.
bool ResultPage::AnswerShown() const {
  if (const Engine::UI::Text* word = Word.Get()) return word->text() == _Answer;
  return _AnswerShown;
}

void ResultPage::ShowAnswerByCost() {
  // Keeps a second tap from paying again for an answer already on view.
  if (AnswerShown()) return;
  const Price price(AnswerPrice(), CurrencyType::Gem);
  GameDatabase* db = GameDatabase::Instance();
  if (db == nullptr || !db->CanBuy(price)) {
    GameMainMenu::OpenStore(true);
    return;
  }
  db->Buy(price, 1);
  ShowAnswer();
}

void ResultPage::ShowAnswerByVideo() {
  // The ad may end after the page is gone, so the callback holds a Ref and checks it rather than
  // using this.
  Engine::Ref<ResultPage> self(this);
  GameAds::Show(_RewardedVideo ? GameAds::ShowWordZone : GameAds::IntervalZone, _RewardedVideo, [self](bool completed) {
    if (ResultPage* page = self.Get(); page != nullptr && completed) page->ShowAnswer();
  });
}

void ResultPage::ShowAnswer() {
  SetText(Word, _Answer);
  _AnswerShown = true;
  if (Engine::SceneObject* options = AnswerOptions.Get()) {
    if (auto* animation = options->GetComponent<Tarvo::Framework::ComponentAnimationController>()) animation->Reverse();
  }
}

void ResultPage::DoubleGemByVideo() {
  Engine::Ref<ResultPage> self(this);
  GameAds::Show(GameAds::DoubleGemZone, true, [self](bool completed) {
    if (ResultPage* page = self.Get(); page != nullptr && completed) page->DoubleGem();
  });
}

// Turns 14 into 28 and stores that as pending, so a kill before the count-up credits the doubled
// sum.
void ResultPage::DoubleGem() {
  // Once the count-up has begun the shown number is what is being paid.
  if (_Counting || _Doubled) return;
  _Doubled = true;
  _Reward *= 2;
  KeepPending(_Reward);
  SetText(Reward, Format::Convert(_Reward));
  SetObjectActive(DoubleButton, false);
}

void ResultPage::Continue() {
  if (_Counting) return;
  StartRoutine(CountUpCoroutine());
}

Engine::Routine ResultPage::CountUpCoroutine() {
  _Counting = true;
  if (Engine::UI::Button* button = ContinueButton.Get()) button->SetInteractable(false);
  // Counts down a copy; _Reward keeps the full amount for RewardGems().
  int n = _Reward;
  while (n >= 1) {
    SoundManager::PlaySound("GemCounter");
    --n;
    if (GameDatabase* db = GameDatabase::Instance()) {
      // The gem and the lowered pending amount belong to one step with no wait between them, so
      // balance plus pending stays constant: of 14 gems, 1 is paid and 13 are pending.
      db->AddCurrency(CurrencyType::Gem, 1);
      db->SetPendingReward(n);
    }
    SetText(Reward, Format::Convert(n));
    co_await Engine::WaitForSeconds(CountInterval);
  }
  // Reached 0.1 s after the last gem, or at once when the reward is 0, as after a loss.
  GameSaver::SaveNow(true);
  SetObjectActive(Out, true);
  co_await Engine::WaitForSeconds(0.8f);
  SetObjectActive(Out, false);
  Engine::Ref<ResultPage> self(this);
  Tarvo::Framework::Modules::Scheduler::Action(0.2f, [self] {
    if (ResultPage* page = self.Get()) page->Close();
  });
}

void ResultPage::Close() {
  // Must come before Back(), since AllowBack() reports this flag.
  _AllowBack = true;
  _Counting = false;
  Back();
  Tarvo::Framework::UI::MenuManager* menu = Menu();
  MyProfile* profile = SaveGame::My();
  ::UserData* data = profile != nullptr ? profile->Data() : nullptr;
  const int streak = data != nullptr && data->Stats() ? data->Stats()->CurrentStreak() : 0;
  // Holds at streaks 6, 12 and so on. The lower bound keeps out 0, which also divides by 6. The
  // return gives this dialog precedence over the statistics page.
  if (data != nullptr && !data->Rated() && streak >= 5 && streak % 6 == 0) {
    if (RateDialog* rate = Rate.Get(); rate != nullptr && menu != nullptr) menu->Show(rate);
    return;
  }
  GameDatabase* db = GameDatabase::Instance();
  const int level = db != nullptr ? db->GameLevel() : 0;
  // Levels 5, 10, 15 and so on; the lower bound excludes level 0.
  if (level >= 3 && level % 5 == 0) {
    if (::StartPage* start = StartPage.Get()) start->DisableTemporary();
    if (StatisticsPage* statistics = Statistics.Get(); statistics != nullptr && menu != nullptr) menu->Show(statistics);
  }
}
