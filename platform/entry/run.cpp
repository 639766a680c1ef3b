// The program's entry on every host (native, node and the page): parses the options, checks
// every file and folder before anything runs, picks the window or the headless backend, wires
// scripted input, recording and capture, runs the DOS-style main and maps its end to an exit
// status.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#ifdef ZFDK_CAPTURE
#include "platform/capture/frame_capture.h"
#endif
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

// A text file written line by line (the recording, the frame hashes): each line is on disk as
// soon as it is written, so a hard stop loses nothing. The first write that fails ends the
// writing and is reported when the program ends.
struct LineFile {
    std::string path;
    std::FILE* file = nullptr;
    std::string error;

    // Opens `name` for writing; false with the reason.
    bool open(const std::string& name) {
        path = name;
        file = std::fopen(name.c_str(), "wb");
        if (file == nullptr) {
            error = path + ": cannot write: " + std::strerror(errno);
        }
        return file != nullptr;
    }
    void write(const std::string& line) {
        if (file == nullptr || !error.empty()) {
            return;
        }
        if (std::fprintf(file, "%s\n", line.c_str()) < 0 || std::fflush(file) != 0) {
            error = path + ": cannot write: " + std::strerror(errno);
        }
    }
    // Closes the file; false with the reason of the first failure.
    bool close() {
        if (file != nullptr && std::fclose(file) != 0 && error.empty()) {
            error = path + ": cannot write: " + std::strerror(errno);
        }
        file = nullptr;
        return error.empty();
    }
    ~LineFile() {
        close();
    }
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

// The program's name, which every error line starts with.
std::string g_name;

// A message as one error line, after the program's name.
std::string error_line(const std::string& message) {
    return message.rfind(g_name + ": ", 0) == 0 ? message : g_name + ": " + message;
}

// Writes a one-line reason to stderr; false, for the caller's `ok || report(...)`.
bool report(const std::string& message) {
    std::cerr << error_line(message) << '\n';
    return false;
}

int fail(const std::string& message, int status) {
    std::cerr << error_line(message) << '\n';
    return status;
}

bool load_script(const std::string& path, std::vector<InputEvent>& events, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = error_line(path + ": cannot read: " + std::strerror(errno));
        return false;
    }
    return parse_input(in, path, events, error);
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

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info, int (*dos_main)()) {
    connect_std_streams();
    g_name = info.name;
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
        return fail("headless play needs --input FILE (see --help)",
                    kBadUsage);
    }

    reset_machine();
    std::string error;
    std::vector<InputEvent> script;
    if (!o.input.empty() && !load_script(o.input, script, error)) {
        std::cerr << error << '\n';  // a bad line speaks as FILE:LINE:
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
#else
    // Built without the PNG and GIF libraries (the browser toolchain has none offline).
    for (const char* option : {"--frames", "--gif"}) {
        if (app.count(option) > 0) {
            return fail(std::string(option) + " is not in this build",
                        kBadUsage);
        }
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
    const bool written[] = {captured, recording.close() || report(recording.error),
                            hashes.close() || report(hashes.error),
                            console_written(error) || report(error)};
    for (const bool ok : written) {
        if (!ok && status == 0) {
            status = kFailure;
        }
    }
    std::cout.flush();
    host().ended(status);
    set_host(headless_host());
    return status;
}

}  // namespace pc
