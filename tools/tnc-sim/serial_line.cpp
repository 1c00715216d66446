/*
 * Drives the terminal tty through the event loop. open puts the device into raw mode and registers
 * onEvents; incoming bytes go straight to the read handler. Outgoing bytes collect in out_ and
 * leave through flush, which first writes the ahead_ bytes, then writes out_ all at once or in
 * timed bursts, and stops while held_ is set. updateWatch asks for POLLOUT only when something is
 * waiting and no pacing timer will write it. End of file or any hard error goes to hangup, which
 * stops watching, drops out_ and calls the handler once.
 */
#include "serial_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// B0 stands for any rate without a termios constant, including 0 when no baud was given; open then
// leaves the device's speed as it was.
speed_t speedFor(int baud) {
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

} // namespace

SerialLine::SerialLine(EventLoop& loop, int baud) : loop_(loop), baud_(baud) {}

SerialLine::~SerialLine() {
    if (fd_ >= 0) {
        loop_.unwatch(fd_);
        ::close(fd_);
    }
}

bool SerialLine::open(const std::string& path, std::string& error) {
    // Non-blocking so that reads and writes made from the loop never wait; O_NOCTTY keeps the tty
    // from becoming the process's controlling terminal.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        error = path + " is not a terminal: " + std::strerror(errno);
        return false;
    }
    // Raw mode: no echo, no line editing and no CR/LF translation, so bytes pass through
    // unchanged.
    cfmakeraw(&tio);
    // A TNC ignores the modem lines; flow control is XON/XOFF handled here.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    // With IXON and IXOFF cleared, the driver does not act on XON and XOFF; they arrive in the
    // read data instead.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (speed_t s = speedFor(baud_); s != B0)
        cfsetspeed(&tio, s);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        error = "cannot set raw mode on " + path + ": " + std::strerror(errno);
        return false;
    }
    // Starts with POLLIN only; updateWatch adds POLLOUT when there is output. The callback
    // captures this, which is why the destructor unwatches before it closes.
    loop_.watch(fd_, POLLIN, [this](short revents) { onEvents(revents); });
    return true;
}

// After a hang-up, output is dropped without error.
void SerialLine::send(std::string_view bytes) {
    if (hungUp_)
        return;
    out_.append(bytes);
    flush();
}

void SerialLine::sendAhead(char c) {
    if (hungUp_)
        return;
    ahead_ += c;
    flush();
}

// Releasing calls flush and so resumes writing. Holding only removes POLLOUT; a pace timer that is
// already armed still fires, and its flush then stops at held_.
void SerialLine::hold(bool on) {
    held_ = on;
    if (!held_)
        flush();
    else
        updateWatch();
}

// Input is read before output is flushed. A hang-up flag together with POLLIN is left to
// readInput, which will see 0 bytes or an error and hang up after delivering any last data.
void SerialLine::onEvents(short revents) {
    if (revents & POLLIN)
        readInput();
    if (!hungUp_ && (revents & POLLOUT))
        flush();
    // A hang-up with data still to read is reported by the read itself.
    if (!hungUp_ && (revents & (POLLHUP | POLLERR | POLLNVAL)) && !(revents & POLLIN))
        hangup();
}

// One read of up to 1024 bytes per event; if more is waiting, the next poll reports POLLIN again.
void SerialLine::readInput() {
    char buf[1024];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
        if (onRead_)
            onRead_(std::string_view(buf, static_cast<size_t>(n)));
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    hangup(); // 0 bytes or EIO: the far end has gone
}

// Polls with a zero timeout, so the loop ends as soon as nothing is waiting, and it stops after 64
// reads of at most 1024 bytes each.
void SerialLine::takeWaitingInput() {
    // Bounded: a terminal that keeps sending must not keep us from ending.
    for (int reads = 0; reads < 64 && fd_ >= 0 && !hungUp_; ++reads) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            return;
        readInput();
    }
}

// A partial write leaves the rest in ahead_, and updateWatch then asks for POLLOUT to finish it.
void SerialLine::writeAhead() {
    if (hungUp_ || ahead_.empty())
        return;
    ssize_t n = ::write(fd_, ahead_.data(), ahead_.size());
    if (n > 0)
        ahead_.erase(0, static_cast<size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
        hangup();
}

// ahead_ is written first and regardless of held_, so a flow control byte never waits behind
// queued output. While a pace timer is armed, nothing new is started, so bursts are never doubled.
void SerialLine::flush() {
    writeAhead();
    if (hungUp_ || held_ || out_.empty()) {
        updateWatch();
        return;
    }
    if (baud_ <= 0)
        writeSome(out_.size());
    else if (!paceTimerArmed_)
        schedulePacedWrite();
    updateWatch();
}

void SerialLine::writeSome(size_t limit) {
    size_t count = std::min(limit, out_.size());
    ssize_t n = ::write(fd_, out_.data(), count);
    if (n > 0)
        out_.erase(0, static_cast<size_t>(n));
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
        hangup();
}

// Paced output: one small burst at a time, then wait as long as those bytes
// take on the wire. Holding (XOFF) stops it before the next burst.
void SerialLine::schedulePacedWrite() {
    // About 1/50 of a second of output: at 1200 baud that is 1200 / 10 / 50 = 2 bytes, at 9600
    // baud 19 bytes, and at 110 baud 0, which is raised to 1.
    size_t burst = std::max<size_t>(1, static_cast<size_t>(baud_) / 10 / 50);
    size_t before = out_.size();
    writeSome(burst);
    size_t written = before - out_.size();
    // Nothing taken (the far end is full): POLLOUT says when to go on.
    if (out_.empty() || hungUp_ || written == 0)
        return;
    // The time those bytes take at 10 bits each: 2 bytes at 1200 baud give 2 × 10 × 1000 / 1200 =
    // 16 ms, and 1 byte at 110 baud gives 90 ms.
    auto ms = std::chrono::milliseconds(std::max<size_t>(1, written * 10 * 1000 / baud_));
    paceTimerArmed_ = true;
    loop_.after(ms, [this] {
        paceTimerArmed_ = false;
        flush();
    });
}

// POLLOUT is wanted for pending ahead_ bytes at any time, and for out_ only when it is not held
// and no pace timer will write it.
void SerialLine::updateWatch() {
    if (fd_ < 0 || hungUp_)
        return;
    bool wantOut = !ahead_.empty() || (!held_ && !out_.empty() && !paceTimerArmed_);
    loop_.setEvents(fd_, static_cast<short>(POLLIN | (wantOut ? POLLOUT : 0)));
}

// Runs once; later calls return at once, so the handler fires a single time.
void SerialLine::hangup() {
    if (hungUp_)
        return;
    hungUp_ = true;
    loop_.unwatch(fd_);
    out_.clear();
    if (onHangup_)
        onHangup_();
}
