// Sines and cosines of the angles the curve routines and polar helpers ask for, the same bits on
// every build: the reference build's maths library (glibc) is the standard. One turn comes from
// a table of literals; other angles from the portable double-double evaluation, corrected by one
// unit in the last place where the reference rounds the other way.
#pragma once

#include <cstdint>

namespace pinned {

struct SinCos {
    double sin;
    double cos;
};

constexpr int kTurn = 600;  // counters of one turn of a circle

// The angle of a curve counter: (k / 300) * 3.1415927, division first.
double curve_angle(float k);
// sin and cos of curve_angle(k) for k = 0 ... 599.
const SinCos* turn();
// sin and cos of curve_angle(k) for a counter 0 ... 54 610, the farthest an arc reaches.
SinCos curve_step(int32_t k);
// sin and cos of grad / 57.295782 for any 16-bit number of degrees.
SinCos polar(int16_t grad);

}  // namespace pinned
