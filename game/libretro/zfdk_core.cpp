// The game as a libretro core: the same main the program's entry runs.
#include "game/zfdk.h"
#include "platform/libretro/core_program.h"

namespace pc {

const CoreProgram& core_program() {
    static const CoreProgram program{
        {"zfdk", "a mouse shooting game for the 320x200 VGA screen", "ZFDK"}, zfdk::zfdk_main};
    return program;
}

}  // namespace pc
