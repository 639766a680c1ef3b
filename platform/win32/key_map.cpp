// Without Num Lock the keypad sends the cursor block's virtual keys, but without the extended
// flag; with it, VK_NUMPAD0 ... VK_NUMPAD9 and VK_DECIMAL. Both forms are the keypad here, so
// the DOS table decides by Num Lock, as DOS did.
#include "platform/win32/key_map.h"

#include <windows.h>

namespace pc {
namespace {

struct BlockKey {
    uint32_t vk;
    Key block;   // with the extended flag: the cursor block
    Key keypad;  // without: the keypad under Num Lock off
};

constexpr BlockKey kBlockKeys[] = {
    {VK_INSERT, Key::Insert, Key::Numpad0},       {VK_END, Key::End, Key::Numpad1},
    {VK_DOWN, Key::ArrowDown, Key::Numpad2},      {VK_NEXT, Key::PageDown, Key::Numpad3},
    {VK_LEFT, Key::ArrowLeft, Key::Numpad4},      {VK_CLEAR, Key::None, Key::Numpad5},
    {VK_RIGHT, Key::ArrowRight, Key::Numpad6},    {VK_HOME, Key::Home, Key::Numpad7},
    {VK_UP, Key::ArrowUp, Key::Numpad8},          {VK_PRIOR, Key::PageUp, Key::Numpad9},
    {VK_DELETE, Key::Delete, Key::NumpadDecimal},
};

}  // namespace

Key key_of_virtual(uint32_t vk, bool extended) {
    if (vk >= 'A' && vk <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(vk - 'A'));
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(vk - VK_F1));
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        return static_cast<Key>(static_cast<int>(Key::Numpad0) + static_cast<int>(vk - VK_NUMPAD0));
    }
    for (const BlockKey& k : kBlockKeys) {
        if (k.vk == vk) {
            return extended ? k.block : k.keypad;
        }
    }
    switch (vk) {
        case VK_RETURN:
            return extended ? Key::NumpadEnter : Key::Enter;
        case VK_BACK:
            return Key::Backspace;
        case VK_TAB:
            return Key::Tab;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_DECIMAL:
            return Key::NumpadDecimal;
        default:
            return Key::None;
    }
}

}  // namespace pc
