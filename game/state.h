// The game's counters and frame-loop state, alive from the start sequence to the result
// screen. Defined with the frame loop; the hit pass adds to the score and the hit count.
#pragma once

#include <cstdint>

namespace zfdk {

// Score, launch ticks and figures hit are 32-bit: as 16-bit values they would wrap negative
// after about an hour of play, a fault mended on purpose.
extern int32_t punkte;     // score
extern int32_t person;     // launch ticks so far, shown as the figures launched
extern int32_t personget;  // figures hit
extern int16_t zeit;       // frames left until the next launch tick
extern float zz;           // phase of the crosshair colour cycle

// Puts the game back as the program starts: the runtime generator at its start state, every
// table slot cleared, all counters zero. The main and every test begin from here.
void reset();

}  // namespace zfdk
