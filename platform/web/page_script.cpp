// A page's program reads the recording its page hands it (Module.zfdkWatch: the bytes of a
// #rec= link's text or of an opened file) from memory, by the rules of every input file; the
// stream library that reading a file needs would double the page's size. A bad line is told to
// the page, which shows it, as FILE:LINE: CAUSE.
#include <emscripten.h>

#include <string>

#include "platform/entry/script_file.h"

namespace {

// clang-format off
EM_JS(int, js_watched_size, (), {
    return Module.zfdkWatch.bytes.length;
});

EM_JS(void, js_watched_copy, (char* to), {
    HEAPU8.set(Module.zfdkWatch.bytes, to);
});

EM_JS(void, js_watched_refused, (const char* why), {
    Module.zfdkHost.refused(UTF8ToString(why));
});
// clang-format on

}  // namespace

namespace pc {

// The page's program has a fixed heap: the text and its events must fit beside the program, so
// a larger recording (a whole afternoon's play, or a link packed to unpack into a flood) is
// refused before it is copied rather than ending the program out of memory mid-way.
constexpr size_t kMaxWatchedBytes = 1 << 20;

std::unique_ptr<ScriptSource> open_script(const std::string&, const std::string& path,
                                          std::string& error) {
    if (static_cast<size_t>(js_watched_size()) > kMaxWatchedBytes) {
        error = path + ": larger than " + std::to_string(kMaxWatchedBytes) +
                " bytes, too large to watch here";
        js_watched_refused(error.c_str());
        return nullptr;
    }
    std::string text(static_cast<size_t>(js_watched_size()), '\0');
    js_watched_copy(text.data());
    std::vector<InputEvent> events;
    if (!parse_input_text(text, path, events, error)) {
        js_watched_refused(error.c_str());
        return nullptr;
    }
    return listed_script(std::move(events));
}

}  // namespace pc
