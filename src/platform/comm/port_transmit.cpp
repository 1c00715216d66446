#include "platform/comm/port.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Hands the device as much as it takes now: the priority byte first, then
// the queue. What is left waits for the device to become writable.
void Port::drain() {
    while (!failed_ && fd_ >= 0) {
        char one = priority_.value_or(0);
        std::span<const char> next = priority_ ? std::span<const char>(&one, 1)
                                     : txHeld_ ? std::span<const char>()
                                               : tx_.front();
        if (next.empty())
            break;
        ssize_t n = ::write(fd_, next.data(), next.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        if (n <= 0) {
            fail(n < 0 ? std::strerror(errno) : "the device takes no more bytes");
            break;
        }
        if (priority_)
            priority_.reset();
        else
            tx_.pop(static_cast<size_t>(n));
    }
    watchWrites();
}

int Port::write(const char* data, int n) {
    drain();
    if (failed_ || closed_)
        return -1;
    if (n <= 0)
        return 0;
    size_t taken = tx_.push(data, static_cast<size_t>(n));
    drain();
    if (failed_)
        return -1;
    if (taken == static_cast<size_t>(n))
        return n;
    errors_ |= CE_TXFULL;
    return taken ? -static_cast<int>(taken) : -1;
}

int Port::transmitChar(char ch) {
    drain();
    if (failed_ || closed_ || priority_)
        return -1;
    priority_ = ch;
    drain();
    return failed_ ? -1 : 0;
}

void Port::flushTransmit() {
    tx_.clear();
    priority_.reset();
    if (tty_)
        tcflush(fd_, TCOFLUSH);
    watchWrites();
}

namespace {

using Clock = std::chrono::steady_clock;

int MillisLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

} // namespace

// At most about a second: a TNC that holds us with XOFF must not hang the
// program on its way out. What the kernel still holds after that is dropped,
// or closing the device would wait for it (up to 30 s on a serial port).
void Port::sendRemaining() {
    auto deadline = Clock::now() + std::chrono::seconds(1);
    drain();
    while (!failed_ && (priority_ || (!txHeld_ && !tx_.empty())) && MillisLeft(deadline) > 0) {
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, MillisLeft(deadline));
        drain();
    }
    if (!tty_ || failed_)
        return;
    int pending = 0;
    while (ioctl(fd_, TIOCOUTQ, &pending) == 0 && pending > 0 && MillisLeft(deadline) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (pending > 0)
        tcflush(fd_, TCOFLUSH);
}
