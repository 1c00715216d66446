/*
 * Converts a DCB into termios settings, and puts terminals into raw mode. DcbToTermios checks the
 * rate and byte size first. It then starts from cfmakeraw and layers size, parity, stop bits and
 * flow through small helpers, each of which clears its own bits before setting them.
 */
#include "platform/comm/line_settings.h"

namespace {

speed_t SpeedOf(UINT baud) {
    static constexpr struct {
        UINT baud;
        speed_t speed;
    } kSpeeds[] = {{110, B110},     {150, B150},     {300, B300},     {600, B600},
                   {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (auto [b, speed] : kSpeeds)
        if (b == baud)
            return speed;
    // B0 is not in the table, so it serves as the not-found answer: 9601 gives B0, and
    // DcbToTermios returns IE_BAUDRATE.
    return B0;
}

// CS5 is 0, so the answer comes apart from the flag.
bool SizeFlag(BYTE bits, tcflag_t& flag) {
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (bits < 5 || bits > 8)
        return false;
    flag = kSizes[bits - 5];
    return true;
}

bool SetParity(BYTE parity, tcflag_t& cflag) {
    // All three bits are cleared first so that, for example, a mark setting does not leave CMSPAR
    // behind when even parity follows.
    cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (parity) {
    case NOPARITY:
        return true;
    case ODDPARITY:
        cflag |= PARENB | PARODD;
        return true;
    case EVENPARITY:
        cflag |= PARENB;
        return true;
    case MARKPARITY:
        // With CMSPAR, PARODD selects mark (parity bit always 1), and leaving it out selects
        // space.
        cflag |= PARENB | PARODD | CMSPAR;
        return true;
    case SPACEPARITY:
        cflag |= PARENB | CMSPAR;
        return true;
    }
    return false;
}

bool SetStopBits(BYTE stopBits, tcflag_t& cflag) {
    cflag &= ~CSTOPB;
    if (stopBits == ONESTOPBIT)
        return true;
    // Linux gives 1.5 stop bits for CSTOPB with 5 data bits, 2 otherwise.
    if (stopBits == ONE5STOPBITS || stopBits == TWOSTOPBITS) {
        cflag |= CSTOPB;
        return true;
    }
    return false;
}

void SetFlow(const DCB& dcb, termios& tio, bool xonXoffOnLine) {
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cflag &= ~CRTSCTS;
    if (xonXoffOnLine && dcb.fOutX)
        tio.c_iflag |= IXON;
    if (xonXoffOnLine && dcb.fInX)
        tio.c_iflag |= IXOFF;
    // A zero character leaves the terminal's start or stop character as it was.
    if (dcb.XonChar)
        tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    if (dcb.XoffChar)
        tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    // Hardware flow is set whatever xonXoffOnLine says.
    if (dcb.fOutxCtsFlow || dcb.fRtsflow)
        tio.c_cflag |= CRTSCTS;
}

} // namespace

int DcbToTermios(const DCB& dcb, termios& tio, bool xonXoffOnLine) {
    speed_t speed = SpeedOf(dcb.BaudRate);
    if (speed == B0)
        return IE_BAUDRATE;
    // Rate and size fail before tio is touched; a parity or stop-bit failure comes after
    // cfmakeraw, so tio has already changed by then.
    tcflag_t size = 0;
    if (!SizeFlag(dcb.ByteSize, size))
        return IE_BYTESIZE;
    cfmakeraw(&tio);
    // Modem lines do not gate the line: a TNC need not raise carrier detect.
    tio.c_cflag |= CLOCAL | CREAD;
    // cfmakeraw has already chosen CS8; this replaces it with the requested size, e.g. 7 gives
    // CS7.
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | size;
    if (!SetParity(dcb.Parity, tio.c_cflag) || !SetStopBits(dcb.StopBits, tio.c_cflag))
        return IE_DEFAULT;
    SetFlow(dcb, tio, xonXoffOnLine);
    // One byte satisfies a read, so a non-blocking read of an empty line
    // fails with EAGAIN instead of returning 0, which means hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    return 0;
}

void KeepPseudoTerminalFraming(termios& tio) {
    tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD | CMSPAR)) | CS8;
}

void MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // Uses the same VMIN/VTIME as DcbToTermios, so a non-blocking read of an empty raw line
    // reports EAGAIN rather than a hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &tio);
}
