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
#include "platform/entry/output_plan.h"
#include "platform/entry/program_signals.h"
#include "platform/entry/script_file.h"
#include "platform/entry/std_streams.h"
#include "platform/machine/host.h"
#include "platform/machine/input_event.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "platform/program.h"
#ifdef ZFDK_WINDOW
#include "platform/view/screenshot_folder.h"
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
    add_show_listener(
        [&hashes, count](const Machine& m) { hashes.write(frame_hash_line(++*count, m)); });
}

// Every file the options name, for checking them together before any is touched.
std::vector<PlannedFile> planned_files(const Options& o, const char* log) {
    std::vector<PlannedFile> files;
    const auto plan = [&](const char* option, const std::string& path, FileUse use) {
        if (!path.empty()) {
            files.push_back({option, path, use});
        }
    };
    plan("--input", o.input, FileUse::Read);
    plan("--record-input", o.record, FileUse::Lines);
    plan("--frame-hashes", o.hashes, FileUse::Lines);
    plan("--gif", o.gif, FileUse::Replace);
    plan("--frames", o.frames, FileUse::Folder);
    plan("ZFDK_FRAME_LOG", log != nullptr ? log : "", FileUse::Lines);
    return files;
}

// Creates every output and hooks it to the machine; false with the reason.
bool open_outputs(const Options& o, const char* log, LineFile& recording, LineFile& hashes,
                  std::string& error) {
    if (!o.record.empty()) {
        if (!recording.open(o.record)) {
            error = recording.error;
            return false;
        }
        set_recorder(
            [&recording](const InputEvent& event) { recording.write(format_input(event)); });
    }
#ifdef ZFDK_CAPTURE
    if (!o.frames.empty() && !capture_frames_to(o.frames, error)) {
        return false;
    }
    if (!o.gif.empty() && !capture_gif_to(o.gif, error)) {
        return false;
    }
#endif
    if (!o.hashes.empty()) {
        if (!hashes.open(o.hashes)) {
            error = hashes.error;
            return false;
        }
        write_frame_hashes(hashes);
    }
    return log == nullptr || *log == '\0' || log_frame_times(log, error);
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
        return fail("headless play needs --input FILE (see --help)", kBadUsage);
    }

    reset_machine();
    handle_signals(o.headless ? SignalEnd::Stop : SignalEnd::Close);
    const char* log = std::getenv("ZFDK_FRAME_LOG");
    std::string error;
    if (const int status = check_files(info.name, planned_files(o, log), error)) {
        return fail(error, status);
    }
    std::unique_ptr<ScriptSource> script;
    if (!o.input.empty() && (script = open_script(info.name, o.input, error)) == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());  // a bad line speaks as FILE:LINE:
        return kBadUsage;
    }

    std::unique_ptr<Host> window;
    if (o.headless) {
        set_host(headless_host());
        set_script_source(std::move(script));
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
        w.speed = o.speed;
        w.look = o.look;
        w.live_input = o.input.empty();
        w.screenshot_dir = screenshot_folder(o.screenshot_dir, info.name);
        window = make_window_host(w, error);
        if (!window) {
            return fail(error, kNoWindow);
        }
        if (!o.input.empty()) {
            set_script_source(std::move(script));
        }
        if (!o.replay_ends) {
            machine().idle_limit_ms = 0;  // a person watches: the picture stays until closed
        }
        set_host(*window);
#else
        return fail("built without a window; run with --headless", kNoWindow);
#endif
    }
    // Outputs are created or emptied only now, with the input read and the window open.
    LineFile recording;
    LineFile hashes;
    if (!open_outputs(o, log, recording, hashes, error)) {
        return fail(error, kFailure);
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
    status = status_after_signals(status);
    std::fflush(stdout);
    host().ended(status);
    set_host(headless_host());
    return status;
}

}  // namespace pc
