// The emulated machine: clock and scripted input, the mouse driver's ranges and cursor
// nesting, the retrace, the colour registers and the video window.
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "platform/machine/dac_store.h"
#include "platform/machine/host.h"
#include "platform/machine/picture.h"
#include "platform/pc.h"

namespace {

using pc::InputEvent;

InputEvent key(uint64_t t, std::vector<uint8_t> codes) {
    InputEvent e;
    e.time = t;
    e.kind = InputEvent::Kind::Key;
    e.codes = std::move(codes);
    return e;
}

InputEvent move(uint64_t t, int32_t x, int32_t y) {
    InputEvent e;
    e.time = t;
    e.kind = InputEvent::Kind::Mouse;
    e.x = x;
    e.y = y;
    return e;
}

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
    }
    void TearDown() override {
        pc::reset_machine();
    }
};

TEST_F(MachineTest, KeyWaitJumpsTheClockToTheNextKeyAndAppliesWhatCameBefore) {
    pc::set_script({move(10, 100, 50), key(500, {0, 59}), move(500, 7, 7), move(900, 1, 1)});
    pc::MouseRegs reset{};
    pc::int33(reset);
    EXPECT_EQ(pc::kbhit(), 0);
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::machine().clock_ms, 500u);
    EXPECT_EQ(pc::machine().mouse.x, 7);  // events at the key's own time are applied too
    EXPECT_EQ(pc::kbhit(), 1);            // the extended key's second code is pending
    EXPECT_EQ(pc::getch(), 59);
    pc::delay(399);
    pc::MouseRegs read{};
    read.ax = 3;
    pc::int33(read);
    EXPECT_EQ(read.cx, 7);  // 899 ms: the move at 900 has not come yet
    pc::delay(1);
    pc::int33(read = pc::MouseRegs{3});
    EXPECT_EQ(read.cx, 1);
}

TEST_F(MachineTest, ScriptThatRunsOutStopsKeyWaitsAndIdleLoops) {
    pc::set_script({key(100, {32})});
    EXPECT_EQ(pc::getch(), 32);
    try {
        pc::getch();
        FAIL() << "a key wait with no key left must stop the run";
    } catch (const pc::Stop& stop) {
        EXPECT_EQ(stop.status, 3);
        EXPECT_EQ(stop.message, "input ended while waiting for a key");
    }
    pc::delay(60000);  // 60 000 ms after the last event is still allowed
    EXPECT_THROW(pc::delay(50), pc::Stop);
}

TEST_F(MachineTest, DriverClampsOnMovesAndRangeChangesAndSwapsReversedRanges) {
    pc::MouseRegs r{};
    pc::int33(r);
    EXPECT_EQ(r.ax, 0xFFFF);
    pc::int33(r = pc::MouseRegs{7, 0, 0, 636});
    pc::int33(r = pc::MouseRegs{8, 0, 0, 195});
    pc::int33(r = pc::MouseRegs{4, 0, 700, 300});
    EXPECT_EQ(pc::machine().mouse.x, 636);
    EXPECT_EQ(pc::machine().mouse.y, 195);
    pc::int33(r = pc::MouseRegs{7, 0, 100, 10});  // reversed: the driver takes 10 ... 100
    EXPECT_EQ(pc::machine().mouse.min_x, 10);
    EXPECT_EQ(pc::machine().mouse.x, 100);
    pc::apply_event(pc::machine(), move(0, -5, 1000));
    EXPECT_EQ(pc::machine().mouse.x, 10);
    EXPECT_EQ(pc::machine().mouse.y, 195);
}

TEST_F(MachineTest, CursorShowHideNestsAsTheStandardDriverCounts) {
    pc::MouseRegs r{};
    pc::int33(r);
    EXPECT_EQ(pc::machine().mouse.show_count, -1);  // reset leaves it hidden
    pc::int33(r = pc::MouseRegs{2});
    pc::int33(r = pc::MouseRegs{1});
    EXPECT_LT(pc::machine().mouse.show_count, 0);  // one hide needs one more show
    pc::int33(r = pc::MouseRegs{1});
    pc::int33(r = pc::MouseRegs{1});
    EXPECT_EQ(pc::machine().mouse.show_count, 0);  // shows never go above "shown"
    pc::int33(r = pc::MouseRegs{2});
    EXPECT_EQ(pc::machine().mouse.show_count, -1);
}

TEST_F(MachineTest, RetraceComesSeventyTimesASecondAndPollingLetsTimePass) {
    int retraces = 0;
    bool was = false;
    while (pc::machine().clock_ms < 1000) {
        const bool now = (pc::read_input_status() & pc::kRetraceBit) != 0;
        retraces += now && !was;
        was = now;
        if (now) {
            pc::delay(1);
        }
    }
    EXPECT_EQ(retraces, 70);
}

TEST_F(MachineTest, ModeSetClearsTheWindowAndBlockWritesStopAtTheLastRegister) {
    pc::video_window()[65535] = 9;
    pc::bios_set_mode(0x13);
    EXPECT_EQ(pc::video_window()[65535], 0);
    const uint16_t rgb[9] = {1, 2, 3, 4, 5, 6, 7, 8, 70};
    pc::dac_write_block16(254, 3, rgb);
    uint8_t r, g, b;
    pc::dac_read(255, r, g, b);
    EXPECT_EQ(r, 4);
    pc::dac_read(0, r, g, b);
    EXPECT_EQ(r, 0);  // a third register would be 256: nothing wraps to 0
    pc::dac_set(1, 70, 64, 63);
    pc::dac_read(1, r, g, b);
    EXPECT_EQ(r, 6);  // components keep their low 6 bits
    EXPECT_EQ(g, 0);
    pc::vram_fill(65530, 5, 100);
    EXPECT_EQ(pc::video_window()[65535], 5);
    EXPECT_EQ(pc::video_window()[0], 0);
}

TEST_F(MachineTest, CursorIsCompositedIntoThePictureOnlyWhileShown) {
    pc::bios_set_mode(0x13);
    pc::MouseRegs r{};
    pc::int33(r);
    uint8_t block[64];
    for (int i = 0; i < 32; ++i) {
        block[i] = 0xFF;       // screen mask: keep
        block[32 + i] = 0x00;  // cursor mask: nothing
    }
    block[0] = 0x00;   // row 0 columns 8 ... 15: cleared
    block[1] = 0x7F;   // row 0 column 0: cleared; columns 1 ... 7 kept
    block[33] = 0x80;  // row 0 column 0: cleared then XORed -> cursor colour 255
    pc::int33(r = pc::MouseRegs{9, 0, 0, 0, block});
    pc::int33(r = pc::MouseRegs{4, 0, 200, 50});  // pointer pixel (100, 50)
    pc::video_window()[50 * 320 + 100] = 7;
    pc::video_window()[50 * 320 + 101] = 7;
    pc::video_window()[50 * 320 + 108] = 7;
    pc::Picture p;
    pc::compose_picture(pc::machine(), p);
    EXPECT_EQ(p[50 * 320 + 100], 7);  // hidden after reset
    pc::int33(r = pc::MouseRegs{1});
    pc::compose_picture(pc::machine(), p);
    EXPECT_EQ(p[50 * 320 + 100], 255);
    EXPECT_EQ(p[50 * 320 + 101], 7);
    EXPECT_EQ(p[50 * 320 + 108], 0);
    EXPECT_EQ(pc::video_window()[50 * 320 + 100], 7);  // video memory never sees it
}

}  // namespace

namespace {

TEST(Picture, ColourConversionMatchesTheRegisterLookupForEveryLength) {
    std::array<uint8_t, 768> dac{};
    for (int i = 0; i < 768; ++i) {
        dac[i] = static_cast<uint8_t>((i * 37 + 11) & 63);
    }
    std::array<uint32_t, 256> argb{};
    pc::palette_argb(dac, argb);
    EXPECT_EQ(argb[1], 0xFF000000u | (uint32_t{pc::expand6(dac[3])} << 16) |
                           (uint32_t{pc::expand6(dac[4])} << 8) | pc::expand6(dac[5]));
    std::vector<uint8_t> indices(64000 + 77);
    uint32_t s = 12345;
    for (auto& v : indices) {
        s = s * 1103515245u + 12345u;
        v = static_cast<uint8_t>(s >> 24);
    }
    // Nothing, short runs and a whole picture with a tail.
    for (int count : {0, 1, 63, 64, 65, 200, 64000 + 77}) {
        std::vector<uint32_t> out(static_cast<size_t>(count) + 1, 0xDEADBEEF);
        pc::indices_to_argb(indices.data(), argb, out.data(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(out[i], argb[indices[i]]) << "pixel " << i << " of " << count;
        }
        EXPECT_EQ(out[count], 0xDEADBEEFu) << "wrote past the end";
    }
}

// Every build this processor runs (the one store_6bit takes among them), every length up to
// past several blocks of the widest, from every alignment of a 64-byte line: the low 6 bits of
// each entry, and nothing written past the end.
TEST(Picture, RegisterNarrowingKeepsSixBitsForEveryLengthAndAlignment) {
    std::vector<uint16_t> in(1000);
    uint32_t s = 777;
    for (auto& v : in) {
        s = s * 1103515245u + 12345u;
        v = static_cast<uint16_t>(s >> 13);
    }
    const std::span<const pc::Store6bit> builds = pc::store_6bit_builds();
    ASSERT_FALSE(builds.empty());
    for (size_t b = 0; b < builds.size(); ++b) {
        for (uint32_t shift : {0u, 1u, 31u}) {
            for (uint32_t n = 0; n <= 400; n = n < 270 ? n + 1 : n + 43) {
                std::vector<uint8_t> out(n + 64 + 1, 0xEE);
                uint8_t* const at = out.data() + shift;
                builds[b](in.data() + shift, at, n);
                for (uint32_t k = 0; k < n; ++k) {
                    ASSERT_EQ(at[k], in[shift + k] & 63)
                        << "build " << b << ", entry " << k << " of " << n;
                }
                EXPECT_EQ(at[n], 0xEE) << "build " << b << " wrote past the end of " << n;
            }
        }
    }
}

}  // namespace

namespace {

TEST(BusyPolling, APollingLoopSeesTimePassAndItsInput) {
    pc::reset_machine();
    InputEvent key;
    key.time = 500;
    key.kind = InputEvent::Kind::Key;
    key.codes = {32};
    pc::set_script({key});
    uint64_t polls = 0;
    while (pc::kbhit() == 0) {
        ++polls;
    }
    EXPECT_EQ(pc::machine().clock_ms, 500u);
    EXPECT_EQ(polls, 500u * pc::kBusyPollCalls);  // one millisecond per run of polls
    // With nothing left to come, the loop is stopped like an idle frame loop.
    EXPECT_THROW(
        while (true) { pc::kbhit(); }, pc::Stop);
    pc::reset_machine();
}

}  // namespace

namespace {

// A live host whose player presses a key after a few waits of 10 ms, counting what the machine
// asks of it.
class CountingHost : public pc::Host {
public:
    int take_ins = 0;
    int presents = 0;
    int waits = 0;
    int key_after_waits = 3;
    uint32_t wait_ms = 10;

    void take_in_pending() override {
        ++take_ins;
        if (waits == key_after_waits) {
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.codes = {32};
            pc::take_in(e);
            key_after_waits = -1;  // one key only
        }
    }
    void present(const pc::Machine&) override {
        ++presents;
    }
    uint32_t wait_for_input() override {
        ++waits;
        return wait_ms;
    }
    bool live() const override {
        return true;
    }
};

TEST(Host, ThereIsAlwaysOneAndAResetGivesTheHeadlessOne) {
    pc::reset_machine();
    EXPECT_EQ(&pc::host(), &pc::headless_host());
    CountingHost live;
    pc::set_host(live);
    EXPECT_EQ(&pc::host(), &live);
    pc::reset_machine();
    EXPECT_EQ(&pc::host(), &pc::headless_host());
    EXPECT_FALSE(pc::host().live());
}

TEST(Host, LiveKeyWaitCountsTheHostsTimeAndTakesInEachMomentOnce) {
    pc::reset_machine();
    CountingHost live;
    pc::set_host(live);
    EXPECT_EQ(pc::getch(), 32);
    EXPECT_EQ(pc::machine().clock_ms, 30u);
    EXPECT_EQ(live.take_ins, 4);  // the call at 0 ms, then one after each wait
    EXPECT_EQ(pc::kbhit(), 0);    // 30 ms was taken in by the wait: not again
    EXPECT_EQ(live.take_ins, 4);
    pc::delay(1);
    pc::kbhit();
    EXPECT_EQ(live.take_ins, 5);
    pc::reset_machine();
}

// A key that is already there when the wait starts (no real millisecond passes) is stamped
// after the picture the wait shows, so that its replay shows that picture too.
TEST(Host, KeyTakenInByAWaitReplaysAfterThePictureTheWaitShowed) {
    for (const uint32_t wait_ms : {0u, 10u}) {
        pc::reset_machine();
        CountingHost live;
        live.key_after_waits = 1;
        live.wait_ms = wait_ms;
        pc::set_host(live);
        pc::bios_set_mode(pc::kGraphicsMode);
        std::vector<InputEvent> recorded;
        pc::set_recorder([&recorded](const InputEvent& e) { recorded.push_back(e); });
        int live_shown = 0;
        pc::add_show_listener([&live_shown](const pc::Machine&) { ++live_shown; });
        EXPECT_EQ(pc::getch(), 32);

        pc::reset_machine();
        pc::bios_set_mode(pc::kGraphicsMode);
        pc::set_script(recorded);
        int replay_shown = 0;
        pc::add_show_listener([&replay_shown](const pc::Machine&) { ++replay_shown; });
        EXPECT_EQ(pc::getch(), 32);
        EXPECT_EQ(live_shown, 1) << "wait of " << wait_ms << " ms";
        EXPECT_EQ(replay_shown, live_shown) << "wait of " << wait_ms << " ms";
    }
    pc::reset_machine();
}

// A live host whose player presses `code` at every moment the machine takes input in.
class EagerHost : public pc::Host {
public:
    uint8_t code = 'x';
    void take_in_pending() override {
        pc::take_in(key(0, {code}));
    }
    uint32_t wait_for_input() override {
        return 10;
    }
    bool live() const override {
        return true;
    }
};

// A recording taken over by the player: while it plays, the player's input is left out; after
// its last event (or at a key wait with no scripted key left, the rest dropped) the player's
// goes in, and the recorder hears both, so that the whole session replays.
TEST(Host, AScriptThatEndsLiveHandsOverToThePlayer) {
    struct Case {
        const char* name;
        std::vector<InputEvent> script;
        int32_t mouse_x_at_end;  // the script's move applied, or dropped
    };
    const Case cases[] = {
        {"after its last event", {key(100, {32}), move(200, 50, 50)}, 50},
        {"at a key wait with none left", {key(100, {32}), move(5000, 50, 50)}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::reset_machine();
        EagerHost live;
        pc::set_host(live);
        std::vector<InputEvent> recorded;
        pc::set_recorder([&recorded](const InputEvent& e) { recorded.push_back(e); });
        pc::set_script_source(pc::listed_script(c.script), pc::ScriptEnd::Live);
        EXPECT_EQ(pc::getch(), 32);
        EXPECT_EQ(pc::kbhit(), 0);  // the player's keys while the script plays are left out
        if (c.mouse_x_at_end == 50) {
            pc::delay(100);  // the script's last event, at 200 ms
            EXPECT_EQ(pc::kbhit(), 0);
            pc::delay(1);
        }
        EXPECT_EQ(pc::getch(), 'x');
        EXPECT_EQ(pc::machine().mouse.x, c.mouse_x_at_end);
        ASSERT_GE(recorded.size(), 2u);
        EXPECT_EQ(recorded.front().codes, std::vector<uint8_t>{32});
        EXPECT_EQ(recorded.back().codes, std::vector<uint8_t>{'x'});
    }
    pc::reset_machine();
}

TEST(Host, RetraceWaitsRefreshTheHostButShowNoPicture) {
    struct Case {
        bool quitting;
        int shown;     // pictures the listeners hear of
        int presents;  // pictures the host gets
    };
    // A delay shows one picture; the retrace wait that follows only refreshes the host's.
    const Case cases[] = {{false, 1, 2}, {true, 1, 1}};
    for (const Case& c : cases) {
        pc::reset_machine();
        CountingHost host;
        pc::set_host(host);
        pc::bios_set_mode(pc::kGraphicsMode);
        int shown = 0;
        pc::add_show_listener([&shown](const pc::Machine&) { ++shown; });
        if (c.quitting) {
            pc::request_quit();
        }
        pc::delay(2);  // 2 ms: outside the retrace
        EXPECT_EQ(pc::read_input_status() & pc::kRetraceBit, 0);
        EXPECT_EQ(shown, c.shown) << "quitting " << c.quitting;
        EXPECT_EQ(host.presents, c.presents) << "quitting " << c.quitting;
    }
    pc::reset_machine();
}

}  // namespace

// A host that notes where the driver's pointer and ranges stood each time the program placed it.
class PlacementHost : public pc::Host {
public:
    std::vector<std::array<int, 5>> placed;  // x, y, max x, max y, service
    uint16_t service = 0;
    void pointer_placed(const pc::Machine& m) override {
        placed.push_back({m.mouse.x, m.mouse.y, m.mouse.max_x, m.mouse.max_y, service});
    }
};

TEST(Host, ToldWhenTheProgramPlacesThePointerOrChangesItsRanges) {
    pc::reset_machine();
    PlacementHost host;
    pc::set_host(host);
    const struct {
        uint16_t ax, cx, dx;
    } calls[] = {
        {0x00, 0, 0}, {0x03, 0, 0}, {0x07, 0, 636},  {0x08, 0, 195}, {0x04, 160, 99}, {0x01, 0, 0},
        {0x02, 0, 0}, {0x0F, 8, 8}, {0x07, 0, 1280}, {0x08, 0, 200}, {0x04, 2000, 5},
    };
    for (const auto& c : calls) {
        pc::MouseRegs regs;
        regs.ax = c.ax;
        regs.cx = c.cx;
        regs.dx = c.dx;
        host.service = c.ax;
        pc::int33(regs);
    }
    const std::vector<std::array<int, 5>> expected = {
        {320, 100, 639, 199, 0x00}, {320, 100, 636, 199, 0x07}, {320, 100, 636, 195, 0x08},
        {160, 99, 636, 195, 0x04},  {160, 99, 1280, 195, 0x07}, {160, 99, 1280, 200, 0x08},
        {1280, 5, 1280, 200, 0x04},
    };
    EXPECT_EQ(host.placed, expected);
    pc::reset_machine();
}
