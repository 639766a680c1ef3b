// The distance of two screen points in whole pixels, for the game's hit test. The squares are
// whole numbers below 2^53, so a multiplication gives them exactly, as the power function with
// the exponent 2.0 does in the reference maths library, and no build depends on its own pow.
// Differences are taken in 32 bits, so points more than 32 767 apart still give their true
// distance.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphic/graphic.h"

int radius(int16_t x, int16_t y, int16_t ex, int16_t ey) {
    const auto dx = static_cast<double>(std::abs(x - ex));
    const auto dy = static_cast<double>(std::abs(y - ey));
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}
