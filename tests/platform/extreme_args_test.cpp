// Drawing with the extreme 16-bit arguments: every combination of end points taken from the
// edges of the screen and of the 16-bit range. Lines stay within half a pixel of the true segment
// and leave no gap, rectangle outlines and recta's toggles land exactly on their definition, the
// distance is the exact integer root, and nothing is written past the 64 000-byte image. Run
// under UBSan in CI, so any overflow in the stepping is a failure too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphic/graphic.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::ScreenTest;

// The edges of the screen and of the 16-bit range; lines also get a point inside the screen.
const std::vector<int16_t> kEdgeXs = {-32768, -1, 0, 319, 320, 32767};
const std::vector<int16_t> kEdgeYs = {-32768, -1, 0, 199, 200, 32767};
const std::vector<int16_t> kLineXs = {-32768, -1, 0, 160, 319, 320, 32767};
const std::vector<int16_t> kLineYs = {-32768, -1, 0, 100, 199, 200, 32767};

struct Ends {
    int16_t x1, y1, x2, y2;
};

std::vector<Ends> all_ends(const std::vector<int16_t>& xs, const std::vector<int16_t>& ys) {
    std::vector<Ends> out;
    for (int16_t x1 : xs) {
        for (int16_t y1 : ys) {
            for (int16_t x2 : xs) {
                for (int16_t y2 : ys) {
                    out.push_back({x1, y1, x2, y2});
                }
            }
        }
    }
    return out;
}

bool tail_untouched() {
    const auto& video = pc::machine().video;
    return std::all_of(video.begin() + pc::kScreenBytes, video.end(),
                       [](uint8_t b) { return b == 0; });
}

class ExtremeArgs : public ScreenTest {
protected:
    // Every pixel of the image holds the colour `expected(x, y)` gives.
    template <typename Expected>
    static ::testing::AssertionResult screen_matches(Expected expected) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int want = expected(x, y);
                if (at(x, y) != want) {
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                         << int{at(x, y)} << ", not " << want;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// Which pixels a line may set: inside the ends' box and at most half a pixel off the segment
// along the minor axis (Bresenham's bound; ties may go either way). And which it must set: one
// per step of the driving axis wherever the ideal point is at least a pixel inside the screen.
::testing::AssertionResult line_is_sound(const Ends& e) {
    const int64_t dx = e.x2 - e.x1;
    const int64_t dy = e.y2 - e.y1;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (pc::machine().video[y * 320 + x] == 0) {
                continue;
            }
            const int64_t cross = (x - e.x1) * dy - (y - e.y1) * dx;
            const bool in_box = x >= std::min(e.x1, e.x2) && x <= std::max(e.x1, e.x2) &&
                                y >= std::min(e.y1, e.y2) && y <= std::max(e.y1, e.y2);
            if (!in_box || 2 * std::abs(cross) > n) {
                return ::testing::AssertionFailure() << "stray pixel (" << x << ", " << y << ")";
            }
        }
    }
    const bool x_major = !(std::abs(dx) < std::abs(dy));
    const int64_t lo = x_major ? std::min(e.x1, e.x2) : std::min(e.y1, e.y2);
    const int64_t hi = x_major ? std::max(e.x1, e.x2) : std::max(e.y1, e.y2);
    const int limit = x_major ? 320 : 200;
    const int minor_limit = x_major ? 200 : 320;
    for (int64_t c = std::max<int64_t>(lo, 0); c <= std::min<int64_t>(hi, limit - 1); ++c) {
        const double major_step = x_major ? dx : dy;
        const double minor_step = x_major ? dy : dx;
        const double from = x_major ? e.x1 : e.y1;
        const double minor_from = x_major ? e.y1 : e.x1;
        const double ideal =
            major_step == 0 ? minor_from : minor_from + (c - from) * minor_step / major_step;
        int64_t set = 0;
        for (int k = 0; k < minor_limit; ++k) {
            const int x = x_major ? static_cast<int>(c) : k;
            const int y = x_major ? k : static_cast<int>(c);
            set += pc::machine().video[y * 320 + x] != 0;
        }
        const bool must = ideal >= 1 && ideal <= minor_limit - 2;
        if (set > 1 || (must && set != 1)) {
            return ::testing::AssertionFailure()
                   << set << " pixels at driving coordinate " << c << " (ideal " << ideal << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ExtremeArgs, LinesBetweenAnyExtremeEndsStayOnTheSegment) {
    for (const Ends& e : all_ends(kLineXs, kLineYs)) {
        fill(0);
        line(e.x1, e.y1, e.x2, e.y2, 1);
        ASSERT_TRUE(line_is_sound(e))
            << "line " << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
        ASSERT_TRUE(tail_untouched());
    }
}

// rect's outline by its definition: rows y and ey over x ... ex, columns x and ex over
// y ... ey - 1, corners taken as given.
bool on_rect(const Ends& e, int px, int py) {
    const bool across = px >= e.x1 && px <= e.x2 && (py == e.y1 || py == e.y2);
    const bool down = py >= e.y1 && py < e.y2 && (px == e.x1 || px == e.x2);
    return across || down;
}

TEST_F(ExtremeArgs, RectsWithExtremeCornersDrawExactlyTheirOutline) {
    for (const Ends& e : all_ends(kEdgeXs, kEdgeYs)) {
        fill(0);
        rect(e.x1, e.y1, e.x2, e.y2, 7);
        ASSERT_TRUE(screen_matches([&](int x, int y) { return on_rect(e, x, y) ? 7 : 0; }))
            << "rect " << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
        ASSERT_TRUE(tail_untouched());
    }
}

// recta toggles the ordered outline, rows over the full width and columns strictly between
// them; a pixel met twice (a one-row or one-column rectangle) is toggled back.
int recta_toggles(const Ends& e, int px, int py) {
    const int x0 = std::min(e.x1, e.x2);
    const int x1 = std::max(e.x1, e.x2);
    const int y0 = std::min(e.y1, e.y2);
    const int y1 = std::max(e.y1, e.y2);
    const int rows = (px >= x0 && px <= x1) ? (py == y0) + (py == y1) : 0;
    const int columns = (py > y0 && py < y1) ? (px == x0) + (px == x1) : 0;
    return rows + columns;
}

TEST_F(ExtremeArgs, RectaWithExtremeCornersTogglesExactlyItsOutline) {
    for (const Ends& e : all_ends(kEdgeXs, kEdgeYs)) {
        fill(5);
        recta(e.x1, e.y1, e.x2, e.y2);
        ASSERT_TRUE(screen_matches([&](int x, int y) {
            return recta_toggles(e, x, y) % 2 == 1 ? 133 : 5;
        })) << "recta "
            << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
        ASSERT_TRUE(tail_untouched());
    }
}

int64_t integer_root(int64_t v) {
    int64_t r = 0;
    for (int64_t bit = int64_t{1} << 20; bit != 0; bit >>= 1) {
        if ((r + bit) * (r + bit) <= v) {
            r += bit;
        }
    }
    return r;
}

TEST(ExtremeRadius, IsTheIntegerRootForAnyExtremePoints) {
    for (const Ends& e : all_ends(kLineXs, kLineYs)) {
        const int64_t dx = e.x2 - e.x1;
        const int64_t dy = e.y2 - e.y1;
        ASSERT_EQ(radius(e.x1, e.y1, e.x2, e.y2), integer_root(dx * dx + dy * dy))
            << e.x1 << " " << e.y1 << " " << e.x2 << " " << e.y2;
    }
}

struct Cluster {
    int16_t x1, y1, x2, y2, x3, y3;
};

// Corners close together at the ends of the 16-bit range: cheap to fill, nothing on the screen,
// and a walk that overflowed would never end or would wrap onto the screen.
TEST_F(ExtremeArgs, TrianglesAndQuadrilateralsAtTheEndsOfTheRangeDrawNothingOnScreen) {
    const Cluster cases[] = {
        {32767, 32767, 32767, 32767, 32767, 32767},
        {-32768, -32768, -32768, -32768, -32768, -32768},
        {32767, -32768, 32767, -32768, 32767, -32768},
        {-32768, 32767, -32768, 32767, -32768, 32767},
        {32767, 100, 32767, 150, 32700, 120},
        {-32768, 100, -32768, 150, -32700, 120},
        {100, 32767, 150, 32767, 120, 32700},
        {100, -32768, 150, -32768, 120, -32700},
    };
    fill(3);
    for (const Cluster& c : cases) {
        dreieck(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, 9);
        viereck(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x1, c.y3, 9);
        ASSERT_TRUE(screen_is({}, 3)) << "corners " << c.x1 << " " << c.y1 << " ...";
        ASSERT_TRUE(tail_untouched());
    }
}

}  // namespace
