/*
 * Turns the kernel's serial counters (TIOCGICOUNT) into CE_* flags by comparing each reading with
 * the one before.
 */
#include "platform/comm/line_errors.h"
#include "platform/comm/comm.h"

#include <sys/ioctl.h>

LineErrorCounter::LineErrorCounter(int fd) {
    available_ = ioctl(fd, TIOCGICOUNT, &last_) == 0;
}

int LineErrorCounter::take(int fd) {
    serial_icounter_struct now{};
    if (!available_ || ioctl(fd, TIOCGICOUNT, &now) != 0)
        return 0;
    int flags = 0;
    if (now.frame != last_.frame)
        flags |= CE_FRAME;
    if (now.overrun != last_.overrun)
        flags |= CE_OVERRUN;
    if (now.parity != last_.parity)
        flags |= CE_RXPARITY;
    if (now.brk != last_.brk)
        flags |= CE_BREAK;
    if (now.buf_overrun != last_.buf_overrun)
        flags |= CE_RXOVER;
    // Keeping the new reading means each error is reported once, on the first take after it was
    // counted.
    last_ = now;
    return flags;
}
