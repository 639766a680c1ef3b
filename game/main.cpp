// The game program: the host entry runs the game's DOS-style main on the emulated PC, with the
// game's figure as the window's icon where the build draws one, and its words for the picture.
#include "game/zfdk.h"
#include "platform/program.h"
#ifdef ZFDK_ICON
#include "game/icon/icon.h"
#endif

int main(int argc, char** argv) {
    pc::ProgramInfo info{"zfdk", "a mouse shooting game for the 320x200 VGA screen", "ZFDK"};
    info.describe = zfdk::describe;
#ifdef ZFDK_ICON
    info.icon = zfdk::kIconArgb;
    info.icon_size = zfdk::kIconSize;
#endif
    return pc::run_program(argc, argv, info, zfdk::zfdk_main);
}
