// The temporary file goes to the system's temporary folder (TMPDIR). A signal ends the copy
// early; the caller then stops with the signal's status.
#include "stdin_copy.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/entry/program_signals.h"

namespace {

#ifdef _WIN32
// std::atexit takes a function without arguments, so the name has to wait here until the program
// ends.
std::string g_remove_at_exit;
void remove_copy() {
    std::remove(g_remove_at_exit.c_str());
}
#endif

bool copy_all(int fd, std::string& reason) {
    char block[65536];
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, stdin);
        // One write may take only part of the block; the loop goes on from `done` until all of it
        // is out.
        for (size_t done = 0; done < n;) {
            const auto w = ::write(fd, block + done, static_cast<unsigned>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w <= 0) {
                // A write of 0 bytes does not set errno, so EIO stands in for it.
                reason = std::strerror(w == 0 ? EIO : errno);
                return false;
            }
            done += static_cast<size_t>(w);
        }
        // Tested before the short-read case below, so that input cut off by a signal does not pass
        // as complete.
        if (pc::caught_signal() != 0) {
            reason = "stopped by a signal";
            return false;
        }
        // A short block means the end or an error. Input of exactly 65536 bytes ends with a
        // further read of 0.
        if (n < sizeof block) {
            if (std::ferror(stdin)) {
                reason = std::string("standard input: ") + std::strerror(errno);
                return false;
            }
            return true;
        }
    }
}

}  // namespace

// `reason` must be empty on entry, because an empty reason is what counts as success at the end.
bool open_stdin_copy(std::ifstream& in, std::string& reason) {
#ifdef _WIN32
    ::_setmode(0, _O_BINARY);
#endif
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    std::string name = (folder / "zfdk-draw-XXXXXX").string();
    // mkstemp writes the chosen name over the X's, so `name` is the real path from here on.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        reason = name + ": " + std::strerror(errno);
        return false;
    }
    const bool copied = copy_all(fd, reason);
    // Closes in either case, but keeps the copy's own reason if that failed first.
    if (::close(fd) != 0 && copied) {
        reason = std::strerror(errno);
    }
    if (copied && reason.empty()) {
        in.open(name, std::ios::binary);
        if (!in) {
            reason = std::strerror(errno);
        }
    }
#ifdef _WIN32
    if (in.is_open()) {
        g_remove_at_exit = name;
        std::atexit(remove_copy);
        return true;
    }
#endif
    // On POSIX systems an open file outlives its name, so `in` stays readable; after a failure
    // this clears away the partial copy.
    std::remove(name.c_str());
    return reason.empty();
}
