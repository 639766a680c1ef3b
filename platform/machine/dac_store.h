// Narrowing a table of 16-bit colour components into 6-bit register bytes, the one pass behind
// the colour registers' block write of 16-bit entries.
#pragma once

#include <cstdint>

namespace pc {

// out[k] = in[k] & 63 for k < n; the two tables do not overlap.
void store_6bit(const uint16_t* in, uint8_t* out, uint32_t n);

}  // namespace pc
