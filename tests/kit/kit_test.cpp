// The installed kit as a programmer outside this tree gets it: a staged install (DESTDIR and
// a prefix that does not exist, so nothing may point back into the build), its headers each
// compiled on their own, and the two examples built from their installed copies with CMake
// and with the pkg-config line, run headless on scripted input, both builds alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using zfdk_test::Outcome;
using zfdk_test::Picture;
using zfdk_test::TempDir;

// Installs the build into dir/stage/opt/zfdk-kit and gives that prefix.
std::string install_kit(const TempDir& dir) {
    const Outcome o = zfdk_test::run_line(
        dir, "DESTDIR=" + dir.file("stage") + " cmake --install $BUILD --prefix /opt/zfdk-kit");
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    return dir.file("stage") + "/opt/zfdk-kit";
}

std::string pkg_config_path(const std::string& kit) {
    return kit + "/" + ZFDK_INSTALL_LIBDIR + "/pkgconfig";
}

std::string example_dir(const std::string& kit, const std::string& name) {
    return kit + "/share/doc/zfdk/examples/" + name;
}

// The input file an example comes with, as installed.
std::string example_input(const std::string& kit, const std::string& name) {
    return example_dir(kit, name) + "/" + name + ".input";
}

// Builds the installed example `name` both ways; gives the two programs' paths.
std::vector<std::string> build_example(const TempDir& dir, const std::string& kit,
                                       const std::string& name) {
    const std::string source = example_dir(kit, name);
    const std::string tree = dir.file(name + "-cmake");
    Outcome o = zfdk_test::run_line(dir, "cmake -S " + source + " -B " + tree +
                                             " -G Ninja -DCMAKE_PREFIX_PATH=" + kit +
                                             " && cmake --build " + tree);
    EXPECT_EQ(o.status, 0) << o.out << o.err;

    const std::string with_pc = dir.file(name + "-pkg-config");
    o = zfdk_test::run_line(dir, "export PKG_CONFIG_PATH=" + pkg_config_path(kit) +
                                     " && g++ -std=c++20 " + source + "/" + name + ".cpp" +
                                     " $(pkg-config --cflags --libs zfdk) -o " + with_pc);
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    return {tree + "/" + name, with_pc};
}

// Runs `program` headless on `input`, its pictures into dir/frames.
Outcome run_headless(const TempDir& dir, const std::string& program, const std::string& input) {
    std::filesystem::remove_all(dir.file("frames"));
    return zfdk_test::run_line(
        dir, program + " --headless --input " + input + " --frames " + dir.file("frames"));
}

std::vector<std::string> frame_files(const TempDir& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("frames"))) {
        files.push_back(zfdk_test::slurp(entry.path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Kit, EveryInstalledHeaderCompilesOnItsOwn) {
    TempDir dir;
    const std::string kit = install_kit(dir);
    for (const char* header : {"graphic.h", "zepnw.h", "mouse.h", "schrift.h", "program.h"}) {
        const std::string unit =
            dir.write("unit.cpp", std::string("#include <zfdk/") + header + ">\n");
        const Outcome o =
            zfdk_test::run_line(dir, "g++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I" + kit +
                                         "/include " + unit);
        EXPECT_EQ(o.status, 0) << header << ":\n" << o.err;
    }
}

// zfdk::zfdk is the library without the host entry: a plain main draws on the machine.
TEST(Kit, TheLibraryAloneLinksWithoutTheEntry) {
    TempDir dir;
    const std::string kit = install_kit(dir);
    dir.write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.25)\nproject(plain CXX)\n"
              "find_package(zfdk REQUIRED)\nadd_executable(plain plain.cpp)\n"
              "target_link_libraries(plain PRIVATE zfdk::zfdk)\n");
    dir.write("plain.cpp",
              "#include <zfdk/graphic.h>\n#include <cstdio>\n"
              "int main() {\n    opengraph(19);\n    line(10, 20, 30, 20, 40);\n"
              "    std::printf(\"%u %u\\n\", getpunkt(30, 20), getpunkt(31, 20));\n}\n");
    Outcome o = zfdk_test::run_line(dir, "cmake -S " + dir.file("") + " -B " + dir.file("out") +
                                             " -G Ninja -DCMAKE_PREFIX_PATH=" + kit +
                                             " && cmake --build " + dir.file("out"));
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    o = zfdk_test::run_line(dir, dir.file("out/plain"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "40 0\n");
}

TEST(Kit, PaintDrawsWhileTheButtonIsHeldAndFadesOut) {
    TempDir dir;
    const std::string kit = install_kit(dir);
    const std::vector<std::string> programs = build_example(dir, kit, "paint");
    // The example's own input file: a white stroke of two lines, a click on the bar's colour
    // 42 and a short stroke in it, a key.
    const std::string input = example_input(kit, "paint");
    Outcome o = run_headless(dir, programs[0], input);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> first = frame_files(dir);
    const Picture start = zfdk_test::frame_picture(dir, 1);
    const Picture last = zfdk_test::frame_picture(dir, zfdk_test::frame_count(dir));

    const Picture strokes = zfdk_test::drawn_picture(
        dir, "line 50 100 150 150 15\nline 150 150 200 100 15\nline 50 50 50 80 42\n");
    for (int y = 12; y < 188; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(last.at(x, y), strokes.at(x, y)) << "canvas at " << x << ", " << y;
        }
    }
    EXPECT_EQ(last.at(10, 5), 15);
    EXPECT_EQ(last.at(50, 5), 42);
    // White at the start; the last picture shown is the fade's last step, a 29th of every
    // register it works on (63 / 29 = 2 of 63, 8 of 255): the black after it comes with text
    // mode, which shows no picture.
    EXPECT_EQ(start.rgb[15 * 3], 255);
    EXPECT_EQ(last.rgb[15 * 3], 8);
    EXPECT_TRUE(std::all_of(last.rgb.begin(), last.rgb.begin() + 250 * 3,
                            [](uint8_t c) { return c <= 8; }));

    o = run_headless(dir, programs[1], input);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(frame_files(dir) == first) << "the pkg-config build drew other pictures";

    o = zfdk_test::run_line(dir, programs[0] + " --version");
    EXPECT_EQ(o.out, std::string("paint ") + ZFDK_VERSION + "\n");
}

TEST(Kit, AskReadsALineWithBackspaceAndGreets) {
    TempDir dir;
    const std::string kit = install_kit(dir);
    const std::vector<std::string> programs = build_example(dir, kit, "ask");
    // The example's own input file: "Annx", Backspace, "a", Enter; then the key that ends.
    const std::string input = example_input(kit, "ask");
    const Picture expected = zfdk_test::drawn_picture(
        dir,
        "button_zep 0 0 319 199 8 7 0\nprintu 40 60 35 0 \"What is your name?\"\n"
        "printu 40 80 120 0 \"Anna\"\nprintu 40 110 35 0 \"Hello,\"\n"
        "printu 72 110 214 0 \"Anna\"\nprintu 40 190 25 0 \"any key\"\n");

    std::vector<std::string> first;
    for (const std::string& program : programs) {
        const Outcome o = run_headless(dir, program, input);
        ASSERT_EQ(o.status, 0) << program << ": " << o.err;
        EXPECT_EQ(o.out, "Goodbye, Anna.\n") << program;
        const Picture last = zfdk_test::frame_picture(dir, zfdk_test::frame_count(dir));
        EXPECT_TRUE(last.px == expected.px) << program << ": not the greeting screen";
        if (first.empty()) {
            first = frame_files(dir);
        } else {
            EXPECT_TRUE(frame_files(dir) == first) << "the pkg-config build drew other pictures";
        }
    }

    const Outcome o = zfdk_test::run_line(dir, programs[1] + " --version");
    EXPECT_EQ(o.out, "ask 0.1.0\n");
}

}  // namespace
