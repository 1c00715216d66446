/*
 * Builds the commented text of a first system.ini and writes it only when nothing of that name
 * exists yet. FirstSystemProfileText puts fixed [devices], [ports] and [windows] sections around a
 * device listing that DeviceList makes from SerialByIdLinks, and CreateSystemProfile checks the
 * path before passing that text to SaveProfileFile. Its [ports] values are the same ones
 * profile.cpp's SystemDefault supplies while no [ports] section exists.
 */
#include "platform/profile/first_system_profile.h"
#include "platform/devices/serial_devices.h"
#include "platform/profile/profile.h"
#include "platform/profile/profile_file.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// Every line it returns starts with ';', so nothing listed takes effect until the user edits it.
// Each link gives two lines: the device it leads to, then a ready COM1= entry.
std::string DeviceList(const std::string& byIdFolder) {
    const std::vector<SerialLink> links = SerialByIdLinks(byIdFolder);
    if (links.empty())
        return "; None was found when this file was written: plug the TNC's adapter in\n"
               "; and look in " +
               byIdFolder + ".\n";
    std::string list = "; Found when this file was written:\n";
    for (const SerialLink& link : links)
        list += ";   " + link.device + " is\n;COM1=" + link.link + "\n";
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
    // lstat, not stat, so a dangling symbolic link also counts as present. Any error other than
    // ENOENT also returns FALSE, so a file that cannot be examined is never written over.
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT)
        return FALSE;
    // TRUE only when SaveProfileFile reports success.
    return SaveProfileFile(path, FirstSystemProfileText(SerialFolders{}.byId)) ? TRUE : FALSE;
}
