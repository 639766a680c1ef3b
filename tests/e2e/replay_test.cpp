// The game program end to end: the input files of tests/e2e/inputs replayed headless, checked
// through the pictures it shows (--frames, --frame-hashes), its stdout and its exit status.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/first_figure.h"
#include "support/golden.h"
#include "support/pictures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using zfdk_test::Outcome;
using zfdk_test::TempDir;

const char* const kCredits =
    "\n\n Programmiert von"
    "\n\n das zfdk-Team und seine Mitwirkenden (zfdk-Projekt).   (2026) \n\n";

using Frame = zfdk_test::Picture;
using zfdk_test::frame_count;

Frame frame(const TempDir& dir, int n) {
    return zfdk_test::frame_picture(dir, n);
}

Frame drawn(const TempDir& dir, const std::string& script) {
    return zfdk_test::drawn_picture(dir, script);
}

std::string session(const std::string& name) {
    return std::string(ZFDK_SOURCE_DIR) + "/tests/e2e/inputs/" + name;
}

// Replays a session of tests/e2e/inputs.
Outcome play(const TempDir& dir, const std::string& name) {
    return zfdk_test::run(
        dir, "game/zfdk",
        "--headless --input " + session(name) + " --frames " + dir.file("frames"));
}

TEST(GameReplay, TitleScreenThenPlayThenResultAndCreditsOnStdout) {
    TempDir dir;
    // Key at the title at 100 ms; frames end at 100 + 50 n; the key at 1000 ms ends frame 18.
    const Outcome o = play(dir, "title_play_result.input");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, kCredits);
    EXPECT_TRUE(zfdk_test::matches_golden(frame(dir, 1), "title.png"));
    // Title, 18 frames, and the result screen held by its second key wait: 0 of 1 hit.
    EXPECT_TRUE(zfdk_test::matches_golden(frame(dir, 20), "result.png"));
    EXPECT_EQ(frame_count(dir), 20);
}

TEST(GameReplay, FiguresLaunchInTheFirstFrameAndEveryTwentyFifth) {
    TempDir dir;
    ASSERT_EQ(play(dir, "figures_launch.input").status, 0);
    // A new figure's yellow head shows in the bottom rows only in its first few frames.
    auto fresh_figure = [&](int game_frame) {
        const Frame f = frame(dir, game_frame + 1);
        for (int y = 190; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (f.at(x, y) == 14) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int n : {1, 26, 51}) {
        EXPECT_TRUE(fresh_figure(n)) << "frame " << n;
    }
    for (int n : {8, 25, 33, 50}) {
        EXPECT_FALSE(fresh_figure(n)) << "frame " << n;
    }
}

TEST(GameReplay, CrosshairCyclesThroughTheGreysTwoFramesEach) {
    TempDir dir;
    ASSERT_EQ(play(dir, "crosshair_cycle.input").status, 0);
    const int expected[12] = {24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 24};
    for (int n = 1; n <= 24; ++n) {
        // Before the mouse moves the crosshair sits at (80, 99).
        EXPECT_EQ(frame(dir, n + 1).at(80, 99), expected[(n - 1) % 12]) << "frame " << n;
    }
}

TEST(GameReplay, HeldButtonBurstsAFigureInFrameTwo) {
    // The driver is reset after the title, so the first aimed read is frame 2's.
    const auto point = zfdk_test::first_figure_hit_point(1);
    ASSERT_TRUE(point.has_value());
    const auto [x, y] = *point;
    struct Case {
        const char* input;
        int buttons;
        int score;
        const char* result;  // the golden result screen: the score, 1 or 0 of 1 hit
    } cases[] = {{"shot_left_button.input", 1, 12, "result_scored.png"},
                 {"shot_both_buttons.input", 3, 0, "result.png"}};  // both together: no shot
    for (const Case& c : cases) {
        TempDir dir;
        // The session aims two driver units right of the hit point, with these buttons.
        const std::string text = zfdk_test::slurp(session(c.input));
        ASSERT_NE(text.find("\n60 mouse " + std::to_string(4 * x + 2) + " " + std::to_string(y) +
                            "\n60 buttons " + std::to_string(c.buttons) + "\n"),
                  std::string::npos)
            << c.input;
        ASSERT_EQ(play(dir, c.input).status, 0);
        // Pictures: title, frames 1 to 3, result. Frame 3 writes the score of frame 2's hit.
        ASSERT_EQ(frame_count(dir), 5);
        const Frame f3 = frame(dir, 4);
        const Frame score = drawn(dir, "printi 150 10 25 0 " + std::to_string(c.score) + "\n");
        for (int yy = 10; yy < 15; ++yy) {
            for (int xx = 150; xx < 160; ++xx) {
                EXPECT_EQ(f3.at(xx, yy), score.at(xx, yy)) << xx << "," << yy;
            }
        }
        // Frame 2 shows the burst around the hit point: red pieces instead of a figure.
        const Frame f2 = frame(dir, 3);
        int red = 0;
        int yellow = 0;
        for (int yy = y - 8; yy < 200; ++yy) {
            for (int xx = x - 8; xx <= x + 8; ++xx) {
                red += f2.at(xx, yy) == 40;
                yellow += f2.at(xx, yy) == 14;
            }
        }
        EXPECT_EQ(red > 0, c.buttons == 1);
        EXPECT_EQ(yellow, 1) << "one yellow head: the figure's or the head piece's";
        EXPECT_TRUE(zfdk_test::matches_golden(frame(dir, 5), c.result)) << c.input;
    }
}

TEST(GameReplay, FigurePassingOverTheScoreIsErasedAndTheScoreRewritten) {
    TempDir dir;
    ASSERT_EQ(play(dir, "score_crossed.input").status, 0);
    const Frame clean = drawn(dir, "printi 150 10 25 0 0\n");
    auto sprite_in_area = [](const Frame& f) {
        for (int y = 5; y <= 25; ++y) {
            for (int x = 145; x <= 190; ++x) {
                const uint8_t c = f.at(x, y);
                if (c == 6 || c == 9 || c == 14 || c == 65 || c == 40) {
                    return true;
                }
            }
        }
        return false;
    };
    int passes = 0;
    Frame before = frame(dir, 2);
    for (int n = 2; n < 600; ++n) {
        Frame after = frame(dir, n + 1);
        const bool crossed = sprite_in_area(before) && !sprite_in_area(after);
        before = std::move(after);
        if (!crossed) {
            continue;
        }
        ++passes;
        for (int y = 5; y <= 25; ++y) {
            for (int x = 145; x <= 190; ++x) {
                ASSERT_EQ(before.at(x, y), clean.at(x, y))
                    << "frame " << n << " at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(passes, 0) << "no figure crossed the score area in this session";
}

TEST(GameReplay, ExtendedKeyAtTheTitleRunsExactlyOneFrame) {
    TempDir dir;
    ASSERT_EQ(play(dir, "extended_key_title.input").status, 0);
    // Title, one frame, and the result screen (its first wait takes the pending 59 at once).
    EXPECT_EQ(frame_count(dir), 3);
    EXPECT_TRUE(zfdk_test::matches_golden(frame(dir, 3), "result.png"));
}

// Each line of --frame-hashes is the picture's number and the FNV-1a hash of the picture that
// --frames writes under that number: its 64 000 indices, then its palette as 6-bit registers.
TEST(GameReplay, FrameHashesFingerprintEachShownPicture) {
    TempDir dir;
    const Outcome o =
        zfdk_test::run(dir, "game/zfdk",
                       "--headless --input " + session("shot_left_button.input") + " --frames " +
                           dir.file("frames") + " --frame-hashes " + dir.file("hashes.txt"));
    ASSERT_EQ(o.status, 0) << o.err;
    std::string want;
    for (int n = 1; n <= frame_count(dir); ++n) {
        const Frame f = frame(dir, n);
        uint64_t h = 14695981039346656037ull;
        auto add = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
        for (const uint8_t index : f.px) {
            add(index);
        }
        for (const uint8_t component : f.rgb) {
            add(static_cast<uint8_t>(component >> 2));  // the PNG holds (v << 2) | (v >> 4)
        }
        char line[32];
        std::snprintf(line, sizeof line, "%06d %016llx\n", n, static_cast<unsigned long long>(h));
        want += line;
    }
    EXPECT_EQ(frame_count(dir), 5);
    EXPECT_EQ(zfdk_test::slurp(dir.file("hashes.txt")), want);
}

TEST(GameReplay, ExitStatusesNameTheCause) {
    TempDir dir;
    const std::string zfdk = "game/zfdk";
    Outcome o = zfdk_test::run(dir, zfdk, "--bogus");
    EXPECT_EQ(o.status, 2);
    EXPECT_FALSE(o.err.empty());

    const std::string bad = dir.write("bad.input", "0 key 32\n# fine\n50 mouse 1\n");
    o = zfdk_test::run(dir, zfdk, "--headless --input " + bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(bad + ":3: "), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");

    // The loop runs on after the last event: stopped 60 000 ms later.
    o = zfdk_test::run(dir, zfdk, "--headless --input " + session("idle_after_last_event.input"));
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("60000"), std::string::npos) << o.err;

    o = zfdk_test::run(dir, zfdk, "--version");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "zfdk 1.0.0\n");
}

TEST(GameReplay, RecordingReplaysToTheSamePictures) {
    TempDir dir;
    const std::string demo = std::string(ZFDK_SOURCE_DIR) + "/demo/demo.input";
    const Outcome first =
        zfdk_test::run(dir, "game/zfdk",
                       "--headless --input " + demo + " --record-input " + dir.file("again.input"));
    ASSERT_EQ(first.status, 0) << first.err;
    // Replaying the recording of a replay gives the same events again.
    const Outcome second = zfdk_test::run(dir, "game/zfdk",
                                          "--headless --input " + dir.file("again.input") +
                                              " --record-input " + dir.file("third.input"));
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(zfdk_test::slurp(dir.file("again.input")), zfdk_test::slurp(dir.file("third.input")));
    EXPECT_EQ(first.out, kCredits);
}

}  // namespace
