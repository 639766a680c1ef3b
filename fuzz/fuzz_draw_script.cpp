// Fuzz target for zfdk-draw's script reader and the routine table that runs its calls. Any
// bytes are read without a fault; every refusal names the script and line; every accepted call
// has one argument per parameter letter. The first calls of an accepted script then run on a
// fresh screen, skipping fills with corners outside -160 ... 480, which would be slow.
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
    std::ostringstream out;
    for (size_t k = 0; k < calls.size(); ++k) {
        if (!slow_fill(calls[k])) {
            calls[k].routine->call(calls[k].args.data(), out);
        }
    }
    zfdk_fuzz::require_tail_untouched();
    return 0;
}
