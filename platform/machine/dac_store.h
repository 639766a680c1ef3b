// Narrowing a table of 16-bit colour components into 6-bit register bytes, the one pass behind
// the colour registers' block write of 16-bit entries.
#pragma once

#include <cstdint>
#include <span>

namespace pc {

// out[k] = in[k] & 63 for k < n; the two tables do not overlap.
void store_6bit(const uint16_t* in, uint8_t* out, uint32_t n);

// The builds of store_6bit this processor can run, the one store_6bit takes first.
using Store6bit = void (*)(const uint16_t* in, uint8_t* out, uint32_t n);
std::span<const Store6bit> store_6bit_builds();

}  // namespace pc
