// Line files on disk, through plain descriptors rather than stdio, so that what a failed write
// left of a line is known and can be cut off (a regular file; a pipe or device keeps what it
// took). A file grown over its size limit fails with EFBIG, SIGXFSZ being ignored
// (program_signals.h).
#include "platform/entry/line_file.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/machine/machine.h"

namespace pc {
namespace {

#ifdef _WIN32
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
int cut_to(int fd, uint64_t size) {
    return ::_chsize(fd, static_cast<long>(size));
}
#else
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
int cut_to(int fd, uint64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size));
}
#endif

}  // namespace

bool LineFile::open(const std::string& name) {
    path = name;
    fd = ::open(name.c_str(), kOpenFlags, 0666);
    if (fd < 0) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

void LineFile::write(const std::string& line) {
    if (fd < 0 || !error.empty()) {
        return;
    }
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        const auto n = ::write(fd, text.data() + done, static_cast<unsigned>(text.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int cause = n == 0 ? EIO : errno;
            if (done > 0) {
                cut_to(fd, whole);  // a torn line could read as a different event
            }
            error = path + ": cannot write: " + std::strerror(cause);
            return;
        }
        done += static_cast<size_t>(n);
    }
    whole += text.size();
}

bool LineFile::close() {
    if (fd >= 0 && ::close(fd) != 0 && error.empty()) {
        error = path + ": cannot write: " + std::strerror(errno);
    }
    fd = -1;
    return error.empty();
}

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

}  // namespace pc
