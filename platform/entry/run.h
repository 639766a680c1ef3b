// The host program around a DOS-style main: reads the host's options, picks the backend
// (window or headless), wires scripted input, recording and picture capture, runs the main
// and turns the outcome into an exit status.
#pragma once

namespace pc {

struct ProgramInfo {
    const char* name;     // program name for --help and messages
    const char* summary;  // one line for --help
    const char* title;    // the window's title
};

// Runs `dos_main` on the machine under the options in argv; returns the exit status
// (0 normal end, 2 bad command line or input file, 3 scripted input ran out).
int run_program(int argc, char** argv, const ProgramInfo& info, int (*dos_main)());

}  // namespace pc
