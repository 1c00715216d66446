/*
 * Formats the device list as text, one line per device with two spaces before each link, or a
 * fixed line when there are no devices.
 */
#include "platform/start/port_listing.h"

std::string PortListing(const std::vector<SerialDevice>& devices) {
    if (devices.empty())
        return "No serial devices found.\n";
    std::string text;
    for (const SerialDevice& device : devices) {
        text += device.device;
        for (const std::string& link : device.links)
            text += "  " + link;
        text += '\n';
    }
    return text;
}
