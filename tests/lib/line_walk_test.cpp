// The library's one Bresenham walk on its own, as line and the triangle fans use it: the points
// in walk order, which end it starts from, and the start told apart from the later points.
#include "graphic/line_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

struct Walked {
    Points points;  // in walk order, the start first
    int starts = 0;
    bool reversed = false;
};

Walked walk(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Walked w;
    w.reversed = raster::walk_line(
        x1, y1, x2, y2,
        [&w](int32_t x, int32_t y) {
            ++w.starts;
            w.points.emplace_back(x, y);
        },
        [&w](int32_t x, int32_t y) { w.points.emplace_back(x, y); });
    return w;
}

TEST(LineWalk, PointsInOrderFromTheSmallerDrivingCoordinate) {
    struct Case {
        int32_t x1, y1, x2, y2;
        bool reversed;
        Points points;
    };
    const Case cases[] = {
        // d = 0 takes the minor step: the first step already climbs.
        {0, 0, 4, 2, false, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, true, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // y drives when it is the longer distance.
        {0, 0, 1, 3, false, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {1, 3, 0, 0, true, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {5, 0, 3, 3, false, {{5, 0}, {4, 1}, {4, 2}, {3, 3}}},
        // A tie drives x: the walk starts at the smaller x.
        {0, 0, -2, 2, true, {{-2, 2}, {-1, 1}, {0, 0}}},
        {7, 7, 7, 7, false, {{7, 7}}},
    };
    for (const Case& c : cases) {
        const Walked w = walk(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(w.points, c.points) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(w.reversed, c.reversed) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(w.starts, 1);
    }
}

TEST(LineWalk, EndsAtTheLimitsOf16BitsNeitherOverflowNorStopShort) {
    const Walked w = walk(32767, 32767, -32768, -32767);
    ASSERT_EQ(w.points.size(), 65536u);  // every x from -32768 to 32767
    EXPECT_TRUE(w.reversed);
    EXPECT_EQ(w.points.front(), std::make_pair(-32768, -32767));
    EXPECT_EQ(w.points.back(), std::make_pair(32767, 32767));
    // d starts at 65 533 and loses 2 a climb: the one step without a climb is the 32 768th.
    EXPECT_EQ(w.points[32767], std::make_pair(-1, 0));
    EXPECT_EQ(w.points[32768], std::make_pair(0, 0));
}

}  // namespace
