// A page's program takes no command line: the page is its only way in, and every option has
// its default (a window, live input, no files).
#include <cstdio>

#include "platform/entry/options.h"

namespace pc {

int parse_options(int argc, char**, const ProgramInfo& info, Options&) {
    if (argc > 1) {
        std::fprintf(stderr, "%s: a page takes no options\n", info.name);
        return 2;
    }
    return -1;
}

}  // namespace pc
