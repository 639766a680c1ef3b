// The runtime's random generator, the game's only source of chance: a 32-bit linear
// congruential state, 1 at program start and never seeded, so every run draws the same
// sequence. Named in namespace zfdk so that it never meets the C library's rand/random.
#pragma once

#include <cstdint>

namespace zfdk {

// Next value 0 ... 32767: s = s * 22695477 + 1 (mod 2^32), result (s >> 16) & 32767.
int rand();
// An integer 0 ... n - 1: (rand() * n) / 32768 in 32-bit signed arithmetic.
int random(int n);
// Sets the generator's state; 1 is the state at program start (tests use this).
void reset_random(uint32_t state = 1);

}  // namespace zfdk
