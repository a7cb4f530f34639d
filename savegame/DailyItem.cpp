#include "savegame/DailyItem.h"

#include <algorithm>
#include <string>

#include "savegame/Database.h"
#include "savegame/DateAttribute.h"
#include "savegame/DeviceClock.h"

namespace Tarvo::Framework {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
}  // namespace

IO::SystemDateTime DailyItem::Now() {
  Database* db = GetDatabase();
  return db != nullptr ? db->Now() : DeviceClock::UtcNow();
}

IO::SystemDateTime DailyItem::ClaimedTime() {
  return GetSharedDateAttribute(*this, ClaimedTimeKey).value_or(IO::SystemDateTime::MinValue());
}

void DailyItem::SetClaimedTime(const IO::SystemDateTime& time) { SetSharedDateAttribute(*this, ClaimedTimeKey, time); }

int DailyItem::ClaimedDay() { return GetSharedAttributeAsInt(ClaimedDayKey, 0); }

void DailyItem::SetClaimedDay(int day) { SetSharedAttribute(ClaimedDayKey, day); }

bool DailyItem::CanClaim() {
  return ClaimedDay() < Max() && Now().Ticks - ClaimedTime().Ticks > kTicksPerDay;
}

std::int64_t DailyItem::TimeToNextReward() {
  const std::int64_t seconds = (Now().Ticks - ClaimedTime().Ticks) / kTicksPerSecond;
  return std::max<std::int64_t>(0, 86'400 - seconds);
}

void DailyItem::Claim() {
  if (!CanClaim()) return;
  SetClaimedDay(ClaimedDay() + 1);
  SetClaimedTime(Now());
  ApplyReward(ClaimedDay());
}

}  // namespace Tarvo::Framework
