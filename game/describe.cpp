// The game's words for its picture, for people who cannot see it. The title is the game's
// first picture and waits for a key; the result screen is the next that waits for one.
#include <cstdio>

#include "game/zfdk.h"

namespace zfdk {

const char* describe(bool waiting, bool watching, int pictures) {
    static char words[160];
    if (watching) {
        std::snprintf(words, sizeof words, "Watching a recording: score %d.", punkte);
    } else if (waiting && pictures <= 1) {
        return "Title: Zap Flim Dorrbax Kuvane. Press a key, the Key button or the picture to "
               "start.";
    } else if (!waiting) {
        std::snprintf(words, sizeof words, "Playing, score %d.", punkte);
    } else {
        std::snprintf(words, sizeof words,
                      "Result: score %d, %d figures hit of %d launched. Press a key for the "
                      "credits.",
                      punkte, personget, person);
    }
    return words;
}

}  // namespace zfdk
