// radius: whole-pixel distances truncated toward zero, symmetric in its two points, the hit
// test's threshold, and points further apart than 16 bits reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "graphic/graphic.h"

namespace {

TEST(Radius, TruncatesTheEuclideanDistance) {
    struct Case {
        int16_t x, y, ex, ey;
        int want;
    };
    const Case cases[] = {
        {0, 0, 3, 4, 5},
        {3, 4, 0, 0, 5},
        {0, 0, 1, 1, 1},
        {5, 5, 5, 5, 0},
        {0, 0, 319, 199, 375},
        {10, 10, 14, 12, 4},
        {10, 10, 13, 13, 4},
        {10, 10, 15, 10, 5},
        {10, 10, 14, 13, 5},
        {10, 10, 6, 8, 4},
        {-3, -4, 0, 0, 5},
        // Differences beyond 16 bits are taken in full.
        {-32768, 0, 32767, 0, 65535},
        {-32768, -32768, 32767, 32767, 92680},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(radius(c.x, c.y, c.ex, c.ey), c.want)
            << "radius(" << c.x << ", " << c.y << ", " << c.ex << ", " << c.ey << ")";
    }
}

TEST(Radius, BelowFiveExactlyWhenTheSquaresSumToAtMost24) {
    for (int dx = -7; dx <= 7; ++dx) {
        for (int dy = -7; dy <= 7; ++dy) {
            const bool hit = radius(100, 100, static_cast<int16_t>(100 + dx),
                                    static_cast<int16_t>(100 + dy)) < 5;
            EXPECT_EQ(hit, dx * dx + dy * dy <= 24) << "offset (" << dx << ", " << dy << ")";
        }
    }
}

// The squares are multiplied, not raised with the power function, so that no build depends on
// its own pow: for every difference two 16-bit points can have, both give the same double.
TEST(Radius, SquaringByMultiplicationIsThePowerFunction) {
    int differing = 0;
    for (int d = 0; d <= 65535; ++d) {
        const auto v = static_cast<double>(d);
        differing += std::pow(v, static_cast<double>(2.0f)) != v * v;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
