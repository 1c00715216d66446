#pragma once
// The serial devices on this machine, for the first system profile and
// corvel31 --list-ports.
#include <string>
#include <vector>

// Where Linux tells about serial devices; tests point these at a fixture.
struct SerialFolders {
    std::string sysClassTty = "/sys/class/tty";
    std::string byId = "/dev/serial/by-id";
};

// A link in /dev/serial/by-id and the device it leads to (/dev/ttyUSB0).
struct SerialLink {
    std::string link;
    std::string device;
};

// The links in a by-id folder, sorted by name; none when there is no folder.
std::vector<SerialLink> SerialByIdLinks(const std::string& byIdFolder);

// A device that is there, with the by-id links that lead to it.
struct SerialDevice {
    std::string device;
    std::vector<std::string> links;
};

// Every tty backed by hardware (a UART that answered the kernel's probe, a
// USB adapter, a modem), and every device a by-id link leads to, sorted.
std::vector<SerialDevice> SerialDevicesPresent(const SerialFolders& where = {});
