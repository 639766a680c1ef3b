// What the programs promise about the files they read and write: every output is checked
// before any is touched, links are followed, closed standard streams and signals lose
// nothing, one file is never named twice, and readers stay small and say briefly what is wrong.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using zfdk_test::slurp;
using zfdk_test::TempDir;

const std::string kDemo = std::string(ZFDK_SOURCE_DIR) + "/demo/demo.input";
const std::string kZfdk = std::string(ZFDK_BUILD_DIR) + "/game/zfdk";
const std::string kDraw = std::string(ZFDK_BUILD_DIR) + "/tools/zfdk-draw";

// Exit status of a shell line that sets up its own redirections (-1: killed by a signal).
int shell(const std::string& line) {
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

size_t lines_of(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Whatever a run left in `dir` that looks like an unfinished temporary file.
std::vector<std::string> temporaries(const TempDir& dir) {
    std::vector<std::string> found;
    for (const std::string& name : dir.names()) {
        if (name.find(".tmp-") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

// A session of `minutes` of pointer moves after the title, ended by two keys.
std::string long_session(int minutes) {
    std::string text = "0 key 32\n";
    const int end = minutes * 60000;
    for (int t = 50; t < end; t += 50) {
        text += std::to_string(t) + " mouse " + std::to_string(t / 50 % 640) + " " +
                std::to_string(t / 7 % 200) + "\n";
    }
    return text + std::to_string(end) + " key 32\n" + std::to_string(end + 1000) + " key 32\n";
}

// A complete GIF ends with its trailer byte.
bool complete_gif(const std::string& bytes) {
    return bytes.size() > 1000 && bytes.rfind("GIF8", 0) == 0 && bytes.back() == ';';
}

// Starts `line` in a shell that becomes the program, and waits until it catches SIGTERM.
pid_t start_catching(const std::string& line) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + line).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string field; std::getline(status, field);) {
            if (field.rfind("SigCgt:", 0) == 0 &&
                (std::stoull(field.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0) {
                return pid;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the program never set up its signal handlers: " << line;
    return pid;
}

// Waits until a GIF being written in `dir` holds a few pictures.
void wait_for_pictures(const TempDir& dir) {
    for (int k = 0; k < 1000; ++k) {
        for (const std::string& name : temporaries(dir)) {
            std::error_code ec;
            if (fs::file_size(dir.file(name), ec) > 20000) {
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "no GIF grew";
}

// Exit status and peak memory (kilobytes) of one shell line that becomes the program.
int run_measured(const std::string& line, long& peak_kb) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + line).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    rusage usage{};
    ::wait4(pid, &raw, 0, &usage);
    peak_kb = usage.ru_maxrss;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int wait_status(pid_t pid) {
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

// A run that fails its checks, for any reason, leaves every existing output as it was and
// creates nothing; the recording and the hashes are emptied only once the run can start.
TEST(FileSafety, AFailedStartLeavesEveryOutputAsItWas) {
    TempDir dir;
    const std::string blocker = dir.write("blocker", "a file, not a folder");
    const std::string rec = dir.write("keep.rec", slurp(kDemo));
    const std::string hashes = dir.write("keep.hashes", "000001 0123456789abcdef\n");
    fs::create_directory(dir.file("old"));
    const std::string picture = dir.write("old/000001.png", "an earlier picture");
    const std::string keep = " --record-input " + rec + " --frame-hashes " + hashes;
    const struct {
        std::string line;
        int status;
        std::string says;
    } cases[] = {
        {"--headless --input " + kDemo + keep + " --gif " + blocker + "/x.gif", 1,
         blocker + "/x.gif: cannot write: Not a directory"},
        {"--headless --input " + kDemo + keep + " --frames " + blocker + "/fr", 1,
         blocker + "/fr: cannot create the frames folder: Not a directory"},
        {"--headless --input " + kDemo + keep + " --frames " + dir.file("old"), 1,
         dir.file("old") + ": holds pictures already (000001.png)"},
        {"--headless --input " + kDemo + keep + " --gif " + dir.file("d/"), 1,
         dir.file("d/") + ": cannot write: No such file or directory"},
        {"--headless --input " + dir.file("missing") + keep, 2,
         dir.file("missing") + ": cannot read: No such file or directory"},
        {"--headless --input " + kDemo + keep + " --gif ''", 2,
         "zfdk: --gif names no file (an empty name)"},
        {"--headless --input " + kDemo + " --record-input '' --frame-hashes " + hashes, 2,
         "zfdk: --record-input names no file"},
        {"--headless --input " + kDemo + " --frame-hashes '' --record-input " + rec, 2,
         "zfdk: --frame-hashes names no file"},
        {"--headless --input " + kDemo + keep + " --frames ''", 2, "zfdk: --frames names no file"},
    };
    for (const auto& c : cases) {
        const auto o = zfdk_test::run(dir, "game/zfdk", c.line);
        EXPECT_EQ(o.status, c.status) << c.line;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.line << "\n" << o.err;
        EXPECT_EQ(lines_of(o.err), 1u) << o.err;
        EXPECT_EQ(o.out, "") << "the game ran: " << c.line;
    }
    // No display at all: the window cannot open, and nothing was emptied before it tried.
    const auto o = zfdk_test::run_line(
        dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " +
                 kZfdk + keep);
    EXPECT_EQ(o.status, 4) << o.err;
    EXPECT_EQ(slurp(rec), slurp(kDemo));
    EXPECT_EQ(slurp(hashes), "000001 0123456789abcdef\n");
    EXPECT_EQ(slurp(picture), "an earlier picture");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"blocker", "keep.hashes", "keep.rec", "old",
                                                     "stderr.txt", "stdout.txt"}));
}

// Writing through a symbolic link replaces the file it names and keeps the link; an error
// names the link, its target and the real reason.
TEST(FileSafety, WritingThroughALinkReplacesTheFileItNames) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "cls 4\n");
    fs::create_symlink("out.gif", dir.file("gif-link"));
    fs::create_symlink("out.png", dir.file("png-link"));
    fs::create_symlink("blocker/x.gif", dir.file("bad-link"));
    dir.write("blocker", "a file, not a folder");
    EXPECT_EQ(shell(kZfdk + " --headless --input " + kDemo + " --gif " + dir.file("gif-link") +
                    " >/dev/null"),
              0);
    EXPECT_EQ(shell(kDraw + " " + script + " -o " + dir.file("png-link")), 0);
    // /proc/self/fd/1 names the file standard output was sent to.
    EXPECT_EQ(shell(kDraw + " " + script + " -o /proc/self/fd/1 >" + dir.file("fd.png")), 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("gif-link")));
    EXPECT_TRUE(fs::is_symlink(dir.file("png-link")));
    EXPECT_TRUE(complete_gif(slurp(dir.file("out.gif"))));
    EXPECT_EQ(slurp(dir.file("out.png")).substr(1, 3), "PNG");
    EXPECT_EQ(slurp(dir.file("fd.png")), slurp(dir.file("out.png")));

    const auto o = zfdk_test::run(dir, "game/zfdk",
                                  "--headless --input " + kDemo + " --gif " + dir.file("bad-link"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(dir.file("bad-link") + " -> " + dir.file("blocker/x.gif") +
                         ": cannot write: Not a directory"),
              std::string::npos)
        << o.err;
    EXPECT_TRUE(temporaries(dir).empty());
}

// With a standard stream closed by the caller, no credit or message lands in an output file.
TEST(FileSafety, ClosedStandardStreamsNeverReachOutputFiles) {
    TempDir dir;
    const std::string run = kZfdk + " --headless --input " + kDemo;
    ASSERT_EQ(shell(run + " --record-input " + dir.file("open.rec") + " --gif " +
                    dir.file("open.gif") + " >/dev/null"),
              0);
    EXPECT_EQ(shell(run + " --record-input " + dir.file("closed.rec") + " --gif " +
                    dir.file("closed.gif") + " >&-"),
              0);
    EXPECT_EQ(slurp(dir.file("closed.rec")), slurp(dir.file("open.rec")));
    EXPECT_EQ(slurp(dir.file("closed.gif")), slurp(dir.file("open.gif")));

    // The input runs out at the title: the stop's message goes nowhere, not into the hashes.
    const std::string short_input = dir.write("short.input", "0 mouse 1 1\n");
    EXPECT_EQ(shell(kZfdk + " --headless --input " + short_input + " --frame-hashes " +
                    dir.file("h.txt") + " </dev/null >/dev/null 2>&-"),
              3);
    std::ifstream hashes(dir.file("h.txt"));
    int count = 0;
    for (std::string line; std::getline(hashes, line); ++count) {
        EXPECT_EQ(line.size(), 23u) << line;
        EXPECT_EQ(line.find_first_not_of("0123456789abcdef "), std::string::npos) << line;
    }
    EXPECT_GT(count, 0);

    // zfdk-draw's values go nowhere either, never into the picture.
    const std::string script = dir.write("s.txt", "cls 4\ngetpunkt 0 0\n");
    EXPECT_EQ(shell(kDraw + " " + script + " -o " + dir.file("open.png") + " >/dev/null"), 0);
    EXPECT_EQ(shell(kDraw + " " + script + " -o " + dir.file("closed.png") + " <&- >&-"), 0);
    EXPECT_EQ(slurp(dir.file("closed.png")), slurp(dir.file("open.png")));
}

// One file named twice among the inputs and outputs is a usage error naming both options;
// devices are exempt.
TEST(FileSafety, OneFileNamedTwiceIsAUsageError) {
    TempDir dir;
    const std::string input = dir.write("s.input", slurp(kDemo));
    fs::create_directory(dir.file("fr"));
    fs::create_hard_link(input, dir.file("hard.input"));
    const std::string x = dir.file("x");
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--record-input " + x + " --frame-hashes " + x, "--record-input and --frame-hashes"},
        {"--gif " + input, "--input and --gif"},
        {"--record-input " + dir.file("fr/../s.input"), "--input and --record-input"},
        {"--frame-hashes " + dir.file("hard.input"), "--input and --frame-hashes"},
        {"--frames " + dir.file("fr") + " --gif " + dir.file("fr/000005.png"),
         "--gif and --frames"},
        {"--frames " + dir.file("new") + " --record-input " + dir.file("new/r.input"),
         "--record-input and --frames"},
        {"--gif " + dir.file("g.gif") + " --frame-hashes " + dir.file("fr/../g.gif"),
         "--frame-hashes and --gif"},
    };
    for (const auto& c : cases) {
        const auto o =
            zfdk_test::run(dir, "game/zfdk", "--headless --input " + input + " " + c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_NE(o.err.find(c.says + " name the same file"), std::string::npos) << c.args << "\n"
                                                                                 << o.err;
        EXPECT_EQ(lines_of(o.err), 1u) << o.err;
    }
    const auto env =
        zfdk_test::run_line(dir, "ZFDK_FRAME_LOG=" + x + " " + kZfdk + " --headless --input " +
                                     input + " --frame-hashes " + x);
    EXPECT_EQ(env.status, 2);
    EXPECT_NE(env.err.find("--frame-hashes and ZFDK_FRAME_LOG name the same file"),
              std::string::npos)
        << env.err;
    EXPECT_EQ(slurp(input), slurp(kDemo));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"fr", "hard.input", "s.input", "stderr.txt",
                                                     "stdout.txt"}));

    const auto devices =
        zfdk_test::run(dir, "game/zfdk",
                       "--headless --input " + input + " --gif /dev/null --frame-hashes /dev/null");
    EXPECT_EQ(devices.status, 0) << devices.err;
    EXPECT_EQ(shell(kDraw + " " + input + " -o " + input + " 2>/dev/null"), 2);
}

// Headless, SIGINT, SIGTERM and SIGHUP end the run with 128 + signal, the GIF closed with the
// pictures so far and no temporary file left; a closed pipe is a write failure in one line.
TEST(FileSafety, SignalsAndClosedPipesLoseNoFile) {
    TempDir dir;
    const std::string input = dir.write("long.input", long_session(60));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string gif = dir.file("g" + std::to_string(signal) + ".gif");
        const pid_t pid = start_catching(kZfdk + " --headless --input " + input + " --gif " + gif +
                                         " >/dev/null 2>" + dir.file("err.txt"));
        wait_for_pictures(dir);
        ::kill(pid, signal);
        EXPECT_EQ(wait_status(pid), 128 + signal);
        EXPECT_TRUE(complete_gif(slurp(gif))) << signal;
        EXPECT_EQ(slurp(dir.file("err.txt")),
                  "zfdk: stopped by signal " + std::to_string(signal) + "\n");
    }
    // zfdk-draw stops between two calls and writes nothing.
    std::string slow;
    for (int k = 0; k < 2000; ++k) {
        slow += "kreis_grad 160 100 1 32767 15\n";
    }
    const std::string script = dir.write("slow.txt", slow);
    const pid_t draw = start_catching(kDraw + " " + script + " -o " + dir.file("p.png"));
    ::kill(draw, SIGTERM);
    EXPECT_EQ(wait_status(draw), 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(dir.file("p.png")));
    EXPECT_TRUE(temporaries(dir).empty()) << temporaries(dir)[0];

    // A pipe nobody reads: the write fails with a reason, the run does not die of SIGPIPE.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::string to_pipe = " >&" + std::to_string(ends[1]) + " 2>" + dir.file("err.txt");
    EXPECT_EQ(
        shell(kZfdk + " --headless --input " + kDemo + " --gif " + dir.file("p.gif") + to_pipe), 1);
    EXPECT_EQ(slurp(dir.file("err.txt")), "zfdk: standard output: cannot write: Broken pipe\n");
    EXPECT_TRUE(complete_gif(slurp(dir.file("p.gif"))));
    EXPECT_EQ(shell("echo 'cls 4' | " + kDraw + " - -o -" + to_pipe), 1);
    EXPECT_EQ(slurp(dir.file("err.txt")),
              "zfdk-draw: standard output: cannot write: Broken pipe\n");
    ::close(ends[1]);
    EXPECT_TRUE(temporaries(dir).empty());
}

// A folder is no input: both programs say so instead of reading it as an empty file.
TEST(FileSafety, AFolderIsNoInput) {
    TempDir dir;
    fs::create_directory(dir.file("somedir"));
    const auto game = zfdk_test::run(dir, "game/zfdk", "--headless --input " + dir.file("somedir"));
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.err, "zfdk: " + dir.file("somedir") + ": cannot read: Is a directory\n");
    const auto draw =
        zfdk_test::run(dir, "tools/zfdk-draw", dir.file("somedir") + " -o " + dir.file("a.png"));
    EXPECT_EQ(draw.status, 2);
    EXPECT_EQ(draw.err, "zfdk-draw: cannot read " + dir.file("somedir") + ": Is a directory\n");
    EXPECT_FALSE(fs::exists(dir.file("a.png")));
}

// A recording cut short by a file size limit holds only whole events, each as recorded.
TEST(FileSafety, ARecordingHoldsOnlyWholeEvents) {
    TempDir dir;
    const std::string rec = dir.file("r.input");
    ASSERT_EQ(shell(kZfdk + " --headless --input " + kDemo + " --record-input " +
                    dir.file("full.input") + " >/dev/null"),
              0);
    // The limit is in blocks of 512 or 1024 bytes; no block boundary falls between lines.
    for (const int blocks : {1, 2, 3}) {
        const auto o =
            zfdk_test::run_line(dir, "ulimit -f " + std::to_string(blocks) + "; " + kZfdk +
                                         " --headless --input " + kDemo + " --record-input " + rec);
        EXPECT_EQ(o.status, 1) << blocks;
        EXPECT_EQ(o.err, "zfdk: " + rec + ": cannot write: File too large\n");
        const std::string got = slurp(rec);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), '\n');
        EXPECT_EQ(slurp(dir.file("full.input")).rfind(got, 0), 0u) << got;
    }
}

// Readers take any size in small memory and quote only a short excerpt of a bad word.
TEST(FileSafety, HugeLinesGiveShortMessages) {
    TempDir dir;
    const std::string digits(1000000, '9');
    const struct {
        std::string program;
        std::string text;
        std::string says;
    } cases[] = {
        {"game/zfdk --headless --input", "0 key 32\n1 key " + digits.substr(0, 60000) + "\n",
         ":2: key code '99999999999999999999999999999999...' is not a number 0 ... 255"},
        {"game/zfdk --headless --input", "0 key 32 #" + digits + digits + "\n",
         ":1: line longer than 65536 bytes"},
        {"tools/zfdk-draw -o " + dir.file("x.png"), "punkt 1 1 " + digits + "\n",
         ":1: line longer than 65536 bytes"},
        {"tools/zfdk-draw -o " + dir.file("x.png"), "punkt 1 1 " + digits.substr(0, 60000) + "\n",
         ":1: argument 3 of 'punkt': 99999999999999999999999999999999... is outside"},
        {"tools/zfdk-draw -o " + dir.file("x.png"), "punkt 1 1 x" + digits.substr(0, 60000) + "\n",
         ":1: argument 3 of 'punkt': 'x9999999999999999999999999999999...' is not an integer"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.write("in.txt", c.text);
        const auto o = zfdk_test::run(dir, c.program, file);
        EXPECT_EQ(o.status, 2) << c.says;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err.substr(0, 300);
        EXPECT_LT(o.err.size(), 300u);
    }
    // Every bad line of a long script is counted, the first twenty shown.
    std::string bad;
    for (int k = 0; k < 1000; ++k) {
        bad += "nonsense\n";
    }
    const auto o = zfdk_test::run(dir, "tools/zfdk-draw",
                                  dir.write("bad.txt", bad) + " -o " + dir.file("x.png"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(lines_of(o.err), 21u);
    EXPECT_NE(o.err.find(": 980 more bad lines not shown"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("x.png")));
}

// A long script, from a file or from standard input, is checked whole and drawn in small
// memory: the same picture both ways, and no copy of standard input left behind.
TEST(FileSafety, ALongScriptRunsInSmallMemory) {
    TempDir dir;
    std::string text;
    for (int k = 0; text.size() < 20'000'000; ++k) {
        text += "line " + std::to_string(k * 7 % 320) + " " + std::to_string(k % 200) + " " +
                std::to_string(k * 13 % 320) + " " + std::to_string(k * 3 % 200) + " " +
                std::to_string(k % 256) + "\n";
    }
    const std::string script = dir.write("long.txt", text);
    text.clear();
    fs::create_directory(dir.file("tmp"));
    long from_file = 0;
    long from_stdin = 0;
    EXPECT_EQ(run_measured(kDraw + " " + script + " -o " + dir.file("a.png"), from_file), 0);
    EXPECT_EQ(run_measured("env TMPDIR=" + dir.file("tmp") + " " + kDraw + " - -o " +
                               dir.file("b.png") + " <" + script,
                           from_stdin),
              0);
    EXPECT_EQ(slurp(dir.file("a.png")), slurp(dir.file("b.png")));
    EXPECT_TRUE(fs::is_empty(dir.file("tmp")));
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(from_file, 64 * 1024) << "kilobytes at the peak";
    EXPECT_LT(from_stdin, 64 * 1024) << "kilobytes at the peak";
#endif
}

// An input file is read as the clock reaches its events: a session of a million events
// replays in small memory, picture for picture as the same session held whole (from a pipe).
TEST(FileSafety, ALongSessionReplaysInSmallMemory) {
    TempDir dir;
    {
        std::ofstream out(dir.file("long.input"), std::ios::binary);
        out << "0 key 32\n";
        for (int t = 1; t < 1'000'000; ++t) {
            out << t << " mouse " << t % 640 << " " << t / 640 % 200 << "\n";
        }
        out << "1000000 key 32\n1001000 key 32\n";
    }
    const std::string run = kZfdk + " --headless --input ";
    long peak = 0;
    ASSERT_EQ(run_measured(run + dir.file("long.input") + " --frame-hashes " +
                               dir.file("file.txt") + " >/dev/null",
                           peak),
              0);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peak, 32 * 1024) << "kilobytes at the peak";
#endif
    ASSERT_EQ(shell("cat " + dir.file("long.input") + " | " + run + "/dev/stdin --frame-hashes " +
                    dir.file("pipe.txt") + " >/dev/null"),
              0);
    EXPECT_EQ(lines_of(slurp(dir.file("file.txt"))), 20001u);  // one picture per 50 ms
    EXPECT_EQ(slurp(dir.file("file.txt")), slurp(dir.file("pipe.txt")));
}

// Messages say what is meant, and a frames folder is checked before the run like the rest.
TEST(FileSafety, MessagesSayWhatIsMeant) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "cls 4\n");
    fs::create_directory(dir.file("d"));
    const struct {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"tools/zfdk-draw " + script + " -o .", 1, "zfdk-draw: .: cannot write: Is a directory\n"},
        {"tools/zfdk-draw " + script + " -o " + dir.file("d/"), 1,
         "zfdk-draw: " + dir.file("d/") + ": cannot write: Is a directory\n"},
        {"game/zfdk --scale abc", 2, "zfdk: --scale: 'abc' is not a whole number (see --help)\n"},
        {"tools/zfdk-draw " + dir.write("nul.txt", "printu 1 1 15 0 \"\\x00ABC\"\n") + " -o " +
             dir.file("n.png"),
         0,
         "zfdk-draw: warning: a string holds \\x00, where its text ends (the rest is not "
         "drawn)\n"},
    };
    for (const auto& c : cases) {
        const auto o = zfdk_test::run(dir, c.args.substr(0, c.args.find(' ')),
                                      c.args.substr(c.args.find(' ') + 1));
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_EQ(o.err, c.err) << c.args;
    }
}

// Permissions as a user who has them only as the modes say (CI runs as root, who may write
// anywhere): unwritable places fail before the run, and nothing is touched.
TEST(FileSafety, UnwritablePlacesFailUpFrontForAPlainUser) {
    if (::geteuid() != 0 || shell("command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run as a plain user";
    }
    TempDir dir;
    const std::string base = dir.file("");
    fs::permissions(base, fs::perms::all);
    fs::create_directory(dir.file("ro"));
    const std::string kept = dir.write("ro/keep.gif", "an earlier GIF");
    const std::string locked = dir.write("locked.rec", "0 key 32\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.file("ro"),
                    fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                       fs::perms::others_write));
    fs::create_symlink("ro/x.gif", dir.file("ro-link"));
    const std::string input = dir.write("in.input", slurp(kDemo));
    fs::permissions(input, fs::perms::all);
    if (shell("setpriv --reuid=65534 --regid=65534 --clear-groups test -x " + kZfdk) != 0) {
        GTEST_SKIP() << "the build folder is closed to a plain user";
    }
    const std::string as_nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const struct {
        std::string line;
        std::string err;
    } cases[] = {
        {kZfdk + " --headless --input " + input + " --gif " + dir.file("ro/x.gif"),
         "zfdk: " + dir.file("ro/x.gif") + ": cannot write: Permission denied\n"},
        {kZfdk + " --headless --input " + input + " --gif " + kept,
         "zfdk: " + kept + ": cannot write: Permission denied\n"},
        {kZfdk + " --headless --input " + input + " --gif " + dir.file("ro-link"),
         "zfdk: " + dir.file("ro-link") + " -> " + dir.file("ro/x.gif") +
             ": cannot write: Permission denied\n"},
        {kZfdk + " --headless --input " + input + " --frames " + dir.file("ro"),
         "zfdk: " + dir.file("ro") + ": cannot create the frames folder: Permission denied\n"},
        {kZfdk + " --headless --input " + input + " --frames " + dir.file("ro/fr"),
         "zfdk: " + dir.file("ro/fr") + ": cannot create the frames folder: Permission denied\n"},
        {kZfdk + " --headless --input " + input + " --record-input " + locked,
         "zfdk: " + locked + ": cannot write: Permission denied\n"},
        {kDraw + " " + input + " -o " + dir.file("ro/x.png"),
         "zfdk-draw: " + dir.file("ro/x.png") + ": cannot write: Permission denied\n"},
    };
    for (const auto& c : cases) {
        const auto o = zfdk_test::run_line(dir, as_nobody + c.line);
        EXPECT_EQ(o.status, 1) << c.line;
        EXPECT_EQ(o.err, c.err) << c.line;
        EXPECT_EQ(o.out, "") << "the run started: " << c.line;
    }
    EXPECT_EQ(slurp(kept), "an earlier GIF");
    EXPECT_EQ(slurp(locked), "0 key 32\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("ro")), fs::directory_iterator()), 1);
}

}  // namespace
