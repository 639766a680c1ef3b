// Text files a run writes line by line: the recording, the frame hashes and the frame log.
// Each line is on disk as soon as it is written, so a hard stop loses nothing.
#pragma once

#include <cstdio>
#include <string>

namespace pc {

// A text file written line by line. The first write that fails ends the writing and is
// reported when the program ends.
struct LineFile {
    std::string path;
    std::FILE* file = nullptr;
    std::string error;

    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile() {
        close();
    }
    // Opens `name` for writing; false with the reason.
    bool open(const std::string& name);
    // Writes `line` and a line end.
    void write(const std::string& line);
    // Closes the file; false with the reason of the first failure.
    bool close();
};

// For measuring a window's pacing from outside: one line per picture shown, with the platform
// clock and the real time (microseconds of CLOCK_REALTIME), flushed as it is written.
bool log_frame_times(const std::string& path, std::string& error);

}  // namespace pc
