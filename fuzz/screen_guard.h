// Checks shared by the drawing fuzz targets: a fresh machine in the 256-colour mode, and the
// test that nothing wrote past the 64 000-byte image into the rest of the video window (the
// window is one array inside the machine, so AddressSanitizer alone would not see such a write).
#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace zfdk_fuzz {

// Power-on machine with the graphics mode set: image and the window's tail all 0.
inline void fresh_screen() {
    pc::reset_machine();
    pc::bios_set_mode(pc::kGraphicsMode);
}

// Aborts (a finding for libFuzzer) when a byte past the image is no longer 0.
inline void require_tail_untouched() {
    const auto& video = pc::machine().video;
    if (!std::all_of(video.begin() + pc::kScreenBytes, video.end(),
                     [](uint8_t b) { return b == 0; })) {
        std::abort();
    }
}

}  // namespace zfdk_fuzz
