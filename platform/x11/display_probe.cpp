// X11 display names and their sockets, and a hold on standard error through a temporary file
// (a pipe could fill up and block the writer). POSIX only, as is the X11 video driver.
#include "platform/x11/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace pc {
namespace {

// 0 when a server accepts on the Unix socket `path` (abstract or on the file system), else
// the errno of the file-system attempt.
int connect_unix(const std::string& path) {
    int result = ENOENT;
    // The abstract name is tried first, so a failure returns the errno of the file-system attempt,
    // whose path the message names.
    for (const bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) {
            return errno;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name starts with a zero byte, already there from the zeroed address, so the
        // path goes in one byte later.
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.c_str(),
                    std::min(path.size(), sizeof address.sun_path - 1 - offset));
        // Each byte within the length counts as part of an abstract name, so the unused rest of
        // sun_path must stay out of it.
        const socklen_t length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        // Taken before close(), which may change errno.
        result = ok ? 0 : errno;
        ::close(fd);
        if (ok) {
            return 0;
        }
    }
    return result;
}

std::string first_line(const std::string& text) {
    const size_t end = text.find('\n');
    // Without a newline, end is npos and the whole text is returned.
    return text.substr(0, end);
}

}  // namespace

std::string x11_failure_reason(const std::string& display, const std::string& said) {
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return "'" + display + "' is not a display name like :0";
    }
    const std::string host = display.substr(0, colon);
    // For ":0.1" the colon is at 0 and the dot at 2, so one character, "0", is taken. Without a
    // dot the count is huge and substr stops at the end. Dots in the host come before the colon
    // and are not found.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    std::string reason;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        const int cause = connect_unix(socket);
        reason = cause != 0
                     ? "no X server listens there (" + socket + ": " + std::strerror(cause) + ")"
                     : "the X server there refused the connection";
    } else {
        reason = "no X server on " + host + " accepted the connection";
    }
    const std::string line = first_line(said);
    return line.empty() ? reason : reason + ": " + line;
}

StderrHold::StderrHold() {
    std::fflush(stderr);
    std::FILE* temp = std::tmpfile();
    if (temp == nullptr) {
        return;
    }
    // The duplicate keeps the temporary file open after fclose() closes the stream's own
    // descriptor.
    file_ = ::dup(fileno(temp));
    std::fclose(temp);
    saved_ = ::dup(STDERR_FILENO);
    // Also undoes a half-made hold: release() restores and closes whichever of the two descriptors
    // is valid.
    if (file_ < 0 || saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        release();
    }
}

StderrHold::~StderrHold() {
    const std::string held = release();
    if (!held.empty()) {
        std::fputs(held.c_str(), stderr);
    }
}

// A second call finds both descriptors at -1 and returns an empty string, so the destructor prints
// only text that nobody has taken.
std::string StderrHold::release() {
    std::string held;
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    // Standard error shared this descriptor's file offset, so it stands after the last write and
    // must be rewound before reading.
    if (file_ >= 0) {
        char buffer[512];
        ::lseek(file_, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) > 0;) {
            held.append(buffer, static_cast<size_t>(n));
        }
        ::close(file_);
        file_ = -1;
    }
    return held;
}

}  // namespace pc
