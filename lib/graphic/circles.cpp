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

// Points from..to - 1 of the table. The coordinates of a block are worked out first, then
// plotted in counter order. Every block works out a whole kBlock points, the last one those
// that end with the table's end where fewer are left: a loop of a fixed count the compiler runs
// several points wide at -O2 as at -O3 (one whose count varies it widens only at -O3).
void table_points(uint8_t* w, const pinned::SinCos* t, int from, int to, int16_t x1, int16_t y1,
                  int16_t rx, int16_t ry, uint16_t farbe) {
    constexpr int kBlock = 64;
    static_assert(kBlock <= kTurn);
    int32_t xs[kBlock];
    int32_t ys[kBlock];
    for (int k = from; k < to; k += kBlock) {
        const int n = to - k < kBlock ? to - k : kBlock;
        const int start = k < kTurn - kBlock ? k : kTurn - kBlock;
        for (int j = 0; j < kBlock; ++j) {
            // Rounded to single precision on purpose: 109.99999... becomes 110 before truncation.
            xs[j] = to_coord(static_cast<float>(t[start + j].sin * rx + x1));
            ys[j] = to_coord(static_cast<float>(t[start + j].cos * ry + y1));
        }
        // punkt's test without a branch: a dropped point goes to a byte off the screen.
        uint8_t dropped = 0;
        for (int j = k - start; j < k - start + n; ++j) {
            const auto px = static_cast<uint16_t>(xs[j]);
            const auto py = static_cast<uint16_t>(ys[j]);
            const bool on = px < raster::kWidth && py < raster::kHeight;
            *(on ? w + px + raster::kWidth * py : &dropped) = static_cast<uint8_t>(farbe);
        }
    }
}

// Counters from the first turn come from the table; an arc of more than 360 degrees computes
// the rest. The counter values are whole numbers below 2^24, exact in single precision, so an
// integer counter runs through the same values and comparisons as the float one.
void curve(int16_t x1, int16_t y1, int16_t rx, int16_t ry, double end, uint16_t farbe) {
    uint8_t* const w = raster::window();
    const pinned::SinCos* t = pinned::turn();
    int k = 1;
    const int in_table = end < kTurn ? static_cast<int>(std::ceil(end)) : kTurn;
    if (k < in_table) {
        table_points(w, t, k, in_table, x1, y1, rx, ry, farbe);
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
