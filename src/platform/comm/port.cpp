#include "platform/comm/port.h"
#include "platform/comm/line_settings.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

Port::Port(int id, std::string name, OpenedDevice device, UINT cbInQueue, UINT cbOutQueue)
    : id_(id), name_(std::move(name)), path_(std::move(device.path)),
      target_(std::move(device.target)), fd_(device.fd), plainFile_(device.plainFile),
      tty_(device.tty), pty_(device.pty), sim_(std::move(device.sim)), inQueueSize_(cbInQueue),
      tx_(cbOutQueue), lineErrors_(device.fd) {
    watchSimulator();
}

Port::~Port() {
    close();
}

int Port::setState(const DCB& dcb) {
    termios tio{};
    if (tty_ && tcgetattr(fd_, &tio) != 0)
        return IE_HARDWARE;
    // The simulator does XON/XOFF itself, as a TNC does; the pty must not.
    if (int code = DcbToTermios(dcb, tio, !sim_))
        return code;
    if (pty_)
        KeepPseudoTerminalFraming(tio);
    if (tty_ && tcsetattr(fd_, TCSANOW, &tio) != 0)
        return IE_HARDWARE;
    dcb_ = dcb;
    return 0;
}

void Port::makeRaw() {
    if (tty_)
        MakeRaw(fd_);
}

DCB Port::state() const {
    DCB dcb = dcb_;
    dcb.Id = static_cast<BYTE>(id_);
    return dcb;
}

// Reported once: ReadComm returns -1 once and GetCommError gives CE_IOE; the
// transmit queue goes, since nothing will take it any more. The text names
// the link as configured and the device it led to, which is what a user
// looks for after pulling out a USB adapter.
void Port::fail(const std::string& why) {
    if (failed_)
        return;
    failed_ = true;
    const bool viaLink = !target_.empty() && target_ != path_;
    failure_ = path_ + (viaLink ? " (" + target_ + ")" : std::string()) + ": " + why;
    readErrorPending_ = true;
    errors_ |= CE_IOE;
    tx_.clear();
    priority_.reset();
    watchWrites();
    std::fprintf(stderr, "%s: %s\n", name_.c_str(), failure_.c_str());
}

void Port::close() {
    if (closed_)
        return;
    closed_ = true;
    hwnd_ = nullptr;
    sendRemaining();
    retireWatches();
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    sim_.reset(); // the simulator sees the hang-up, then SIGTERM
}
