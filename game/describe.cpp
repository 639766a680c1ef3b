// The game's words for its picture, for people who cannot see it. The title is the game's
// first picture and waits for a key; the result screen is the next that waits for one.
#include <string>

#include "game/zfdk.h"

namespace zfdk {

const char* describe(bool waiting, bool watching, int pictures) {
    static std::string words;
    const auto n = [](int value) { return std::to_string(value); };
    if (watching) {
        words = "Watching a recording: score " + n(punkte) + ".";
    } else if (waiting && pictures <= 1) {
        return "Title: Zap Flim Dorrbax Kuvane. Press a key, the Key button or the picture to "
               "start.";
    } else if (!waiting) {
        words = "Playing, score " + n(punkte) + ".";
    } else {
        words = "Result: score " + n(punkte) + ", " + n(personget) + " figures hit of " +
                n(person) + " launched. Press a key for the credits.";
    }
    return words.c_str();
}

}  // namespace zfdk
