// Colour registers and fades: the register, green, blue, red order of setpalette, block writes
// (also past register 255), savepal's copy of registers 0 ... 249, the component sequences of
// both fades step by step, registers 250 ... 255 left alone, and the retrace wait.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphic/graphic.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"
#include "support/screen_test.h"

namespace {

using Dac = std::array<uint8_t, 768>;

// Checks colour register writes against the machine's dac array, which holds red, green and blue
// per register, and checks the fades through a listener that copies dac at every held picture. The
// saved palette lives in palr[0] and the fades' scaled copy in palr[1]; both are global, so they
// are zeroed around each test. A fade test sets registers, calls savepal, starts recording and
// then fades, since the fades compute from the saved block and not from the current registers.
class Palette : public zfdk_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::fill_n(&palr[0][0], 2 * 768, uint16_t{0});
    }
    void TearDown() override {
        std::fill_n(&palr[0][0], 2 * 768, uint16_t{0});
        ScreenTest::TearDown();
    }
    // The colour registers as they stand at every held picture (each fade step's delay).
    void record_steps() {
        // The listener holds its own share of the vector, so the vector lives as long as either
        // the listener or the fixture needs it. steps() may be used only after this call, as the
        // pointer is null before.
        steps_ = std::make_shared<std::vector<Dac>>();
        pc::add_show_listener([steps = steps_](const pc::Machine& m) { steps->push_back(m.dac); });
    }
    std::vector<Dac>& steps() {
        return *steps_;
    }
    // Registers 250 ... 255 in colours of their own, to show that nothing touches them.
    static void mark_top_registers() {
        for (int k = 250; k < 256; ++k) {
            // The arguments run green, blue, red: register 250 gets green 10, blue 7 and red 50.
            // All values up to register 255 stay below 64, so the cut to 6 bits leaves them as
            // written.
            setpalette(static_cast<int16_t>(k), static_cast<int16_t>(k - 240), 7,
                       static_cast<int16_t>(k - 200));
        }
    }
    static bool top_registers_marked(const Dac& dac) {
        for (int k = 250; k < 256; ++k) {
            if (dac[3 * k] != k - 200 || dac[3 * k + 1] != k - 240 || dac[3 * k + 2] != 7) {
                return false;
            }
        }
        return true;
    }

private:
    std::shared_ptr<std::vector<Dac>> steps_;
};

TEST_F(Palette, SetpaletteTakesGreenBlueRed) {
    setpalette(1, 63, 0, 0);
    const palette p = getpalette(1);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.g, 63);
    EXPECT_EQ(p.b, 0);
    setpalette(2, 10, 20, 30);
    // Register 2 starts at index 3 * 2 = 6, and the last argument, red, is stored first.
    EXPECT_EQ(pc::machine().dac[6], 30);
    EXPECT_EQ(pc::machine().dac[7], 10);
    EXPECT_EQ(pc::machine().dac[8], 20);
}

TEST_F(Palette, SetpaletterWritesRegistersInOrderFromTheTable) {
    // Table entries are in red, green, blue order, unlike setpalette's arguments. The last one,
    // 262, is stored as its low bits, 6.
    const uint16_t table[] = {1, 2, 3, 4, 5, 256 + 6};
    setpaletter(10, 2, table);
    const palette a = getpalette(10);
    const palette b = getpalette(11);
    EXPECT_EQ((std::array{a.r, a.g, a.b, b.r, b.g, b.b}),
              (std::array<uint16_t, 6>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Palette, SetpaletterPastRegister255ReadsAndWritesOnlyRegistersThatExist) {
    // Built to the size of the registers that exist: reading on would overrun the table.
    const std::vector<uint16_t> table = {11, 12, 13, 21, 22, 23};
    const Dac before = pc::machine().dac;
    // Registers 254 to 257 are asked for, but only two exist, so exactly the six table words may
    // be used. A start at 256 must write nothing.
    setpaletter(254, 4, table.data());
    Dac expected = before;
    std::copy(table.begin(), table.end(), expected.begin() + 3 * 254);
    EXPECT_EQ(pc::machine().dac, expected);
    setpaletter(256, 3, table.data());
    EXPECT_EQ(pc::machine().dac, expected);
}

// The block write against one setpalette call per register, whose components are stored as
// bytes and cut to 6 bits: random 16-bit tables, random first registers and counts.
TEST_F(Palette, SetpaletterStoresWhatOneRegisterCallEachWouldStore) {
    uint32_t s = 99;
    const auto next = [&s] {
        s = s * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are shifted out.
        return s >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint16_t> table(768);
        for (auto& v : table) {
            v = static_cast<uint16_t>(next());
        }
        const auto a = static_cast<uint16_t>(next() % 300);
        // The first 50 rounds take the counts 0 to 49 in turn, which makes sure that an empty
        // write and small blocks are covered.
        const auto b = static_cast<uint16_t>(round < 50 ? round : next() % 300);
        // Puts every register back to a known colour, so that one written outside the requested
        // block is noticed.
        for (int r = 0; r < 256; ++r) {
            setpalette(static_cast<int16_t>(r), static_cast<int16_t>(r), 5, 7);
        }
        Dac expected = pc::machine().dac;
        // Stopping at register 255 also keeps the index inside the 768 table words when b is above
        // 256.
        for (int k = 0; k < b && a + k < 256; ++k) {
            const auto reg = static_cast<size_t>(a + k);
            for (int c = 0; c < 3; ++c) {
                expected[3 * reg + c] = static_cast<uint8_t>(table[3 * k + c]) & 63;
            }
        }
        setpaletter(a, b, table.data());
        ASSERT_EQ(pc::machine().dac, expected) << "a=" << a << " b=" << b;
    }
}

TEST_F(Palette, SavepalCopiesRegistersBelow250AndClearsTheWorkBlock) {
    setpalette(249, 1, 2, 3);
    // Word 750 is the first one past register 249 (3 * 250). The marks there and at word 767 show
    // that savepal neither copies into nor clears the tail of the blocks.
    palr[0][750] = 77;
    palr[1][767] = 88;
    std::fill_n(palr[1], 750, uint16_t{9});
    const Dac before = pc::machine().dac;
    savepal();
    for (int k = 0; k < 250; ++k) {
        const palette p = getpalette(static_cast<int16_t>(k));
        ASSERT_EQ(palr[0][3 * k], p.r) << "register " << k;
        ASSERT_EQ(palr[0][3 * k + 1], p.g) << "register " << k;
        ASSERT_EQ(palr[0][3 * k + 2], p.b) << "register " << k;
    }
    EXPECT_EQ(palr[0][747], 3);
    EXPECT_TRUE(std::all_of(palr[1], palr[1] + 750, [](uint16_t v) { return v == 0; }));
    EXPECT_EQ(palr[0][750], 77);
    EXPECT_EQ(palr[1][767], 88);
    EXPECT_EQ(pc::machine().dac, before);
}

TEST_F(Palette, FadesStepComponentsDownAndUpFromTheSavedPalette) {
    setpalette(5, 1, 0, 63);  // red 63, green 1
    mark_top_registers();
    savepal();
    record_steps();

    Fade_Out();
    // Each step is the saved value divided by 2, 3 and so on up to 29, rounded down: 63 / 2 = 31,
    // 63 / 3 = 21, 63 / 29 = 2. That makes 28 steps. Full black is written after the last of them
    // and is no step of its own.
    const std::vector<int> out = {31, 21, 15, 12, 10, 9, 7, 7, 6, 5, 5, 4, 4, 4,
                                  3,  3,  3,  3,  3,  3, 2, 2, 2, 2, 2, 2, 2, 2};
    ASSERT_EQ(steps().size(), out.size());
    for (size_t s = 0; s < out.size(); ++s) {
        EXPECT_EQ(steps()[s][15], out[s]) << "fade out step " << s;
        EXPECT_EQ(steps()[s][16], 0) << "a component of 1 is 0 in every step";
        EXPECT_TRUE(top_registers_marked(steps()[s])) << "fade out step " << s;
    }
    const Dac& black = pc::machine().dac;
    EXPECT_TRUE(std::all_of(black.begin(), black.begin() + 750, [](uint8_t v) { return v == 0; }));
    EXPECT_TRUE(top_registers_marked(black));
    EXPECT_TRUE(std::all_of(palr[1], palr[1] + 750, [](uint16_t v) { return v == 0; }));

    steps().clear();
    Fade_In();
    // The divisors run back from 29 to 3, which gives 27 steps. Half brightness is not among them:
    // after the third, 21, the registers take the full saved colours.
    const std::vector<int> in = {2, 2, 2, 2, 2, 2, 2, 2, 3, 3,  3,  3,  3, 3,
                                 4, 4, 4, 5, 5, 6, 7, 7, 9, 10, 12, 15, 21};
    ASSERT_EQ(steps().size(), in.size());
    for (size_t s = 0; s < in.size(); ++s) {
        EXPECT_EQ(steps()[s][15], in[s]) << "fade in step " << s;
        EXPECT_EQ(steps()[s][16], 0) << "a component of 1 is 0 in every step";
        EXPECT_TRUE(top_registers_marked(steps()[s])) << "fade in step " << s;
    }
    EXPECT_EQ(pc::machine().dac[15], 63);
    EXPECT_EQ(pc::machine().dac[16], 1);
    EXPECT_TRUE(top_registers_marked(pc::machine().dac));
    // The work block keeps the last step, a third; the saved block is unchanged.
    EXPECT_EQ(palr[1][15], 21);
    EXPECT_EQ(palr[0][15], 63);
}

// With the saved block still zero from SetUp, every quotient is 0, and Fade_In also ends on black.
TEST_F(Palette, FadesWithoutSavepalGoBlack) {
    mark_top_registers();
    record_steps();
    Fade_In();
    Fade_Out();
    ASSERT_EQ(steps().size(), 27u + 28u);
    for (const Dac& dac : steps()) {
        EXPECT_TRUE(std::all_of(dac.begin(), dac.begin() + 750, [](uint8_t v) { return v == 0; }));
        EXPECT_TRUE(top_registers_marked(dac));
    }
    EXPECT_TRUE(std::all_of(pc::machine().dac.begin(), pc::machine().dac.begin() + 750,
                            [](uint8_t v) { return v == 0; }));
}

TEST_F(Palette, EveryFadeStepIsShownDuringARetrace) {
    savepal();
    std::vector<bool> in_retrace;
    pc::add_show_listener([&in_retrace](const pc::Machine&) {
        // A status read during the retrace answers at once, without letting time pass.
        const uint64_t clock = pc::machine().clock_ms;
        // The read on the left must run before the clock is compared. A read that had to let time
        // pass could also return the retrace bit, and only the unchanged clock rules that out.
        in_retrace.push_back((pc::read_input_status() & pc::kRetraceBit) != 0 &&
                             pc::machine().clock_ms == clock);
    });
    pc::machine().clock_ms = 5;
    Fade_Out();
    ASSERT_EQ(in_retrace.size(), 28u);
    EXPECT_TRUE(std::all_of(in_retrace.begin(), in_retrace.end(), [](bool b) { return b; }));
}

TEST_F(Palette, WaitretReturnsAtOnceDuringARetrace) {
    pc::machine().clock_ms = 5;  // between two retraces
    waitret();
    const uint64_t reached = pc::machine().clock_ms;
    EXPECT_GT(reached, 5u);
    // The first call moved the clock into a retrace, so the second finds it running and must not
    // wait for the next one.
    waitret();
    EXPECT_EQ(pc::machine().clock_ms, reached);
}

}  // namespace
