// The colour registers as the mode set of the 256-colour mode loads them: the 16 standard
// colours, a grey ramp, nine 24-hue blocks and eight black entries, 6 bits per component.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Register k's red, green and blue at entries 3k, 3k + 1, 3k + 2.
extern const std::array<uint8_t, 768> kDefaultPalette;

}  // namespace pc
