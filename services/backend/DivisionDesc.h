// The divisions of the online league: the experience curve of squads and the
// member cap by rank, the nine division descriptions, and the end-of-period
// calculations over the caller's squads and members (seen through ISquad and
// ISquadUser, whose implementations carry the caller's data). The numbers are
// the service's own, single-precision products included, so both sides rank
// alike. GetDesc answers nullptr beyond the table; the calculations refuse
// such a division with ArgumentOutOfRangeException. They sort the given list
// in place and write each item's 1-based Order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/backend/Enumerations.h"
#include "services/backend/ItemGroup.h"
#include "services/backend/LinearCurve.h"

namespace Quorv::Service {

class DivisionDesc {
 public:
  static constexpr int MinSquadInDivision = 15;
  static constexpr int MinSquadNameLength = 4;
  static constexpr int MaxSquadNameLength = 15;
  static constexpr int MaxSquadMessageLength = 100;

  class ISquad {
   public:
    virtual ~ISquad() = default;
    virtual int Points() const = 0;
    virtual int Medals() const = 0;
    virtual int TotalMedals() const = 0;
    virtual void SetOrder(int order) = 0;
  };

  class ISquadUser {
   public:
    virtual ~ISquadUser() = default;
    virtual int Points() const = 0;
    virtual int Power() const = 0;
    virtual void SetOrder(int order) = 0;
  };

  class SquadGroup : public ItemGroup<ISquad> {
   public:
    SquadGroup(DivisionId division, int reward) : Division(division), Reward(reward) {}
    DivisionId Division;
    int Reward;
  };

  class SquadRewardGroup : public ItemGroup<ISquadUser> {
   public:
    SquadRewardGroup(int reward, int startPosition, int endPosition)
        : Reward(reward), StartPosition(startPosition), EndPosition(endPosition) {}
    int Reward;
    int StartPosition;
    int EndPosition;
  };

  // Descending by Points, then Medals, then TotalMedals.
  struct SquadComparer {
    bool operator()(const std::shared_ptr<ISquad>& a, const std::shared_ptr<ISquad>& b) const;
  };
  // Descending by Points, then Power.
  struct SquadUserComparer {
    bool operator()(const std::shared_ptr<ISquadUser>& a, const std::shared_ptr<ISquadUser>& b) const;
  };

  int AdvancePercent() const { return advancePercent_; }
  int RelegatePercent() const { return relegatePercent_; }
  DivisionId Id() const { return id_; }
  int DurationDays() const { return durationDays_; }
  int Reward() const { return reward_; }

  // The last positions of the squads' and the members' reward tiers.
  static const std::array<int, 8>& GroupBounds();
  static const std::array<int, 7>& RewardBounds();
  static const std::array<int, 50>& MaxMemberByRank();
  static const LinearCurve& XpFormula();

  static const DivisionDesc* GetDesc(DivisionId id);
  static int GetRank(std::int64_t xp);
  static int GetRank(std::int64_t xp, float& percent);
  static std::int64_t GetXP(int rank);
  static int GetMaxMember(int rank);
  static int GetMaxMember(std::int64_t xp);
  static bool IsFull(int rank, int members);
  static bool IsFull(std::int64_t xp, int members);
  static int GetNextRankToIncreaseMembers(int members);

  static std::vector<SquadGroup> CalcSquadAdvancement(std::vector<std::shared_ptr<ISquad>>& squads, DivisionId id);
  static std::vector<SquadRewardGroup> CalcSquadUserReward(std::vector<std::shared_ptr<ISquadUser>>& users,
                                                           int totalReward);

  DivisionDesc(DivisionId id, int durationDays, int reward)
      : id_(id), durationDays_(durationDays), reward_(reward) {}

 private:
  int advancePercent_ = 10;
  int relegatePercent_ = 10;
  DivisionId id_;
  int durationDays_;
  int reward_;
};

}  // namespace Quorv::Service
