// zfdk-showcase: the library's living manual, one screen after another (lines, triangles,
// circles, panels, the font, line input, a palette fade, the cursor shapes). Any key moves on,
// Escape leaves. Runs on the emulated PC through the host entry, in a window or headless.
#include "graphic/graphic.h"
#include "pages.h"
#include "platform/pc.h"
#include "platform/program.h"
#ifdef ZFDK_ICON
#include "game/icon/icon.h"
#endif

namespace {

constexpr bool (*kPages[])() = {page_lines, page_triangles, page_circles, page_panels,
                                page_font,  page_input,     page_fade,    page_cursor};

int showcase_main() {
    opengraph(pc::kGraphicsMode);
    for (bool (*page)() : kPages) {
        if (!page()) {
            break;
        }
    }
    text();
    return 0;
}

const char* describe(bool, bool, int) {
    return "A screen of the library's showcase: any key moves on, Escape leaves.";
}

}  // namespace

int main(int argc, char** argv) {
    pc::ProgramInfo info{"zfdk-showcase", "the drawing library's screens, one after another",
                         "ZFDK Showcase"};
    info.describe = describe;
#ifdef ZFDK_ICON
    info.icon = zfdk::kIconArgb;
    info.icon_size = zfdk::kIconSize;
#endif
    return pc::run_program(argc, argv, info, showcase_main);
}
