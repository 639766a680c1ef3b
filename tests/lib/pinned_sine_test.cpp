// Sines and cosines of the curve routines and polar helpers against the reference maths library
// (glibc), bit for bit, over every angle they can be asked for: one turn of the table, every
// counter an arc can reach, every 16-bit angle of kreis_datx and kreis_daty. Another maths
// library is no reference, so these run only where glibc is.
#include "graphic/pinned_sine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

#ifndef __GLIBC__
#define SKIP_WITHOUT_REFERENCE() GTEST_SKIP() << "the reference maths library is glibc"
#else
#define SKIP_WITHOUT_REFERENCE() (void)0
#endif

// Collects the inputs whose values differ from the reference; reports the first few.
struct Mismatches {
    int count = 0;
    std::string first;
    void check(int32_t at, double got, double want, const char* what) {
        if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(want)) {
            if (++count <= 5) {
                first += std::string(what) + " at " + std::to_string(at) + "; ";
            }
        }
    }
};

constexpr int32_t kFarthestArcCounter = 54610;  // 32767 degrees * 1.66666, rounded down

TEST(PinnedSine, OneTurnIsTheReference) {
    SKIP_WITHOUT_REFERENCE();
    Mismatches bad;
    for (int k = 0; k < pinned::kTurn; ++k) {
        const double a = pinned::curve_angle(static_cast<float>(k));
        bad.check(k, pinned::turn()[k].sin, std::sin(a), "sin");
        bad.check(k, pinned::turn()[k].cos, std::cos(a), "cos");
    }
    EXPECT_EQ(bad.count, 0) << bad.first;
}

TEST(PinnedSine, EveryArcCounterIsTheReference) {
    SKIP_WITHOUT_REFERENCE();
    Mismatches bad;
    for (int32_t k = 0; k <= kFarthestArcCounter; ++k) {
        const double a = pinned::curve_angle(static_cast<float>(k));
        const pinned::SinCos got = pinned::curve_step(k);
        bad.check(k, got.sin, std::sin(a), "sin");
        bad.check(k, got.cos, std::cos(a), "cos");
    }
    EXPECT_EQ(bad.count, 0) << bad.first;
}

TEST(PinnedSine, EveryPolarAngleIsTheReference) {
    SKIP_WITHOUT_REFERENCE();
    Mismatches bad;
    for (int32_t grad = INT16_MIN; grad <= INT16_MAX; ++grad) {
        const double a = grad / 57.295782;
        const pinned::SinCos got = pinned::polar(static_cast<int16_t>(grad));
        bad.check(grad, got.sin, std::sin(a), "sin");
        bad.check(grad, got.cos, std::cos(a), "cos");
    }
    EXPECT_EQ(bad.count, 0) << bad.first;
}

TEST(PinnedSine, CurveAngleDividesBeforeItMultiplies) {
    // For the counter 1 the two orders round differently.
    EXPECT_EQ(pinned::curve_angle(1.0f), 1.0 / 300.0 * 3.1415927);
    EXPECT_NE(pinned::curve_angle(1.0f), 1.0 * 3.1415927 / 300.0);
}

}  // namespace
