// The 6-bit narrowing of colour components with AVX-512 VBMI, 64 components per step and one
// masked step for the rest, chosen at run time. Other processors and targets compile only the
// answer that it is not available, and take the portable blocks instead.
#include "platform/machine/dac_store.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace pc {

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// The low bytes of 64 components gathered from two 512-bit loads by one byte permutation; the
// rest of the table in one step of masked loads and a masked store.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void narrow(const uint16_t* in, uint8_t* out,
                                                                   uint32_t n) {
    alignas(64) uint8_t low_bytes[64];
    for (int j = 0; j < 64; ++j) {
        low_bytes[j] = static_cast<uint8_t>(2 * j);
    }
    const __m512i pick = _mm512_load_si512(low_bytes);
    const __m512i six_bits = _mm512_set1_epi8(63);
    uint32_t k = 0;
    for (; k + 64 <= n; k += 64) {
        const __m512i bytes = _mm512_permutex2var_epi8(_mm512_loadu_si512(in + k), pick,
                                                       _mm512_loadu_si512(in + k + 32));
        _mm512_storeu_si512(out + k, _mm512_and_si512(bytes, six_bits));
    }
    if (k < n) {
        const uint32_t rest = n - k;
        const __mmask32 first = rest >= 32 ? ~__mmask32{0} : (__mmask32{1} << rest) - 1;
        const __mmask32 second = rest > 32 ? (__mmask32{1} << (rest - 32)) - 1 : 0;
        const __m512i bytes =
            _mm512_permutex2var_epi8(_mm512_maskz_loadu_epi16(first, in + k), pick,
                                     _mm512_maskz_loadu_epi16(second, in + k + 32));
        _mm512_mask_storeu_epi8(out + k, (__mmask64{1} << rest) - 1,
                                _mm512_and_si512(bytes, six_bits));
    }
}

}  // namespace

bool store_6bit_wide(const uint16_t* in, uint8_t* out, uint32_t n) {
    static const bool available = __builtin_cpu_supports("avx512f") &&
                                  __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    if (!available) {
        return false;
    }
    narrow(in, out, n);
    return true;
}
#else
bool store_6bit_wide(const uint16_t*, uint8_t*, uint32_t) {
    return false;
}
#endif

}  // namespace pc
