// The command line of every program on the native and node builds, parsed by CLI11: --help,
// --version and one line naming the program and the cause for a bad one.
#include "platform/entry/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/view/window_options.h"

namespace pc {
namespace {

// A limit as the help says it: 0.25, 4.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

int parse_options(int argc, char** argv, const ProgramInfo& info, Options& o) {
    constexpr int kBadUsage = 2;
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
    app.add_option("--speed", o.speed,
                   "Play at F times real time, from " + number_text(kSlowestSpeed) +
                       " (slow motion) to " + number_text(kFastestSpeed) +
                       "; the pictures and the recording are those of normal speed")
        ->type_name("F")
        ->check(CLI::Range(kSlowestSpeed, kFastestSpeed).description(""));
    std::string look = "sharp";
    app.add_option("--look", look,
                   "How the window shows the picture: sharp pixels (the default) or crt, the "
                   "lines and glow of a monitor; screenshots stay the plain picture")
        ->type_name("sharp|crt")
        ->check(CLI::IsMember({"sharp", "crt"}).description(""));
    app.add_option("--screenshot-dir", o.screenshot_dir,
                   std::string("Print Screen saves in DIR (default: $ZFDK_SCREENSHOT_DIR, else ") +
                       info.name + " in the pictures folder)")
        ->type_name("DIR");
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
    // An empty name would otherwise read as the option not given, and write nothing.
    for (const char* option :
         {"--input", "--record-input", "--frames", "--gif", "--frame-hashes"}) {
        if (app.count(option) > 0 && app.get_option(option)->as<std::string>().empty()) {
            std::fprintf(stderr, "%s: %s names no file (an empty name)\n", info.name, option);
            return kBadUsage;
        }
    }
    o.look = look == "crt" ? Look::Crt : Look::Sharp;
#ifndef ZFDK_CAPTURE
    // Built without the PNG and GIF libraries (the browser toolchain has none offline).
    for (const char* option : {"--frames", "--gif"}) {
        if (app.count(option) > 0) {
            std::fprintf(stderr, "%s: %s is not in this build\n", info.name, option);
            return kBadUsage;
        }
    }
#endif
    return -1;
}

}  // namespace pc
