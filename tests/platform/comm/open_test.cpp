// Opening ports: names, devices that cannot be a port, a port already open,
// and a printer port writing to a plain file.
#include "comm_fixture.h"
#include "platform/comm/open_failure.h"
#include "platform/comm/port_name.h"
#include "support/temp_config.h"

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using OpenTest = PtyPortTest;

TEST_F(OpenTest, PortNamesInAnyCaseWithOrWithoutColon) {
    SetDevices(config, "COM3=" + pty.slavePath() + "\n");
    for (const char* name : {"COM3", "com3:", "Com3"}) {
        // Each name opens the same pty, and each opening is closed before the next, because a
        // second opening of the device is refused with IE_OPEN.
        int port = OpenComm(name, 2048, 20480);
        EXPECT_GE(port, 0) << name << ": " << CommLastErrorText();
        EXPECT_EQ(CloseComm(port), 0);
    }
}

TEST_F(OpenTest, UnknownNamesAreRefused) {
    // Numbers outside the range, a missing number, other device names and extra characters are all
    // refused before any device is looked up.
    for (const char* name : {"COM10", "COM0", "LPT4", "COM", "", "AUX", "COM1::", "COMX"}) {
        EXPECT_EQ(OpenComm(name, 2048, 20480), IE_BADID) << name;
        EXPECT_NE(std::string(CommLastErrorText()).find("not a port name"), std::string::npos);
    }
    EXPECT_EQ(OpenComm(nullptr, 2048, 20480), IE_BADID);
}

TEST_F(OpenTest, SecondOpeningOfTheSameDeviceIsRefused) {
    open();
    EXPECT_EQ(OpenComm("COM1", 2048, 20480), IE_OPEN) << "same name";
    // Another name for the same device meets the lock, as another program would.
    SetDevices(config, "COM1=" + pty.slavePath() + "\nCOM2=" + pty.slavePath() + "\n");
    // COM2 names the same device, so the refusal comes from the device lock, not from the name
    // already being open.
    EXPECT_EQ(OpenComm("COM2", 2048, 20480), IE_OPEN);
    EXPECT_NE(std::string(CommLastErrorText()).find(pty.slavePath()), std::string::npos);

    // id is reused so that TearDown closes the COM2 opening.
    CloseComm(id);
    id = OpenComm("COM2", 2048, 20480);
    EXPECT_GE(id, 0) << "closing releases the lock: " << CommLastErrorText();
}

TEST_F(OpenTest, QueuesLargerThanTheDriverTakesAreRefused) {
    // Each queue size is checked on its own: too large in either direction is refused.
    EXPECT_EQ(OpenComm("COM1", 70000, 20480), IE_MEMORY);
    EXPECT_EQ(OpenComm("COM1", 2048, 70000), IE_MEMORY);
}

struct BadDevice {
    const char* port;
    // The sentence each case expects is checked as a substring, together with the device path.
    std::string device; // "@" stands for the test's temporary folder
    int code;
    const char* said;
};

// Each of these fails at once with a code and a sentence naming the device.
TEST(OpenDeviceTest, DevicesThatCannotBeThePortGiveAClearError) {
    TempConfig config;
    std::string dir = config.root();
    WriteWholeFile(dir + "/plain", "x");
    mkfifo((dir + "/fifo").c_str(), 0600);
    WriteWholeFile(dir + "/locked", "");
    chmod((dir + "/locked").c_str(), 0);
    std::vector<BadDevice> cases = {
        {"COM1", dir + "/no-such-tty", IE_HARDWARE, "[devices]"},
        {"COM1", dir, IE_HARDWARE, "is a folder"},
        {"COM1", dir + "/plain", IE_HARDWARE, "plain file"},
        {"COM1", dir + "/fifo", IE_HARDWARE, "not a device"},
        {"COM1", "/dev/null", IE_HARDWARE, "not a serial port"},
        {"LPT1", dir, IE_HARDWARE, "is a folder"},
        {"LPT1", dir + "/fifo", IE_HARDWARE, "not a device"},
        {"LPT2", "/dev/no-such-printer", IE_HARDWARE, "No such file"},
        // A read-only kernel attribute: refused for writing to root as well.
        {"LPT3", "/sys/kernel/notes", IE_NOPEN, "Permission denied"},
    };
    for (const auto& c : cases) {
        // Each case rewrites [devices] with only its own port, in the fresh profile this test
        // made.
        SetDevices(config, std::string(c.port) + "=" + c.device + "\n");
        EXPECT_EQ(OpenComm(c.port, 2048, 20480), c.code) << c.device;
        std::string text = CommLastErrorText();
        EXPECT_NE(text.find(c.device), std::string::npos) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
    }
    // The LPT2 opening failed without creating the path, although a printer port can create a
    // plain file.
    struct stat st {};
    EXPECT_NE(stat("/dev/no-such-printer", &st), 0) << "a missing device is not created";
}

TEST(OpenDeviceTest, DefaultDevicesFollowThePortNumber) {
    TempConfig config;
    const struct {
        const char* name;
        const char* device;
    } cases[] = {{"COM1", "/dev/ttyS0"}, {"com9:", "/dev/ttyS8"}, {"LPT3", "/dev/usb/lp2"}};
    // With no [devices] entry, port n maps to device n - 1: COM9 gives /dev/ttyS8, LPT3 gives
    // /dev/usb/lp2.
    for (const auto& c : cases) {
        const std::optional<PortName> port = ParsePortName(c.name);
        ASSERT_TRUE(port) << c.name;
        const DeviceSpec spec = ResolveDevice(*port);
        EXPECT_EQ(spec.path, c.device) << c.name;
        EXPECT_FALSE(spec.simulator);
    }
}

// The device a port stands for, as the user is shown it.
TEST(OpenDeviceTest, GetCommDeviceNamesTheMappedDevice) {
    TempConfig config;
    config.write("system.ini", "[devices]\nCOM1=/dev/serial/by-id/usb-TNC\nCOM3=sim --baud 1200\n");
    const struct {
        const char* name;
        const char* device;
    } cases[] = {{"COM1", "/dev/serial/by-id/usb-TNC"},
                 {"COM2", "/dev/ttyS1"},
                 {"com3:", "sim"},
                 {"COM10", ""},
                 {"TTY1", ""}};
    for (const auto& c : cases) {
        char device[64] = "unchanged";
        // The result is the length of the name written.
        EXPECT_EQ(GetCommDevice(c.name, device, sizeof device), static_cast<int>(strlen(c.device)))
            << c.name;
        EXPECT_STREQ(device, c.device) << c.name;
    }
    char small[6];
    // Truncated to five characters plus the terminator, and still null-terminated.
    GetCommDevice("COM1", small, sizeof small);
    EXPECT_STREQ(small, "/dev/");
}

// Serial devices belong to a group such as dialout: the sentence names the
// device's group, whoever runs the program (a user who has just joined it
// must still log in again).
TEST(OpenDeviceTest, PermissionDeniedNamesTheDevicesGroup) {
    TempConfig config;
    std::string device = config.root() + "/ttyUSB0";
    WriteWholeFile(device, "");
    chmod(device.c_str(), 0660);
    struct stat st {};
    ASSERT_EQ(stat(device.c_str(), &st), 0);
    const group* owner = getgrgid(st.st_gid);
    ASSERT_NE(owner, nullptr);
    // The group is the file's own group, read with stat, whatever groups the current user belongs
    // to.
    std::string text = DescribeOpenError(device, EACCES, "COM1");
    EXPECT_EQ(text, device + ": Permission denied — add your user to the group '" + owner->gr_name +
                        "' and log in again");
    chmod(device.c_str(), 0600);
    // With no group permission bits, no group can grant access, so the sentence names none.
    EXPECT_EQ(DescribeOpenError(device, EACCES, "COM1"), device + ": Permission denied")
        << "no group may open it";
}

TEST(PrinterTest, PrinterPortAppendsToAPlainFile) {
    TempConfig config;
    std::string file = config.root() + "/printer.out";
    SetDevices(config, "LPT1=" + file + "\n");
    // The expected 0644 holds under umask 022; the old mask is put back before the content check.
    mode_t mask = umask(022);

    int lpt = OpenComm("LPT1:", 0, 4096);
    ASSERT_GE(lpt, 0) << CommLastErrorText();
    EXPECT_EQ(WriteComm(lpt, "first\r\n", 7), 7);
    char buf[8];
    // Reading from a printer port gives nothing and fails nothing.
    EXPECT_EQ(ReadComm(lpt, buf, sizeof buf), 0);
    CloseComm(lpt);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // The second opening, without a colon, appends after the first text instead of replacing it.
    lpt = OpenComm("LPT1", 0, 4096);
    ASSERT_GE(lpt, 0) << CommLastErrorText();
    WriteComm(lpt, "second", 6);
    CloseComm(lpt);
    umask(mask);
    EXPECT_EQ(ReadWholeFile(file), "first\r\nsecond");
}

} // namespace
