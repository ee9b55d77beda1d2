/*
 * Checks the random helpers: range limits, points in the unit circle and repeatability. The static
 * functions share seeded state, so each test seeds before it draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/services/Random.h"

using namespace engine;

TEST(Random, IntegerRangeIncludesLowerAndExcludesUpper) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // When the upper bound is not above the lower, as in (5, 5) or (5, 2), the lower bound comes
    // back.
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range yields its lower bound";
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(-1.5f, 2.0f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, PointsInsideTheUnitCircleCoverItWithoutLeaving) {
    Random::Seed(11);
    bool quadrant[4] = {};
    for (int i = 0; i < 500; ++i) {
        const glm::vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        // A negative x adds 1 and a negative y adds 2, so (-0.3, 0.4) marks entry 1.
        quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)] = true;
    }
    EXPECT_TRUE(quadrant[0] && quadrant[1] && quadrant[2] && quadrant[3]);
}

TEST(Random, SeedingRepeatsTheSequence) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Range(0.0f, 1.0f);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);

    // Separate generators with equal seeds must give the same first value.
    GeneralRandom first(3), second(3);
    EXPECT_EQ(first.Next(0, 1000000), second.Next(0, 1000000));
}
