// Filled triangles and quadrilaterals as two fans of lines: two edges with line's pixels, then an
// edge walked with line's own walk (line_walk.h), a line from every walk point to the opposite
// corner, and the same again from another edge. The edges and the fan lines are drawn by
// spoke(), which sets exactly the pixels line() sets, from a closed form of its stepping (see
// there), clipped once per line.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphic/graphic.h"
#include "graphic/line_walk.h"
#include "graphic/raster.h"

namespace {

struct Corner {
    int16_t x;
    int16_t y;
};

// Fixed-point fraction bits of the minor coordinate.
constexpr int kFrac = 40;
constexpr int64_t kOne = int64_t{1} << kFrac;

// Smallest and largest step i in 0 ... n whose minor offset k(i) = floor((2 m i + n) / (2 n))
// lies in lo ... hi (m > 0); first > last when there is none. k is non-decreasing in i and
// k(i) >= K exactly when 2 m i >= 2 n K - n, k(i) <= K exactly when 2 m i <= 2 n K + n - 1.
struct Steps {
    int64_t first;
    int64_t last;
};

int64_t ceil_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

Steps steps_with_offset(int64_t m, int64_t n, int64_t lo, int64_t hi) {
    const int64_t first = lo <= 0 ? 0 : ceil_div(2 * n * lo - n, 2 * m);
    const int64_t last = hi < 0 ? -1 : floor_div(2 * n * hi + n - 1, 2 * m);
    return {first, last < n ? last : n};
}

// The pixels of line(x1, y1, x2, y2) with x1 != x2 and y1 != y2, on the screen only.
//
// Why this is line's pixel set: line walks from the end with the smaller driving coordinate;
// its decision value after i steps with k minor steps is d = 2m(i + 1) - n - 2nk (n the
// driving, m the minor difference, m <= n), and the minor step at step i is taken when
// d >= 0 before it. By induction the minor offset after i steps is exactly
// k(i) = floor((2 m i + n) / (2 n)), which grows by at most one per step because 2m <= 2n, and
// the tie d = 0 (a whole quotient) takes the step as line does.
//
// k(i) is computed as floor(A_i / 2^40) with A_i = 2^39 + i * ceil(2^40 m / n): A_0 is exact
// (n / 2n is one half) and each step adds less than one unit too much, so A_i exceeds the exact
// 2^40 (2 m i + n) / (2 n) by e < i + 1 <= 2^16. Whenever that quotient is not whole it lies at
// least 1 / (2n) >= 2^-17 below the next whole number, which is 2^23 units, far more than e;
// so the floor is never pushed over. All values stay below 2^57.
//
// Short lines take the step as m * ceil(2^40 / n) from a table instead of a division: it is too
// large by less than m units, so A_i exceeds the exact value by e < i m <= n^2, and n^2 stays
// below the 2^39 / n units of room for every n up to 8192, the table's 1024 included.
constexpr int kShortLine = 1024;

constexpr std::array<int64_t, kShortLine + 1> kStepPerMinor = [] {
    std::array<int64_t, kShortLine + 1> t{};
    for (int64_t n = 1; n <= kShortLine; ++n) {
        t[static_cast<size_t>(n)] = (kOne + n - 1) / n;
    }
    return t;
}();

// Where each row starts in the video window: one load instead of a multiplication per pixel of
// the lines that x drives.
constexpr std::array<int32_t, raster::kHeight> kRowStart = [] {
    std::array<int32_t, raster::kHeight> t{};
    for (int32_t y = 0; y < raster::kHeight; ++y) {
        t[static_cast<size_t>(y)] = raster::kWidth * y;
    }
    return t;
}();

// put(i, acc) for the steps i = 0 ... count - 1 of an accumulator from acc by step, in blocks of
// eight or four written out without a loop per step. Blocks may overlap: a step put twice sets
// the same pixel again.
template <int kBlock, typename Put>
inline void put_block(int64_t i, int64_t acc, int64_t step, Put& put) {
#pragma GCC unroll 8
    for (int k = 0; k < kBlock; ++k) {
        put(i + k, acc + k * step);
    }
}

template <typename Put>
inline void put_steps(int64_t count, int64_t acc, int64_t step, Put put) {
    if (count >= 8) {
        // The first eight, then blocks of eight back from the last step: the number of turns
        // changes only every eight lines of a fan, which the branch predictor follows.
        put_block<8>(0, acc, step, put);
        for (int64_t i = count - 8; i > 0; i -= 8) {
            put_block<8>(i, acc + i * step, step, put);
        }
    } else if (count >= 4) {
        put_block<4>(0, acc, step, put);
        put_block<4>(count - 4, acc + (count - 4) * step, step, put);
    } else {
        for (int64_t i = 0; i < count; ++i, acc += step) {
            put(i, acc);
        }
    }
}

void spoke(uint8_t* w, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t c) {
    const bool y_drives = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (y_drives ? y1 > y2 : x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Driving coordinate from d0 over n steps, minor coordinate from m0 with sign s.
    const int64_t d0 = y_drives ? y1 : x1;
    const int64_t m0 = y_drives ? x1 : y1;
    const int64_t n = y_drives ? y2 - y1 : x2 - x1;
    const int64_t m = y_drives ? std::abs(x2 - x1) : std::abs(y2 - y1);
    const bool up = (y_drives ? x2 - x1 : y2 - y1) > 0;
    const int64_t d_size = y_drives ? raster::kHeight : raster::kWidth;
    const int64_t m_size = y_drives ? raster::kWidth : raster::kHeight;

    // Steps whose driving coordinate is on the screen, then those whose minor one is; a line
    // with both ends on the screen lies on it (its pixels stay between its ends).
    int64_t first = 0;
    int64_t last = n;
    const auto on_screen = [](int32_t x, int32_t y) {
        return static_cast<uint32_t>(x) < raster::kWidth &&
               static_cast<uint32_t>(y) < raster::kHeight;
    };
    if (!on_screen(x1, y1) || !on_screen(x2, y2)) {
        first = d0 < 0 ? -d0 : 0;
        last = d_size - 1 - d0 < n ? d_size - 1 - d0 : n;
        const Steps minor = up ? steps_with_offset(m, n, -m0, m_size - 1 - m0)
                               : steps_with_offset(m, n, m0 - (m_size - 1), m0);
        first = first > minor.first ? first : minor.first;
        last = last < minor.last ? last : minor.last;
        if (first > last) {
            return;
        }
    }

    const int64_t inc =
        n <= kShortLine ? m * kStepPerMinor[static_cast<size_t>(n)] : (m * kOne + n - 1) / n;
    const int64_t a_first = kOne / 2 + first * inc;
    // Going down, x1 - floor(A / 2^40) = floor(((x1 + 1) 2^40 - 1 - A) / 2^40).
    int64_t acc = up ? m0 * kOne + a_first : (m0 + 1) * kOne - 1 - a_first;
    const int64_t step = up ? inc : -inc;
    const int64_t count = last - first + 1;
    if (y_drives) {
        uint8_t* const rows = w + raster::kWidth * (d0 + first);
        put_steps(count, acc, step, [rows, c](int64_t i, int64_t a) {
            rows[raster::kWidth * i + (a >> kFrac)] = c;
        });
    } else {
        uint8_t* const columns = w + d0 + first;
        put_steps(count, acc, step, [columns, c](int64_t i, int64_t a) {
            columns[i + kRowStart[static_cast<size_t>(a >> kFrac)]] = c;
        });
    }
}

// line(x, y, apex) through the row and column fills line itself uses, or spoke().
void fan_line(uint8_t* w, int32_t x, int32_t y, Corner apex, uint16_t farbe) {
    if (y == apex.y || x == apex.x) {
        raster::fill(w, x < apex.x ? x : apex.x, y < apex.y ? y : apex.y,
                     (x < apex.x ? apex.x : x) + 1, (y < apex.y ? apex.y : y) + 1, farbe);
        return;
    }
    spoke(w, x, y, apex.x, apex.y, static_cast<uint8_t>(farbe));
}

// Walks the edge a-b with line's own walk (line_walk.h); every walk point but the first gets a
// line to the apex (the first one's line is an edge already drawn). Leaves a and b exchanged
// when the walk ran from b to a, as line's walk did.
void fan(Corner& a, Corner& b, Corner apex, uint16_t farbe) {
    uint8_t* const w = raster::window();
    const auto start = [w, farbe](int32_t x, int32_t y) { raster::plot(w, x, y, farbe); };
    const auto spoke_to_apex = [w, apex, farbe](int32_t x, int32_t y) {
        fan_line(w, x, y, apex, farbe);
    };
    if (raster::walk_line(a.x, a.y, b.x, b.y, start, spoke_to_apex)) {
        std::swap(a, b);
    }
}

}  // namespace

void dreieck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3,
             uint16_t farbe) {
    Corner start{x1, y1};
    Corner end{x2, y2};
    Corner third{x3, y3};
    // The edges P2-P3 and P3-P1, with line's pixels.
    uint8_t* const w = raster::window();
    fan_line(w, x2, y2, third, farbe);
    fan_line(w, x3, y3, start, farbe);
    fan(start, end, third, farbe);
    // The second fan walks from where the first ended to P3, its apex where the first started;
    // so the result depends on the order of the corners (intended: some corner orders leave
    // interior pixels unset).
    fan(end, third, start, farbe);
}

void viereck(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
             int16_t y4, uint16_t farbe) {
    dreieck(x1, y1, x2, y2, x4, y4, farbe);
    dreieck(x2, y2, x3, y3, x4, y4, farbe);
}
