#include "services/backend/DivisionDesc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Saturating.h"

namespace Quorv::Service {
namespace {

LinearCurve MakeXpFormula() {
  LinearCurve curve;
  curve.StartValue = 0;
  curve.Levels = {
      {1, 10000, 0},           {3, 20000, 0},           {5, 35000, 15000},        {10, 120000, 50000},
      {15, 550000, 120000},    {20, 1100000, 360000},   {25, 2100000, 880000},    {30, 5500000, 1400000},
      {35, 10000000, 3100000}, {40, 22000000, 5100000}, {45, 50000000, 6000000},  {50, 90000000, 20000000},
      {60, 170000000, 30000000}, {70, 440000000, 70000000}, {80, 870000000, 3e9f}, {100, 5e9f, 6e12f},
      {500, 2e10f, 1e20f},
  };
  return curve;
}

// The division's own table: Id, DurationDays, Reward (10 % up and 10 % down each).
const std::array<DivisionDesc, 9>& Descriptions() {
  static const std::array<DivisionDesc, 9> table = {{
      {DivisionId::None, 1, 100},
      {DivisionId::Division8, 1, 416},
      {DivisionId::Division7, 2, 831},
      {DivisionId::Division6, 3, 1661},
      {DivisionId::Division5, 4, 2492},
      {DivisionId::Division4, 5, 3323},
      {DivisionId::Division3, 6, 4153},
      {DivisionId::Division2, 7, 4984},
      {DivisionId::Division1, 8, 6645},
  }};
  return table;
}

// The service's product: percentage times the float 0.01 times n, all single precision.
float Share(int percent, int n) {
  const float rate = static_cast<float>(percent) * 0.01f;
  return rate * static_cast<float>(n);
}

}  // namespace

const std::array<int, 8>& DivisionDesc::GroupBounds() {
  static const std::array<int, 8> bounds = {1, 4, 8, 13, 19, 26, 40, 2147483647};
  return bounds;
}

const std::array<int, 7>& DivisionDesc::RewardBounds() {
  static const std::array<int, 7> bounds = {1, 5, 10, 19, 29, 40, 2147483647};
  return bounds;
}

const std::array<int, 50>& DivisionDesc::MaxMemberByRank() {
  static const std::array<int, 50> caps = [] {
    std::array<int, 50> c{};
    for (int i = 0; i < 50; ++i) {
      const int pair = i / 2;  // ranks 1-2, 3-4, ...
      c[static_cast<std::size_t>(i)] = pair == 0 ? 8 : pair == 1 ? 12 : 16 + 2 * (pair - 2);
    }
    return c;
  }();
  return caps;
}

const LinearCurve& DivisionDesc::XpFormula() {
  static const LinearCurve curve = MakeXpFormula();
  return curve;
}

const DivisionDesc* DivisionDesc::GetDesc(DivisionId id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= Descriptions().size()) return nullptr;
  return &Descriptions()[index];
}

int DivisionDesc::GetRank(std::int64_t xp) { return XpFormula().LevelOfValue(static_cast<double>(xp)) + 1; }

int DivisionDesc::GetRank(std::int64_t xp, float& percent) {
  return XpFormula().LevelOfValue(static_cast<double>(xp), percent) + 1;
}

std::int64_t DivisionDesc::GetXP(int rank) {
  if (rank < 2) return 0;  // rank - 1 below 1, without the overflow at INT_MIN
  // High ranks run the curve past what 64 bits hold: the experience saturates.
  return Engine::Mathf::SaturatingToInt64(std::trunc(XpFormula().MaxValueOfLevel(rank - 1)));
}

int DivisionDesc::GetMaxMember(int rank) {
  return MaxMemberByRank()[static_cast<std::size_t>(std::clamp<std::int64_t>(std::int64_t{rank} - 1, 0, 49))];
}

int DivisionDesc::GetMaxMember(std::int64_t xp) { return GetMaxMember(GetRank(xp)); }

bool DivisionDesc::IsFull(int rank, int members) { return members >= GetMaxMember(rank); }

bool DivisionDesc::IsFull(std::int64_t xp, int members) { return members >= GetMaxMember(xp); }

int DivisionDesc::GetNextRankToIncreaseMembers(int members) {
  const auto& caps = MaxMemberByRank();
  for (std::size_t i = 0; i < caps.size(); ++i) {
    if (caps[i] > members) return static_cast<int>(i) + 1;
  }
  return 50;
}

bool DivisionDesc::SquadComparer::operator()(const std::shared_ptr<ISquad>& a, const std::shared_ptr<ISquad>& b) const {
  if (a->Points() != b->Points()) return a->Points() > b->Points();
  if (a->Medals() != b->Medals()) return a->Medals() > b->Medals();
  return a->TotalMedals() > b->TotalMedals();
}

bool DivisionDesc::SquadUserComparer::operator()(const std::shared_ptr<ISquadUser>& a,
                                                 const std::shared_ptr<ISquadUser>& b) const {
  if (a->Points() != b->Points()) return a->Points() > b->Points();
  return a->Power() > b->Power();
}

std::vector<DivisionDesc::SquadGroup> DivisionDesc::CalcSquadAdvancement(std::vector<std::shared_ptr<ISquad>>& squads,
                                                                        DivisionId id) {
  const DivisionDesc* desc = GetDesc(id);
  if (desc == nullptr) {
    throw Engine::ArgumentOutOfRangeException("no division " + std::to_string(static_cast<int>(id)));
  }
  std::sort(squads.begin(), squads.end(), SquadComparer());
  const int n = static_cast<int>(squads.size());
  const int advance = static_cast<int>(std::nearbyint(Share(desc->AdvancePercent(), n)));
  const int relegate = static_cast<int>(std::nearbyint(Share(desc->RelegatePercent(), n)));
  const int half = std::max(1, n / 2);
  const int ownId = static_cast<int>(desc->Id());

  int division = ownId;
  int advancingEnd = -1;
  int relegationStart = -1;
  if (n >= MinSquadInDivision) {
    division = std::min(ownId + 1, static_cast<int>(DivisionId::Division1));
    advancingEnd = advance;
    relegationStart = n - relegate;
  }
  const int lower = ownId > 1 ? ownId - 1 : ownId;

  std::vector<SquadGroup> groups;
  groups.emplace_back(static_cast<DivisionId>(division), desc->Reward());
  int reward = desc->Reward();
  std::size_t tier = 0;
  auto open = [&](int r) { groups.emplace_back(static_cast<DivisionId>(division), r); };

  for (int i = 0; i < n; ++i) {
    const int order = i + 1;
    squads[static_cast<std::size_t>(i)]->SetOrder(order);
    if (i == half) {
      if (groups.back().Count() == 0) {
        groups.back().Reward = 0;
      } else if (reward > 0) {
        open(0);
      }
      reward = 0;
    }
    if (i == advancingEnd) {
      division = ownId;
      if (groups.back().Count() == 0) {
        groups.back().Division = static_cast<DivisionId>(division);
        groups.back().Reward = reward;
      } else {
        open(reward);
      }
    }
    if (i == relegationStart) {
      if (division > lower) --division;
      if (groups.back().Count() == 0) groups.pop_back();
      open(0);
      reward = 0;
    }
    if (order > GroupBounds()[tier]) {
      const int old = reward;
      reward /= 2;
      if (old >= 1) {
        if (groups.back().Count() == 0) {
          groups.back().Reward = reward;
        } else {
          open(reward);
        }
      }
      ++tier;
    }
    groups.back().Add(squads[static_cast<std::size_t>(i)]);
  }
  return groups;
}

std::vector<DivisionDesc::SquadRewardGroup> DivisionDesc::CalcSquadUserReward(
    std::vector<std::shared_ptr<ISquadUser>>& users, int totalReward) {
  std::sort(users.begin(), users.end(), SquadUserComparer());
  const int n = static_cast<int>(users.size());
  for (int i = 0; i < n; ++i) users[static_cast<std::size_t>(i)]->SetOrder(i + 1);

  int reward = Engine::Mathf::CeilToInt(static_cast<float>(totalReward) * 0.125f);
  std::vector<SquadRewardGroup> groups;
  groups.emplace_back(reward < 1 ? 0 : reward, RewardBounds()[0], RewardBounds()[0]);
  if (reward < 1) {
    for (const auto& user : users) groups.back().Add(user);
    groups.back().EndPosition = n;
    return groups;
  }
  std::size_t k = 0;
  bool zeroGroup = false;
  for (int i = 0; i < n; ++i) {
    const auto& user = users[static_cast<std::size_t>(i)];
    const int position = i + 1;
    if (!zeroGroup && user->Points() <= 0) {
      if (groups.back().Count() == 0) {
        groups.back().Reward = 0;
      } else {
        groups.emplace_back(0, position, n);
      }
      groups.back().EndPosition = n;
      zeroGroup = true;
    } else if (!zeroGroup && position > RewardBounds()[k]) {
      if (groups.back().Count() == 0) groups.pop_back();
      reward = std::max(0, Engine::Mathf::CeilToInt(static_cast<float>(reward) * 0.5f));
      groups.emplace_back(reward, RewardBounds()[k] + 1, RewardBounds()[k + 1]);
      ++k;
    }
    groups.back().Add(user);
  }
  groups.back().EndPosition = n;
  return groups;
}

}  // namespace Quorv::Service
