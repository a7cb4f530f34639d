// The local calendar day as the mediation's daily caps count it. Tests fix the
// day; nullptr goes back to the device's local date.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Advertisement::AdClock {

std::chrono::year_month_day Today();
void SetTodayForTests(std::function<std::chrono::year_month_day()> today);

// The invariant ISO form "yyyy-mm-dd", the same on every device and locale.
std::string ToIsoDate(const std::chrono::year_month_day& day);
// nullopt unless the text is exactly a valid ISO date.
std::optional<std::chrono::year_month_day> ParseIsoDate(std::string_view text);

}  // namespace Tarvo::Advertisement::AdClock
