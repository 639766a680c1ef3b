// What a signal does to a program. Headless (and in zfdk-draw) SIGINT, SIGTERM and SIGHUP are
// noted and obeyed at the next platform call, so every file being written is finished first
// and the status is 128 + the signal; in a window they end the game as closing it does. A
// closed pipe or a file over its size limit is a write failure like any other, never a death.
#pragma once

namespace pc {

enum class SignalEnd {
    Stop,   // headless: stop with 128 + signal once the files are finished
    Close,  // a window: as if it was closed (credits, status 0)
};

// Installs the handlers; on Windows, for the console's Ctrl+C and Ctrl+Break.
void handle_signals(SignalEnd end);
// The stopping signal caught so far, 0 when none.
int caught_signal();
// `status`, or 128 + the signal when one stopped the program.
int status_after_signals(int status);

}  // namespace pc
