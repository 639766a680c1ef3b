// The wide colour lookup for x86-64 processors with AVX-512 VBMI. The whole file is behind the
// same guard as its declarations, so other targets compile it to nothing and never include the
// x86 intrinsics.
#include "platform/machine/colour_lookup.h"

#ifdef ZFDK_WIDE_LOOKUP

#include <immintrin.h>

namespace pc {

// The same lookup 64 pixels at a time, at about the speed of a plain copy: the table is split
// into four 256-byte planes (one per byte of the 32-bit colour), each plane looked up with two
// 128-byte shuffles and a blend on the index's top bit, and the planes interleaved back into
// 32-bit pixels. The indices are first reordered so that the interleave, which works within
// 16-byte lanes, writes the pixels in order.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void wide_lookup(const uint8_t* indices,
                                                                        const uint32_t* argb,
                                                                        uint32_t* out, int count) {
    constexpr __mmask16 kAll16 = 0xFFFF;
    constexpr __mmask64 kAll64 = ~__mmask64{0};
    __m512i plane[4][4];
    for (int k = 0; k < 4; ++k) {
        for (int q = 0; q < 4; ++q) {
            // Bytes k of the 64 colours 64 q ... 64 q + 63; the zero-masked forms because GCC
            // 12's unmasked ones warn about their undefined fill.
            __m128i part[4];
            for (int c = 0; c < 4; ++c) {
                const __m512i words = _mm512_loadu_si512(argb + 64 * q + 16 * c);
                const __m512i shifted = _mm512_maskz_srli_epi32(kAll16, words, 8 * k);
                part[c] = _mm512_maskz_cvtepi32_epi8(kAll16, shifted);
            }
            __m512i bytes = _mm512_castsi128_si512(part[0]);
            bytes = _mm512_inserti32x4(bytes, part[1], 1);
            bytes = _mm512_inserti32x4(bytes, part[2], 2);
            plane[k][q] = _mm512_inserti32x4(bytes, part[3], 3);
        }
    }
    // Lane L of interleave result j holds pixels 16 L + 4 j ... + 3; they must be 16 j + 4 L ...
    alignas(64) uint8_t order[kWideBlock];
    for (int lane = 0; lane < 4; ++lane) {
        for (int j = 0; j < 4; ++j) {
            for (int u = 0; u < 4; ++u) {
                order[16 * lane + 4 * j + u] = static_cast<uint8_t>(16 * j + 4 * lane + u);
            }
        }
    }
    const __m512i reorder = _mm512_load_si512(order);
    int i = 0;
    for (; i + kWideBlock <= count; i += kWideBlock) {
        const __m512i index =
            _mm512_maskz_permutexvar_epi8(kAll64, reorder, _mm512_loadu_si512(indices + i));
        const __mmask64 upper = _mm512_movepi8_mask(index);
        __m512i b[4];
        for (int k = 0; k < 4; ++k) {
            const __m512i low = _mm512_permutex2var_epi8(plane[k][0], index, plane[k][1]);
            const __m512i high = _mm512_permutex2var_epi8(plane[k][2], index, plane[k][3]);
            b[k] = _mm512_mask_blend_epi8(upper, low, high);
        }
        const __m512i b01_low = _mm512_unpacklo_epi8(b[0], b[1]);
        const __m512i b01_high = _mm512_unpackhi_epi8(b[0], b[1]);
        const __m512i b23_low = _mm512_unpacklo_epi8(b[2], b[3]);
        const __m512i b23_high = _mm512_unpackhi_epi8(b[2], b[3]);
        _mm512_storeu_si512(out + i, _mm512_unpacklo_epi16(b01_low, b23_low));
        _mm512_storeu_si512(out + i + 16, _mm512_unpackhi_epi16(b01_low, b23_low));
        _mm512_storeu_si512(out + i + 32, _mm512_unpacklo_epi16(b01_high, b23_high));
        _mm512_storeu_si512(out + i + 48, _mm512_unpackhi_epi16(b01_high, b23_high));
    }
    plain_lookup(indices + i, argb, out + i, count - i);
}

bool wide_lookup_available() {
    static const bool available = __builtin_cpu_supports("avx512f") &&
                                  __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return available;
}

}  // namespace pc

#endif
