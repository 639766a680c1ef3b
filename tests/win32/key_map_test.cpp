// Windows' virtual keys onto the shared key table: the keypad and the cursor block share
// virtual keys and differ only by the extended flag, which must decide which key it is.
#include "platform/win32/key_map.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using pc::Key;

TEST(Win32KeyMap, VirtualKeysAreThePhysicalKeys) {
    struct Case {
        uint32_t vk;
        bool extended;
        Key key;
    };
    const Case cases[] = {
        {'A', false, Key::A},
        {'Z', false, Key::Z},
        {VK_F1, false, Key::F1},
        {VK_F12, false, Key::F12},
        {VK_RETURN, false, Key::Enter},
        {VK_RETURN, true, Key::NumpadEnter},
        {VK_BACK, false, Key::Backspace},
        {VK_TAB, false, Key::Tab},
        {VK_ESCAPE, false, Key::Escape},
        // The cursor block comes with the extended flag ...
        {VK_UP, true, Key::ArrowUp},
        {VK_LEFT, true, Key::ArrowLeft},
        {VK_INSERT, true, Key::Insert},
        {VK_DELETE, true, Key::Delete},
        {VK_PRIOR, true, Key::PageUp},
        {VK_END, true, Key::End},
        // ... the keypad without Num Lock sends the same virtual keys without it ...
        {VK_UP, false, Key::Numpad8},
        {VK_LEFT, false, Key::Numpad4},
        {VK_INSERT, false, Key::Numpad0},
        {VK_DELETE, false, Key::NumpadDecimal},
        {VK_CLEAR, false, Key::Numpad5},
        {VK_PRIOR, false, Key::Numpad9},
        // ... and with Num Lock keys of its own.
        {VK_NUMPAD0, false, Key::Numpad0},
        {VK_NUMPAD9, false, Key::Numpad9},
        {VK_DECIMAL, false, Key::NumpadDecimal},
        // Keys DOS never reported, and keys text input delivers.
        {VK_SHIFT, false, Key::None},
        {VK_SNAPSHOT, true, Key::None},
        {'1', false, Key::None},
        {VK_SPACE, false, Key::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::key_of_virtual(c.vk, c.extended), c.key)
            << "virtual key " << c.vk << (c.extended ? " extended" : "");
    }
}

TEST(Win32KeyMap, KeypadFollowsNumLockAsUnderDos) {
    pc::KeyMods off;
    pc::KeyMods on;
    on.num_lock = true;
    // The keypad's 8 without Num Lock is the up arrow (0, 72); with it, text gives the digit.
    EXPECT_EQ(pc::dos_key_codes(pc::key_of_virtual(VK_UP, false), off),
              (std::vector<uint8_t>{0, 72}));
    EXPECT_TRUE(pc::dos_key_codes(pc::key_of_virtual(VK_NUMPAD8, false), on).empty());
    // The cursor block's up arrow stays an arrow under Num Lock.
    EXPECT_EQ(pc::dos_key_codes(pc::key_of_virtual(VK_UP, true), on),
              (std::vector<uint8_t>{0, 72}));
}

}  // namespace
