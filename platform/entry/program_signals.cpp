// The handlers only note the signal (async-signal-safe); the machine raises it as a stop at
// its next call. SA_RESTART keeps a write or sleep under way going.
#include "platform/entry/program_signals.h"

#include <csignal>

#include "platform/machine/machine.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pc {
namespace {

volatile std::sig_atomic_t g_caught = 0;
SignalEnd g_end = SignalEnd::Stop;

void note(int signal) {
    if (g_end == SignalEnd::Close) {
        quit_for_signal();
        return;
    }
    if (g_caught == 0) {
        g_caught = signal;
    }
    stop_for_signal(signal);
}

#ifdef _WIN32

// Runs on a thread of its own; the console waits for it, so the process lives on to finish.
BOOL WINAPI on_console_break(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        note(event == CTRL_C_EVENT ? SIGINT : SIGBREAK);
        return TRUE;
    }
    return FALSE;
}

#else

void on_signal(int signal) {
    note(signal);
}

#endif

}  // namespace

void handle_signals(SignalEnd end) {
    g_end = end;
    g_caught = 0;
#ifdef _WIN32
    // A window has its own handler for the console, which closes the window.
    if (end == SignalEnd::Stop) {
        ::SetConsoleCtrlHandler(on_console_break, TRUE);
    }
#else
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int caught_signal() {
    return g_caught;
}

int status_after_signals(int status) {
    return g_caught != 0 ? 128 + g_caught : status;
}

}  // namespace pc
