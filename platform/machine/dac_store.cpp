// The 6-bit narrowing of colour components, written once with the compiler's vector types and
// built for several instruction sets: an x86-64 processor takes the fastest build it can run,
// chosen once at run time (__builtin_cpu_supports works on Windows too, where the ELF indirect
// functions behind target_clones do not exist); other targets (WebAssembly, ARM) get their own
// packing instructions from the same source. A table of at least one block ends with one more
// block laid over the last entries (some stored twice, with the same values) instead of a loop.
#include "platform/machine/dac_store.h"

#include <array>
#include <atomic>
#include <cstring>

namespace pc {
namespace {

// The vector types' size comes from a constant, not a template parameter. Their alignment is
// one byte, so that no build relies on a stack aligned to the vector's size, which 64-bit
// Windows does not give; unaligned loads and stores cost the same on the processors that run
// the wide builds.
template <uint32_t Block>
struct Vectors;
template <>
struct Vectors<16> {
    using Words = uint16_t __attribute__((vector_size(32), aligned(1)));
    using Bytes = uint8_t __attribute__((vector_size(16), aligned(1)));
};
template <>
struct Vectors<32> {
    using Words = uint16_t __attribute__((vector_size(64), aligned(1)));
    using Bytes = uint8_t __attribute__((vector_size(32), aligned(1)));
};
template <>
struct Vectors<64> {
    using Words = uint16_t __attribute__((vector_size(128), aligned(1)));
    using Bytes = uint8_t __attribute__((vector_size(64), aligned(1)));
};

template <uint32_t Block>
[[gnu::always_inline]] inline void narrow(const uint16_t* in, uint8_t* out) {
    typename Vectors<Block>::Words w;
    std::memcpy(&w, in, sizeof w);
    const auto b = __builtin_convertvector(w, typename Vectors<Block>::Bytes) & 63;
    std::memcpy(out, &b, sizeof b);
}

// Tables shorter than one block take the byte loop.
template <uint32_t Block>
[[gnu::always_inline]] inline void store(const uint16_t* in, uint8_t* out, uint32_t n) {
    if (n < Block) {
        for (uint32_t k = 0; k < n; ++k) {
            out[k] = static_cast<uint8_t>(in[k] & 63);
        }
        return;
    }
    uint32_t k = 0;
    for (; k + 2 * Block <= n; k += 2 * Block) {
        narrow<Block>(in + k, out + k);
        narrow<Block>(in + k + Block, out + k + Block);
    }
    if (k + Block <= n) {
        narrow<Block>(in + k, out + k);
    }
    narrow<Block>(in + n - Block, out + n - Block);
}

void store_portable(const uint16_t* in, uint8_t* out, uint32_t n) {
    store<16>(in, out, n);
}

#if defined(__x86_64__)

[[gnu::target("avx2")]] void store_avx2(const uint16_t* in, uint8_t* out, uint32_t n) {
    store<32>(in, out, n);
}

// With VBMI the compiler packs two registers of words into one of bytes with one permutation,
// where AVX-512 BW alone narrows each register and joins the halves.
[[gnu::target("avx512bw,avx512vbmi")]] void store_avx512vbmi(const uint16_t* in, uint8_t* out,
                                                             uint32_t n) {
    store<64>(in, out, n);
}

[[gnu::target("avx512bw")]] void store_avx512bw(const uint16_t* in, uint8_t* out, uint32_t n) {
    store<64>(in, out, n);
}

#endif

struct Builds {
    std::array<Store6bit, 4> store{};
    size_t count = 0;
};

Builds supported_builds() {
    Builds b;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512vbmi")) {
        b.store[b.count++] = store_avx512vbmi;
    }
    if (__builtin_cpu_supports("avx512bw")) {
        b.store[b.count++] = store_avx512bw;
    }
    if (__builtin_cpu_supports("avx2")) {
        b.store[b.count++] = store_avx2;
    }
#endif
    b.store[b.count++] = store_portable;
    return b;
}

}  // namespace

std::span<const Store6bit> store_6bit_builds() {
    static const Builds builds = supported_builds();
    return {builds.store.data(), builds.count};
}

namespace {

void choose_and_store(const uint16_t* in, uint8_t* out, uint32_t n);

// The build every write goes to, through one indirect jump: the first write chooses it. A
// function-local static would add its guard's test, and the registers saved around the guard's
// slow path, to every write. Threads that race on the first write choose the same build.
std::atomic<Store6bit> g_chosen{choose_and_store};

void choose_and_store(const uint16_t* in, uint8_t* out, uint32_t n) {
    const Store6bit best = store_6bit_builds().front();
    g_chosen.store(best, std::memory_order_relaxed);
    best(in, out, n);
}

}  // namespace

void store_6bit(const uint16_t* in, uint8_t* out, uint32_t n) {
    g_chosen.load(std::memory_order_relaxed)(in, out, n);
}

}  // namespace pc
