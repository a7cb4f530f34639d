/*
 * Checks the spatial index through its public calls: where grids are created, which objects a
 * radius query returns, the 60-cell limit and extreme radii or positions. Each test places
 * transforms with the fixture's At, adds them to its own SearchGrid2D and compares the query
 * results, mostly by count.
 */
#include "base/managers/SearchGrid2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/HostileValues.h"

namespace Tarvo::Framework {
namespace {

using Managers::SearchGrid2D;
using Managers::SearchGridResult;
using Managers::SearchGridResultComparer;

class SearchGridTest : public Engine::Testing::EngineFixture {
 protected:
  Engine::Transform& At(float x, float z, const char* tag = "Untagged") {
    auto o = Engine::SceneObject::Create("o");
    o->SetTag(tag);
    // The height of 5 differs from the 0 used in the queries, so a distance that included y would
    // make these tests fail.
    o->transform().SetPosition({x, 5, z});
    return o->transform();
  }
};

TEST_F(SearchGridTest, GridsAreMadeOnTheLatticeWhereObjectsGo) {
  SearchGrid2D grid(10, 1);
  struct Case {
    float x, z, cornerX, cornerZ;
  };
  // Each point falls in a different grid of length 10, so every Add appends one and back() is the
  // new grid. For z = 12, floor((12 + 5) / 10) = 1 gives the corner 1 * 10 - 5 = 5.
  const Case cases[] = {{3, 4, -5, -5}, {-7, 12, -15, 5}, {12, 0, 5, -5}};
  for (const Case& c : cases) {
    Engine::Transform& t = At(c.x, c.z);
    grid.Add(t);
    const auto& made = *grid.Grids().back();
    EXPECT_EQ(made.X(), c.cornerX) << c.x;
    EXPECT_EQ(made.Z(), c.cornerZ) << c.z;
    // Radius 0 still searches the neighbouring cells, but only a distance of exactly 0 passes.
    const auto found = grid.OverlapCircle({c.x, 0, c.z}, 0, nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Transform(), &t);
  }
}

TEST_F(SearchGridTest, QueriesSearchNeighbourCellsTagsAndTheExactRadius) {
  SearchGrid2D grid(10, 1);
  Engine::Transform& right = At(1.05f, 0.5f, "Enemy");
  // Sits in the cell before the query's own, at distance 0.55 like the right one, so both are
  // found only if cells on either side are searched.
  Engine::Transform& left = At(-0.05f, 0.5f);
  Engine::Transform& edge = At(2.5f, 0.5f);
  grid.Add(right);
  grid.Add(left);
  grid.Add(left);  // listed once
  grid.Add(edge);
  EXPECT_EQ(grid.OverlapCircle({0.5f, 0, 0.5f}, 0.6f, nullptr).size(), 2u);
  const auto enemies = grid.OverlapCircle({0.5f, 0, 0.5f}, 0.6f, "Enemy");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0].Transform(), &right);
  EXPECT_EQ(grid.OverlapCircle({0.5f, 0, 0.5f}, 2.0f, nullptr).size(), 3u) << "an object exactly at the radius counts";

  auto results = grid.OverlapCircle({0.5f, 0, 0.5f}, 2.0f, nullptr);
  SearchGridResultComparer byDistance;
  // std::sort needs a strict "comes before", hence the test for a negative result; equal distances
  // give 0 and so false.
  std::sort(results.begin(), results.end(), [&](const auto& a, const auto& b) { return byDistance.Compare(a, b) < 0; });
  EXPECT_EQ(results.front().Transform(), &edge) << "the default comparer puts the farthest first";

  EXPECT_TRUE(grid.Remove(left));
  // The first Remove erased the single entry, which also shows that the second Add of left stored
  // no duplicate.
  EXPECT_FALSE(grid.Remove(left));
  grid.Clear();
  EXPECT_TRUE(grid.OverlapCircle({0.5f, 0, 0.5f}, 5, nullptr).empty());
}

// Each filled cell holds one object, so the number of results equals the number of cells read.
// Empty cells were never allocated and do not use up the limit.
TEST_F(SearchGridTest, AtMostSixtyCellsAreSearched) {
  SearchGrid2D grid(20, 1);
  for (int x = -4; x <= 4; ++x) {
    for (int z = -4; z <= 4; ++z) grid.Add(At(static_cast<float>(x) + 0.5f, static_cast<float>(z) + 0.5f));
  }
  // r = 4: a block of 9 x 9 cells, 81 of them filled; only the first 60 are read.
  EXPECT_EQ(grid.OverlapCircle({0.5f, 0, 0.5f}, 100.0f, nullptr).size(), 60u);
}

TEST_F(SearchGridTest, HugeAndNonFiniteRadiiCoverTheGridAndNoMore) {
  SearchGrid2D grid(10, 1);
  Engine::Transform& near = At(0.7f, 0.5f);
  grid.Add(near);
  grid.Add(At(4.5f, 4.5f));
  struct Case {
    float radius;
    std::size_t found;
  };
  // A radius of -1 still reads the point's own cell, since floor(-1) + 1 = 0, but no distance is
  // below 0. Negative infinity gives an empty cell range, and NaN is refused at the start.
  const Case cases[] = {{1e8f, 2},
                        {2.2e9f, 2},
                        {std::numeric_limits<float>::max(), 2},
                        {std::numeric_limits<float>::infinity(), 2},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {-std::numeric_limits<float>::infinity(), 0},
                        {-1.0f, 0}};
  for (const Case& c : cases) {
    // The old walk over every row in reach took seconds at 1e8.
    Engine::Testing::Watchdog watchdog("radius " + std::to_string(c.radius));
    EXPECT_EQ(grid.OverlapCircle({0, 0, 0.5f}, c.radius, nullptr).size(), c.found) << c.radius;
  }
  // A query point far outside every grid, or NaN, reaches nothing and overflows nothing.
  for (const float far : {3e9f, -3e9f, std::numeric_limits<float>::quiet_NaN()}) {
    // 3e9 exceeds an int, so the cell range has to be found empty before its bounds are converted.
    EXPECT_TRUE(grid.OverlapCircle({far, 0, far}, 1.0f, nullptr).empty()) << far;
  }
}

}  // namespace
}  // namespace Tarvo::Framework
