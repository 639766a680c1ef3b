// SDL's keys through the window's mapping onto the shared key table: every key gives the codes
// the window always gave, and the two keys the window keeps for itself.
#include "platform/sdl2/key_map.h"
#include "platform/view/window_core.h"

#include <gtest/gtest.h>

namespace {

using Codes = std::vector<uint8_t>;

// Follows a key press through both steps: key_of and mods_of turn SDL's values into the shared key
// and modifiers, then dos_key_codes looks up the codes. A wrong result can therefore come from
// either the SDL mapping or the shared table.
Codes codes(SDL_Keycode sym, uint16_t mod) {
    return pc::dos_key_codes(pc::key_of(sym), pc::mods_of(mod));
}

TEST(KeyMap, SdlKeyPressesGiveTheConsoleCodes) {
    struct Case {
        SDL_Keycode sym;
        uint16_t mod;
        Codes codes;
    };
    // One code is a plain key, while a leading 0 marks an extended key whose second number
    // identifies it. Ctrl with a letter gives its place in the alphabet, so a is 1 and z is 26. F1
    // to F10 run from 59 to 68, but F11 and F12 are 133 and 134, so one offset cannot cover them
    // all. Keypad 8 depends on Num Lock, whereas Caps Lock leaves keypad 7 a cursor key.
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, {13}},
        {SDLK_KP_ENTER, KMOD_NUM, {13}},
        {SDLK_BACKSPACE, KMOD_NONE, {8}},
        {SDLK_TAB, KMOD_NONE, {9}},
        {SDLK_TAB, KMOD_LSHIFT, {0, 15}},
        {SDLK_TAB, KMOD_RSHIFT, {0, 15}},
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
        {SDLK_KP_7, KMOD_CAPS, {0, 71}},
        {SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
        // Characters come from text input, so their key presses give nothing here.
        {SDLK_a, KMOD_NONE, {}},
        {SDLK_a, KMOD_SHIFT, {}},
        {SDLK_SPACE, KMOD_NONE, {}},
        {SDLK_KP_8, KMOD_NUM, {}},
        {SDLK_KP_5, KMOD_NONE, {}},
        {SDLK_a, KMOD_LCTRL | KMOD_LALT, {}},  // AltGr on some systems: text input's
        {SDLK_LSHIFT, KMOD_LSHIFT, {}},
        {SDLK_RETURN2, KMOD_NONE, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(c.sym, c.mod), c.codes) << "key " << c.sym << " mod " << c.mod;
    }
}

// Shift does not stop a screenshot key from being recognised, and the left and right Ctrl or Alt
// keys tried here count alike.
TEST(KeyMap, WindowKeepsPrintScreenCtrlF5AltEnterAndAltF4) {
    const auto role = [](SDL_Keycode sym, uint16_t mod) {
        return pc::key_role(pc::key_of(sym), pc::mods_of(mod));
    };
    EXPECT_EQ(role(SDLK_PRINTSCREEN, KMOD_NONE), pc::KeyRole::Screenshot);
    EXPECT_EQ(role(SDLK_PRINTSCREEN, KMOD_LSHIFT), pc::KeyRole::Screenshot);
    EXPECT_EQ(role(SDLK_F5, KMOD_LCTRL), pc::KeyRole::Screenshot);
    EXPECT_EQ(role(SDLK_F5, KMOD_RCTRL | KMOD_LSHIFT), pc::KeyRole::Screenshot);
    EXPECT_EQ(role(SDLK_RETURN, KMOD_LALT), pc::KeyRole::ToggleFullscreen);
    EXPECT_EQ(role(SDLK_KP_ENTER, KMOD_RALT), pc::KeyRole::ToggleFullscreen);
    EXPECT_EQ(role(SDLK_F4, KMOD_LALT), pc::KeyRole::Close);
    // The remaining rows are near misses that must still reach the program: the same keys without
    // their modifier, Alt with an ordinary letter, and F5 with Alt in place of Ctrl.
    EXPECT_EQ(role(SDLK_RETURN, KMOD_NONE), pc::KeyRole::Program);
    EXPECT_EQ(role(SDLK_a, KMOD_LALT), pc::KeyRole::Program);
    EXPECT_EQ(role(SDLK_F4, KMOD_NONE), pc::KeyRole::Program);
    EXPECT_EQ(role(SDLK_F5, KMOD_NONE), pc::KeyRole::Program);
    EXPECT_EQ(role(SDLK_F5, KMOD_LALT), pc::KeyRole::Program);
}

}  // namespace
