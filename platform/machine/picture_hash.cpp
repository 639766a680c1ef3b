// The fingerprint of a shown picture, 64-bit FNV-1a: the same on every build and cheap enough
// to take at every picture, so runs of different builds can be compared picture by picture.
#include <cstdio>

#include "platform/machine/machine.h"
#include "platform/machine/picture.h"

namespace pc {
namespace {

constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t fnv1a(uint64_t h, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ bytes[i]) * kPrime;
    }
    return h;
}

}  // namespace

uint64_t picture_hash(const Machine& m) {
    const uint64_t h = fnv1a(kOffsetBasis, m.video.data(), kScreenWidth * kScreenHeight);
    return fnv1a(h, m.dac.data(), m.dac.size());
}

std::string frame_hash_line(unsigned number, const Machine& m) {
    char line[40];
    std::snprintf(line, sizeof line, "%06u %016llx", number,
                  static_cast<unsigned long long>(picture_hash(m)));
    return line;
}

}  // namespace pc
