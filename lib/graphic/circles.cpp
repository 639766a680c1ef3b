// Circles, circular and elliptical arcs as 600 points per turn, unjoined, through punkt, and
// the polar offsets of a point. The counter and the point are single precision and the angle
// double, with the stored constants below; the rounding of each point to single precision
// before truncation decides which pixel it lands on.
#include <cmath>
#include <cstdint>

#include "graphic/graphic.h"

namespace {

constexpr float kStepsPerTurn = 600.0f;
constexpr float kStepsPerHalfTurn = 300.0f;
constexpr double kCircleFactor = 3.1415927;
constexpr double kStepsPerDegree = 1.66666;
constexpr double kDegreesPerRadian = 57.295782;

// Truncates toward zero. A value outside the 16-bit range (a centre and radius near the ends of
// that range) becomes -32768, the "integer indefinite" an x87 store gives, which punkt drops.
int16_t to_coord(float v) {
    const auto whole = static_cast<int32_t>(v);  // |v| < 65536: always representable
    if (whole < INT16_MIN || whole > INT16_MAX) {
        return INT16_MIN;
    }
    return static_cast<int16_t>(whole);
}

void point_step(float i, int16_t x1, int16_t y1, int16_t rx, int16_t ry, uint16_t farbe) {
    const double a = static_cast<double>(i) / kStepsPerHalfTurn * kCircleFactor;
    // Rounded to single precision on purpose: 109.99999... becomes 110 before truncation.
    const auto x = static_cast<float>(std::sin(a) * rx + x1);
    const auto y = static_cast<float>(std::cos(a) * ry + y1);
    punkt(to_coord(x), to_coord(y), farbe);
}

void arc(int16_t x1, int16_t y1, int16_t rx, int16_t ry, int16_t grad, uint16_t farbe) {
    const double end = grad * kStepsPerDegree;
    for (float i = 1.0f; i < end; i = i + 1.0f) {
        point_step(i, x1, y1, rx, ry, farbe);
    }
}

}  // namespace

void kreis(int16_t x1, int16_t y1, int16_t r, uint16_t farbe) {
    // The counter starts at 1: the bottom point of counter 0 is never drawn (intended).
    for (float i = 1.0f; i < kStepsPerTurn; i = i + 1.0f) {
        point_step(i, x1, y1, r, r, farbe);
    }
}

void kreis_grad(int16_t x1, int16_t y1, int16_t r, int16_t grad, uint16_t farbe) {
    arc(x1, y1, r, r, grad, farbe);
}

void ellipse_grad(int16_t x1, int16_t y1, int16_t rx, int16_t ry, int16_t grad, uint16_t farbe) {
    arc(x1, y1, rx, ry, grad, farbe);
}

int16_t kreis_datx(int16_t r, int16_t grad) {
    return static_cast<int16_t>(static_cast<int32_t>(r * std::sin(grad / kDegreesPerRadian)));
}

int16_t kreis_daty(int16_t r, int16_t grad) {
    return static_cast<int16_t>(static_cast<int32_t>(r * std::cos(grad / kDegreesPerRadian)));
}
