// Every way the program cannot start ends in one line naming the file (or the display) and
// the cause, with a non-zero status, before the game has run at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using zfdk_test::TempDir;

TEST(StartErrors, EachNamesTheFileAndTheCauseInOneLine) {
    TempDir dir;
    const std::string good = dir.write("good.input", "0 key 32\n50 key 32\n100 key 32\n");
    const std::string blocker = dir.write("plain-file", "not a folder");
    const struct {
        std::string args;
        int status;
        std::string names;  // what the line must contain
    } cases[] = {
        {"--headless --input " + dir.file("missing.input"), 2,
         dir.file("missing.input") + ": cannot read: No such file or directory"},
        {"--headless --input " + dir.write("big.input", "0 key 32\n9 mouse 1 99999999999\n"), 2,
         dir.file("big.input") + ":2: mouse position"},
        {"--headless --input " + good + " --frames " + blocker + "/frames", 1,
         blocker + "/frames: cannot create the frames folder"},
        {"--headless --input " + good + " --gif " + dir.file("no/such/folder/x.gif"), 1,
         dir.file("no/such/folder/x.gif") + ": cannot write: No such file or directory"},
        {"--headless --input " + good + " --record-input " + blocker + "/x.input", 1,
         blocker + "/x.input: cannot write: Not a directory"},
        {"--headless --input " + good + " --frame-hashes " + blocker + "/x.txt", 1,
         blocker + "/x.txt: cannot write: Not a directory"},
        {"--headless --scale 0", 2, "--scale"},
        {"--headless --input", 2, "--input"},
        {"--headless", 2, "zfdk: headless play needs --input FILE"},
        {"--headless --input " + dir.write("raw.input", "0 key 32\n5 k\x01y\xff 1\n"), 2,
         dir.file("raw.input") + ":2: unknown event 'k\\x01y\\xFF'"},
        {"--headless --input " + dir.write("del.input",
                                           "0 key 3\x7f"
                                           "2\n"),
         2, ":1: key code '3\\x7F2'"},
    };
    for (const auto& c : cases) {
        const auto o = zfdk_test::run(dir, "game/zfdk", c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_NE(o.err.find(c.names), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_EQ(o.out, "") << "the game ran: " << c.args;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("no/such/folder")));
}

// No display, or one nobody answers at: one line with the program's name and the real reason
// (no other window system's complaints), the hint, status 4. A build without the window gives
// that as the reason.
TEST(StartErrors, MissingDisplaySaysWhyAndSuggestsHeadless) {
    TempDir dir;
    const struct {
        const char* env;
        const char* says;
    } cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"-u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:97",
         "cannot open the display :97: no X server listens there (/tmp/.X11-unix/X97: No such "
         "file or directory)"},
    };
    // D-Bus, started with SDL's video, keeps memory until exit: not ours to report.
    for (const auto& c : cases) {
        for (const char* program : {"game/zfdk", "tools/zfdk-showcase"}) {
            const auto o =
                zfdk_test::run_line(dir, std::string("env -u SDL_VIDEODRIVER ") + c.env +
                                             " ASAN_OPTIONS=detect_leaks=0 $BUILD/" + program);
            EXPECT_EQ(o.status, 4) << c.env;
            EXPECT_EQ(o.err.rfind(std::string(program).substr(program[0] == 'g' ? 5 : 6) + ": ",
                                  0),
                      0u)
                << o.err;
            const char* says = ZFDK_TEST_WINDOW ? c.says : "built without a window";
            EXPECT_NE(o.err.find(says), std::string::npos) << o.err;
            EXPECT_NE(o.err.find("; run with --headless\n"), std::string::npos) << o.err;
            EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
            EXPECT_EQ(o.out, "");
        }
    }
}

TEST(StartErrors, EveryProgramOnTheEntryRefusesHeadlessPlayWithoutInput) {
    TempDir dir;
    for (const char* program : {"game/zfdk", "tools/zfdk-showcase"}) {
        const auto o = zfdk_test::run(dir, program, "--headless --gif " + dir.file("x.gif"));
        EXPECT_EQ(o.status, 2) << program;
        EXPECT_NE(o.err.find(": headless play needs --input FILE"), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_EQ(o.out, "") << program;
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

TEST(StartErrors, HelpGivesTheScaleRangeInWords) {
    TempDir dir;
    const auto o = zfdk_test::run(dir, "game/zfdk", "--help");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("--scale N "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("a whole number from 1 to 16"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("INT"), std::string::npos) << o.out;
}

// A write that fails while the program runs (a full disk, a file size limit) names the file
// and the system's reason, and the run ends with status 1 after the credits.
TEST(WriteErrors, EachNamesTheFileAndTheReason) {
    TempDir dir;
    const std::string demo = std::string(ZFDK_SOURCE_DIR) + "/demo/demo.input";
    // Over the size limit a write fails with EFBIG instead of killing the program.
    const std::string limited =
        "trap '' XFSZ; ulimit -f 8; $BUILD/game/zfdk --headless --input " + demo;
    const struct {
        std::string line;
        std::string says;
    } cases[] = {
        {limited + " --gif " + dir.file("big.gif"),
         dir.file("big.gif") + ": cannot write: File too large"},
        {limited + " --record-input " + dir.file("rec.input"),
         dir.file("rec.input") + ": cannot write: File too large"},
        {"trap '' XFSZ; ulimit -f 1; $BUILD/game/zfdk --headless --input " + demo +
             " --frame-hashes " + dir.file("hashes.txt"),
         dir.file("hashes.txt") + ": cannot write: File too large"},
        {"trap '' XFSZ; ulimit -f 1; $BUILD/game/zfdk --headless --input " + demo + " --frames " +
             dir.file("frames"),
         ".png: cannot write: File too large"},
        {"$BUILD/game/zfdk --headless --input " + demo + " --gif /dev/full",
         "/dev/full: cannot write: No space left on device"},
        {"{ $BUILD/game/zfdk --headless --input " + demo + " >/dev/full; }",
         "standard output: cannot write: No space left on device"},
    };
    for (const auto& c : cases) {
        const auto o = zfdk_test::run_line(dir, c.line);
        EXPECT_EQ(o.status, 1) << c.line;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.line << "\n" << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("big.gif")));
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full", ec)) << "/dev/full was replaced";
}

// A device or a pipe named as the output is written in place, never replaced by a file.
TEST(WriteErrors, PipeGetsThePictureInPlace) {
    TempDir dir;
    const std::string demo = std::string(ZFDK_SOURCE_DIR) + "/demo/demo.input";
    const std::string fifo = dir.file("pipe");
    const auto o = zfdk_test::run_line(
        dir, "mkfifo " + fifo + " && { cat " + fifo + " >" + dir.file("got.gif") +
                 " & $BUILD/game/zfdk --headless --input " + demo + " --gif " + fifo + "; wait; }");
    EXPECT_EQ(o.status, 0) << o.err;
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo, ec));
    EXPECT_EQ(zfdk_test::slurp(dir.file("got.gif")).substr(0, 4), "GIF8");
    EXPECT_GT(std::filesystem::file_size(dir.file("got.gif"), ec), 10000u);
}

}  // namespace
