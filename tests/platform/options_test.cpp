// The command line as parsed for every program: the window's look and speed, their defaults,
// and one line naming the program for a value out of range.
#include "platform/entry/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    int status = 0;
    pc::Options options;
    std::string said;  // stderr
};

// Takes the arguments by value because argv needs writable char pointers: the strings belong to
// this call and outlive parse_options. The program name goes in as argv[0] before any pointer is
// taken, since inserting later could move the strings and leave the pointers dangling.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zfdk");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    Parsed p;
    testing::internal::CaptureStderr();
    p.status = pc::parse_options(static_cast<int>(argv.size()), argv.data(),
                                 pc::ProgramInfo{"zfdk", "a test"}, p.options);
    p.said = testing::internal::GetCapturedStderr();
    return p;
}

TEST(Options, LookAndSpeedTakeTheirValuesAndRefuseOthersInOneLine) {
    const struct {
        std::vector<std::string> args;
        int status;  // -1: the program goes on
        pc::Look look;
        double speed;
        const char* says;  // part of the one line for a bad command line
    } cases[] = {
        {{}, -1, pc::Look::Sharp, 1.0, ""},
        {{"--look", "crt"}, -1, pc::Look::Crt, 1.0, ""},
        {{"--look=sharp", "--speed", "0.5"}, -1, pc::Look::Sharp, 0.5, ""},
        {{"--look", "crt", "--speed", "4"}, -1, pc::Look::Crt, 4.0, ""},
        {{"--look", "tv"}, 2, pc::Look::Sharp, 1.0, "zfdk: --look: tv not in {sharp,crt}"},
        {{"--look", "CRT"}, 2, pc::Look::Sharp, 1.0, "--look"},
        {{"--look", "1"}, 2, pc::Look::Sharp, 1.0, "--look"},
        {{"--look"}, 2, pc::Look::Sharp, 1.0, "--look"},
        {{"--speed", "5"}, 2, pc::Look::Sharp, 1.0, "--speed"},
    };
    // A refused row (status 2) is checked only by its message, so its look and speed entries are
    // fillers. An accepted row must also leave stderr empty.
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) {
            line += a + " ";
        }
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.status, c.status) << line;
        if (c.status < 0) {
            EXPECT_EQ(p.options.look, c.look) << line;
            // Exact comparison works here because 0.5, 1.0 and 4.0 have exact binary forms.
            EXPECT_EQ(p.options.speed, c.speed) << line;
            EXPECT_EQ(p.said, "") << line;
        } else {
            EXPECT_NE(p.said.find(c.says), std::string::npos) << line << ": " << p.said;
            EXPECT_EQ(p.said.rfind("zfdk: ", 0), 0u) << p.said;
            // The first newline must be the last character: for "zfdk: x\n", find gives 7 and the
            // size is 8. Empty output would pass this line, as 0 - 1 wraps to npos, but the prefix
            // check above rejects it.
            EXPECT_EQ(p.said.find('\n'), p.said.size() - 1) << "more than one line: " << p.said;
        }
    }
}

}  // namespace
