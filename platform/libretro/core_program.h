// The program a libretro core runs: defined once by the program's own core file beside its
// main (the game's is game/libretro/zfdk_core.cpp).
#pragma once

#include "platform/program.h"

namespace pc {

struct CoreProgram {
    ProgramInfo info;
    int (*dos_main)();
};

const CoreProgram& core_program();

}  // namespace pc
