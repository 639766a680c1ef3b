// Seeded dice for the randomized comparisons: the same seed gives the same cases on every build,
// and a failing case can be found again from its seed. The case count and the seed may come from
// the environment, for long runs by hand.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace zfdk_test {

class Dice {
public:
    explicit Dice(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s_ >> 33);
    }
    int in(int lo, int hi) {  // lo ... hi inclusive
        return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
    }

private:
    uint64_t s_;
};

// The number in environment variable `name`, or `fallback` when it is not set.
inline int env_count(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::atoi(v) : fallback;
}

}  // namespace zfdk_test
