// Fuzz target for zfdk-draw's script reader and the routine table that runs its calls. Any
// bytes are read without a fault; every refusal names the script and line; every accepted call
// has one argument per parameter letter; the script held in memory (the playground's way) reads
// as the stream does, call for call and message for message. The first calls of an accepted
// script then run on a fresh screen, skipping fills with corners outside -160 ... 480, which
// would be slow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "screen_guard.h"
#include "script_reader.h"

namespace {

constexpr size_t kMaxRunCalls = 32;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool slow_fill(const Call& call) {
    const std::string name = call.routine->name;
    if (name != "dreieck" && name != "viereck") {
        return false;
    }
    return std::any_of(call.args.begin(), call.args.end() - 1,
                       [](const Arg& a) { return a.number < -160 || a.number > 480; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Call> calls;
    TextNotes notes;
    std::ostringstream errors;
    const bool good = read_script(
        in, "s",
        [&](const Call& call) {
            note_text(call, notes);
            if (calls.size() < kMaxRunCalls) {
                calls.push_back(call);
            }
        },
        errors);
    check(good == errors.str().empty());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream from_memory;
    size_t same_calls = 0;
    const int bad = check_script(
        string_lines(text),
        [&](const Call& call) {
            check(same_calls < calls.size() || calls.size() == kMaxRunCalls);
            if (same_calls < calls.size()) {
                const Call& seen = calls[same_calls++];
                check(call.routine == seen.routine && call.line == seen.line &&
                      std::equal(call.args.begin(), call.args.end(), seen.args.begin(),
                                 seen.args.end(), [](const Arg& a, const Arg& b) {
                                     return a.number == b.number && a.text == b.text;
                                 }));
            }
        },
        [&](int line, const std::string& message) {
            from_memory << "s:" << line << ": " << message << '\n';
        });
    if (bad > kMaxReported) {
        from_memory << "s: " << more_bad_lines(bad) << '\n';
    }
    check(from_memory.str() == errors.str() && same_calls == calls.size());
    check(notes.missing.size() <= kMaxNotedRuns);
    std::istringstream lines(errors.str());
    for (std::string line; std::getline(lines, line);) {
        check(line.rfind("s:", 0) == 0);
        check(line.size() < 256);
    }
    if (!good) {
        return 0;
    }
    for (const Call& call : calls) {
        check(call.routine != nullptr && call.args.size() == std::strlen(call.routine->params));
    }

    zfdk_fuzz::fresh_screen();
    std::string out;
    for (size_t k = 0; k < calls.size(); ++k) {
        if (!slow_fill(calls[k])) {
            calls[k].routine->call(calls[k].args.data(), out);
        }
    }
    zfdk_fuzz::require_tail_untouched();
    return 0;
}
