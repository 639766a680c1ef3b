// The 6-bit narrowing of colour components in blocks of 16 written with the compiler's vector
// types, so that every target (x86, WebAssembly, ARM) gets its own packing instructions without
// intrinsics. A table of at least one block ends with one more block laid over the last 16
// components (some stored twice, with the same values) instead of a byte loop. An AVX-512 path
// wrote 250 registers in 12 ns instead of 35, but registers are written only while fading.
#include "platform/machine/dac_store.h"

#include <cstring>

namespace pc {
namespace {

constexpr uint32_t kBlock = 16;

inline void block(const uint16_t* in, uint8_t* out) {
    using Words = uint16_t __attribute__((vector_size(2 * kBlock)));
    using Bytes = uint8_t __attribute__((vector_size(kBlock)));
    Words w;
    std::memcpy(&w, in, sizeof w);
    const Bytes b = __builtin_convertvector(w & 63, Bytes);
    std::memcpy(out, &b, sizeof b);
}

}  // namespace

void store_6bit(const uint16_t* in, uint8_t* out, uint32_t n) {
    if (n < kBlock) {
        for (uint32_t k = 0; k < n; ++k) {
            out[k] = static_cast<uint8_t>(in[k] & 63);
        }
        return;
    }
    uint32_t k = 0;
    for (; k + 2 * kBlock <= n; k += 2 * kBlock) {
        block(in + k, out + k);
        block(in + k + kBlock, out + k + kBlock);
    }
    if (k + kBlock <= n) {
        block(in + k, out + k);
    }
    block(in + n - kBlock, out + n - kBlock);
}

}  // namespace pc
