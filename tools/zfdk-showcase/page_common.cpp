// The header band and the key wait every showcase screen uses. Rows 0 ... 12 and 187 ... 199
// belong to the header and the caption; the screens draw between them.
#include <cstdint>
#include <cstdio>

#include "pages.h"
#include "platform/pc.h"
#include "schrift/schrift.h"

namespace {

constexpr uint16_t kTitleColour = 39;    // rows 40 ... 44: red to yellow
constexpr uint16_t kHintColour = 19;     // rows 20 ... 24: dim greys
constexpr uint16_t kCaptionColour = 25;  // rows 26 ... 30: light greys

}  // namespace

void page_header(int number, const char* title, const char* routines) {
    char line[80];
    std::snprintf(line, sizeof line, "%d  %s", number, title);
    printu(4, 3, kTitleColour, 0, line);
    printu(192, 3, kHintColour, 0, "any key: next   Esc: leave");
    printu(4, 192, kCaptionColour, 0, routines);
}

bool next_key() {
    const int code = pc::getch();
    if (code == 0) {
        pc::getch();  // an extended key delivers 0 and then its scan code: one press, one page
    }
    return code != kEscape;
}
