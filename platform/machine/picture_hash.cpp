// The fingerprint of a shown picture, 64-bit FNV-1a: the same on every build and cheap enough
// to take at every picture, so runs of different builds can be compared picture by picture.
#include <charconv>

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

// Written without printf: a page then links no formatter of floating-point numbers.
std::string frame_hash_line(unsigned number, const Machine& m) {
    const auto padded = [](std::string& line, auto value, int base, size_t width) {
        char digits[20];
        const size_t n =
            static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value, base).ptr -
                                digits);
        line.append(n < width ? width - n : 0, '0').append(digits, n);
    };
    std::string line;
    padded(line, number, 10, 6);
    line += ' ';
    padded(line, picture_hash(m), 16, 16);
    return line;
}

}  // namespace pc
