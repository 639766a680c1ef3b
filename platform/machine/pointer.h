// Where a host's pointer falls on the driver: a host measures the pointer's place over the
// picture it shows (fractions of the picture, bars taken off) and the machine maps that onto
// the driver's current ranges, the same way for every host.
#pragma once

#include <cstdint>

namespace pc {

// Place of a pointer coordinate (host points) on the picture span [origin, origin + extent)
// of output pixels, as a fraction clamped to 0 ... 1; the centre of the point the pointer is
// on counts (a fractional position counts as the whole point it lies in).
double pointer_fraction(double pos, double pixels_per_point, int origin, int extent);
// Driver units for a fraction of the picture within the range lo ... hi: lo + floor(frac *
// (hi - lo)), never reaching hi.
int16_t driver_units(double frac, int16_t lo, int16_t hi);

}  // namespace pc
