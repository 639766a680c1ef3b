// A regular file is opened three times: once to check it, once for the events as they come
// due, and once for the look-ahead to the next key press, which runs ahead of the events.
#include "platform/entry/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/machine/input_stream.h"

namespace pc {
namespace {

class FileScript : public ScriptSource {
public:
    explicit FileScript(const std::string& path)
        : events_in_(path, std::ios::binary),
          keys_in_(path, std::ios::binary),
          events_(events_in_, path),
          keys_(keys_in_, path) {}

    bool opened() const {
        return events_in_.is_open() && keys_in_.is_open();
    }

    bool next(InputEvent& event) override {
        std::string error;  // the file was checked whole; a change since ends it here
        return events_.next(event, error);
    }

    bool next_key(uint64_t index, uint64_t& time) override {
        if (has_key_ && key_index_ >= index) {
            time = key_time_;
            return true;
        }
        InputEvent event;
        std::string error;
        while (keys_.next(event, error)) {
            const uint64_t k = keys_read_++;
            if (k >= index && event.kind == InputEvent::Kind::Key) {
                has_key_ = true;
                key_index_ = k;
                key_time_ = event.time;
                time = key_time_;
                return true;
            }
        }
        has_key_ = false;
        return false;
    }

private:
    std::ifstream events_in_;
    std::ifstream keys_in_;
    InputReader events_;
    InputReader keys_;
    uint64_t keys_read_ = 0;  // events the look-ahead has read
    bool has_key_ = false;    // the key press found last, with its number and time
    uint64_t key_index_ = 0;
    uint64_t key_time_ = 0;
};

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<ScriptSource> open_script(const std::string& program, const std::string& path,
                                          std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = program + ": " + path + ": cannot read: " + std::strerror(errno);
        return nullptr;
    }
    if (!is_regular_file(path)) {
        std::vector<InputEvent> events;
        if (!parse_input(in, path, events, error)) {
            return nullptr;
        }
        return listed_script(std::move(events));
    }
    InputReader check(in, path);
    for (InputEvent event; check.next(event, error);) {
    }
    if (!error.empty()) {
        return nullptr;
    }
    auto script = std::make_unique<FileScript>(path);
    if (!script->opened()) {
        error = program + ": " + path + ": cannot read: " + std::strerror(errno);
        return nullptr;
    }
    return script;
}

}  // namespace pc
