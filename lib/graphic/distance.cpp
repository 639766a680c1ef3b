// The distance of two screen points in whole pixels, for the game's hit test. The squares go
// through the power function with a stored exponent of 2.0; differences are taken in 32 bits,
// so points more than 32 767 apart still give their true distance.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "graphic/graphic.h"

namespace {

constexpr float kSquare = 2.0f;

}  // namespace

int radius(int16_t x, int16_t y, int16_t ex, int16_t ey) {
    const int32_t dx = std::abs(x - ex);
    const int32_t dy = std::abs(y - ey);
    const double sum = std::pow(static_cast<double>(dx), static_cast<double>(kSquare)) +
                       std::pow(static_cast<double>(dy), static_cast<double>(kSquare));
    return static_cast<int>(std::sqrt(sum));
}
