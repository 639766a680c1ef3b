// zfdk-draw: runs a script of library calls on a fresh 320 x 200 screen and saves the picture
// as an indexed PNG, to preview what the library draws without a window. Relies on the
// headless machine (no host: fades run on the virtual clock at once) and the PNG writer.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "graphic/graphic.h"
#include "platform/capture/png_file.h"
#include "platform/entry/std_streams.h"
#include "platform/machine/machine.h"
#include "script_reader.h"

namespace {

constexpr const char* kUsage = "usage: zfdk-draw SCRIPT -o OUT.png";

constexpr const char* kHelp =
    "usage: zfdk-draw SCRIPT -o OUT.png\n"
    "Runs library calls on a fresh 320 x 200 screen in the 256-colour mode and writes the\n"
    "picture as an 8-bit indexed PNG with the 256 colour registers as its palette.\n"
    "SCRIPT '-' reads the script from standard input; OUT.png '-' writes the picture to\n"
    "standard output (and the values below to standard error).\n"
    "\n"
    "One call per line: the routine's name and its arguments separated by blanks, e.g.\n"
    "    line 0 0 319 199 40\n"
    "    printu 10 10 100 0 \"Hello\\n\\x41\"\n"
    "Numbers are decimal, -32768 ... 32767 (printi's number: any int); strings are in double\n"
    "quotes with the escapes \\n \\\" \\\\ \\xNN. '#' starts a comment. Routines that give a "
    "value\n"
    "(getpunkt, radius, getpalette ...) print it, one line per call. The whole script is\n"
    "checked before the first call runs. Characters the font lacks (codes above 126) draw\n"
    "nothing; they are named in one warning.\n"
    "\n"
    "Routines and their arguments, in order:\n";

constexpr const char* kHelpEnd =
    "\n"
    "Options: -o FILE, --help, --version.\n"
    "Exit status: 0 done, 1 the picture could not be written, 2 bad command line or script.\n";

void print_help() {
    std::cout << kHelp;
    for (const Routine* r = routines_begin(); r != routines_end(); ++r) {
        std::cout << "    " << r->name << (*r->arg_names != '\0' ? " " : "") << r->arg_names
                  << '\n';
    }
    std::cout << kHelpEnd;
}

// The PNG on standard output; false with the reason when it cannot be written.
bool write_png_to_stdout(const pc::Machine& m, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!pc::encode_indexed_png(m.video.data(), pc::kScreenWidth, pc::kScreenHeight, m.dac, bytes,
                                error)) {
        error = "standard output: cannot write: " + error;
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        error = std::string("standard output: cannot write: ") + std::strerror(errno);
        return false;
    }
    return true;
}

int usage_error(const std::string& problem) {
    std::cerr << "zfdk-draw: " << problem << " (" << kUsage << ")\n";
    return 2;
}

bool read_calls(const std::string& script, std::vector<Call>& calls) {
    if (script == "-") {
        return read_script(std::cin, "<stdin>", calls, std::cerr);
    }
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "zfdk-draw: cannot read " << script << ": " << std::strerror(errno) << '\n';
        return false;
    }
    return read_script(in, script, calls, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    pc::connect_std_streams();
    std::string script;
    std::string output;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--help" || arg == "-h") {
            print_help();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "zfdk-draw " ZFDK_VERSION "\n";
            return 0;
        }
        if (arg == "-o") {
            if (k + 1 == argc) {
                return usage_error("-o needs a file name");
            }
            if (!output.empty()) {
                return usage_error("-o given twice");
            }
            output = argv[++k];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (!script.empty()) {
            return usage_error("more than one script: " + script + ", " + arg);
        } else {
            script = arg;
        }
    }
    if (script.empty()) {
        return usage_error("no script given");
    }
    if (output.empty()) {
        return usage_error("missing -o OUT.png");
    }

    std::vector<Call> calls;
    if (!read_calls(script, calls)) {
        return 2;
    }
    if (const std::string missing = missing_glyphs(calls); !missing.empty()) {
        std::cerr << "zfdk-draw: warning: the font has no glyph for " << missing
                  << " (drawn as nothing)\n";
    }
    const bool to_stdout = output == "-";
    pc::reset_machine();
    opengraph(pc::kGraphicsMode);
    for (const Call& call : calls) {
        call.routine->call(call.args.data(), to_stdout ? std::cerr : std::cout);
    }
    std::cout.flush();
    const int values_errno = std::cout ? 0 : (errno != 0 ? errno : EIO);

    const pc::Machine& m = pc::machine();
    std::string error;
    const bool written = to_stdout ? write_png_to_stdout(m, error)
                                   : pc::write_indexed_png(output, m.video.data(), pc::kScreenWidth,
                                                           pc::kScreenHeight, m.dac, error);
    if (!written || values_errno != 0) {
        if (written) {
            error = std::string("standard output: cannot write: ") + std::strerror(values_errno);
        }
        std::cerr << "zfdk-draw: " << error << '\n';
        return 1;
    }
    return 0;
}
