// The program's entry in the page: the browser host, live input recorded in the input-file
// format, and what the page and its tests read back: the recording, the last picture shown
// (video bytes and colour registers) and how many were shown. The page learns the end of the
// program from zfdkHost.finished.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/program.h"
#include "platform/web/web_host.h"

namespace {

std::string g_recording;
uint8_t g_picture[pc::kScreenWidth * pc::kScreenHeight + 768];
int g_pictures = 0;

// clang-format off
EM_JS(void, js_finished, (int status), {
    Module.zfdkHost.finished(status);
});
// clang-format on

}  // namespace

extern "C" {

// The input file of the session so far, as --record-input writes it.
EMSCRIPTEN_KEEPALIVE const char* zfdk_recording() {
    return g_recording.c_str();
}

// 64 000 video bytes (without the cursor) and 768 colour-register bytes of the last picture.
EMSCRIPTEN_KEEPALIVE const uint8_t* zfdk_picture() {
    return g_picture;
}

EMSCRIPTEN_KEEPALIVE int zfdk_pictures() {
    return g_pictures;
}
}

namespace pc {

int run_program(int, char**, const ProgramInfo& info, int (*dos_main)()) {
    reset_machine();
    set_host(web_host());
    machine().idle_limit_ms = 0;
    set_recorder([](const InputEvent& event) { g_recording += format_input(event) + "\n"; });
    add_show_listener([](const Machine& m) {
        std::copy_n(m.video.begin(), kScreenWidth * kScreenHeight, g_picture);
        std::copy(m.dac.begin(), m.dac.end(), g_picture + kScreenWidth * kScreenHeight);
        ++g_pictures;
    });
    int status = 0;
    try {
        dos_main();
    } catch (const Stop& stop) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", info.name, stop.message.c_str());
        status = stop.status;
    }
    std::fflush(stdout);
    js_finished(status);
    return status;
}

}  // namespace pc
