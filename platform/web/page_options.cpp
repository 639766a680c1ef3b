// A page's program takes no command line: the page is its only way in, and every option has
// its default (a window, live input, no files), but for a recording the page hands it to watch
// (a #rec= link, an opened file), which it replays as --input would, to the same end. The
// program's words for its picture (ProgramInfo::describe) are the page's to ask for.
#include <emscripten.h>

#include <cstdio>

#include "platform/entry/options.h"

namespace {

// clang-format off
// The name of the recording the page hands the program (Module.zfdkWatch), or 0 for none.
EM_JS(int, js_watched_name, (char* name, int size), {
    const w = Module.zfdkWatch;
    if (!w) return 0;
    stringToUTF8(w.name, name, size);
    return 1;
});
// clang-format on

const char* (*g_describe)(bool, bool, int) = nullptr;

}  // namespace

// What the picture shows in words, as the program says it; empty when it says nothing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zfdk_describe(int waiting, int watching, int pictures) {
    const char* words =
        g_describe != nullptr ? g_describe(waiting != 0, watching != 0, pictures) : nullptr;
    return words != nullptr ? words : "";
}

namespace pc {

int parse_options(int argc, char**, const ProgramInfo& info, Options& o) {
    if (argc > 1) {
        std::fprintf(stderr, "%s: a page takes no options\n", info.name);
        return 2;
    }
    g_describe = info.describe;
    char name[256];
    if (js_watched_name(name, sizeof name) != 0) {
        o.input = name;
        o.replay_ends = true;
    }
    return -1;
}

}  // namespace pc
