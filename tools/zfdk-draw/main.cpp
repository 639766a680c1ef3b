// zfdk-draw: runs a script of library calls on a fresh 320 x 200 screen and saves the picture
// as an indexed PNG, to preview what the library draws without a window. Relies on the
// headless machine (no host: fades run on the virtual clock at once) and the PNG writer. The
// script is read twice, checked whole and then run line by line, so memory stays small for
// any length; standard input is kept in a temporary file for the second reading.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "graphic/graphic.h"
#include "platform/capture/png_file.h"
#include "platform/entry/program_signals.h"
#include "platform/entry/std_streams.h"
#include "platform/machine/machine.h"
#include "platform/machine/output_path.h"
#include "script_reader.h"
#include "stdin_copy.h"

namespace {

constexpr const char* kUsage = "usage: zfdk-draw SCRIPT -o OUT.png";

// Ends just before the routine table, which print_help writes from the routines themselves, so a
// new routine shows up in the help without an edit here. Limits and exit codes quoted in this text
// are plain words and must be kept in step with the code by hand.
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
    "checked before the first call runs (lines up to 65536 bytes). Characters the font lacks\n"
    "(codes above 126) draw nothing, and a string ends at \\x00; both are named in a warning.\n"
    "A call's time grows with its size: kreis_grad 160 100 1 32767 15 walks 32767 turns and\n"
    "takes about 60 ms; nothing is printed while the script runs, Ctrl+C stops it.\n"
    "\n"
    "Routines and their arguments, in order:\n";

constexpr const char* kHelpEnd =
    "\n"
    "Options: -o FILE, --help, --version.\n"
    "Exit status: 0 done, 1 the picture could not be written, 2 bad command line or script,\n"
    "128 + N stopped by signal N (nothing written).\n";

void print_help() {
    std::cout << kHelp;
    for (const Routine* r = routines_begin(); r != routines_end(); ++r) {
        // A routine without arguments gets no trailing blank after its name.
        std::cout << "    " << r->name << (*r->arg_names != '\0' ? " " : "") << r->arg_names
                  << '\n';
    }
    std::cout << kHelpEnd;
}

// The PNG on standard output; false with the reason when it cannot be written.
bool write_png_to_stdout(const pc::Machine& m, std::string& error) {
    // The whole PNG is built in memory first, so a failed encoding puts no partial picture on
    // standard output.
    std::vector<uint8_t> bytes;
    if (!pc::encode_indexed_png(m.video.data(), pc::kScreenWidth, pc::kScreenHeight, m.dac, bytes,
                                error)) {
        error = "standard output: cannot write: " + error;
        return false;
    }
    // A full count from fwrite only means the bytes reached the stdio buffer; the flush brings out
    // errors such as a full disk or a closed pipe.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        error = std::string("standard output: cannot write: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Returns the exit status, so a caller can report the problem and leave main in one statement.
int usage_error(const std::string& problem) {
    std::cerr << "zfdk-draw: " << problem << " (" << kUsage << ")\n";
    return 2;
}

// Why `script` cannot be read as a script, empty when it can.
std::string why_not_script(const std::string& script) {
    // The directory check is separate because stat succeeds on a directory, and opening one as a
    // stream may also succeed and fail only at the first read.
    struct stat st {};
    if (::stat(script.c_str(), &st) != 0) {
        return std::strerror(errno);
    }
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "";
}

// With an error code, equivalent gives false instead of throwing when a path cannot be examined,
// so an output file that does not exist yet is no clash. Paths that is_special_file accepts may
// serve as both script and output.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !pc::is_special_file(a);
}

// 0 while no signal was caught, else the status to exit with. Failure paths ask this first, so an
// interrupted reading is reported as the signal and not as a bad script.
int stopped() {
    return pc::status_after_signals(0);
}

}  // namespace

int main(int argc, char** argv) {
    pc::connect_std_streams();
    std::string script;
    std::string output;
    // Kept apart from the strings because an empty argument still counts as given: it then gets
    // the message about an empty name, not the one about a missing script.
    bool have_script = false;
    bool have_output = false;
    // Arguments take effect in order: --help after a second script name is never reached, as the
    // usage error returns first.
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
            if (have_output) {
                return usage_error("-o given twice");
            }
            // The next argument is taken whatever it looks like, so "-o -" selects standard output
            // and "-o --help" names a file.
            output = argv[++k];
            have_output = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (have_script) {
            return usage_error("more than one script: " + script + ", " + arg);
        } else {
            script = arg;
            have_script = true;
        }
    }
    if (!have_script) {
        return usage_error("no script given");
    }
    if (!have_output) {
        return usage_error("missing -o OUT.png");
    }

    if (script.empty() || output.empty()) {
        return usage_error(std::string(script.empty() ? "the script" : "-o") +
                           " names no file (an empty name)");
    }
    const bool from_stdin = script == "-";
    const bool to_stdout = output == "-";
    // Writing the picture would otherwise replace the script it was drawn from.
    if (!from_stdin && !to_stdout && same_file(script, output)) {
        return usage_error("the script and -o name the same file (" + output + ")");
    }
    pc::handle_signals(pc::SignalEnd::Stop);
    if (!to_stdout) {
        // Checked before the script runs, which may take long.
        if (const std::string why = pc::why_not_writable(output, false); !why.empty()) {
            const std::string target = pc::link_target(output);
            std::cerr << "zfdk-draw: " << (target == output ? output : output + " -> " + target)
                      << ": cannot write: " << why << '\n';
            return 1;
        }
    }
    std::ifstream in;
    std::string reason;
    if (from_stdin) {
        if (!open_stdin_copy(in, reason)) {
            std::cerr << "zfdk-draw: cannot keep the script from standard input: " << reason
                      << '\n';
            return stopped() != 0 ? stopped() : 2;
        }
    } else if (reason = why_not_script(script); reason.empty()) {
        // Binary mode hands the reader the bytes unchanged and keeps the later seek back to the
        // start simple.
        in.open(script, std::ios::binary);
        if (!in) {
            reason = std::strerror(errno);
        }
    }
    if (!reason.empty()) {
        std::cerr << "zfdk-draw: cannot read " << script << ": " << reason << '\n';
        return 2;
    }
    const std::string name = from_stdin ? "<stdin>" : script;

    // The first reading runs no routine; it checks every line and collects notes on the texts. On
    // failure read_script has the error stream for its messages, so only the status is left to
    // choose here.
    TextNotes notes;
    if (!read_script(
            in, name, [&notes](const Call& call) { note_text(call, notes); }, std::cerr)) {
        return stopped() != 0 ? stopped() : 2;
    }
    for (const std::string& warning : text_warnings(notes)) {
        std::cerr << "zfdk-draw: warning: " << warning << '\n';
    }
    pc::reset_machine();
    opengraph(pc::kGraphicsMode);
    // The first reading ran to the end of the file and left the stream's state bits set; with
    // failbit still set, seekg would do nothing.
    in.clear();
    in.seekg(0);
    // When the picture goes to standard output, values mixed into it would corrupt the PNG.
    std::ostream& values = to_stdout ? std::cerr : std::cout;
    // The second reading runs each call as it comes; a signal stops it before the next one.
    std::string printed;
    read_script(
        in, name,
        [&values, &printed](const Call& call) {
            // The callback cannot end the reading, so after a signal the remaining lines are still
            // read but run nothing.
            if (pc::caught_signal() == 0) {
                call.routine->call(call.args.data(), printed);
                values << printed;
                printed.clear();
            }
        },
        std::cerr);
    // Leaves before the picture is written, so a half-run script does not replace an existing
    // output file.
    if (stopped() != 0) {
        return stopped();
    }
    // Values may still sit in the buffer; flushing here makes a failed write visible in the stream
    // state. errno is saved at once because writing the PNG can change it, and EIO stands in when
    // the stream failed without setting it.
    std::cout.flush();
    const int values_errno = std::cout ? 0 : (errno != 0 ? errno : EIO);

    const pc::Machine& m = pc::machine();
    std::string error;
    const bool written = to_stdout ? write_png_to_stdout(m, error)
                                   : pc::write_indexed_png(output, m.video.data(), pc::kScreenWidth,
                                                           pc::kScreenHeight, m.dac, error);
    // The picture is written even if the values could not be, but the status is 1 either way. When
    // both fail, the picture's error is the one reported.
    if (!written || values_errno != 0) {
        if (written) {
            error = std::string("standard output: cannot write: ") + std::strerror(values_errno);
        }
        std::cerr << "zfdk-draw: " << error << '\n';
        return 1;
    }
    return stopped();
}
