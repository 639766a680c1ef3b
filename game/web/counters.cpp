// The game's counters for the page, which says in words what the picture shows (the score
// while playing, the three numbers of the result screen) to people who cannot see it.
#include <emscripten.h>

#include <cstdint>

#include "game/state.h"

// Score, figures hit and figures launched, as the result screen shows them.
extern "C" EMSCRIPTEN_KEEPALIVE const int32_t* zfdk_counters() {
    static int32_t counters[3];
    counters[0] = zfdk::punkte;
    counters[1] = zfdk::personget;
    counters[2] = zfdk::person;
    return counters;
}
