// The serial devices present, read from a fixture laid out as sysfs and
// udev lay them out, and how --list-ports shows them.
#include "platform/devices/serial_devices.h"
#include "platform/start/port_listing.h"
#include "support/temp_config.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// /sys/class/tty/NAME: a device folder where hardware stands behind it, and
// a UART's type (0: the driver's placeholder, nothing answered its probe).
void AddTty(const fs::path& sysClassTty, const char* name, bool hasDevice, const char* type) {
    fs::create_directories(sysClassTty / name);
    if (hasDevice)
        fs::create_directory(sysClassTty / name / "device");
    if (type)
        WriteWholeFile((sysClassTty / name / "type").string(), type);
}

TEST(SerialDevices, HardwareTtysAndByIdTargetsEachWithTheirLinks) {
    TempConfig scratch;
    const fs::path root = scratch.root();
    const SerialFolders where{(root / "tty").string(), (root / "by-id").string()};
    AddTty(where.sysClassTty, "tty1", false, nullptr);   // a virtual console
    AddTty(where.sysClassTty, "ttyS0", true, "4\n");     // a 16550A that answered
    AddTty(where.sysClassTty, "ttyS1", true, "0\n");     // a placeholder
    AddTty(where.sysClassTty, "ttyUSB0", true, nullptr); // USB adapters have no type
    fs::create_directory(where.byId);
    const std::string ftdi = where.byId + "/usb-FTDI_FT232R_A1-if00-port0";
    const std::string kpc3 = where.byId + "/usb-Kantronics_KPC3-if00";
    fs::create_symlink("../../ttyUSB0", ftdi);
    fs::create_symlink("../../ttyACM1", kpc3); // a link sysfs has not shown yet

    const std::vector<SerialDevice> devices = SerialDevicesPresent(where);
    EXPECT_EQ(PortListing(devices),
              "/dev/ttyACM1  " + kpc3 + "\n" + "/dev/ttyS0\n" + "/dev/ttyUSB0  " + ftdi + "\n");
    const std::vector<SerialLink> links = SerialByIdLinks(where.byId);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].link, ftdi);
    EXPECT_EQ(links[0].device, "/dev/ttyUSB0");
}

TEST(SerialDevices, NoneWhereTheFoldersAreMissingOrHoldNoHardware) {
    TempConfig scratch;
    const fs::path root = scratch.root();
    const SerialFolders missing{(root / "no-tty").string(), (root / "no-by-id").string()};
    EXPECT_TRUE(SerialDevicesPresent(missing).empty());
    AddTty(root / "tty", "ttyS0", true, "0\n");
    AddTty(root / "tty", "ptmx", false, nullptr);
    const SerialFolders placeholders{(root / "tty").string(), (root / "no-by-id").string()};
    EXPECT_EQ(PortListing(SerialDevicesPresent(placeholders)), "No serial devices found.\n");
}

} // namespace
