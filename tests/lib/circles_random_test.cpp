// kreis, kreis_grad and ellipse_grad against their points spelt out one by one through punkt, on
// random centres, radii, colours and arc ends: on and off the screen, radius zero and negative,
// arcs past a turn, curves reaching an edge of the screen, and values at the ends of the 16-bit
// range. The whole 65 536-byte video window is compared. The default is a short run;
// ZFDK_CIRCLE_CASES and ZFDK_CIRCLE_SEED set a long one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "graphic/graphic.h"
#include "graphic/pinned_sine.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "support/dice.h"
#include "support/screen_test.h"

namespace {

using zfdk_test::Dice;
using zfdk_test::env_count;

// Single precision, truncated; outside 16 bits the x87's -32768, which punkt drops.
int16_t reference_coord(double v) {
    const auto whole = static_cast<int32_t>(static_cast<float>(v));
    return whole < INT16_MIN || whole > INT16_MAX ? int16_t{INT16_MIN}
                                                  : static_cast<int16_t>(whole);
}

// Counters 1 ... below `end`, one punkt each, in counter order.
void reference_curve(int16_t x1, int16_t y1, int16_t rx, int16_t ry, double end, uint16_t farbe) {
    for (int32_t k = 1; k < end; ++k) {
        const pinned::SinCos sc = pinned::curve_step(k);
        punkt(reference_coord(sc.sin * rx + x1), reference_coord(sc.cos * ry + y1), farbe);
    }
}

struct Curve {
    int16_t x, y, rx, ry, grad;
    uint16_t farbe;
    int kind;  // 0 kreis, 1 kreis_grad, 2 ellipse_grad
};

// A coordinate or radius: mostly around the screen, sometimes anywhere in 16 bits or at its ends.
int16_t random_value(Dice& d, int lo, int hi) {
    switch (d.in(0, 7)) {
        case 0:
            return static_cast<int16_t>(d.in(0, 1) == 0 ? -32768 + d.in(0, 2) : 32767 - d.in(0, 2));
        case 1:
            return static_cast<int16_t>(d.in(-32768, 32767));
        default:
            return static_cast<int16_t>(d.in(lo, hi));
    }
}

Curve random_curve(Dice& d) {
    Curve c{};
    c.x = random_value(d, -120, 440);
    c.y = random_value(d, -120, 320);
    c.rx = random_value(d, -200, 200);
    c.ry = d.in(0, 3) == 0 ? c.rx : random_value(d, -200, 200);
    // Arc ends: mostly within a turn, some past it, a few anywhere in 16 bits.
    const int spread = d.in(0, 19);
    c.grad = static_cast<int16_t>(spread < 12   ? d.in(-10, 370)
                                  : spread < 19 ? d.in(360, 1500)
                                                : d.in(-32768, 32767));
    // A curve that reaches an edge of the screen, or one pixel short of it or past it: the
    // edges of the shortcut for curves wholly on the screen.
    if (d.in(0, 3) == 0) {
        const int ax = c.rx < 0 ? -c.rx : c.rx;
        const int ay = c.ry < 0 ? -c.ry : c.ry;
        if (d.in(0, 1) == 0) {
            c.x = static_cast<int16_t>(d.in(0, 1) == 0 ? ax + d.in(-1, 1) : 319 - ax + d.in(-1, 1));
        } else {
            c.y = static_cast<int16_t>(d.in(0, 1) == 0 ? ay + d.in(-1, 1) : 199 - ay + d.in(-1, 1));
        }
    }
    c.farbe = static_cast<uint16_t>(d.next());
    c.kind = d.in(0, 2);
    return c;
}

class CirclesRandom : public zfdk_test::ScreenTest {};

TEST_F(CirclesRandom, CurvesAreTheirPointsThroughPunkt) {
    const int cases = env_count("ZFDK_CIRCLE_CASES", 3000);
    Dice d(static_cast<uint64_t>(env_count("ZFDK_CIRCLE_SEED", 1)));
    auto& video = pc::machine().video;
    for (int round = 0; round < cases; ++round) {
        const Curve c = random_curve(d);
        for (size_t k = 0; k < video.size(); ++k) {
            video[k] = static_cast<uint8_t>(k * 13 + round);
        }
        const auto background = video;
        switch (c.kind) {
            case 0:
                reference_curve(c.x, c.y, c.rx, c.rx, 600.0f, c.farbe);
                break;
            default:
                reference_curve(c.x, c.y, c.rx, c.kind == 1 ? c.rx : c.ry, c.grad * 1.66666,
                                c.farbe);
                break;
        }
        const auto expected = video;
        video = background;
        switch (c.kind) {
            case 0:
                kreis(c.x, c.y, c.rx, c.farbe);
                break;
            case 1:
                kreis_grad(c.x, c.y, c.rx, c.grad, c.farbe);
                break;
            default:
                ellipse_grad(c.x, c.y, c.rx, c.ry, c.grad, c.farbe);
                break;
        }
        ASSERT_TRUE(video == expected)
            << "case " << round << ": kind " << c.kind << " (" << c.x << ", " << c.y << ", " << c.rx
            << ", " << c.ry << ", " << c.grad << ", " << c.farbe << ")";
    }
}

}  // namespace
