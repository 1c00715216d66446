#include "platform/comm/open_failure.h"
#include "platform/profile/profile.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string GroupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    std::vector<char> buf(4096);
    if (getgrgid_r(gid, &entry, buf.data(), buf.size(), &found) != 0 || !found)
        return {};
    return found->gr_name;
}

// Serial devices are usually readable and writable by one group (dialout):
// joining it is the usual fix. Said whoever runs the program: a user who has
// joined the group still needs a new login before it counts.
std::string PermissionHint(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    std::string name = GroupName(st.st_gid);
    if (name.empty())
        return {};
    return " — add your user to the group '" + name + "' and log in again";
}

// A USB adapter that is out takes its device and its by-id link with it, so
// the likeliest cause comes first.
std::string MissingHint(const std::string& portName) {
    const char* example = portName.rfind("LPT", 0) == 0 ? "/dev/usb/lp0" : "/dev/ttyUSB0";
    return " — is it plugged in? Otherwise name the device of " + portName + " in [devices] of " +
           ProfilePath("system.ini") + " (for example " + portName + "=" + example + ")";
}

} // namespace

std::string DescribeOpenError(const std::string& path, int err, const std::string& portName) {
    std::string text = path + ": " + std::strerror(err);
    if (err == EACCES || err == EPERM)
        text += PermissionHint(path);
    else if (err == ENOENT || err == ENXIO || err == ENODEV)
        text += MissingHint(portName);
    return text;
}
