/*
 * Hands received bytes to ReadComm callers, reports a lost line once, and answers error and queue
 * status. Each entry first drains the transmit queue, so sending moves on even without an event
 * loop.
 */
#include "platform/comm/port.h"
#include "util/control_chars.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// A terminal read of 0 bytes in raw mode means the line hung up; the poll
// makes sure of it.
bool Port::hungUp() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
}

int Port::read(char* buf, int n) {
    drain(); // no event loop needed to keep the transmit side moving
    if (readErrorPending_) {
        readErrorPending_ = false;
        return -1;
    }
    if (failed_ || closed_ || plainFile_ || n <= 0)
        return 0;
    size_t limit = static_cast<size_t>(n);
    // During a notification pass the budget is the input queue size. With 1024 and a 4096-byte
    // buffer, one read takes at most 1024 bytes; once the budget is spent, read returns 0 without
    // touching the device and leaves drainedInPass_ false, so onReadable does not rearm.
    if (passBudget_ >= 0)
        limit = std::min(limit, static_cast<size_t>(passBudget_));
    if (limit == 0)
        return 0;
    ssize_t got = ::read(fd_, buf, limit);
    int err = errno;
    if (got > 0) {
        if (passBudget_ >= 0)
            passBudget_ -= got;
        return softwareFlow() ? takeFlowControl(buf, static_cast<int>(got)) : static_cast<int>(got);
    }
    // Only a read that finds nothing waiting sets drainedInPass_, and that flag is what lets
    // onReadable arm the watch again.
    if ((got < 0 && (err == EAGAIN || err == EINTR)) || (got == 0 && !hungUp())) {
        drainedInPass_ = true;
        return 0;
    }
    fail(got == 0 ? "the line hung up" : std::strerror(err));
    // This call already returns -1, so the pending flag that fail set is cleared to keep the next
    // call from reporting the loss twice.
    readErrorPending_ = false;
    return -1;
}

int Port::takeFlowControl(char* buf, int n) {
    bool wasHeld = txHeld_;
    int kept = 0;
    // Flow bytes are removed in place and the last one seen decides: "a", XOFF, "b", XON keeps
    // "ab" and leaves the queue released.
    for (int i = 0; i < n; ++i) {
        if (buf[i] == XON || buf[i] == XOFF)
            txHeld_ = buf[i] == XOFF;
        else
            buf[kept++] = buf[i];
    }
    if (wasHeld && !txHeld_)
        drain();
    return kept;
}

void Port::flushReceive() {
    if (tty_)
        tcflush(fd_, TCIFLUSH);
}

int Port::takeErrors(COMSTAT* stat) {
    drain();
    if (!failed_ && !closed_)
        errors_ |= lineErrors_.take(fd_);
    if (stat) {
        int waiting = 0;
        if (tty_ && !failed_ && !closed_ && ioctl(fd_, FIONREAD, &waiting) != 0)
            waiting = 0;
        stat->status = txHeld_ ? CSTF_XOFFHOLD : 0;
        stat->cbInQue = static_cast<UINT>(waiting);
        stat->cbOutQue = static_cast<UINT>(tx_.size() + (priority_ ? 1 : 0));
    }
    int errors = errors_;
    errors_ = 0;
    return errors;
}
