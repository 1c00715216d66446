// A first run writes a commented system.ini that shows how to find the
// TNC's port; a later run leaves the user's file alone.
#include "harness/program_run.h"
#include "platform/profile/first_system_profile.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(FirstSystemProfile, FirstRunWritesTheDefaultsWithCommentsAndALaterRunKeepsItsEdits) {
    ProgramRun run;
    std::remove(run.config.path("system.ini").c_str());
    run.Run(""); // no port: nothing is opened
    const std::string written = run.config.read("system.ini");
    EXPECT_EQ(written, FirstSystemProfileText("/dev/serial/by-id"));
    for (const char* line : {"[devices]\n", ";COM1=sim\n", "[ports]\n", "COM1:=9600,n,8,1,x\n",
                             "COM4:=9600,n,8,1,x\n", "[windows]\n", ";device="})
        EXPECT_NE(written.find(line), std::string::npos) << line;

    const std::string edited = written + "; mine\n[devices]\nCOM2=/dev/ttyUSB7\n";
    run.config.write("system.ini", edited);
    run.Run("");
    EXPECT_EQ(run.config.read("system.ini"), edited);
}

// The devices present are listed by their stable links, each with the
// device it leads to, as a line to take the ; off.
TEST(FirstSystemProfile, ListsTheSerialDevicesByTheirLinks) {
    TempConfig config;
    const std::string byId = config.root() + "/by-id";
    std::filesystem::create_directory(byId);
    std::filesystem::create_symlink("../../ttyUSB0", byId + "/usb-FTDI_FT232R_A1-if00-port0");
    std::filesystem::create_symlink("../../ttyACM1", byId + "/usb-Kantronics_KPC3-if00");
    const std::string text = FirstSystemProfileText(byId);
    EXPECT_NE(text.find(";   /dev/ttyUSB0 is\n;COM1=" + byId + "/usb-FTDI_FT232R_A1-if00-port0\n" +
                        ";   /dev/ttyACM1 is\n;COM1=" + byId + "/usb-Kantronics_KPC3-if00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(FirstSystemProfileText(config.root() + "/none").find("None was found"),
              std::string::npos);
}

} // namespace
