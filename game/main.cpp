// The game program: the host entry runs the game's DOS-style main on the emulated PC.
#include "game/zfdk.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    return pc::run_program(argc, argv,
                           {"zfdk", "a mouse shooting game for the 320x200 VGA screen", "ZFDK"},
                           zfdk::zfdk_main);
}
