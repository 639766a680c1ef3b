// Index pixels to 32-bit colour through a 256-entry table: the plain lookup every build has,
// and on x86-64 with GCC or Clang a wide path (colour_lookup_avx512.cpp) for processors with
// 64-byte byte shuffles, chosen at run time. Other builds (WebAssembly, ARM) see only the plain
// lookup and never the x86 intrinsics.
#pragma once

#include <cstdint>

namespace pc {

// One pixel at a time.
inline void plain_lookup(const uint8_t* indices, const uint32_t* argb, uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = argb[indices[i]];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZFDK_WIDE_LOOKUP 1
// Pixels the wide path converts at once; a shorter count gains nothing from it.
constexpr int kWideBlock = 64;
// True when the processor has AVX-512 F, BW and VBMI.
bool wide_lookup_available();
// The plain lookup's results, kWideBlock pixels at a time (the tail one at a time); only where
// wide_lookup_available().
void wide_lookup(const uint8_t* indices, const uint32_t* argb, uint32_t* out, int count);
#endif

}  // namespace pc
