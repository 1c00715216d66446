/*
 * Opens a non-blocking pseudo-terminal master and records the slave's path for the program under
 * test to open. The read methods wait with poll before each read, and send waits for room on
 * EAGAIN, so no call blocks on the descriptor itself. closeMaster sets the descriptor to -1, so
 * the destructor calling it again after an explicit close does nothing.
 */
#include "support/pty_pair.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // grantpt and unlockpt must both succeed before the slave path can be opened.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        throw std::runtime_error("ptsname failed");
    slavePath_ = name;
    // Raw on the master side too, so bytes pass unchanged in both directions.
    termios tio{};
    tcgetattr(master_, &tio);
    cfmakeraw(&tio);
    tcsetattr(master_, TCSANOW, &tio);
}

PtyPair::~PtyPair() {
    closeMaster();
}

void PtyPair::closeMaster() {
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

static bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

std::string PtyPair::readAvailable(int timeoutMs, int quietMs) {
    std::string out;
    int wait = timeoutMs;
    char buf[4096];
    // The first wait is timeoutMs; once bytes arrive it becomes quietMs, so with the defaults 1000
    // and 50 the read ends after 50 ms without new bytes.
    while (waitReadable(master_, wait)) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
        wait = quietMs;
    }
    return out;
}

std::string PtyPair::readExactly(size_t n, int timeoutMs) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    char buf[4096];
    while (out.size() < n) {
        // The time left is recomputed from one fixed deadline on each pass, so bytes arriving in
        // pieces never extend the total wait; a result shorter than n means the deadline or end of
        // data came first.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0 || !waitReadable(master_, static_cast<int>(left.count())))
            break;
        // Asking for no more than is still missing leaves any bytes after the n-th in the master
        // for a later read.
        ssize_t got = ::read(master_, buf, std::min(sizeof buf, n - out.size()));
        if (got <= 0)
            break;
        out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

void PtyPair::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 100);
        } else {
            throw std::runtime_error("write to pty master failed");
        }
    }
}
