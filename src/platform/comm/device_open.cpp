#include "platform/comm/device_open.h"
#include "platform/comm/comm.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr int kDeviceFlags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kFileFlags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The kernel's pseudo-terminal slaves (/dev/pts/N) have majors 136 to 143.
bool IsPseudoTerminal(const struct stat& st) {
    return S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

bool UnderDev(const std::string& path) {
    return path.rfind("/dev/", 0) == 0;
}

int CodeForErrno(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return IE_NOPEN;
    case EBUSY:
        return IE_OPEN;
    default:
        return IE_HARDWARE;
    }
}

std::string KindText(const PortName& port) {
    return port.kind == PortKind::Serial ? "a serial port" : "a printer port";
}

// What kind of thing the path names decides how it may be opened; anything
// but a device (or, for a printer, a file) is refused before it is opened,
// so nothing like a pipe or a folder can block or confuse the opening.
bool CheckKind(const PortName& port, const std::string& path, const struct stat& st,
               OpenFailure& err) {
    std::string what;
    if (S_ISDIR(st.st_mode))
        what = "is a folder, not " + KindText(port);
    else if (S_ISREG(st.st_mode) && port.kind == PortKind::Serial)
        what = "is a plain file, not a serial port (only a printer port may write to a file)";
    else if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode))
        what = "is not a device";
    if (what.empty())
        return true;
    err = {IE_HARDWARE, path + ": " + what};
    return false;
}

// -1 with err filled when the path cannot be opened as the port's device.
int OpenPath(const PortName& port, const std::string& path, OpenFailure& err) {
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    int statErr = errno;
    bool newFile =
        !exists && statErr == ENOENT && port.kind == PortKind::Printer && !UnderDev(path);
    if (!exists && !newFile) {
        err = {CodeForErrno(statErr), DescribeOpenError(path, statErr, port.text())};
        return -1;
    }
    if (exists && !CheckKind(port, path, st, err))
        return -1;
    bool file = newFile || S_ISREG(st.st_mode);
    int fd = ::open(path.c_str(), file ? kFileFlags : kDeviceFlags, 0644);
    if (fd < 0) {
        err = {CodeForErrno(errno), DescribeOpenError(path, errno, port.text())};
        return -1;
    }
    // The path may have changed between the look and the opening.
    if (fstat(fd, &st) != 0) {
        err = {IE_HARDWARE, DescribeOpenError(path, errno, port.text())};
        ::close(fd);
        return -1;
    }
    if (!CheckKind(port, path, st, err)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the descriptor really is: a /dev/serial/by-id/ link may lead to
// another ttyUSBn after every replug, and the user should see which.
std::string OpenedTarget(int fd, const std::string& path) {
    char target[4096];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(self.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : path;
}

bool Lock(int fd, const std::string& path, OpenFailure& err) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return true; // a file system without locks is no reason to refuse the port
    err = {IE_OPEN, path + ": in use by another program (or already open in this one)"};
    return false;
}

std::optional<OpenedDevice> OpenSimulator(const DeviceSpec& spec, OpenFailure& err) {
    OpenedDevice dev;
    dev.sim = SimChild::Start(spec.simArgs, dev.fd, err);
    if (!dev.sim)
        return std::nullopt;
    dev.path = "tnc-sim on " + dev.sim->linePath();
    dev.tty = true;
    dev.pty = true;
    return dev;
}

} // namespace

std::optional<OpenedDevice> OpenDevice(const PortName& port, const DeviceSpec& spec,
                                       OpenFailure& err) {
    if (spec.simulator)
        return OpenSimulator(spec, err);
    OpenedDevice dev;
    dev.path = spec.path;
    dev.fd = OpenPath(port, spec.path, err);
    if (dev.fd < 0)
        return std::nullopt;
    struct stat st {};
    fstat(dev.fd, &st);
    dev.plainFile = S_ISREG(st.st_mode);
    dev.tty = isatty(dev.fd);
    dev.pty = IsPseudoTerminal(st);
    dev.target = OpenedTarget(dev.fd, spec.path);
    if (port.kind == PortKind::Serial && !dev.tty) {
        err = {IE_HARDWARE, spec.path + ": is not a serial port (not a terminal device)"};
        ::close(dev.fd);
        return std::nullopt;
    }
    if (!Lock(dev.fd, spec.path, err)) {
        ::close(dev.fd);
        return std::nullopt;
    }
    return dev;
}
