/*
 * A single flag under the mutex says whose turn it is: run() sets it and sleeps until it clears,
 * while yield() and the end of main() clear it.
 */
#include "platform/libretro/program_turns.h"

namespace pc {

ProgramTurns::~ProgramTurns() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_) {
            // The thread still waits in main(); this turn wakes it only to return before body_, so
            // join() can finish.
            cancelled_ = true;
            program_turn_ = true;
            turn_changed_.notify_all();
        }
    }
    thread_.join();
}

void ProgramTurns::start(std::function<void()> body) {
    body_ = std::move(body);
    finished_ = false;
    thread_ = std::thread([this] { main(); });
}

void ProgramTurns::main() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        turn_changed_.wait(lock, [this] { return program_turn_; });
        started_ = true;
        if (cancelled_) {
            return;
        }
    }
    // Called unlocked, because yield() inside the body takes the same mutex.
    body_();
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    program_turn_ = false;
    turn_changed_.notify_all();
}

void ProgramTurns::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    // With the thread gone, nothing would clear program_turn_ and the wait below would never end.
    if (finished_) {
        return;
    }
    program_turn_ = true;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return !program_turn_; });
}

void ProgramTurns::yield() {
    std::unique_lock<std::mutex> lock(mutex_);
    program_turn_ = false;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return program_turn_; });
}

bool ProgramTurns::finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

}  // namespace pc
