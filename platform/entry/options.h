// The options a program on the machine takes, and their parsing: the full command line on the
// native and node builds, none in a page (platform/web/page_options.cpp).
#pragma once

#include <string>

#include "platform/program.h"
#include "platform/view/crt_look.h"

namespace pc {

struct Options {
    bool headless = false;
    std::string input;
    std::string record;
    std::string frames;
    std::string gif;
    std::string hashes;
    int scale = 0;
    bool fullscreen = false;
    bool no_aspect = false;
    double speed = 1.0;
    Look look = Look::Sharp;  // --look
    // A replay in a window ends where a headless one would, its input run dry (a page's, which
    // has no window to close and shows how the recording ended), rather than running on.
    bool replay_ends = false;
    std::string screenshot_dir;  // --screenshot-dir, or empty
};

// Fills `o` from argv; returns -1 to go on, or the exit status when the program ends here
// (0 after --help or --version, 2 for a bad command line, said in one line).
int parse_options(int argc, char** argv, const ProgramInfo& info, Options& o);

}  // namespace pc
