#pragma once
// The text of corvel31 --list-ports.
#include "platform/devices/serial_devices.h"
#include <string>

// One line per device: its name, then the by-id links that lead to it.
std::string PortListing(const std::vector<SerialDevice>& devices);
