// Cursor compositing and colour conversion for presenting and screenshots. The cursor
// combines each pixel with its two mask bits: AND with the screen mask, then XOR with the
// cursor mask, each bit standing for all eight bits of the pixel. The conversion has a wide
// path for processors with 64-byte byte shuffles (AVX-512 VBMI), chosen at run time.
#include "platform/machine/picture.h"

#include <immintrin.h>

#include <cstring>

#include "platform/machine/machine.h"

namespace pc {

void compose_picture(const Machine& m, Picture& out) {
    std::memcpy(out.data(), m.video.data(), out.size());
    const MouseDriver& d = m.mouse;
    if (m.mode != kGraphicsMode || d.show_count < 0) {
        return;
    }
    // In the 256-colour mode the driver counts two units per pixel horizontally.
    const int left = d.x / 2 - d.hot_x;
    const int top = d.y - d.hot_y;
    for (int row = 0; row < 16; ++row) {
        const int py = top + row;
        if (py < 0 || py >= kScreenHeight) {
            continue;
        }
        const unsigned screen = d.masks[2 * row] | (d.masks[2 * row + 1] << 8);
        const unsigned cursor = d.masks[32 + 2 * row] | (d.masks[32 + 2 * row + 1] << 8);
        for (int col = 0; col < 16; ++col) {
            const int px = left + col;
            if (px < 0 || px >= kScreenWidth) {
                continue;
            }
            const unsigned bit = 0x8000u >> col;
            uint8_t& pixel = out[py * kScreenWidth + px];
            pixel = static_cast<uint8_t>((pixel & ((screen & bit) ? 0xFF : 0x00)) ^
                                         ((cursor & bit) ? 0xFF : 0x00));
        }
    }
}

void palette_argb(const std::array<uint8_t, 768>& dac, std::array<uint32_t, 256>& out) {
    for (int k = 0; k < 256; ++k) {
        out[k] = 0xFF000000u | (uint32_t{expand6(dac[3 * k])} << 16) |
                 (uint32_t{expand6(dac[3 * k + 1])} << 8) | expand6(dac[3 * k + 2]);
    }
}

namespace {

constexpr int kBlock = 64;

// The plain lookup, one pixel at a time.
void lookup(const uint8_t* indices, const uint32_t* argb, uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = argb[indices[i]];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZFDK_WIDE_LOOKUP 1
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
    alignas(64) uint8_t order[kBlock];
    for (int lane = 0; lane < 4; ++lane) {
        for (int j = 0; j < 4; ++j) {
            for (int u = 0; u < 4; ++u) {
                order[16 * lane + 4 * j + u] = static_cast<uint8_t>(16 * j + 4 * lane + u);
            }
        }
    }
    const __m512i reorder = _mm512_load_si512(order);
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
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
    lookup(indices + i, argb, out + i, count - i);
}

bool wide_lookup_available() {
    static const bool available = __builtin_cpu_supports("avx512f") &&
                                  __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return available;
}
#endif

}  // namespace

void indices_to_argb(const uint8_t* indices, const std::array<uint32_t, 256>& argb, uint32_t* out,
                     int count) {
#ifdef ZFDK_WIDE_LOOKUP
    if (count >= kBlock && wide_lookup_available()) {
        wide_lookup(indices, argb.data(), out, count);
        return;
    }
#endif
    lookup(indices, argb.data(), out, count);
}

}  // namespace pc
