#pragma once
// Opening the device behind a port: checked, locked, non-blocking.
#include "platform/comm/open_failure.h"
#include "platform/comm/port_name.h"
#include "platform/comm/sim_child.h"
#include <memory>
#include <optional>
#include <string>

struct OpenedDevice {
    int fd = -1;
    std::string path;       // what messages name: the path as configured
    std::string target;     // the device it led to at the opening (a by-id link's ttyUSBn)
    bool plainFile = false; // a printer port writing to a file
    bool tty = false;
    bool pty = false; // a pseudo-terminal: no parity, eight bits always
    std::unique_ptr<SimChild> sim;
};

// Serial ports must be terminals; printer ports may be devices or plain files
// (appended to, created when missing unless under /dev). The device is locked
// with flock, so a second opening, here or in another program, fails with
// IE_OPEN. nullopt and err on failure; nothing is left open then.
std::optional<OpenedDevice> OpenDevice(const PortName& port, const DeviceSpec& spec,
                                       OpenFailure& err);
