// Ranks, experience and member counts as a server reply can hold them: every
// hostile value answers at once and inside the league's own ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/HostileValues.h"
#include "services/backend/DivisionDesc.h"

namespace Quorv::Service {
namespace {

using Engine::Testing::Watchdog;

TEST(HostileRepliesTest, RanksExperienceAndMembers) {
  for (const auto& xp : Engine::Testing::HostileInt64s()) {
    Watchdog watchdog(std::string("xp ") + xp.name);
    float percent = 0;
    const int rank = DivisionDesc::GetRank(xp.value, percent);
    EXPECT_GE(rank, 1) << xp.name;
    EXPECT_TRUE(percent >= 0 && percent <= 1) << xp.name << ": " << percent;
    const int cap = DivisionDesc::GetMaxMember(xp.value);
    EXPECT_TRUE(cap >= 8 && cap <= 60) << xp.name << ": " << cap;
    DivisionDesc::IsFull(xp.value, 10);
  }
  for (const auto& n : Engine::Testing::HostileInts()) {
    Watchdog watchdog(std::string("int ") + n.name);
    EXPECT_GE(DivisionDesc::GetXP(n.value), 0) << n.name;
    const int cap = DivisionDesc::GetMaxMember(n.value);
    EXPECT_TRUE(cap >= 8 && cap <= 60) << n.name << ": " << cap;
    const int next = DivisionDesc::GetNextRankToIncreaseMembers(n.value);
    EXPECT_TRUE(next >= 1 && next <= 50) << n.name << ": " << next;
    DivisionDesc::IsFull(n.value, n.value);
    std::vector<std::shared_ptr<DivisionDesc::ISquadUser>> nobody;
    for (const auto& group : DivisionDesc::CalcSquadUserReward(nobody, n.value)) {
      EXPECT_GE(group.Reward, 0) << n.name;
    }
  }
}

}  // namespace
}  // namespace Quorv::Service
