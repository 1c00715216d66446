/*
 * Runs a single-threaded loop. Each turn polls the watched descriptors with a timeout set by the
 * earliest timer, calls the callbacks of ready descriptors, and then runs the timers that are due.
 * Timers sit in a multimap ordered by deadline, and there is one watch per descriptor. Signals
 * reach the loop through a self-pipe whose read end is just another watch, one that calls quit.
 */
#include "event_loop.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Self-pipe: the signal handler writes one byte, the loop sees it as readable.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    // errno is saved because the handler can interrupt code about to read it. A failed write is
    // ignored, since a full nonblocking pipe already holds a wake-up byte.
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EventLoop::EventLoop() = default;

EventLoop::~EventLoop() {
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

EventLoop::TimerId EventLoop::after(std::chrono::milliseconds delay, std::function<void()> fn) {
    TimerId id = nextId_++;
    timers_.emplace(Clock::now() + delay, Timer{id, std::move(fn)});
    return id;
}

void EventLoop::cancel(TimerId id) {
    std::erase_if(timers_, [id](const auto& entry) { return entry.second.id == id; });
}

void EventLoop::watch(int fd, short events, std::function<void(short)> fn) {
    unwatch(fd);
    watches_.push_back(Watch{fd, events, std::move(fn)});
}

void EventLoop::setEvents(int fd, short events) {
    for (auto& w : watches_)
        if (w.fd == fd)
            w.events = events;
}

void EventLoop::unwatch(int fd) {
    std::erase_if(watches_, [fd](const Watch& w) { return w.fd == fd; });
}

void EventLoop::quitOnSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &sa, nullptr);
    watch(signalPipe[0], POLLIN, [this](short) { quit(); });
}

// The wait is capped at 60 seconds and is never negative. With no timers it is -1, which lets poll
// block until a descriptor is ready.
int EventLoop::msUntilNextTimer() const {
    if (timers_.empty())
        return -1;
    auto left = timers_.begin()->first - Clock::now();
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 60000));
}

void EventLoop::runDueTimers() {
    auto now = Clock::now();
    // Take one due timer at a time: a callback may add or cancel others.
    while (running_ && !timers_.empty() && timers_.begin()->first <= now) {
        // The callback is moved out and its entry erased before the call, so a callback that adds
        // or cancels timers leaves the map consistent.
        auto fn = std::move(timers_.begin()->second.fn);
        timers_.erase(timers_.begin());
        fn();
    }
}

void EventLoop::pollOnce() {
    std::vector<pollfd> fds;
    for (const auto& w : watches_)
        fds.push_back(pollfd{w.fd, w.events, 0});
    int n = ::poll(fds.data(), fds.size(), msUntilNextTimer());
    // On a timeout or an error such as EINTR, nothing is dispatched; the due timers then run and
    // running_ is checked again.
    if (n <= 0)
        return;
    for (const auto& p : fds) {
        if (!p.revents || !running_)
            continue;
        // Look the watch up again: an earlier callback may have removed it.
        auto it = std::find_if(watches_.begin(), watches_.end(),
                               [&](const Watch& w) { return w.fd == p.fd; });
        if (it != watches_.end()) {
            // The callback is copied because it may unwatch its own descriptor, which would
            // destroy it mid-call.
            auto fn = it->fn;
            fn(p.revents);
        }
    }
}

void EventLoop::run() {
    running_ = true;
    while (running_) {
        pollOnce();
        runDueTimers();
    }
}
