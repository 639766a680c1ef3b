// A program of one's own as a libretro core (the kit's zfdk_add_libretro_core): its sources are
// compiled once more with their main renamed zfdk_program_main. The core runs that main once to
// learn the program: pc::run_program here only keeps the description and the DOS-style main it
// is handed, which the core then runs on the frontend's frames.
#include "platform/libretro/core_program.h"

int zfdk_program_main(int argc, char** argv);

namespace pc {
namespace {

CoreProgram g_program{};

// Shown in place of a program whose main never reached pc::run_program.
int no_program() {
    console_write("this core's main did not call pc::run_program\n");
    return 2;
}

}  // namespace

int run_program(int, char**, const ProgramInfo& info, int (*dos_main)()) {
    g_program = {info, dos_main};
    return 0;
}

const CoreProgram& core_program() {
    if (g_program.dos_main == nullptr) {
        char name[] = "core";
        char* argv[] = {name, nullptr};
        zfdk_program_main(1, argv);
        if (g_program.dos_main == nullptr) {
            g_program = {{"core", "a libretro core"}, no_program};
        }
    }
    return g_program;
}

}  // namespace pc
