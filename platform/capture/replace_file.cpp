// Temp-then-rename on both systems. Windows' rename refuses an existing target, so there the
// move asks for replacement explicitly; it has no fsync or file modes either (_commit flushes,
// and a new file is already readable by everyone who may read the folder).
#include "platform/capture/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace pc {

#ifdef _WIN32

int create_temp_beside(const std::string& path, std::string& temp) {
    temp = path + ".tmp-XXXXXX";
    return ::mkstemp(temp.data());  // mingw's opens in binary mode
}

bool create_new_file(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, _S_IREAD | _S_IWRITE);
    return fd >= 0 && ::close(fd) == 0;
}

int open_in_place(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_BINARY);
}

bool flush_to_disk(int fd) {
    return ::_commit(fd) == 0;
}

bool replace_with(const std::string& temp, const std::string& path, std::string& cause) {
    if (::MoveFileExA(temp.c_str(), path.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    char text[256] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     ::GetLastError(), 0, text, sizeof text, nullptr);
    cause = text;
    while (!cause.empty() &&
           (cause.back() == '\n' || cause.back() == '\r' || cause.back() == '.')) {
        cause.pop_back();
    }
    return false;
}

#else

int create_temp_beside(const std::string& path, std::string& temp) {
    temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return -1;
    }
    // mkstemp makes the file private; a picture is for sharing as any new file would be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        const int cause = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = cause;
        return -1;
    }
    return fd;
}

bool create_new_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0 && ::close(fd) == 0;
}

int open_in_place(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_TRUNC);
}

bool flush_to_disk(int fd) {
    return ::fsync(fd) == 0;
}

bool replace_with(const std::string& temp, const std::string& path, std::string& cause) {
    if (std::rename(temp.c_str(), path.c_str()) == 0) {
        return true;
    }
    cause = std::strerror(errno);
    return false;
}

#endif

}  // namespace pc
