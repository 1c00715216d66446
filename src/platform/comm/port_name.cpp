/*
 * Turns a name such as "COM1" into a kind and a number, and turns a port into the device it uses.
 * The device comes from the port's [devices] profile entry, which names either a path or the
 * simulator, and otherwise from a default device node.
 */
#include "platform/comm/port_name.h"
#include "platform/profile/profile.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <strings.h>

std::string PortName::text() const {
    return (kind == PortKind::Serial ? "COM" : "LPT") + std::to_string(number);
}

std::optional<PortName> ParsePortName(const char* name) {
    if (!name)
        return std::nullopt;
    size_t len = std::strlen(name);
    // A trailing colon is dropped only from a five-character name, so "COM1:" parses while "COM10"
    // stays five long and is refused.
    if (len == 5 && name[4] == ':')
        len = 4;
    if (len != 4 || !std::isdigit(static_cast<unsigned char>(name[3])))
        return std::nullopt;
    int number = name[3] - '0';
    if (strncasecmp(name, "COM", 3) == 0 && number >= 1 && number <= 9)
        return PortName{PortKind::Serial, number};
    if (strncasecmp(name, "LPT", 3) == 0 && number >= 1 && number <= 3)
        return PortName{PortKind::Printer, number};
    return std::nullopt;
}

namespace {

std::string DefaultDevice(const PortName& port) {
    std::string index = std::to_string(port.number - 1);
    // Numbers are 1-based and device indexes are 0-based: COM1 gives /dev/ttyS0 and LPT2 gives
    // /dev/usb/lp1.
    return port.kind == PortKind::Serial ? "/dev/ttyS" + index : "/dev/usb/lp" + index;
}

// "sim" alone or followed by blank-separated arguments for the simulator.
bool ParseSimulator(const std::string& value, DeviceSpec& spec) {
    // "simulate" is refused because its fourth character is not a blank, while "sim -v x" gives
    // simArgs {"-v", "x"}.
    if (value.compare(0, 3, "sim") != 0 ||
        (value.size() > 3 && value[3] != ' ' && value[3] != '\t'))
        return false;
    spec.simulator = true;
    std::istringstream words(value.substr(3));
    for (std::string word; words >> word;)
        spec.simArgs.push_back(word);
    return true;
}

} // namespace

DeviceSpec ResolveDevice(const PortName& port) {
    char value[1024];
    GetProfileString("devices", port.text().c_str(), "", value, sizeof value);
    DeviceSpec spec;
    if (ParseSimulator(value, spec))
        return spec;
    spec.path = value[0] ? value : DefaultDevice(port);
    return spec;
}
