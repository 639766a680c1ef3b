// A listed script: the key look-ahead keeps its place, so every key wait of a run together
// walks the list once.
#include "platform/machine/script_source.h"

#include <algorithm>

namespace pc {
namespace {

class ListedScript : public ScriptSource {
public:
    explicit ListedScript(std::vector<InputEvent> events) : events_(std::move(events)) {}

    bool next(InputEvent& event) override {
        if (next_ == events_.size()) {
            return false;
        }
        event = events_[next_++];
        return true;
    }

    bool next_key(uint64_t index, uint64_t& time) override {
        size_t k = std::max<size_t>(static_cast<size_t>(index), key_);
        while (k < events_.size() && events_[k].kind != InputEvent::Kind::Key) {
            ++k;
        }
        key_ = k;
        if (k == events_.size()) {
            return false;
        }
        time = events_[k].time;
        return true;
    }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    size_t key_ = 0;  // no key press lies between the index asked last and here
};

}  // namespace

std::unique_ptr<ScriptSource> listed_script(std::vector<InputEvent> events) {
    return std::make_unique<ListedScript>(std::move(events));
}

}  // namespace pc
