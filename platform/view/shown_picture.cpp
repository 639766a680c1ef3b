// The picture a window shows and its change tracking, shared by every window host.
#include "platform/view/shown_picture.h"

#include <cstdio>
#include <string>

#include "platform/screen_size.h"
#include "platform/view/screenshot.h"

namespace pc {

// Composes the machine's picture beside the one last shown, compares the two, and converts only
// the differing runs into `argb`, which must therefore still hold the previous result unless
// `redraw` is set. The new picture and registers replace the old only after that comparison, so
// screenshot_shown saves what the last update took in, not the machine's present state.
ShownUpdate update_shown(ShownPicture& shown, const Machine& m, bool redraw, uint32_t* argb) {
    compose_picture(m, shown.composed);
    const bool everything = !shown.once || redraw || m.dac != shown.dac;
    if (everything) {
        // Changed registers can recolour pixels whose indices stayed equal, which find_changes
        // would miss.
        mark_all_changed(shown.changes);
        palette_argb(m.dac, shown.colours);
    } else if (!find_changes(shown.indices, shown.composed, shown.changes)) {
        return ShownUpdate::Nothing;
    }
    shown.once = true;
    shown.indices = shown.composed;
    shown.dac = m.dac;
    for (int y = 0; y < kScreenHeight; ++y) {
        for_each_run(shown.changes[static_cast<size_t>(y)], [&](const ChangedColumns& c) {
            const int at = y * kScreenWidth + c.first;
            indices_to_argb(shown.indices.data() + at, shown.colours, argb + at,
                            c.last - c.first + 1);
        });
    }
    return everything ? ShownUpdate::Everything : ShownUpdate::Changes;
}

void screenshot_shown(const ShownPicture& shown, const std::string& folder) {
    std::string error;
    const std::string name = save_screenshot(shown.indices, shown.dac, folder, error);
    if (name.empty()) {
        std::fprintf(stderr, "screenshot not saved: %s\n", error.c_str());
    } else {
        std::fprintf(stderr, "screenshot saved: %s\n", name.c_str());
    }
}

}  // namespace pc
