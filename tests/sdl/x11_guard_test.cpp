// A display lost while SDL waits for an event from it: SDL's show of a hidden window asks the
// server about the window and then waits for its map, and on a dead connection Xlib's wait would
// spin for ever. The guarded call must come back at once, false, with the display marked lost.
// Runs in a child process with an X server of its own (Xvfb), which is killed under it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef ZFDK_X11
#include "platform/x11/x11_guard.h"

namespace {

// Starts Xvfb on a display it picks; its process in `server`, or false when it cannot run.
bool start_server(pid_t& server, std::string& display) {
    // A test may be started with its standard input closed (ctest does): keep descriptors 0, 1
    // and 2 taken, as the game's entry does, so that neither the pipe nor the child's X
    // connection lands on one of them.
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) != fd) {
            return false;
        }
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    server = fork();
    if (server == 0) {
        dup2(fds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
               "640x480x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number and its line end once it takes clients; a read may bring them in
    // pieces.
    std::string number;
    char c = 0;
    while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty() || c != '\n') {
        return false;
    }
    display = ":" + number;
    return true;
}

// The child's part; its exit status says what went wrong (0: nothing).
int show_on_a_display_that_goes(pid_t server) {
    if (!pc::guard_x11_errors()) {
        return 9;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL on %s: %s\n", std::getenv("DISPLAY"), SDL_GetError());
        return 10;
    }
    SDL_Window* window = SDL_CreateWindow("guard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return 11;
    }
    pc::guard_x11_display(window);
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    const bool shown = pc::call_while_displayed(SDL_ShowWindow, window);
    if (shown) {
        return 12;
    }
    return pc::x11_display_lost() ? 0 : 13;
}

TEST(X11Guard, ADisplayLostInSdlsShowEndsTheCall) {
    pid_t server = -1;
    std::string display;
    if (!start_server(server, display)) {
        GTEST_SKIP() << "no Xvfb to run";
    }
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        _exit(show_on_a_display_that_goes(server));  // no leak check: X keeps its memory
    }
    // The child ends within seconds, or it is stuck in the wait.
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
            FAIL() << "the call did not come back";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(server, SIGKILL);  // gone already, unless the child failed before killing it
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
#endif
