// Scripted input as the machine takes it: the events in time order, one at a time, and a look
// ahead to the next key press (a scripted key wait jumps the clock to it). A source may read a
// file as it goes, so a session of any length needs no more memory than a few events.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/machine/input_event.h"

namespace pc {

class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // The next event; false after the last.
    virtual bool next(InputEvent& event) = 0;
    // The time of the first key press among the events from number `index` on (counted from
    // 0, as `next` gives them; `index` never goes back); false when there is none.
    virtual bool next_key(uint64_t index, uint64_t& time) = 0;
};

// The events of a list, held in memory.
std::unique_ptr<ScriptSource> listed_script(std::vector<InputEvent> events);

}  // namespace pc
