// Circles, circular and elliptical arcs as 600 points per turn, unjoined, through punkt, and
// the polar offsets of a point. The counter and the point are single precision and the angle
// double, with the stored constants below; the rounding of each point to single precision
// before truncation decides which pixel it lands on. Sines and cosines come pinned (one turn
// from a table), so every build lands on the same pixels and a circle costs multiplications.
#include <cmath>
#include <cstdint>

#include "graphic/graphic.h"
#include "graphic/pinned_sine.h"
#include "graphic/raster.h"

namespace {

constexpr float kStepsPerTurn = 600.0f;
constexpr double kStepsPerDegree = 1.66666;

// Truncates toward zero. A value outside the 16-bit range (a centre and radius near the ends of
// that range) becomes -32768, the "integer indefinite" an x87 store gives, which punkt drops.
int16_t to_coord(float v) {
    const auto whole = static_cast<int32_t>(v);  // |v| < 65536: always representable
    if (whole < INT16_MIN || whole > INT16_MAX) {
        return INT16_MIN;
    }
    return static_cast<int16_t>(whole);
}

using pinned::kTurn;

// The table's sines and cosines in two rows, so that a block of counters loads its sines, and
// its cosines, as runs of neighbours.
struct Rows {
    double sin[kTurn];
    double cos[kTurn];
};

const Rows& rows() {
    static const Rows r = [] {
        Rows split{};
        const pinned::SinCos* t = pinned::turn();
        for (int k = 0; k < kTurn; ++k) {
            split.sin[k] = t[k].sin;
            split.cos[k] = t[k].cos;
        }
        return split;
    }();
    return r;
}

// Points from..to - 1 of the table. The window offsets of a block are worked out first, then
// plotted in counter order. Every block works out a whole kBlock points, the last one those
// that end with the table's end where fewer are left: a loop of a fixed count the compiler runs
// several points wide at -O2 as at -O3 (one whose count varies it widens only at -O3).
// kOnScreen: every point is known to be on the screen, so none is tested.
template <bool kOnScreen>
void table_points(uint8_t* w, const Rows& t, int from, int to, int16_t x1, int16_t y1, int16_t rx,
                  int16_t ry, uint16_t farbe) {
    constexpr int kBlock = 64;
    static_assert(kBlock <= kTurn);
    int32_t at[kBlock];
    for (int k = from; k < to; k += kBlock) {
        const int n = to - k < kBlock ? to - k : kBlock;
        const int start = k < kTurn - kBlock ? k : kTurn - kBlock;
        for (int j = 0; j < kBlock; ++j) {
            // Rounded to single precision on purpose: 109.99999... becomes 110 before truncation.
            // |v| < 65536, so the truncation is always representable. to_coord leaves a value on
            // the screen as it is and turns every other into one off it, so testing the 32-bit
            // value is punkt's test of to_coord's.
            const auto x = static_cast<int32_t>(static_cast<float>(t.sin[start + j] * rx + x1));
            const auto y = static_cast<int32_t>(static_cast<float>(t.cos[start + j] * ry + y1));
            const bool on = static_cast<uint32_t>(x) < static_cast<uint32_t>(raster::kWidth) &&
                            static_cast<uint32_t>(y) < static_cast<uint32_t>(raster::kHeight);
            at[j] = kOnScreen || on ? x + raster::kWidth * y : -1;
        }
        for (int j = k - start; j < k - start + n; ++j) {
            if (kOnScreen || at[j] >= 0) {
                w[at[j]] = static_cast<uint8_t>(farbe);
            }
        }
    }
}

// Whether every point of the table lands on the screen. |sin| and |cos| are at most 1 and every
// rounding on the way (product, sum, single precision, truncation) keeps order and the whole
// numbers at the ends, so a point lies within the radius of the centre on each axis.
bool on_screen(int16_t x1, int16_t y1, int16_t rx, int16_t ry) {
    const int32_t ax = rx < 0 ? -rx : rx;
    const int32_t ay = ry < 0 ? -ry : ry;
    return x1 - ax >= 0 && x1 + ax < raster::kWidth && y1 - ay >= 0 && y1 + ay < raster::kHeight;
}

// Counters from the first turn come from the table; an arc of more than 360 degrees computes
// the rest. The counter values are whole numbers below 2^24, exact in single precision, so an
// integer counter runs through the same values and comparisons as the float one.
void curve(int16_t x1, int16_t y1, int16_t rx, int16_t ry, double end, uint16_t farbe) {
    uint8_t* const w = raster::window();
    int k = 1;
    const int in_table = end < kTurn ? static_cast<int>(std::ceil(end)) : kTurn;
    if (k < in_table) {
        if (on_screen(x1, y1, rx, ry)) {
            table_points<true>(w, rows(), k, in_table, x1, y1, rx, ry, farbe);
        } else {
            table_points<false>(w, rows(), k, in_table, x1, y1, rx, ry, farbe);
        }
        k = in_table;
    }
    for (; k < end; ++k) {
        const pinned::SinCos sc = pinned::curve_step(k);
        const auto x = static_cast<float>(sc.sin * rx + x1);
        const auto y = static_cast<float>(sc.cos * ry + y1);
        raster::plot(w, to_coord(x), to_coord(y), farbe);
    }
}

void arc(int16_t x1, int16_t y1, int16_t rx, int16_t ry, int16_t grad, uint16_t farbe) {
    curve(x1, y1, rx, ry, grad * kStepsPerDegree, farbe);
}

}  // namespace

void kreis(int16_t x1, int16_t y1, int16_t r, uint16_t farbe) {
    // The counter runs 1 ... 599: the bottom point of counter 0 is never drawn (intended).
    curve(x1, y1, r, r, kStepsPerTurn, farbe);
}

void kreis_grad(int16_t x1, int16_t y1, int16_t r, int16_t grad, uint16_t farbe) {
    arc(x1, y1, r, r, grad, farbe);
}

void ellipse_grad(int16_t x1, int16_t y1, int16_t rx, int16_t ry, int16_t grad, uint16_t farbe) {
    arc(x1, y1, rx, ry, grad, farbe);
}

int16_t kreis_datx(int16_t r, int16_t grad) {
    return static_cast<int16_t>(static_cast<int32_t>(r * pinned::polar(grad).sin));
}

int16_t kreis_daty(int16_t r, int16_t grad) {
    return static_cast<int16_t>(static_cast<int32_t>(r * pinned::polar(grad).cos));
}
