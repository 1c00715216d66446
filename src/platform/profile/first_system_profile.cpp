#include "platform/profile/first_system_profile.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char SerialById[] = "/dev/serial/by-id";

// The device a by-id link leads to ("../../ttyUSB0" is /dev/ttyUSB0).
std::string LinkedDevice(const std::string& link) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0)
        return {};
    const std::string path(target, static_cast<std::size_t>(n));
    return "/dev/" + path.substr(path.rfind('/') + 1);
}

std::vector<std::string> LinksIn(const std::string& folder) {
    std::vector<std::string> links;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                links.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
    }
    std::sort(links.begin(), links.end());
    return links;
}

std::string DeviceList(const std::string& byIdFolder) {
    const std::vector<std::string> links = LinksIn(byIdFolder);
    if (links.empty())
        return "; None was found when this file was written: plug the TNC's adapter in\n"
               "; and look in " +
               byIdFolder + ".\n";
    std::string list = "; Found when this file was written:\n";
    for (const std::string& link : links)
        list += ";   " + LinkedDevice(link) + " is\n;COM1=" + link + "\n";
    return list;
}

} // namespace

std::string FirstSystemProfileText(const std::string& byIdFolder) {
    return "; Corvel/3.1 system settings, written at the first start with the built-in\n"
           "; defaults. Lines beginning with ; are comments.\n"
           "\n"
           "[devices]\n"
           "; The device each port stands for. Without an entry COMn is /dev/ttyS(n-1),\n"
           "; COM1 is /dev/ttyS0. A USB serial adapter is best named by its link in\n"
           "; /dev/serial/by-id, which stays the same whichever socket it is in: to use\n"
           "; one for COM1, take the ; off the front of its line.\n" +
           DeviceList(byIdFolder) +
           "; The bundled TNC simulator instead of a radio:\n"
           ";COM1=sim\n"
           "\n"
           "[ports]\n"
           "; The line settings of each port: baud,parity,data bits,stop bits[,flow],\n"
           "; flow x = XON/XOFF, p = hardware (RTS/CTS).\n"
           "COM1:=9600,n,8,1,x\n"
           "COM2:=9600,n,8,1,x\n"
           "COM3:=9600,n,8,1,x\n"
           "COM4:=9600,n,8,1,x\n"
           "\n"
           "[windows]\n"
           "; The default printer for Print: name, driver, port. Without a port here,\n"
           "; Print goes to the system's default printer (CUPS). [devices] says what\n"
           "; stands behind the port (LPT1=/dev/usb/lp0, or a plain file the printed\n"
           "; text is added to, LPT1=/home/me/printed.txt).\n"
           ";device=Text printer,raw,LPT1:\n";
}

BOOL CreateSystemProfile() {
    const std::string path = ProfilePath("system.ini");
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT)
        return FALSE;
    return SaveProfileFile(path, FirstSystemProfileText(SerialById)) ? TRUE : FALSE;
}
