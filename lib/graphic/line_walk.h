// The library's one Bresenham walk, in the fixed variant line draws: the driving axis is the
// one with the larger distance (x on a tie), d = 0 takes the minor step, and the walk runs from
// the end with the smaller driving coordinate. line and the triangle fans both walk with it, so
// a fan's edge is line's edge by construction. State is 32-bit: ends near +/-32768 neither
// overflow nor stop the walk short. A template over the visitors, inlined: no call per point.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace raster {

namespace walk_detail {

// The walk along driving coordinate u from u1 to u2 (u1 <= u2), v following; kSteep says
// that u is y. Points reach the visitors as (x, y).
template <bool kSteep, typename First, typename Next>
inline void walk_driving(int32_t u1, int32_t v1, int32_t u2, int32_t v2, First&& first,
                         Next&& next) {
    const int32_t vincr = v2 > v1 ? 1 : -1;
    const int32_t du = u2 - u1;
    const int32_t dv = std::abs(v2 - v1);
    int32_t d = 2 * dv - du;
    const int32_t aincr = 2 * (dv - du);
    const int32_t bincr = 2 * dv;
    int32_t v = v1;
    if constexpr (kSteep) {
        first(v1, u1);
    } else {
        first(u1, v1);
    }
    for (int32_t u = u1 + 1; u <= u2; ++u) {
        if (d >= 0) {
            v += vincr;
            d += aincr;
        } else {
            d += bincr;
        }
        if constexpr (kSteep) {
            next(v, u);
        } else {
            next(u, v);
        }
    }
}

}  // namespace walk_detail

// Walks from (x1, y1) to (x2, y2): first(x, y) for the point the walk starts at, next(x, y) for
// every later point in order. Returns true when the walk ran from (x2, y2) to (x1, y1).
template <typename First, typename Next>
inline bool walk_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, First&& first, Next&& next) {
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    const bool reversed = steep ? y1 > y2 : x1 > x2;
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (steep) {
        walk_detail::walk_driving<true>(y1, x1, y2, x2, first, next);
    } else {
        walk_detail::walk_driving<false>(x1, y1, x2, y2, first, next);
    }
    return reversed;
}

}  // namespace raster
