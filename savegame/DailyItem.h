// DailyItem: an entity that hands out one reward a day, Max rewards in all.
// Shared attributes: "DICLD" the rewards claimed so far (0 when missing) and
// "DICLT" the time of the last claim (a 64-bit binary date-time). Before the
// first claim (or when "DICLT" is not a date) the last claim reads as the minimum
// date, so a new item can be claimed at once.
#pragma once

#include <cstdint>

#include "io/DateTime.h"
#include "savegame/Entity.h"

namespace Tarvo::Framework {

class DailyItem : public Entity {
 public:
  static constexpr const char* ClaimedDayKey = "DICLD";
  static constexpr const char* ClaimedTimeKey = "DICLT";

  IO::SystemDateTime ClaimedTime();
  void SetClaimedTime(const IO::SystemDateTime& time);
  int ClaimedDay();
  void SetClaimedDay(int day);

  // Rewards are left and more than 24 hours passed since the last claim.
  bool CanClaim();
  // Seconds until the next reward may be claimed, 0 when it may be now.
  std::int64_t TimeToNextReward();
  // Claims today's reward when CanClaim; otherwise nothing.
  void Claim();

  virtual int Max() = 0;
  // Gives the reward of that day (1 for the first claim).
  virtual void ApplyReward(int day) = 0;

 private:
  IO::SystemDateTime Now();
};

}  // namespace Tarvo::Framework
