// The program's entry on the host: parses the options, checks every file and folder before
// anything runs, picks the window or the headless backend, wires scripted input, recording
// and capture, runs the DOS-style main and maps its end to an exit status.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#ifdef ZFDK_WINDOW
#include "game/icon/icon.h"
#endif
#ifdef ZFDK_CAPTURE
#include "platform/capture/frame_capture.h"
#endif
#include "platform/entry/line_file.h"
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
#include "platform/view/window_host.h"
#endif

namespace pc {
namespace {

constexpr int kBadUsage = 2;
constexpr int kFailure = 1;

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
};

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

// Writes a one-line reason to stderr; false, for the caller's `ok || report(...)`.
bool report(const std::string& message) {
    std::cerr << message << '\n';
    return false;
}

int fail(const std::string& message, int status) {
    std::cerr << message << '\n';
    return status;
}

// For measuring a window's pacing from outside: one line per picture shown, with the platform
// clock and the real time (microseconds of CLOCK_REALTIME), flushed as it is written.
bool log_frame_times(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    add_show_listener([file](const Machine& m) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(file, "%llu %lld\n", static_cast<unsigned long long>(m.clock_ms),
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(file);
    });
    return true;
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

// Every file the options name, for checking them together before any is touched.
std::vector<PlannedFile> planned_files(const CLI::App& app, const Options& o, const char* log) {
    std::vector<PlannedFile> files;
    const auto plan = [&](const char* option, const std::string& path, FileUse use) {
        if (app.count(option) > 0) {
            files.push_back({option, path, use});
        }
    };
    plan("--input", o.input, FileUse::Read);
    plan("--record-input", o.record, FileUse::Lines);
    plan("--frame-hashes", o.hashes, FileUse::Lines);
    plan("--gif", o.gif, FileUse::Replace);
    plan("--frames", o.frames, FileUse::Folder);
    if (log != nullptr && *log != '\0') {
        files.push_back({"ZFDK_FRAME_LOG", log, FileUse::Lines});
    }
    return files;
}

// Creates every output and hooks it to the machine; false with the reason.
bool open_outputs(const Options& o, const char* log, LineFile& recording, LineFile& hashes,
                  std::string& error) {
    if (!o.record.empty()) {
        if (!recording.open(o.record)) {
            error = recording.error();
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
            error = hashes.error();
            return false;
        }
        write_frame_hashes(hashes);
    }
    return log == nullptr || *log == '\0' || log_frame_times(log, error);
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info, int (*dos_main)()) {
    connect_std_streams();
    Options o;
    CLI::App app{info.summary, info.name};
    app.add_flag("--headless", o.headless, "No window and no waiting: the clock is virtual");
    app.add_option("--input", o.input, "Take mouse and keys from FILE instead of the player")
        ->type_name("FILE");
    app.add_option("--record-input", o.record, "Write the player's input to FILE for replay")
        ->type_name("FILE");
    app.add_option("--frames", o.frames, "Write every shown picture as DIR/000001.png, ...")
        ->type_name("DIR");
    app.add_option("--gif", o.gif, "Write the shown pictures as one animated GIF")
        ->type_name("FILE");
    app.add_option("--frame-hashes", o.hashes, "Write one line per shown picture: number, hash")
        ->type_name("FILE");
    app.add_option("--scale", o.scale,
                   "Window scale, a whole number from 1 to 16 (default: the largest that fits)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return text.find_first_not_of("0123456789") == std::string::npos
                           ? std::string()
                           : "'" + text + "' is not a whole number";
            },
            "", "whole number"))
        ->check(CLI::Range(1, 16).description(""));
    app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    app.add_flag("--no-aspect", o.no_aspect, "Square pixels instead of the 4:3 VGA picture");
    app.set_version_flag("--version", std::string(info.name) + " " +
                                          (info.version != nullptr ? info.version : ZFDK_VERSION));
    // One line for a bad command line, naming the program and the cause.
    app.failure_message([&info](const CLI::App*, const CLI::Error& e) {
        return std::string(info.name) + ": " + e.what() + " (see --help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kBadUsage;
    }

    if (o.headless && o.input.empty()) {
        // Nothing could ever press a key: the program would stop at its first key wait.
        return fail(std::string(info.name) + ": headless play needs --input FILE (see --help)",
                    kBadUsage);
    }

#ifndef ZFDK_CAPTURE
    // Built without the PNG and GIF libraries (the browser toolchain has none offline).
    for (const char* option : {"--frames", "--gif"}) {
        if (app.count(option) > 0) {
            return fail(std::string(info.name) + ": " + option + " is not in this build",
                        kBadUsage);
        }
    }
#endif

    reset_machine();
    handle_signals(o.headless ? SignalEnd::Stop : SignalEnd::Close);
    const char* log = std::getenv("ZFDK_FRAME_LOG");
    std::string error;
    if (const int status = check_files(info.name, planned_files(app, o, log), error)) {
        return fail(error, status);
    }
    std::unique_ptr<ScriptSource> script;
    if (!o.input.empty() && (script = open_script(o.input, error)) == nullptr) {
        return fail(error, kBadUsage);
    }

    std::unique_ptr<Host> window;
    if (o.headless) {
        set_host(headless_host());
        set_script_source(std::move(script));
    } else {
#ifdef ZFDK_WINDOW
        WindowOptions w;
        w.title = info.title != nullptr ? info.title : info.name;
        w.icon = zfdk::kIconArgb;
        w.icon_size = zfdk::kIconSize;
        w.scale = o.scale;
        w.fullscreen = o.fullscreen;
        w.aspect = !o.no_aspect;
        w.live_input = o.input.empty();
        window = make_window_host(w, error);
        if (!window) {
            return fail(error, kFailure);
        }
        if (!o.input.empty()) {
            set_script_source(std::move(script));
        }
        machine().idle_limit_ms = 0;  // a person watches: the picture stays until closed
        set_host(*window);
#else
        return fail(std::string(info.name) + ": built without a window; run with --headless",
                    kFailure);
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
        std::cout.flush();
        std::cerr << info.name << ": " << stop.message << '\n';
        status = stop.status;
    }
    if (window != nullptr && window->lost() != nullptr) {
        std::cerr << info.name << ": " << window->lost() << '\n';
        status = kFailure;
    }
    set_recorder(nullptr);
#ifdef ZFDK_CAPTURE
    const bool captured = finish_capture(error) || report(error);
#else
    const bool captured = true;
#endif
    const bool written[] = {captured, recording.close() || report(recording.error()),
                            hashes.close() || report(hashes.error()),
                            console_written(error) || report(error)};
    set_host(headless_host());
    for (const bool ok : written) {
        if (!ok && status == 0) {
            status = kFailure;
        }
    }
    return status_after_signals(status);
}

}  // namespace pc
