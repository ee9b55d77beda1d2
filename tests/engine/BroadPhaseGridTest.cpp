#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/BroadPhaseGrid.h"

using engine::Aabb;
using engine::BroadPhaseGrid;

namespace {

std::set<int> Found(BroadPhaseGrid& grid, const Aabb& bounds) {
    std::set<int> ids;
    grid.Query(bounds, [&ids](int id) { ids.insert(id); });
    return ids;
}

} // namespace

// A crowd in one cell, with proxies over several cells sharing it, taken out and moved in a
// shuffled order: every query still finds exactly the proxies that are left where they are.
TEST(BroadPhaseGrid, ACrowdedCellKeepsTrackThroughRemovalsAndMoves) {
    BroadPhaseGrid grid(2.0f);
    const Aabb spot{{0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}};
    const Aabb across{{-1.0f, -1.0f, -1.0f}, {3.0f, 1.0f, 1.0f}}; // 3 x 2 x 2 cells
    const Aabb elsewhere{{20.5f, 0.5f, 0.5f}, {20.6f, 0.6f, 0.6f}};
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i)
        ids.push_back(grid.Add(i % 5 == 0 ? across : spot));
    std::mt19937 random(3);
    std::shuffle(ids.begin(), ids.end(), random);
    std::set<int> here(ids.begin(), ids.end());
    std::set<int> moved;
    for (std::size_t i = 0; i < ids.size(); i += 2) {
        if (i % 4 == 0) {
            grid.Remove(ids[i]);
        } else {
            grid.Move(ids[i], elsewhere);
            moved.insert(ids[i]);
        }
        here.erase(ids[i]);
        if (i % 50 == 0) {
            ASSERT_EQ(Found(grid, spot), here) << i;
            ASSERT_EQ(Found(grid, elsewhere), moved) << i;
        }
    }
    EXPECT_EQ(Found(grid, spot), here);
    EXPECT_EQ(Found(grid, elsewhere), moved);
    // A freed id taken again is filed afresh.
    const int again = grid.Add(spot);
    here.insert(again);
    EXPECT_EQ(Found(grid, spot), here);
}
