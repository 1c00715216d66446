#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// One poll() loop with timers and file descriptor watches. Everything the
// simulator does happens in a callback of this loop; nothing ever spins.
class EventLoop {
public:
    using Clock = std::chrono::steady_clock;
    using TimerId = std::uint64_t;

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Runs fn once after delay. Returns an id for cancel().
    TimerId after(std::chrono::milliseconds delay, std::function<void()> fn);
    void cancel(TimerId id);

    // Calls fn(revents) whenever fd reports one of events (or an error/hang-up).
    void watch(int fd, short events, std::function<void(short)> fn);
    void setEvents(int fd, short events);
    void unwatch(int fd);

    // SIGTERM, SIGINT and SIGHUP end run() cleanly.
    void quitOnSignals();
    void quit() { running_ = false; }
    void run();

private:
    struct Watch {
        int fd;
        short events;
        std::function<void(short)> fn;
    };
    struct Timer {
        TimerId id;
        std::function<void()> fn;
    };

    int msUntilNextTimer() const;
    void runDueTimers();
    void pollOnce();

    std::multimap<Clock::time_point, Timer> timers_;
    std::vector<Watch> watches_;
    TimerId nextId_ = 1;
    bool running_ = false;
};
