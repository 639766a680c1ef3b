// The pointer's place mapped onto the driver. The pointer maps by the centre of the host pixel
// under it, so that with 4 driver units per picture pixel the game's crosshair (driver x / 4)
// sits exactly under the pointer's picture pixel.
#include "platform/machine/pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/machine.h"

namespace pc {

double pointer_fraction(double pos, double pixels_per_point, int origin, int extent) {
    if (extent <= 0) {
        return 0.0;
    }
    const double centre = (std::floor(pos) + 0.5) * pixels_per_point;
    return std::clamp((centre - origin) / extent, 0.0, 1.0);
}

int16_t driver_units(double frac, int16_t lo, int16_t hi) {
    const int32_t span = int32_t{hi} - lo;
    const auto steps = static_cast<int32_t>(std::floor(frac * span));
    return static_cast<int16_t>(lo + std::clamp(steps, 0, std::max(span - 1, 0)));
}

void take_in_pointer(double fraction_x, double fraction_y) {
    const MouseDriver& d = machine().mouse;
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.x = driver_units(fraction_x, d.min_x, d.max_x);
    e.y = driver_units(fraction_y, d.min_y, d.max_y);
    take_in(e);
}

}  // namespace pc
