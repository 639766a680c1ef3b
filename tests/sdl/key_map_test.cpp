// Host keys to DOS console codes: control and extended keys from key presses, characters from
// text input, and the two keys the window keeps for itself.
#include "platform/sdl2/key_map.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/sdl2/code_page_437.h"

namespace {

using Codes = std::vector<uint8_t>;

TEST(KeyMap, KeyPressesGiveTheConsoleCodes) {
    struct Case {
        SDL_Keycode sym;
        uint16_t mod;
        Codes codes;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, {13}},
        {SDLK_KP_ENTER, KMOD_NUM, {13}},
        {SDLK_BACKSPACE, KMOD_NONE, {8}},
        {SDLK_TAB, KMOD_NONE, {9}},
        {SDLK_TAB, KMOD_LSHIFT, {0, 15}},
        {SDLK_ESCAPE, KMOD_NONE, {27}},
        {SDLK_a, KMOD_LCTRL, {1}},
        {SDLK_c, KMOD_RCTRL | KMOD_SHIFT, {3}},
        {SDLK_z, KMOD_LCTRL, {26}},
        {SDLK_UP, KMOD_NONE, {0, 72}},
        {SDLK_DOWN, KMOD_NONE, {0, 80}},
        {SDLK_LEFT, KMOD_NONE, {0, 75}},
        {SDLK_RIGHT, KMOD_NONE, {0, 77}},
        {SDLK_F1, KMOD_NONE, {0, 59}},
        {SDLK_F10, KMOD_NONE, {0, 68}},
        {SDLK_F11, KMOD_NONE, {0, 133}},
        {SDLK_F12, KMOD_NONE, {0, 134}},
        {SDLK_HOME, KMOD_NONE, {0, 71}},
        {SDLK_END, KMOD_NONE, {0, 79}},
        {SDLK_PAGEUP, KMOD_NONE, {0, 73}},
        {SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
        {SDLK_INSERT, KMOD_NONE, {0, 82}},
        {SDLK_DELETE, KMOD_NONE, {0, 83}},
        {SDLK_KP_8, KMOD_NONE, {0, 72}},  // keypad without Num Lock: cursor keys
        {SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
        // Characters come from text input, so their key presses give nothing here.
        {SDLK_a, KMOD_NONE, {}},
        {SDLK_a, KMOD_SHIFT, {}},
        {SDLK_SPACE, KMOD_NONE, {}},
        {SDLK_KP_8, KMOD_NUM, {}},
        {SDLK_a, KMOD_LCTRL | KMOD_LALT, {}},  // AltGr on some systems: text input's
        {SDLK_LSHIFT, KMOD_LSHIFT, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::dos_key_codes(c.sym, c.mod), c.codes) << "key " << c.sym << " mod " << c.mod;
    }
}

TEST(KeyMap, WindowKeepsPrintScreenAndAltEnter) {
    EXPECT_EQ(pc::key_role(SDLK_PRINTSCREEN, KMOD_NONE), pc::KeyRole::Screenshot);
    EXPECT_EQ(pc::key_role(SDLK_PRINTSCREEN, KMOD_LSHIFT), pc::KeyRole::Screenshot);
    EXPECT_EQ(pc::key_role(SDLK_RETURN, KMOD_LALT), pc::KeyRole::ToggleFullscreen);
    EXPECT_EQ(pc::key_role(SDLK_KP_ENTER, KMOD_RALT), pc::KeyRole::ToggleFullscreen);
    EXPECT_EQ(pc::key_role(SDLK_RETURN, KMOD_NONE), pc::KeyRole::Program);
    EXPECT_EQ(pc::key_role(SDLK_a, KMOD_LALT), pc::KeyRole::Program);
}

TEST(KeyMap, TextGivesOneCodePerCharacter) {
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
