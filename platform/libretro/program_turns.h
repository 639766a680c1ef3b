// The program on a stack of its own: a DOS-style program owns its loop and waits inside its
// delays and key waits, while a frontend owns the loop and calls the core once a frame. The
// program runs on a thread of its own, and the two take turns: exactly one of them runs at a
// time, the other blocked on a condition variable (no spinning, no sleeping).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pc {

class ProgramTurns {
public:
    ProgramTurns() = default;
    ProgramTurns(const ProgramTurns&) = delete;
    ProgramTurns& operator=(const ProgramTurns&) = delete;
    // Ends a program that never had a turn without running it; one that has run must have
    // finished (the caller asks it to quit and gives it turns until then).
    ~ProgramTurns();

    // `body` is the program; it waits for its first turn.
    void start(std::function<void()> body);
    // The frontend's side: the program runs until it hands the turn back or ends.
    void run();
    // The program's side: hands the turn back and waits for the next.
    void yield();
    // The program has ended (or never started).
    bool finished() const;

private:
    void main();

    std::function<void()> body_;
    mutable std::mutex mutex_;
    std::condition_variable turn_changed_;
    bool program_turn_ = false;
    bool started_ = false;
    bool finished_ = true;
    bool cancelled_ = false;
    std::thread thread_;
};

}  // namespace pc
