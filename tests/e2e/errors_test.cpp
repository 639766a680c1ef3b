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

TEST(StartErrors, MissingDisplaySaysSoAndSuggestsHeadless) {
    TempDir dir;
    const auto o = zfdk_test::run_line(
        dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $BUILD/game/zfdk");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.err.find("run with --headless\n"), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.out, "");
}

}  // namespace
