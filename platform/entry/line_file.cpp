// Plain descriptors rather than stdio, so that what a failed write left of a line is known and
// can be cut off (a regular file; a pipe or device keeps what it took). A file grown over its
// size limit then fails with EFBIG, as long as SIGXFSZ is ignored (program_signals.h).
#include "platform/entry/line_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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

LineFile::~LineFile() {
    close();
}

bool LineFile::open(const std::string& path) {
    path_ = path;
    fd_ = ::open(path.c_str(), kOpenFlags, 0666);
    if (fd_ < 0) {
        error_ = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

void LineFile::fail(int cause) {
    error_ = path_ + ": cannot write: " + std::strerror(cause);
}

void LineFile::write(const std::string& line) {
    if (fd_ < 0 || !error_.empty()) {
        return;
    }
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        const auto n = ::write(fd_, text.data() + done, static_cast<unsigned>(text.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int cause = n == 0 ? EIO : errno;
            if (done > 0) {
                cut_to(fd_, whole_);  // a torn line could read as a different event
            }
            fail(cause);
            return;
        }
        done += static_cast<size_t>(n);
    }
    whole_ += text.size();
}

bool LineFile::close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) {
        fail(errno);
    }
    fd_ = -1;
    return error_.empty();
}

}  // namespace pc
