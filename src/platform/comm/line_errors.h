#pragma once
// Line errors from the kernel's counters of a serial device.
#include <linux/serial.h>

class LineErrorCounter {
public:
    // Takes the counts of fd as the starting point. Devices without counters
    // (pseudo-terminals, printers) simply never report line errors.
    explicit LineErrorCounter(int fd);
    // CE_* flags for the errors counted since the last call.
    int take(int fd);

private:
    bool available_ = false;
    serial_icounter_struct last_{};
};
