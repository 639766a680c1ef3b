// Why a window system could not be reached, in words a player can act on: for X11 the socket
// the display name leads to is tried, and what the probing libraries print while SDL starts
// is held back so that the program's one line can carry it.
#pragma once

#include <string>

namespace pc {

// Why no X server could be used at `display` (":N", "unix:N" or "host:N", each with an
// optional ".screen"), as one phrase; `said` is what the X library printed, if anything.
std::string x11_failure_reason(const std::string& display, const std::string& said);

// Holds back what is written to standard error while it lives.
class StderrHold {
public:
    StderrHold();
    ~StderrHold();
    StderrHold(const StderrHold&) = delete;
    StderrHold& operator=(const StderrHold&) = delete;
    // Ends the hold and gives what was written.
    std::string release();

private:
    int saved_ = -1;
    int file_ = -1;
};

}  // namespace pc
