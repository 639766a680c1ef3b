// What a DOS-style program sees of its host: the entry that runs its main on the emulated PC
// (options, window or headless, scripted input, capture, exit status) and the console calls.
// Installed as <zfdk/program.h> for programs written on the library outside this tree, so it
// includes nothing of the tree.
#pragma once

#include <cstdint>

namespace pc {

struct ProgramInfo {
    const char* name;               // program name for --help and messages
    const char* summary;            // one line for --help
    const char* title = nullptr;    // the window's title; the name when not given
    const char* version = nullptr;  // for --version; the library's own version when not given
    // The window's icon: icon_size x icon_size pixels row by row, 0xAARRGGBB; without one the
    // window system shows its own default.
    const uint32_t* icon = nullptr;
    int icon_size = 0;
    // What the picture shows in words, for people who cannot see it (a page says it in its
    // status line and the picture's label), asked now and then while the program runs:
    // `waiting` while it waits for a key, `watching` while a recording plays, `pictures` the
    // number shown so far. Without it, or with an empty answer, the host's own words stand.
    const char* (*describe)(bool waiting, bool watching, int pictures) = nullptr;
};

// Runs `dos_main` on the machine under the options in argv; returns the exit status: 0 normal
// end, 1 a file failed or the display went away, 2 bad command line or input file, 3 scripted
// input ran out, 4 no window could be opened.
int run_program(int argc, char** argv, const ProgramInfo& info, int (*dos_main)());

// --- Console and clock ----------------------------------------------------------------------

// Wait for a key without echo and take one character code (0 ... 255). An extended key
// delivers 0 and then its scan code.
int getch();
// Non-zero when a key code is waiting; takes nothing.
int kbhit();
// Formatted console output has already been formatted: write the text as it stands.
void console_write(const char* text);
// Wait `ms` milliseconds of the platform clock.
void delay(uint16_t ms);

}  // namespace pc
