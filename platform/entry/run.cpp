// The program's entry on every host (native, node and the page): parses the options, checks
// every file and folder before anything runs, picks the window or the headless backend, wires
// scripted input, recording and capture, runs the DOS-style main and maps its end to an exit
// status.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef ZFDK_CAPTURE
#include "platform/capture/frame_capture.h"
#endif
#include "platform/entry/line_file.h"
#include "platform/entry/options.h"
#include "platform/entry/script_file.h"
#include "platform/entry/std_streams.h"
#include "platform/machine/host.h"
#include "platform/machine/input_event.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/program.h"
#ifdef ZFDK_WINDOW
#include "platform/view/window_core.h"
#endif

namespace pc {
namespace {

constexpr int kFailure = 1;
constexpr int kBadUsage = 2;
constexpr int kNoWindow = 4;

// False, with the reason, when the console's text (the credits) could not be written.
bool console_written(std::string& error) {
    const int cause = machine().output_errno;
    if (cause == 0 && std::fflush(stdout) == 0) {
        return true;
    }
    error =
        std::string("standard output: cannot write: ") + std::strerror(cause != 0 ? cause : errno);
    return false;
}

// The program's name, which every error line starts with.
std::string g_name;

// A message as one error line, after the program's name.
std::string error_line(const std::string& message) {
    return message.rfind(g_name + ": ", 0) == 0 ? message : g_name + ": " + message;
}

// Writes a one-line reason to stderr; false, for the caller's `ok || report(...)`.
bool report(const std::string& message) {
    std::fprintf(stderr, "%s\n", error_line(message).c_str());
    return false;
}

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "%s\n", error_line(message).c_str());
    return status;
}

// One line per shown picture: its number, as in the --frames names, and its fingerprint.
void write_frame_hashes(LineFile& hashes) {
    auto count = std::make_shared<unsigned>(0);
    add_show_listener([&hashes, count](const Machine& m) {
        char line[40];
        std::snprintf(line, sizeof line, "%06u %016llx", ++*count,
                      static_cast<unsigned long long>(picture_hash(m)));
        hashes.write(line);
    });
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info, int (*dos_main)()) {
    connect_std_streams();
    g_name = info.name;
    Options o;
    if (const int status = parse_options(argc, argv, info, o); status >= 0) {
        return status;
    }

    if (o.headless && o.input.empty()) {
        // Nothing could ever press a key: the program would stop at its first key wait.
        return fail("headless play needs --input FILE (see --help)",
                    kBadUsage);
    }

    reset_machine();
    std::string error;
    std::vector<InputEvent> script;
    if (!o.input.empty() && !load_script(info.name, o.input, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());  // a bad line speaks as FILE:LINE:
        return kBadUsage;
    }
    LineFile recording;
    if (!o.record.empty() && !recording.open(o.record)) {
        return fail(recording.error, kFailure);
    }
#ifdef ZFDK_CAPTURE
    if (!o.frames.empty() && !capture_frames_to(o.frames, error)) {
        return fail(error, kFailure);
    }
    if (!o.gif.empty() && !capture_gif_to(o.gif, error)) {
        return fail(error, kFailure);
    }
#endif
    LineFile hashes;
    if (!o.hashes.empty()) {
        if (!hashes.open(o.hashes)) {
            return fail(hashes.error, kFailure);
        }
        write_frame_hashes(hashes);
    }

    std::unique_ptr<Host> window;
    if (o.headless) {
        set_host(headless_host());
        set_script(std::move(script));
    } else {
#ifdef ZFDK_WINDOW
        WindowOptions w;
        w.program = info.name;
        w.title = info.title != nullptr ? info.title : info.name;
        w.icon = info.icon_size > 0 ? info.icon : nullptr;
        w.icon_size = info.icon_size;
        w.scale = o.scale;
        w.fullscreen = o.fullscreen;
        w.aspect = !o.no_aspect;
        w.live_input = o.input.empty();
        window = make_window_host(w, error);
        if (!window) {
            return fail(error, kNoWindow);
        }
        if (!o.input.empty()) {
            set_script(std::move(script));
        }
        machine().idle_limit_ms = 0;  // a person watches: the picture stays until closed
        set_host(*window);
#else
        return fail("built without a window; run with --headless",
                    kNoWindow);
#endif
    }
    if (recording.file != nullptr) {
        set_recorder(
            [&recording](const InputEvent& event) { recording.write(format_input(event)); });
    }

    if (const char* log = std::getenv("ZFDK_FRAME_LOG"); log != nullptr && *log != '\0') {
        if (!log_frame_times(log, error)) {
            return fail(error, kFailure);
        }
    }

    int status = 0;
    try {
        dos_main();
    } catch (const Stop& stop) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", info.name, stop.message.c_str());
        status = stop.status;
    }
    if (window != nullptr && window->lost() != nullptr) {
        std::fprintf(stderr, "%s: %s\n", info.name, window->lost());
        status = kFailure;
    }
    set_recorder(nullptr);
#ifdef ZFDK_CAPTURE
    const bool captured = finish_capture(error) || report(error);
#else
    const bool captured = true;
#endif
    const bool written[] = {captured, recording.close() || report(recording.error),
                            hashes.close() || report(hashes.error),
                            console_written(error) || report(error)};
    for (const bool ok : written) {
        if (!ok && status == 0) {
            status = kFailure;
        }
    }
    std::fflush(stdout);
    host().ended(status);
    set_host(headless_host());
    return status;
}

}  // namespace pc
