/*
 * A reader thread polls the child's pipe alongside a stop pipe, appends what arrives to text_
 * under mutex_ and wakes waiters on changed_. WaitFor sleeps on that condition until the text
 * appears, the pipe ends or the time runs out. The destructor writes a byte into the stop pipe so
 * that poll returns and the thread can be joined before the descriptors are closed.
 */
#include "support/output_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

OutputWatch::OutputWatch(int fd) : fd_(fd) {
    if (pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe to stop the output watch");
    reader_ = std::thread([this] { Gather(); });
}

OutputWatch::~OutputWatch() {
    (void)!write(stop_[1], "", 1);
    reader_.join();
    close(stop_[0]);
    close(stop_[1]);
    close(fd_);
}

void OutputWatch::Gather() {
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (poll(p, 2, -1) < 0 || p[1].revents)
            break;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        std::lock_guard lock(mutex_);
        if (n <= 0) {
            ended_ = true;
            changed_.notify_all();
            return;
        }
        text_.append(buffer, static_cast<std::size_t>(n));
        changed_.notify_all();
    }
}

// The predicate also stops on ended_, so the text is looked for again: a pipe that closed without
// it gives false.
bool OutputWatch::WaitFor(const std::string& text, int timeoutMs) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return ended_ || text_.find(text) != std::string::npos;
    }) && text_.find(text) != std::string::npos;
}

std::string OutputWatch::Text() const {
    std::lock_guard lock(mutex_);
    return text_;
}
