// Windows' virtual keys as the machine's host-neutral keys, so the DOS codes come from the one
// table in the machine. Virtual keys follow the keyboard layout (as SDL's key codes do), so a
// letter is the one printed on the key. The keypad's keys are told
// from the cursor block by the extended-key flag Windows gives with each press.
#pragma once

#include <cstdint>

#include "platform/machine/dos_keys.h"

namespace pc {

// The key a press of virtual key `vk` stands for; `extended` is bit 24 of the message's
// lParam (set for the cursor block and the keypad's Enter). None for every other key.
Key key_of_virtual(uint32_t vk, bool extended);

}  // namespace pc
