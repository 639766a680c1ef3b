// The upper half of the PC's character set (code page 437), codes 128 ... 255 as Unicode,
// so that typed characters such as umlauts reach the program with the codes DOS gave them.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Unicode code point of the characters 128 ... 255 of code page 437 (entry 0 is code 128).
extern const std::array<uint16_t, 128> kCodePage437High;

}  // namespace pc
