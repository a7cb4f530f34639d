/*
 * Turns the stored statistics into texts and bar anchors whenever the page is enabled. OnEnable
 * looks up profile, user data and statistics in turn, and the first null among them leads to
 * ShowEmpty. Otherwise it writes the totals and passes each bar its row's share of the wins
 * through DistributionRow::SetData, which moves the fill and its count label together.
 */
#include "game/pages/StatisticsPage.h"

#include <algorithm>
#include <cmath>

#include "core/localization/Format.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/UserData.h"
#include "game/startup/SaveGame.h"

using Tarvo::Framework::Format;

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(value);
}

Engine::UI::RectTransform* RectOf(Engine::Component* c) {
  return c != nullptr ? c->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

std::string ZeroTime() { return Format::TimeDigital(0.0, false, true, false); }

}  // namespace

void DistributionRow::SetData(int number, int count, float percent, Engine::Color color) {
  SetText(Number, Format::Convert(static_cast<std::int32_t>(number)));
  SetText(Count, Format::Convert(static_cast<std::int32_t>(count)));
  // The label reuses the fill's vertical anchor, so both stay on one line; without a fill it is 0.
  float y = 0.0f;
  if (Engine::UI::RectTransform* fill = RectOf(Fill.Get())) {
    const Engine::Vector2 anchor = fill->anchorMin();
    y = anchor.y;
    fill->SetAnchorMin({(1.0f - percent) * 0.92f, y});
  }
  if (Engine::UI::Image* image = Fill.Get()) image->SetColor(color);
  if (Engine::UI::RectTransform* label = RectOf(Count.Get())) {
    // Clamping keeps the label's anchor between 0.01 and 0.26. A share of 0.5 gives 0.01 + 0.125 =
    // 0.135, with the fill at 0.46.
    const float t = std::clamp(1.0f - percent, 0.0f, 1.0f);
    label->SetAnchorMin({0.01f + 0.25f * t, y});
  }
}

int StatisticsPage::WinPercentOf(int win, int played) {
  // No rounds played would otherwise divide by zero.
  if (played == 0) return 0;
  const float share = static_cast<float>(win) / static_cast<float>(played);
  // 3 wins of 8 is 37.5 and shows 38, while 1 of 8 is 12.5 and shows 12.
  return Engine::Mathf::RoundToInt(share * 100.0f);
}

void StatisticsPage::OnEnable() {
  UIPage::OnEnable();
  MyProfile* profile = SaveGame::My();
  const UserData* data = profile != nullptr ? profile->Data() : nullptr;
  const UserData::Statistics* stats = data != nullptr ? data->Stats().get() : nullptr;
  if (stats == nullptr) {
    ShowEmpty();
    return;
  }
  const int played = stats->Win() + stats->Lose();
  SetText(Played, Format::Convert(static_cast<std::int32_t>(played)));
  SetText(WinPercent, Format::Convert(static_cast<std::int32_t>(WinPercentOf(stats->Win(), played))));
  SetText(CurrentStreak, Format::Convert(stats->CurrentStreak()));
  SetText(MaxStreak, Format::Convert(stats->MaxStreak()));
  // A negative best time, such as -1, is shown as zero time.
  SetText(BestTime, Format::TimeDigital(std::max(stats->BestTime(), 0.0f), false, true, false));
  // Rows are matched to bars by index, so differing lengths clear the bars while the texts above
  // stay filled.
  if (stats->Rows().empty() || stats->Rows().size() != Rows.size()) {
    ClearBars();
    return;
  }
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    DistributionRow* bar = Rows[i].Get();
    if (bar == nullptr) continue;
    const int count = stats->Rows()[i];
    // With 4 wins, a row count of 2 gives 0.5; with no wins the share is 0, which avoids a
    // division by zero.
    const float percent = stats->Win() == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(stats->Win());
    bar->SetData(static_cast<int>(i) + 1, count, percent, RowColor.Evaluate(percent));
  }
}

void StatisticsPage::ShowEmpty() {
  const std::string zero = Format::Convert(static_cast<std::int32_t>(0));
  SetText(Played, zero);
  SetText(WinPercent, zero);
  SetText(CurrentStreak, zero);
  SetText(MaxStreak, zero);
  SetText(BestTime, ZeroTime());
  ClearBars();
}

void StatisticsPage::ClearBars() {
  for (const Engine::Ref<DistributionRow>& row : Rows) {
    if (DistributionRow* bar = row.Get()) bar->SetData(0, 0, 0.0f, RowColor.Evaluate(0.0f));
  }
}
