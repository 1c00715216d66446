#include "platform/devices/serial_devices.h"

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The entries of a folder, without . and .., sorted; none when it is missing.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The device a by-id link leads to ("../../ttyUSB0" is /dev/ttyUSB0).
std::string LinkedDevice(const std::string& link) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0)
        return {};
    const std::string path(target, static_cast<std::size_t>(n));
    return "/dev/" + path.substr(path.rfind('/') + 1);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Virtual terminals and pseudo-terminals have no device behind them. The
// serial driver keeps a ttyS entry for every UART it might have, with
// type 0 where none answered its probe.
bool IsHardware(const std::string& ttyFolder) {
    if (!Exists(ttyFolder + "/device"))
        return false;
    std::ifstream type(ttyFolder + "/type");
    int uartType = -1;
    return !(type >> uartType) || uartType != 0;
}

} // namespace

std::vector<SerialLink> SerialByIdLinks(const std::string& byIdFolder) {
    std::vector<SerialLink> links;
    for (const std::string& name : NamesIn(byIdFolder)) {
        const std::string link = byIdFolder + "/" + name;
        links.push_back({link, LinkedDevice(link)});
    }
    return links;
}

std::vector<SerialDevice> SerialDevicesPresent(const SerialFolders& where) {
    std::map<std::string, std::vector<std::string>> found;
    for (const std::string& tty : NamesIn(where.sysClassTty))
        if (IsHardware(where.sysClassTty + "/" + tty))
            found["/dev/" + tty];
    for (const SerialLink& link : SerialByIdLinks(where.byId))
        if (!link.device.empty())
            found[link.device].push_back(link.link);
    std::vector<SerialDevice> devices;
    for (auto& [device, links] : found)
        devices.push_back({device, std::move(links)});
    return devices;
}
