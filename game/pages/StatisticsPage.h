// StatisticsPage shows the active profile's statistics afresh every time it is
// enabled: rounds played, the win percentage (rounded half to even), the
// streaks, the best time, and one DistributionRow bar per board row scaled to
// the share of all wins won on that row. Without a profile, user data or
// statistics it shows zeros; a distribution of another length than the bars
// shows empty bars. Numbers are written in Persian digits when Persian is
// selected. Unset texts and bars are skipped.
//
// DistributionRow: one bar: its number, its count, and a fill whose lower-left
// anchor moves so that a share of 1 fills the row and 0 leaves an 8% stub; the
// count sits just inside the bar's open end.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "game/pages/UIPage.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class DistributionRow : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::UI::Text> Number;
  Engine::Ref<Engine::UI::Text> Count;
  Engine::Ref<Engine::UI::Image> Fill;

  void SetData(int number, int count, float percent, Engine::Color color);
};

class StatisticsPage : public UIPage {
 public:
  // Set in the editor.
  Engine::Gradient RowColor;
  Engine::Ref<Engine::UI::Text> Played;
  Engine::Ref<Engine::UI::Text> WinPercent;
  Engine::Ref<Engine::UI::Text> CurrentStreak;
  Engine::Ref<Engine::UI::Text> MaxStreak;
  Engine::Ref<Engine::UI::Text> BestTime;
  std::vector<Engine::Ref<DistributionRow>> Rows;

  // The shown percentage of wins among played rounds.
  static int WinPercentOf(int win, int played);

 protected:
  void OnEnable() override;

 private:
  void ShowEmpty();
  void ClearBars();
};
