// The libretro core through the tests' own frontend: recordings as content replay to the native
// build's frame hashes; a live session's states, loaded in the same core or a freshly loaded
// one, continue to exactly the pictures of the uninterrupted run; the session the core records
// replays natively to the same pictures; unloading and loading again starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/retro_frontend.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using zfdk_test::RetroFrontend;
using zfdk_test::RetroInput;
using zfdk_test::TempDir;

constexpr unsigned kSpace = 32;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// The native build's --frame-hashes lines for a recording.
std::vector<std::string> native_hashes(const TempDir& dir, const std::string& input) {
    zfdk_test::run(dir, "game/zfdk",
                   "--headless --input " + input + " --frame-hashes " + dir.file("hashes.txt"));
    return lines(zfdk_test::slurp(dir.file("hashes.txt")));
}

std::vector<std::string> recordings() {
    std::vector<std::string> out{std::string(ZFDK_SOURCE_DIR) + "/demo/demo.input"};
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZFDK_SOURCE_DIR) +
                                                                 "/tests/e2e/inputs")) {
        out.push_back(entry.path().string());
    }
    return out;
}

TEST(LibretroCore, EveryRecordingAsContentReplaysToTheNativeFrameHashes) {
    for (const std::string& input : recordings()) {
        SCOPED_TRACE(input);
        TempDir dir;
        const std::vector<std::string> native = native_hashes(dir, input);
        ASSERT_FALSE(native.empty());
        RetroFrontend core(zfdk_test::core_path());
        ASSERT_TRUE(core.ok()) << core.error();
        core.keep_frame_hashes();
        const std::string content = zfdk_test::slurp(input);
        ASSERT_TRUE(core.load(&content));
        // The core goes on live after the recording; its first pictures are the recording's.
        constexpr int kMostFrames = 20 * 60 * 60;
        std::vector<std::string> ours;
        for (int frame = 0; frame < kMostFrames && ours.size() < native.size(); ++frame) {
            core.run();
            if (frame % 60 == 0 || core.shutdown_asked()) {
                ours = lines(core.frame_hashes());
            }
        }
        ours = lines(core.frame_hashes());
        ASSERT_GE(ours.size(), native.size());
        ours.resize(native.size());
        EXPECT_EQ(ours, native);
    }
}

// A player's session: a wait at the title, the key, the mouse moving and shooting, the key
// that ends the round, the result's wait and the last key.
RetroInput player(int frame) {
    RetroInput in;
    if (frame == 40 || frame == 640 || frame == 700) {
        in.keys.push_back({kSpace, kSpace});
    }
    if (frame > 45 && frame < 640) {
        in.mouse_dx = (frame / 7) % 5 - 2;
        in.mouse_dy = (frame / 11) % 5 - 2;
        in.mouse_buttons = frame % 45 < 3 ? 1 : 0;
    }
    return in;
}

constexpr int kFrames = 760;

struct Session {
    std::vector<uint64_t> pictures;  // after each frame
    std::string hashes;
    std::string recording;
};

// Runs frames `from` ... kFrames - 1 of the player's session.
void play(RetroFrontend& core, int from, Session& run) {
    for (int frame = from; frame < kFrames; ++frame) {
        core.run(player(frame));
        run.pictures.push_back(core.picture_hash());
    }
    run.hashes = core.frame_hashes();
    run.recording = core.recording();
}

class LibretroStates : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RetroFrontend core(zfdk_test::core_path());
        ASSERT_TRUE(core.ok()) << core.error();
        core.keep_frame_hashes();
        ASSERT_TRUE(core.load(nullptr));
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int at : kSavedAt) {
                if (frame == at) {
                    states_.push_back(core.save());
                }
            }
            core.run(player(frame));
            reference_.pictures.push_back(core.picture_hash());
        }
        reference_.hashes = core.frame_hashes();
        reference_.recording = core.recording();
    }

    // Saved before these frames: mid key-wait at the title, mid-delay in the round (a game
    // frame is three of the frontend's), at a shot, and in the result's key wait.
    static constexpr int kSavedAt[] = {20, 100, 101, 302, 660};
    // State `i` restored in `core` plays on to exactly the pictures of the run it was saved in.
    static void expect_continuation(RetroFrontend& core, size_t i) {
        ASSERT_TRUE(core.restore(states_[i]));
        Session after;
        play(core, kSavedAt[i], after);
        const std::vector<uint64_t> expected(reference_.pictures.begin() + kSavedAt[i],
                                             reference_.pictures.end());
        EXPECT_EQ(after.pictures, expected);
        EXPECT_EQ(after.hashes, reference_.hashes);
    }

    static inline std::vector<std::vector<uint8_t>> states_;
    static inline Session reference_;
};

TEST_F(LibretroStates, TheSessionShowsTheGameAndEnds) {
    // The round drew many pictures and the program ended with the last key.
    EXPECT_GT(lines(reference_.hashes).size(), 150u);
    EXPECT_EQ(states_.size(), std::size(kSavedAt));
    for (const auto& state : states_) {
        EXPECT_FALSE(state.empty());
    }
}

TEST_F(LibretroStates, AStateLoadedLaterContinuesExactly) {
    RetroFrontend core(zfdk_test::core_path());
    ASSERT_TRUE(core.ok()) << core.error();
    core.keep_frame_hashes();
    ASSERT_TRUE(core.load(nullptr));
    Session first;
    play(core, 0, first);  // played to the end, then back to each state
    for (size_t i = 0; i < states_.size(); ++i) {
        SCOPED_TRACE("state saved before frame " + std::to_string(kSavedAt[i]));
        expect_continuation(core, i);
    }
}

TEST_F(LibretroStates, AStateLoadedInAFreshCoreContinuesExactly) {
    for (size_t i = 0; i < states_.size(); ++i) {
        SCOPED_TRACE("state saved before frame " + std::to_string(kSavedAt[i]));
        RetroFrontend core(zfdk_test::core_path());
        ASSERT_TRUE(core.ok()) << core.error();
        core.keep_frame_hashes();
        ASSERT_TRUE(core.load(nullptr));
        expect_continuation(core, i);
    }
}

TEST_F(LibretroStates, UnloadedMidGameAndLoadedAgainItStartsAfresh) {
    RetroFrontend core(zfdk_test::core_path());
    ASSERT_TRUE(core.ok()) << core.error();
    core.keep_frame_hashes();
    ASSERT_TRUE(core.load(nullptr));
    for (int frame = 0; frame < 400; ++frame) {
        core.run(player(frame));
    }
    core.unload();
    ASSERT_TRUE(core.load(nullptr));
    Session again;
    play(core, 0, again);
    EXPECT_EQ(again.pictures, reference_.pictures);
    EXPECT_EQ(again.hashes, reference_.hashes);
}

TEST_F(LibretroStates, TheRecordedSessionReplaysNativelyToTheSamePictures) {
    TempDir dir;
    const std::string input = dir.write("session.input", reference_.recording);
    const std::vector<std::string> native = native_hashes(dir, input);
    const std::vector<std::string> ours = lines(reference_.hashes);
    EXPECT_EQ(native, ours);
}

TEST_F(LibretroStates, AStateOfOtherContentOrNoStateIsRefused) {
    RetroFrontend core(zfdk_test::core_path());
    ASSERT_TRUE(core.ok()) << core.error();
    const std::string content = "100 key 32\n";
    ASSERT_TRUE(core.load(&content));
    EXPECT_FALSE(core.restore(states_[0]));  // saved without content
    std::vector<uint8_t> garbage(states_[0].size(), 7);
    EXPECT_FALSE(core.restore(garbage));
}

}  // namespace
