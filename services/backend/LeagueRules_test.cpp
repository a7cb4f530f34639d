#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "services/backend/DivisionDesc.h"
#include "services/backend/LeagueDesc.h"
#include "services/backend/LinearCurve.h"

namespace Quorv::Service {
namespace {

// Distinct keys throughout: the rules leave the order of equal keys open.
struct Squad : DivisionDesc::ISquad {
  Squad(int n, int p) : number(n), points(p) {}
  int number;
  int points;
  int order = 0;
  int Points() const override { return points; }
  int Medals() const override { return 0; }
  int TotalMedals() const override { return 0; }
  void SetOrder(int o) override { order = o; }
};

struct Member : DivisionDesc::ISquadUser {
  Member(int n, int p) : number(n), points(p) {}
  int number;
  int points;
  int order = 0;
  int Points() const override { return points; }
  int Power() const override { return -number; }
  void SetOrder(int o) override { order = o; }
};

struct Player : LeagueDesc::IUser {
  Player(int n, int m) : number(n), medals(m) {}
  int number;
  int medals;
  int order = 0;
  int Medals() const override { return medals; }
  int Power() const override { return -number; }
  void SetOrder(int o) override { order = o; }
};

// n squads numbered 1..n, given in reverse so that the sort has work to do.
std::vector<std::shared_ptr<DivisionDesc::ISquad>> Squads(int n) {
  std::vector<std::shared_ptr<DivisionDesc::ISquad>> out;
  for (int i = n; i >= 1; --i) out.push_back(std::make_shared<Squad>(i, 1000 - i));
  return out;
}

// "Division4 2492 {1} ..." with the squads' numbers as ranges.
std::string Describe(const std::vector<DivisionDesc::SquadGroup>& groups) {
  std::string out;
  for (const auto& g : groups) {
    const int first = g.Count() ? static_cast<const Squad&>(*g[0]).number : 0;
    const int last = g.Count() ? static_cast<const Squad&>(*g[g.Count() - 1]).number : 0;
    out += (out.empty() ? "" : "; ") + std::to_string(static_cast<int>(g.Division)) + " " + std::to_string(g.Reward) +
           " {" + (g.Count() == 0 ? "" : first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last)) + "}";
  }
  return out;
}

TEST(LinearCurveTest, ThresholdsAndRanksOfTheExperienceCurve) {
  const LinearCurve& xp = DivisionDesc::XpFormula();
  const double thresholds[] = {10000, 30000, 50000, 100000, 165000};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(xp.MaxValueOfLevel(level), thresholds[level - 1]) << level;
  EXPECT_EQ(xp.MaxValueOfLevel(0), 0);

  const std::pair<std::int64_t, int> ranks[] = {{0, 1},     {1, 2},      {9999, 2},   {10000, 3},  {29999, 3},
                                                {30000, 4}, {50000, 5},  {100000, 5}, {100001, 6}, {165000, 6}};
  for (const auto& [value, rank] : ranks) EXPECT_EQ(DivisionDesc::GetRank(value), rank) << value;

  EXPECT_EQ(static_cast<double>(xp.Levels[15].StepPlus), 6000000106496.0) << "single precision";
  EXPECT_EQ(static_cast<double>(xp.Levels[16].StepPlus), 100000002004087734272.0);
  EXPECT_EQ(xp.Thresholds().size(), 17u);
  EXPECT_EQ(xp.Thresholds().back(), 500);

  EXPECT_EQ(DivisionDesc::GetXP(1), 0);
  EXPECT_EQ(DivisionDesc::GetXP(2), 10000);
  EXPECT_EQ(DivisionDesc::GetXP(5), 100000);
  // Past what 64 bits hold the experience saturates; it never wraps to a negative.
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  struct Case {
    int rank;
    std::int64_t xp;
  };
  const Case cases[] = {{102, kMax64}, {1000, kMax64}, {std::numeric_limits<int>::max(), kMax64},
                        {std::numeric_limits<int>::min(), 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(DivisionDesc::GetXP(c.rank), c.xp) << c.rank;
  EXPECT_GT(DivisionDesc::GetXP(101), 0);
  EXPECT_LE(DivisionDesc::GetXP(101), DivisionDesc::GetXP(102));
}

TEST(LinearCurveTest, ProgressAndCurvesWithoutRanges) {
  float percent = -1;
  EXPECT_EQ(DivisionDesc::GetRank(0, percent), 1);
  EXPECT_EQ(percent, 0.0f) << "level 0 would divide 0 by 0";
  EXPECT_EQ(DivisionDesc::GetRank(20000, percent), 3);
  EXPECT_FLOAT_EQ(percent, 0.5f);

  LinearCurve bare;
  bare.StartValue = 7;
  bare.Levels.clear();
  EXPECT_EQ(bare.MaxValueOfLevel(3), 7);
  EXPECT_EQ(bare.LevelOfValue(100), 0);
  EXPECT_EQ(bare.LevelOfValue(100, percent), 0);
  EXPECT_EQ(percent, 0.0f);

  LinearCurve fresh;  // the default ranges: 199 levels of 5, then 8, then 15
  EXPECT_EQ(fresh.MaxValueOfLevel(199), 995);
  EXPECT_EQ(fresh.MaxValueOfLevel(200), 1003);
  EXPECT_EQ(fresh.MaxValueOfLevel(400), 995 + 800 + 1500 + 15) << "past the last range its steps go on";
  EXPECT_EQ(fresh.LevelOfValue(1e9), 399);

  LinearCurve table = DivisionDesc::XpFormula();
  table.PreCalculate(5);
  EXPECT_EQ(table.MaxValueOfLevel(4), 100000);
  // The table counts its entries (0 included) at most the value; past its end the curve computes.
  const std::pair<double, int> levels[] = {{1, 1}, {10000, 2}, {100000, 5}, {100001, 5}, {165000, 6}, {165001, 6}};
  for (const auto& [value, level] : levels) EXPECT_EQ(table.LevelOfValue(value), level) << value;
}

TEST(DivisionDescTest, MemberCaps) {
  EXPECT_EQ(DivisionDesc::GetMaxMember(0), 8);
  EXPECT_EQ(DivisionDesc::GetMaxMember(1), 8);
  EXPECT_EQ(DivisionDesc::GetMaxMember(3), 12);
  EXPECT_EQ(DivisionDesc::GetMaxMember(7), 18);
  EXPECT_EQ(DivisionDesc::GetMaxMember(60), 60);
  // Ranks come from the server: the limits clamp instead of overflowing.
  EXPECT_EQ(DivisionDesc::GetMaxMember(std::numeric_limits<int>::min()), 8);
  EXPECT_EQ(DivisionDesc::GetMaxMember(std::numeric_limits<int>::max()), 60);
  EXPECT_EQ(DivisionDesc::GetNextRankToIncreaseMembers(8), 3);
  EXPECT_EQ(DivisionDesc::GetNextRankToIncreaseMembers(60), 50);
  EXPECT_TRUE(DivisionDesc::IsFull(1, 8));
  EXPECT_FALSE(DivisionDesc::IsFull(std::int64_t{30000}, 11)) << "rank 4 holds 12";
  EXPECT_EQ(DivisionDesc::GetDesc(DivisionId::Division5)->Reward(), 2492);
  EXPECT_EQ(DivisionDesc::GetDesc(static_cast<DivisionId>(9)), nullptr);
}

TEST(DivisionDescTest, SquadAdvancement) {
  struct Case {
    const char* name;
    int squads;
    DivisionId division;
    std::string groups;
  };
  const Case cases[] = {
      {"20 in Division5", 20, DivisionId::Division5,
       "5 2492 {1}; 5 1246 {2}; 4 1246 {3-4}; 4 623 {5-8}; 4 311 {9-10}; 4 0 {11-18}; 3 0 {19-20}"},
      {"14: nobody moves", 14, DivisionId::Division5, "4 2492 {1}; 4 1246 {2-4}; 4 623 {5-7}; 4 0 {8-14}"},
      {"Division1 never up", 20, DivisionId::Division1,
       "8 6645 {1}; 8 3322 {2}; 8 3322 {3-4}; 8 1661 {5-8}; 8 830 {9-10}; 8 0 {11-18}; 7 0 {19-20}"},
      {"Division8 never down", 20, DivisionId::Division8,
       "2 416 {1}; 2 208 {2}; 1 208 {3-4}; 1 104 {5-8}; 1 52 {9-10}; 1 0 {11-18}; 1 0 {19-20}"},
      {"10 % of 15 is 1", 15, DivisionId::Division5,
       "5 2492 {1}; 4 1246 {2-4}; 4 623 {5-7}; 4 0 {8-14}; 3 0 {15}"},
      {"10 % of 26 is 3", 26, DivisionId::Division5,
       "5 2492 {1}; 5 1246 {2-3}; 4 1246 {4}; 4 623 {5-8}; 4 311 {9-13}; 4 0 {14-23}; 3 0 {24-26}"},
      {"empty", 0, DivisionId::Division5, "4 2492 {}"},
  };
  for (const Case& c : cases) {
    auto squads = Squads(c.squads);
    EXPECT_EQ(Describe(DivisionDesc::CalcSquadAdvancement(squads, c.division)), c.groups) << c.name;
    for (int i = 0; i < c.squads; ++i) {
      EXPECT_EQ(static_cast<Squad&>(*squads[static_cast<std::size_t>(i)]).order, i + 1) << c.name;
      EXPECT_EQ(static_cast<Squad&>(*squads[static_cast<std::size_t>(i)]).number, i + 1) << c.name << ": sorted";
    }
  }
  auto squads = Squads(3);
  EXPECT_THROW(DivisionDesc::CalcSquadAdvancement(squads, static_cast<DivisionId>(9)), Engine::ArgumentOutOfRangeException);
}

TEST(DivisionDescTest, SquadUserReward) {
  struct Case {
    const char* name;
    int members;
    int lastWithPoints;
    int total;
    std::string groups;  // reward (start-end) [members]
  };
  const Case cases[] = {
      {"12 with points", 12, 12, 2492, "312 (1-1) [1]; 156 (2-5) [2-5]; 78 (6-10) [6-10]; 39 (11-12) [11-12]"},
      {"8 to 12 without", 12, 7, 2492, "312 (1-1) [1]; 156 (2-5) [2-5]; 78 (6-10) [6-7]; 0 (8-12) [8-12]"},
      {"a total of 0", 5, 5, 0, "0 (1-5) [1-5]"},
      {"none with points", 3, 0, 100, "0 (1-3) [1-3]"},
      {"empty", 0, 0, 100, "13 (1-0) []"},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<DivisionDesc::ISquadUser>> users;
    for (int i = c.members; i >= 1; --i) users.push_back(std::make_shared<Member>(i, i <= c.lastWithPoints ? 100 - i : 0));
    std::string out;
    for (const auto& g : DivisionDesc::CalcSquadUserReward(users, c.total)) {
      const int first = g.Count() ? static_cast<const Member&>(*g[0]).number : 0;
      const int last = g.Count() ? static_cast<const Member&>(*g[g.Count() - 1]).number : 0;
      out += (out.empty() ? "" : "; ") + std::to_string(g.Reward) + " (" + std::to_string(g.StartPosition) + "-" +
             std::to_string(g.EndPosition) + ") [" +
             (g.Count() == 0 ? "" : first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last)) + "]";
    }
    EXPECT_EQ(out, c.groups) << c.name;
  }
}

TEST(LeagueDescTest, LeagueAdvancement) {
  struct Case {
    const char* name;
    LeagueId league;
    int players;
    int withoutMedals;  // the last this many have none
    std::string sections;  // league: count each, next, same, previous
  };
  const Case cases[] = {
      {"Bronze2 of 40", LeagueId::Bronze2, 40, 0, "6:21 5:9 4:10"},
      {"Bronze2 of 29", LeagueId::Bronze2, 29, 0, "5:29"},
      {"Bronze1 of 29, 3 without medals", LeagueId::Bronze1, 29, 3, "6:26 5:3"},
      {"Bronze1 of 40, 3 without medals", LeagueId::Bronze1, 40, 3, "7:21 6:9 5:10"},
      {"Rookie3 (fixed) of 29", LeagueId::Rookie3, 29, 0, "1:29"},
      {"Rookie3 (fixed) of 30: 50 medals and more", LeagueId::Rookie3, 30, 0, "2:26 1:4"},
      {"Champion", LeagueId::Champion, 40, 0, "19:30 18:10"},
      {"None (fixed): nobody down", LeagueId::None, 40, 2, "1:38 0:2"},
      {"empty", LeagueId::Gold1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<LeagueDesc::IUser>> users;
    // Player i has 10 * (n - i) + 10 medals, the last withoutMedals none.
    for (int i = c.players; i >= 1; --i) {
      users.push_back(std::make_shared<Player>(i, i > c.players - c.withoutMedals ? 0 : 10 * (c.players - i) + 10));
    }
    std::string out;
    for (const auto& s : LeagueDesc::CalcLeagueAdvancement(users, c.league)) {
      out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(s.League)) + ":" + std::to_string(s.Count());
    }
    EXPECT_EQ(out, c.sections) << c.name;
  }
  std::vector<std::shared_ptr<LeagueDesc::IUser>> users;
  EXPECT_THROW(LeagueDesc::CalcLeagueAdvancement(users, static_cast<LeagueId>(20)), Engine::ArgumentOutOfRangeException);
  EXPECT_EQ(LeagueDesc::GetDesc(static_cast<LeagueId>(20)), nullptr);
  EXPECT_EQ(LeagueDesc::GetDesc(LeagueId::Champion)->FirstPlaceCashReward(), 7000);
}

}  // namespace
}  // namespace Quorv::Service
