/*
 * Stands in for a slow far end on a pseudo-terminal master. A thread started by the constructor
 * reads no faster than the given rate and may write a numbered line at fixed intervals. It stops
 * once what it has read ends with the end mark, or when the destructor sets stop_.
 */
#include "paced_line.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

PacedLine::PacedLine(int master, double charsPerSecond, std::string endMark, int sayEveryMs)
    : master_(master), rate_(charsPerSecond), endMark_(std::move(endMark)), sayEveryMs_(sayEveryMs),
      thread_([this] { Run(); }) {}

PacedLine::~PacedLine() {
    stop_ = true;
    // The thread sees stop_ within one 10 ms pass, so the join waits at most about that long.
    thread_.join();
}

double PacedLine::Seconds() const {
    // The time from the first byte read to the last one; both are set only in TakeUpTo.
    return std::chrono::duration<double>(last_ - first_).count();
}

// Every 10 ms it takes what the line's rate allows since the first byte;
// what it does not take waits in the kernel and the sender's queue.
void PacedLine::Run() {
    auto nextSay = Clock::now();
    while (!stop_ && !done_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = Clock::now();
        if (sayEveryMs_ > 0 && now >= nextSay) {
            const std::string line = "*** received " + std::to_string(++said_) + "\r\n";
            [[maybe_unused]] const ssize_t w = ::write(master_, line.data(), line.size());
            nextSay = now + std::chrono::milliseconds(sayEveryMs_);
        }
        // Before any byte arrives the budget is 1. After that it is 1 + rate × seconds since the
        // first byte. At 960/s and 0.5 s this allows 481, so with 400 already read, 81 more are
        // taken.
        const double allowed =
            read_.empty() ? 1 : 1 + rate_ * std::chrono::duration<double>(now - first_).count();
        const double wanted = std::min(allowed - static_cast<double>(read_.size()), 4096.0);
        if (wanted >= 1)
            TakeUpTo(static_cast<size_t>(wanted));
    }
}

void PacedLine::TakeUpTo(size_t most) {
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    // A zero timeout means an empty line never blocks the thread, so it keeps saying lines and
    // checking stop_.
    if (poll(&p, 1, 0) <= 0)
        return;
    const ssize_t n = ::read(master_, buf, std::min(most, sizeof buf));
    if (n <= 0)
        return;
    // first_ marks the first byte that arrived, so pacing and Seconds count from there.
    if (read_.empty())
        first_ = Clock::now();
    read_.append(buf, static_cast<size_t>(n));
    last_ = Clock::now();
    // Done only when the end mark sits at the very end of all bytes read so far.
    if (read_.ends_with(endMark_))
        done_ = true;
}

Pty OpenPty() {
    Pty pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(pty.master);
    unlockpt(pty.master);
    pty.slave = ptsname(pty.master);
    termios t{};
    tcgetattr(pty.master, &t);
    // Raw mode passes bytes unchanged, with no echo back to the writer and no CR/NL translation.
    cfmakeraw(&t);
    tcsetattr(pty.master, TCSANOW, &t);
    return pty;
}
