// zfdk-draw for the playground page: the same reader and routine table, given the script as
// bytes in memory instead of a file. A script is checked whole and then run on a fresh screen,
// exactly as the command runs it; nothing in it waits (the fades run on the machine's own
// clock), so every call returns with the picture drawn. The page reads back what the command
// would print, the picture, and the PNG the command would write.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "graphic/graphic.h"
#include "platform/capture/png_file.h"
#include "platform/machine/machine.h"
#include "script_reader.h"

namespace {

std::string g_report;
uint8_t g_picture[pc::kScreenWidth * pc::kScreenHeight + 768];
std::vector<uint8_t> g_png;

void report(const std::string& kind, const std::string& text) {
    g_report += kind + ' ' + text + '\n';
}

}  // namespace

extern "C" {

// Checks and runs the `size` bytes of a script at `script`, and says what came of it, one item
// a line: "error LINE MESSAGE" for each bad line shown, and "more MESSAGE" when more were bad
// (then nothing ran and the picture is the last one drawn); else "warning MESSAGE" for what the
// strings cannot show and "value LINE TEXT" for each value a routine gave, in order.
EMSCRIPTEN_KEEPALIVE const char* zfdk_draw(const char* script, size_t size) {
    const std::string text(script, size);
    g_report.clear();
    TextNotes notes;
    const int bad = check_script(
        string_lines(text), [&notes](const Call& call) { note_text(call, notes); },
        [](int line, const std::string& message) {
            report("error", std::to_string(line) + ' ' + message);
        });
    if (bad > kMaxReported) {
        report("more", more_bad_lines(bad));
    }
    if (bad > 0) {
        return g_report.c_str();
    }
    for (const std::string& warning : text_warnings(notes)) {
        report("warning", warning);
    }
    pc::reset_machine();
    opengraph(pc::kGraphicsMode);
    std::string printed;
    check_script(
        string_lines(text),
        [&printed](const Call& call) {
            call.routine->call(call.args.data(), printed);
            if (!printed.empty()) {
                printed.pop_back();  // the line feed
                report("value", std::to_string(call.line) + ' ' + printed);
                printed.clear();
            }
        },
        [](int, const std::string&) {});
    const pc::Machine& m = pc::machine();
    std::copy_n(m.video.begin(), pc::kScreenWidth * pc::kScreenHeight, g_picture);
    std::copy(m.dac.begin(), m.dac.end(), g_picture + pc::kScreenWidth * pc::kScreenHeight);
    return g_report.c_str();
}

// 64 000 video bytes and 768 colour-register bytes of the last picture drawn, as the game's
// page gives its picture.
EMSCRIPTEN_KEEPALIVE const uint8_t* zfdk_picture() {
    return g_picture;
}

// The last picture as zfdk-draw -o writes it; its size in zfdk_png_size(). Null when it cannot
// be encoded.
EMSCRIPTEN_KEEPALIVE const uint8_t* zfdk_png() {
    const pc::Machine& m = pc::machine();
    std::string error;
    if (!pc::encode_indexed_png(m.video.data(), pc::kScreenWidth, pc::kScreenHeight, m.dac, g_png,
                                error)) {
        g_png.clear();
        return nullptr;
    }
    return g_png.data();
}

EMSCRIPTEN_KEEPALIVE size_t zfdk_png_size() {
    return g_png.size();
}
}
