// On POSIX systems a descriptor 0, 1 or 2 that was closed by the parent is opened on the null
// device, before anything else is opened: otherwise the next file opened (a recording, a GIF)
// would take its number and the credits or a message would be written into it.
// A GUI-subsystem program on Windows starts without a console: it attaches to the one of the
// process that started it, so credits and messages appear where the player typed the command.
// Streams that the parent redirected (a file, a pipe) are kept as they are. Both are binary, so
// the credits and messages are the same bytes on every system (a console ends a line at \n).
#include "platform/entry/std_streams.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <cstdio>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace pc {

#ifdef _WIN32

namespace {

bool leads_somewhere(DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void connect_std_streams() {
    const bool out = leads_somewhere(STD_OUTPUT_HANDLE);
    const bool err = leads_somewhere(STD_ERROR_HANDLE);
    if ((!out || !err) && ::AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        if (!out) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (!err) {
            std::freopen("CONOUT$", "w", stderr);
        }
    }
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

#else

void connect_std_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is this one: the null device takes its place.
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
}

#endif

}  // namespace pc
