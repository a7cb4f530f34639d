// The twenty leagues of the online league and the end-of-period sort of a
// league's players (seen through IUser, whose implementations carry the
// caller's data) into the next, the same and the previous league, with the
// service's own single-precision shares. GetDesc answers nullptr beyond the
// table; CalcLeagueAdvancement refuses such a league with
// ArgumentOutOfRangeException. It sorts the list in place and writes Order.
#pragma once

#include <memory>
#include <vector>

#include "services/backend/Enumerations.h"
#include "services/backend/ItemGroup.h"

namespace Quorv::Service {

enum class LeagueAdvancement : std::uint8_t { Fixed = 0, Relative = 1 };

class LeagueDesc {
 public:
  static constexpr int MINUSERINLEAGUE = 30;

  class IUser {
   public:
    virtual ~IUser() = default;
    virtual int Medals() const = 0;
    virtual int Power() const = 0;
    virtual void SetOrder(int order) = 0;
  };

  class LeagueSection : public ItemGroup<IUser> {
   public:
    explicit LeagueSection(LeagueId league) : League(league) {}
    LeagueId League;
  };

  // Descending by Medals, then Power.
  struct UserMedalComparer {
    bool operator()(const std::shared_ptr<IUser>& a, const std::shared_ptr<IUser>& b) const;
  };

  struct Values {
    LeagueId Id;
    int DurationDays;
    int BattleCashReward;
    int SquadPointReward;
    int FirstPlaceCashReward;
    int AdvanceValue;
    int DemotePercent;  // -1: nobody is demoted by position
    LeagueAdvancement Advancement;
  };
  explicit LeagueDesc(const Values& v) : v_(v) {}

  LeagueAdvancement Advancement() const { return v_.Advancement; }
  int AdvanceValue() const { return v_.AdvanceValue; }
  int DemotePercent() const { return v_.DemotePercent; }
  LeagueId Id() const { return v_.Id; }
  int DurationDays() const { return v_.DurationDays; }
  int BattleCashReward() const { return v_.BattleCashReward; }
  int SquadPointReward() const { return v_.SquadPointReward; }
  int FirstPlaceCashReward() const { return v_.FirstPlaceCashReward; }

  static const LeagueDesc* GetDesc(LeagueId id);
  // The non-empty sections in the order next, same, previous.
  static std::vector<LeagueSection> CalcLeagueAdvancement(std::vector<std::shared_ptr<IUser>>& users,
                                                          LeagueId currentLeague);

 private:
  Values v_;
};

}  // namespace Quorv::Service
