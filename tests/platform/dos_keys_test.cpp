// The DOS key table every host shares: control and extended keys from key presses, characters
// from text input, and the key names hosts map their own keys by.
#include "platform/machine/dos_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/machine/code_page_437.h"

namespace {

using Codes = std::vector<uint8_t>;
using pc::Key;

constexpr pc::KeyMods kNone{};
constexpr pc::KeyMods kShift{true, false, false, false};
constexpr pc::KeyMods kCtrl{false, true, false, false};
constexpr pc::KeyMods kCtrlShift{true, true, false, false};
constexpr pc::KeyMods kCtrlAlt{false, true, true, false};
constexpr pc::KeyMods kNumLock{false, false, false, true};

TEST(DosKeys, KeyPressesGiveTheConsoleCodes) {
    struct Case {
        Key key;
        pc::KeyMods mods;
        Codes codes;
    };
    const Case cases[] = {
        {Key::Enter, kNone, {13}},
        {Key::NumpadEnter, kNumLock, {13}},
        {Key::Backspace, kNone, {8}},
        {Key::Tab, kNone, {9}},
        {Key::Tab, kShift, {0, 15}},
        {Key::Escape, kNone, {27}},
        {Key::A, kCtrl, {1}},
        {Key::C, kCtrlShift, {3}},
        {Key::Z, kCtrl, {26}},
        {Key::ArrowUp, kNone, {0, 72}},
        {Key::ArrowDown, kNone, {0, 80}},
        {Key::ArrowLeft, kNone, {0, 75}},
        {Key::ArrowRight, kNone, {0, 77}},
        {Key::F1, kNone, {0, 59}},
        {Key::F10, kNone, {0, 68}},
        {Key::F11, kNone, {0, 133}},
        {Key::F12, kNone, {0, 134}},
        {Key::Home, kNone, {0, 71}},
        {Key::End, kNone, {0, 79}},
        {Key::PageUp, kNone, {0, 73}},
        {Key::PageDown, kNone, {0, 81}},
        {Key::Insert, kNone, {0, 82}},
        {Key::Delete, kShift, {0, 83}},
        {Key::Numpad8, kNone, {0, 72}},  // keypad without Num Lock: cursor keys
        {Key::Numpad0, kNone, {0, 82}},
        {Key::NumpadDecimal, kNone, {0, 83}},
        // Characters come from text input, so their key presses give nothing here.
        {Key::A, kNone, {}},
        {Key::A, kShift, {}},
        {Key::Numpad8, kNumLock, {}},
        {Key::Numpad5, kNone, {}},  // the keypad's middle key had no cursor role
        {Key::A, kCtrlAlt, {}},     // AltGr on some systems: text input's
        {Key::None, kCtrl, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::dos_key_codes(c.key, c.mods), c.codes) << pc::key_name(c.key);
    }
}

TEST(DosKeys, HostsNameKeysAsBrowsersDo) {
    const std::pair<const char*, Key> cases[] = {
        {"KeyA", Key::A},
        {"KeyZ", Key::Z},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::NumpadEnter},
        {"ArrowUp", Key::ArrowUp},
        {"F1", Key::F1},
        {"F12", Key::F12},
        {"Home", Key::Home},
        {"Numpad5", Key::Numpad5},
        {"NumpadDecimal", Key::NumpadDecimal},
        // Keys without codes of their own, and names no key has.
        {"Space", Key::None},
        {"ShiftLeft", Key::None},
        {"Digit1", Key::None},
        {"keya", Key::None},
        {"", Key::None},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(pc::key_named(name), key) << name;
    }
    // Every key has one name that leads back to it.
    std::set<std::string> names;
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::NumpadEnter); ++k) {
        const std::string name(pc::key_name(static_cast<Key>(k)));
        EXPECT_EQ(pc::key_named(name), static_cast<Key>(k)) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
}

TEST(DosKeys, TextGivesOneCodePerCharacter) {
    EXPECT_EQ(pc::dos_text_codes("A"), (Codes{65}));
    EXPECT_EQ(pc::dos_text_codes("aB~ "), (Codes{97, 66, 126, 32}));
    // German letters as a DOS keyboard typed them (code page 437).
    EXPECT_EQ(pc::dos_text_codes("\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df"),
              (Codes{132, 148, 129, 142, 153, 154, 225}));
    EXPECT_EQ(pc::dos_text_codes("\u00b0\u00f1"), (Codes{248, 164}));
    // Characters the code page lacks, and broken UTF-8, are left out.
    EXPECT_EQ(pc::dos_text_codes("x\u20acy"), (Codes{120, 121}));
    const char broken[] = {'\xff', 'a', '\xc3', 0};  // stray lead byte, cut-off sequence
    EXPECT_EQ(pc::dos_text_codes(broken), (Codes{97}));
    EXPECT_EQ(pc::dos_text_codes(""), Codes{});
}

TEST(CodePage437, UpperHalfIsUniqueAndNotAscii) {
    const std::set<uint16_t> distinct(pc::kCodePage437High.begin(), pc::kCodePage437High.end());
    EXPECT_EQ(distinct.size(), pc::kCodePage437High.size());
    EXPECT_GE(*distinct.begin(), 0x00A0);
}

}  // namespace
