// zfdk-draw run as a program: a script draws the same picture as the same calls made here,
// value routines print in order, and every bad script, usage fault or unwritable picture
// gives its status and message and leaves no picture behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphic/graphic.h"
#include "platform/capture/png_file.h"
#include "platform/machine/default_palette.h"
#include "platform/machine/machine.h"
#include "platform/machine/picture.h"
#include "schrift/schrift.h"
#include "support/temp_dir.h"
#include "zepnw/zepnw.h"

namespace {

using zfdk_test::TempDir;

// What one run of a program left behind. Status is its exit code, or -1 when the shell did not end
// by a normal exit; out and err hold every byte it wrote, so tests can compare them exactly.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Reads in binary so that a PNG caught from standard output can be compared byte for byte. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool with a shell command line tail; stdout and stderr go to files of their own
// folder, so the work folder holds only what the tool made.
Outcome run_draw(const std::string& args) {
    // Lives until the return value has been built, so both files are read before the folder is
    // removed.
    TempDir io;
    // The tail goes in unquoted and ahead of the two redirections, so callers can add "<'file'" to
    // feed standard input. They put paths in single quotes themselves, which means a path must not
    // contain one.
    const std::string command = std::string("'" ZFDK_BUILD_DIR "/tools/zfdk-draw' ") + args +
                                " >'" + io.file("out") + "' 2>'" + io.file("err") + "'";
    const int raw = std::system(command.c_str());
    // system() gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and
    // has to be unpacked.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, slurp(io.file("out")), slurp(io.file("err"))};
}

struct Png {
    std::vector<uint8_t> indices;
    int width = 0;
    int height = 0;
    std::array<uint8_t, 768> rgb8{};
};

// Uses EXPECT because ASSERT cannot return from a function that gives a value. After a failed read
// the caller still gets a Png, possibly with no pixels, so tests check its size before they index
// into it.
Png load(const std::string& path) {
    Png png;
    std::string error;
    EXPECT_TRUE(pc::read_indexed_png(path, png.indices, png.width, png.height, png.rgb8, error))
        << error;
    return png;
}

// The picture file holds 8-bit palette components while the machine holds 6-bit ones, so the
// expected palette has to be widened first: 63 becomes 255 and 3 becomes 12.
std::array<uint8_t, 768> widened(const std::array<uint8_t, 768>& dac) {
    std::array<uint8_t, 768> out{};
    for (int k = 0; k < 768; ++k) {
        out[k] = pc::expand6(dac[k]);
    }
    return out;
}

// Starts the machine as the tool does.
void fresh_screen() {
    // All tests in this process draw on one shared machine, so whatever an earlier one left is
    // cleared first. The mode is set after the reset, which would otherwise undo it.
    pc::reset_machine();
    opengraph(19);
}

// The tool draws in a process of its own and the calls below draw in this one. Both lists must
// stay in step, order included, because later shapes may cover earlier ones.
TEST(ZfdkDraw, ScriptDrawsWhatTheSameCallsDraw) {
    TempDir dir;
    // The script also exercises the parser: a comment line, an empty line, a comment after a
    // command, a leading tab, negative numbers, and a string with each kind of escape and a # that
    // must stay text.
    const std::string script = dir.write("scene.txt",
                                         "# one of each kind of drawing\n"
                                         "cls 1\n"
                                         "\n"
                                         "punkt 5 5 40   # a single red pixel\n"
                                         "punkt -5 3 9\n"
                                         "line 0 199 9 199 44\n"
                                         "rect 100 100 110 110 15\n"
                                         "recta 300 180 310 190\n"
                                         "button_zep 20 20 60 40 15 8 7\n"
                                         "frame_zep 200 20 260 60 1\n"
                                         "dreieck 150 150 180 150 165 120 -1\n"
                                         "viereck 10 110 40 105 45 130 5 135 12\n"
                                         "\tkreis 250 150 30 2\n"
                                         "kreis_grad 250 150 20 180 3\n"
                                         "ellipse_grad 60 170 40 20 270 4\n"
                                         "printu 10 70 100 0 \"A\\x42\\n\\\"\\\\ #x\"\n"
                                         "printi 10 90 100 0 -1234\n"
                                         "printchar 65 200 100 32 0\n");
    const Outcome run = run_draw("'" + script + "' -o '" + dir.file("scene.png") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    fresh_screen();
    cls(1);
    punkt(5, 5, 40);
    punkt(-5, 3, 9);
    line(0, 199, 9, 199, 44);
    rect(100, 100, 110, 110, 15);
    recta(300, 180, 310, 190);
    button_zep(20, 20, 60, 40, 15, 8, 7);
    frame_zep(200, 20, 260, 60, 1);
    // Script numbers for colours stop at 32767, so the script writes this one as -1. Both are the
    // same 16 bits: 65536 - 1 = 65535.
    dreieck(150, 150, 180, 150, 165, 120, 65535);
    viereck(10, 110, 40, 105, 45, 130, 5, 135, 12);
    kreis(250, 150, 30, 2);
    kreis_grad(250, 150, 20, 180, 3);
    ellipse_grad(60, 170, 40, 20, 270, 4);
    printu(10, 70, 100, 0, "AB\n\"\\ #x");
    printi(10, 90, 100, 0, -1234);
    const int16_t width = printchar(65, 200, 100, 32, 0);
    // Copies the 320 x 200 = 64000 pixels out before the reset below wipes the screen they come
    // from.
    const std::vector<uint8_t> expected(pc::machine().video.begin(),
                                        pc::machine().video.begin() + 64000);
    pc::reset_machine();

    const Png png = load(dir.file("scene.png"));
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    // Of all the calls in this script only printchar gives a value, so its result and a line feed
    // must be the whole output.
    EXPECT_EQ(std::to_string(width) + "\n", run.out);
    EXPECT_TRUE(png.indices == expected) << "the picture differs from the same calls made here";
    const auto at = [&png](int x, int y) { return png.indices[static_cast<size_t>(y * 320 + x)]; };
    // Fixed pixels, because two equally wrong pictures would pass the comparison above. The line
    // to x = 9 includes its end point, so (10, 199) still has background 1, and rect draws only an
    // outline, so (105, 105) does too.
    EXPECT_EQ(at(5, 5), 40);
    EXPECT_EQ(at(9, 199), 44);
    EXPECT_EQ(at(10, 199), 1);
    EXPECT_EQ(at(100, 100), 15);
    EXPECT_EQ(at(105, 105), 1);
    EXPECT_EQ(at(165, 145), 255);  // colour -1 reaches the routine as 65535
    EXPECT_EQ(png.rgb8[3 * 40], 255);
    EXPECT_EQ(png.rgb8[3 * 40 + 1], 0);
    EXPECT_EQ(png.rgb8[3 * 40 + 2], 0);
    EXPECT_EQ(png.rgb8, widened(pc::kDefaultPalette));
    // Only the script and the picture may be there: a temporary file left by the writer would show
    // up as a third name.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"scene.png", "scene.txt"}));
}

TEST(ZfdkDraw, ValueRoutinesPrintOneLineEachInOrder) {
    TempDir dir;
    const std::string script = dir.write("values.txt",
                                         "punkt 5 5 40\n"
                                         "getpunkt 5 5\n"
                                         "getpunkt 6 5\n"
                                         "radius 0 0 3 4\n"
                                         "IsVga\n"
                                         "getpalette 40\n"
                                         "setpalette 40 1 2 3\n"
                                         "getpalette 40\n"
                                         "kreis_datx 10 90\n"
                                         "kreis_daty 10 -30\n"
                                         "printchar 87 0 0 1 0\n");
    const Outcome run = run_draw("'" + script + "' -o '" + dir.file("values.png") + "'");
    ASSERT_EQ(run.status, 0) << run.err;

    // The last three values are worked out by calling the same routines here rather than written
    // down. printchar also draws, so it needs a machine in graphics mode.
    fresh_screen();
    const std::string polar = std::to_string(kreis_datx(10, 90)) + "\n" +
                              std::to_string(kreis_daty(10, -30)) + "\n" +
                              std::to_string(printchar(87, 0, 0, 1, 0)) + "\n";
    pc::reset_machine();
    // Pixel (5, 5) was set to 40 and (6, 5) was not, and the radius for 3 and 4 is 5, since 9 + 16
    // = 25. setpalette takes green, blue, red but getpalette prints red, green, blue, so "40 1 2
    // 3" comes back as "3 1 2".
    EXPECT_EQ(run.out, "40\n0\n5\n1\n63 0 0\n3 1 2\n" + polar);
    EXPECT_EQ(run.err, "");

    // The changed register is in the picture's palette: (3, 1, 2) widened.
    const Png png = load(dir.file("values.png"));
    EXPECT_EQ(png.rgb8[3 * 40], 12);
    EXPECT_EQ(png.rgb8[3 * 40 + 1], 4);
    EXPECT_EQ(png.rgb8[3 * 40 + 2], 8);
}

TEST(ZfdkDraw, FadesRunToTheirEndWithoutAWindow) {
    TempDir dir;
    const std::string script = dir.write("fade.txt",
                                         "savepal\n"
                                         "Fade_Out\n"
                                         "getpalette 15\n"
                                         "getpalette 250\n"
                                         "Fade_In\n"
                                         "getpalette 15\n");
    const Outcome run = run_draw("'" + script + "' -o '" + dir.file("fade.png") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // Registers 15 and 250 must both reach exactly 0, and 15 must climb back to 63. The palette
    // check below then covers all 256 registers, so a fade that stops one step short fails.
    EXPECT_EQ(run.out, "0 0 0\n0 0 0\n63 63 63\n");
    EXPECT_EQ(load(dir.file("fade.png")).rgb8, widened(pc::kDefaultPalette));
}

TEST(ZfdkDraw, ScriptFromStandardInput) {
    TempDir dir;
    const std::string good = dir.write("good.txt", "cls 7\npunkt 1 1 40\ngetpunkt 1 1\n");
    Outcome run = run_draw("- -o '" + dir.file("in.png") + "' <'" + good + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "40\n");
    const Png png = load(dir.file("in.png"));
    // Stops the test here if the picture is short, since the next lines index into it. Index 321
    // is 1 * 320 + 1, the pixel (1, 1).
    ASSERT_EQ(png.indices.size(), 64000u);
    EXPECT_EQ(png.indices[0], 7);
    EXPECT_EQ(png.indices[321], 40);

    const std::string bad = dir.write("bad.txt", "cls 7\nkreis 1 2\n");
    run = run_draw("- -o '" + dir.file("bad.png") + "' <'" + bad + "'");
    EXPECT_EQ(run.status, 2);
    // rfind with position 0 only matches at the very start, so this is a "begins with" test. A
    // script from standard input has no path, so messages call it <stdin>.
    EXPECT_EQ(run.err.rfind("<stdin>:2: ", 0), 0u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.png")));
}

// Each case puts its bad lines between good ones, so a script that ran up to the fault would give
// itself away by printing a value.
TEST(ZfdkDraw, BadLineStopsTheWholeScriptBeforeItRuns) {
    struct Case {
        const char* what;
        const char* lines;  // follow two good lines, one of which would print
        // Counted in the whole script. Two good lines come first, so a case's own first line is 3;
        // "# note", an empty line and then fade_out put the fault on 5, as comments and empty
        // lines count too.
        int line;
        const char* message;
    };
    // Each entry must end in a line feed, or the "cls 4" added after it would join its last line.
    // The range cases sit one step outside each 16-bit limit, and the twenty-digit number is too
    // large even for 64 bits.
    const Case cases[] = {
        {"unknown routine", "fill 1 2\n", 3, "unknown routine 'fill'"},
        {"name in the wrong case", "# note\n\nfade_out\n", 5, "unknown routine 'fade_out'"},
        {"too few arguments", "punkt 1 2\n", 3, "'punkt' takes 3 arguments, not 2"},
        {"too many arguments", "IsVga 1\n", 3, "'IsVga' takes 0 arguments, not 1"},
        {"not an integer", "punkt 1 2x 3\n", 3, "'2x' is not an integer"},
        {"plus sign", "punkt 1 +2 3\n", 3, "'+2' is not an integer"},
        {"bare minus", "punkt 1 - 3\n", 3, "'-' is not an integer"},
        {"just too big", "cls 32768\n", 3, "32768 is outside -32768 ... 32767"},
        {"just too small", "cls -32769\n", 3, "-32769 is outside -32768 ... 32767"},
        {"far too big", "cls 99999999999999999999\n", 3, "is outside -32768 ... 32767"},
        {"bad escape", "printu 0 0 1 0 \"a\\tb\"\n", 3, "bad escape '\\t'"},
        {"short hex escape", "printu 0 0 1 0 \"\\x4\"\n", 3, "bad escape '\\x4\"'"},
        {"unterminated string", "printu 0 0 1 0 \"abc\n", 3, "unterminated string"},
        {"string ends in a backslash", "printu 0 0 1 0 \"abc\\\n", 3, "unterminated string"},
        {"string for a number", "punkt \"1\" 2 3\n", 3,
         "argument 1 of 'punkt' must be a number, not a string"},
        {"number for a string", "printu 0 0 1 0 5\n", 3,
         "argument 5 of 'printu' must be a string in double quotes"},
        {"string as the name", "\"punkt\" 1 2 3\n", 3, "a routine name must come first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the check of its names sees only what this run made.
        TempDir dir;
        const std::string script =
            dir.write("s.txt", std::string("getpunkt 0 0\ncls 3\n") + c.lines + "cls 4\n");
        const Outcome run = run_draw("'" + script + "' -o '" + dir.file("s.png") + "'");
        EXPECT_EQ(run.status, 2);
        const std::string prefix = script + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One line feed means one message: the good lines around the fault must not be reported as
        // well.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The script's first line, getpunkt, would have printed a value, so empty output shows
        // that nothing ran before the whole script had been checked.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"s.txt"});
    }
}

TEST(ZfdkDraw, EveryBadLineIsReported) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "punkt 1\ncls 0\nline 1 2 3 4 \"x\"\n");
    const Outcome run = run_draw("'" + script + "' -o '" + dir.file("s.png") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, script + ":1: 'punkt' takes 3 arguments, not 1\n" + script +
                           ":3: argument 5 of 'line' must be a number, not a string\n");
}

TEST(ZfdkDraw, CommandLineFaults) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "cls 1\n");
    struct Case {
        std::string args;
        // 2 for a fault in the command line or a script that cannot be read, 1 when only writing
        // the picture fails.
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, "usage: zfdk-draw SCRIPT -o OUT.png"},
        {"'" + script + "'", 2, "missing -o"},
        {"-o '" + dir.file("x.png") + "'", 2, "no script given"},
        {"'" + script + "' -o", 2, "-o needs a file name"},
        {"'" + script + "' -x -o '" + dir.file("x.png") + "'", 2, "unknown option -x"},
        {"'" + script + "' '" + script + "' -o '" + dir.file("x.png") + "'", 2, "more than one"},
        {"'" + dir.file("none.txt") + "' -o '" + dir.file("x.png") + "'", 2,
         "No such file or directory"},
        {"'" + script + "' -o '" + dir.file("no/x.png") + "'", 1, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = run_draw(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The folder is shared by all cases, so a picture left by one would also fail those after
        // it.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"s.txt"});
    }
    const Outcome unwritable = run_draw("'" + script + "' -o '" + dir.file("no/x.png") + "'");
    EXPECT_NE(unwritable.err.find(dir.file("no/x.png")), std::string::npos) << unwritable.err;

    // Help that was asked for goes to standard output with status 0, while the usage line for an
    // empty command line goes to standard error with status 2.
    const Outcome help = run_draw("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zfdk-draw SCRIPT -o OUT.png\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
}

// Every routine --help lists takes exactly the arguments it names: a script made from the list
// (0 for each number, "" for the string) runs clean.
TEST(ZfdkDraw, HelpListsEveryRoutineWithItsArguments) {
    const Outcome help = run_draw("--help");
    ASSERT_EQ(help.status, 0);
    for (const char* line :
         {"    setpalette register green blue red\n", "    printi x y colour background number\n",
          "    button_zep x y ex ey top_left_colour bottom_right_colour fill_colour\n",
          "    IsVga\n"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    // 10 is the length of "in order:\n", so reading starts at the first routine. The help text
    // must keep that heading for the list to be found.
    std::istringstream lines(help.out.substr(help.out.find("in order:\n") + 10));
    std::string script;
    // The list ends at the first line not indented by four spaces. "    printi x y colour
    // background number" turns into "printi 0 0 0 0 0"; a placeholder that begins with a quote
    // becomes an empty string. Each placeholder must be a single word, or the count would be wrong
    // and the tool would refuse the line.
    for (std::string line; std::getline(lines, line) && line.rfind("    ", 0) == 0;) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        script += word;
        while (words >> word) {
            script += word[0] == '"' ? " \"\"" : " 0";
        }
        script += "\n";
    }
    TempDir dir;
    const Outcome run =
        run_draw("- -o '" + dir.file("all.png") + "' <'" + dir.write("all.txt", script) + "'");
    EXPECT_EQ(run.status, 0) << script << run.err;
    EXPECT_EQ(run.err, "");
    // A list cut off early would still give a script that runs clean, so the checks above could
    // not notice it.
    EXPECT_NE(script.find("\nFade_In\n"), std::string::npos) << "the list ends early";
}

TEST(ZfdkDraw, VersionHasTheGamesForm) {
    TempDir dir;
    const Outcome draw = run_draw("--version");
    const Outcome game = run_draw("--bogus");  // for the status only
    EXPECT_EQ(game.status, 2);
    const int raw =
        std::system(("'" ZFDK_BUILD_DIR "/game/zfdk' --version >'" + dir.file("v") + "'").c_str());
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    const std::string zfdk = slurp(dir.file("v"));
    ASSERT_EQ(zfdk.rfind("zfdk ", 0), 0u) << zfdk;
    EXPECT_EQ(draw.status, 0);
    // Drops the five characters of "zfdk ", so the rest, line feed included, must be the same for
    // both programs.
    EXPECT_EQ(draw.out, "zfdk-draw " + zfdk.substr(5));
}

TEST(ZfdkDraw, PictureToStandardOutputWithTheValuesOnStandardError) {
    TempDir dir;
    const std::string script = dir.write("s.txt", "cls 3\npunkt 7 7 40\ngetpunkt 7 7\n");
    // This run is the reference for the piped one, so the same script has to give the same PNG
    // bytes each time.
    const Outcome file = run_draw("'" + script + "' -o '" + dir.file("file.png") + "'");
    ASSERT_EQ(file.status, 0) << file.err;
    const Outcome piped = run_draw("'" + script + "' -o -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // With the picture on standard output, the values move to standard error so that they do not
    // end up inside the PNG.
    EXPECT_EQ(piped.err, "40\n");
    EXPECT_EQ(piped.out, slurp(dir.file("file.png")));

    // Standard output on a full device: the picture, or the values beside a picture file.
    for (const std::string& out : {std::string("-"), dir.file("v.png")}) {
        const std::string err = dir.file("err.txt");
        // Calls the shell directly because run_draw adds its own redirection of standard output,
        // which would override this one. /dev/full opens normally and fails on writing, so the
        // tool has to notice a write error, not a failed open.
        const int raw = std::system(("'" ZFDK_BUILD_DIR "/tools/zfdk-draw' '" + script + "' -o '" +
                                     out + "' >/dev/full 2>'" + err + "'")
                                        .c_str());
        EXPECT_EQ(WEXITSTATUS(raw), 1) << out;
        EXPECT_NE(slurp(err).find("standard output: cannot write: No space left on device"),
                  std::string::npos)
            << slurp(err);
    }
}

TEST(ZfdkDraw, PrintiTakesTheWholeIntRange) {
    // The number printi prints has the full 32-bit range, unlike the 16-bit arguments; 40000 lies
    // between the two limits. The lowest value is written as a subtraction because 2147483648 by
    // itself does not fit an int.
    const struct {
        const char* number;
        int value;
    } cases[] = {{"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"40000", 40000}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string script =
            dir.write("s.txt", std::string("printi 3 4 100 0 ") + c.number + "\n");
        const Outcome run = run_draw("'" + script + "' -o '" + dir.file("s.png") + "'");
        ASSERT_EQ(run.status, 0) << c.number << run.err;
        fresh_screen();
        printi(3, 4, 100, 0, c.value);
        const std::vector<uint8_t> expected(pc::machine().video.begin(),
                                            pc::machine().video.begin() + 64000);
        pc::reset_machine();
        EXPECT_TRUE(load(dir.file("s.png")).indices == expected) << c.number;
    }
    // One step beyond each end of the range, which must be refused rather than wrapped round.
    for (const char* out_of_range : {"2147483648", "-2147483649"}) {
        TempDir dir;
        const std::string script =
            dir.write("s.txt", std::string("printi 3 4 100 0 ") + out_of_range + "\n");
        const Outcome run = run_draw("'" + script + "' -o '" + dir.file("s.png") + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("outside -2147483648 ... 2147483647"), std::string::npos) << run.err;
    }
}

TEST(ZfdkDraw, CharactersTheFontLacksDrawAsBeforeWithOneWarning) {
    TempDir dir;
    const std::string script = dir.write("s.txt",
                                         "printu 10 10 100 0 \"a\\xE4b\\xC3\\xBC\"\n"
                                         "printu 10 20 100 0 \"\\xE4\\x7F\"\n"
                                         "printu 10 30 100 0 \"plain\"\n");
    const Outcome run = run_draw("'" + script + "' -o '" + dir.file("s.png") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // Neighbouring bytes without a glyph are reported as one group. The groups are gathered over
    // the whole script and listed by byte value, not by appearance: \xC3\xBC comes before \xE4
    // although \xE4 is drawn first. The status stays 0, as this is only a warning.
    EXPECT_EQ(run.err,
              "zfdk-draw: warning: the font has no glyph for \\xC3\\xBC \\xE4 \\xE4\\x7F (drawn "
              "as nothing)\n");
    fresh_screen();
    // Split in two because a hex escape takes in every hex digit that follows: "\xE4b" would be
    // read as the single escape E4B.
    printu(10, 10, 100, 0,
           "a\xE4"
           "b\xC3\xBC");
    printu(10, 20, 100, 0, "\xE4\x7F");
    printu(10, 30, 100, 0, "plain");
    const std::vector<uint8_t> expected(pc::machine().video.begin(),
                                        pc::machine().video.begin() + 64000);
    pc::reset_machine();
    EXPECT_TRUE(load(dir.file("s.png")).indices == expected);

    // The tilde is 0x7E, right below the 0x7F that was reported above, so this checks that the
    // warning does not start one character too early.
    const Outcome clean = run_draw("'" + dir.write("c.txt", "printu 0 0 1 0 \"~{|}\"\n") +
                                   "' -o '" + dir.file("c.png") + "'");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, "");
}

}  // namespace
