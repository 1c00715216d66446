// Start-up and shut-down of the whole program: the command line, the port
// opening with its error boxes, the bytes the TNC receives, and what the
// profile holds afterwards.
#include "app/command_line.h"
#include "app/globals.h"
#include "harness/program_run.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"

#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <termios.h>
#include <unistd.h>

namespace {

// Each case is traced through GetCommandLine: "COM1,,T" keeps the default profile because its
// middle field is empty, "COM1,my.ini,TC" has two letters and so yields no action, and an overlong
// port field leaves the port empty while the profile field is still taken.
TEST(CommandLine, FieldsTable) {
    struct Case {
        const char* line;
        const char* port;
        const char* profile;
        char action;
    } cases[] = {
        {"COM2", "COM2", "corvel31.ini", 0},
        {"COM1,my.ini,C", "COM1", "my.ini", 'C'},
        {"COM1,,T", "COM1", "corvel31.ini", 'T'},
        {"COM1,my.ini,TC", "COM1", "my.ini", 0},
        {"com1", "com1", "corvel31.ini", 0},
        {"COM1456789,x.ini", "", "x.ini", 0},
        {"", "", "corvel31.ini", 0},
    };
    for (const Case& c : cases) {
        // Both globals are reset for every case so that one line's fields cannot carry over into
        // the next.
        tncparms = {};
        TncComPort[0] = '\0';
        std::string line = c.line;
        // GetCommandLine takes a writable buffer, so it gets a copy of the case's text rather than
        // the string literal.
        GetCommandLine(line.data());
        EXPECT_STREQ(TncComPort, c.port) << c.line;
        EXPECT_STREQ(tncparms.corvelparms.InitFileName, c.profile) << c.line;
        EXPECT_EQ(tncparms.corvelparms.InitializeTnc[0], c.action) << c.line;
    }
}

// The main window's title, read from its Qt widget while the program runs.
std::string Caption() {
    return GetApplicationObject()->MainWindow->Widget()->windowTitle().toStdString();
}

TEST(Startup, OpensThePortAndSendsXonThenTheAutobaudCharacter) {
    ProgramRun run;
    std::string atStart;
    run.Run("COM1,,A", [&] {
        // The title is the program name, four blanks and the port that was opened.
        EXPECT_EQ(Caption(), "Corvel/3.1    COM1");
        atStart = run.Wire();
    });
    // The letter A adds one '*' right after the XON.
    EXPECT_EQ(atStart, "\x11*");
    EXPECT_TRUE(run.boxes.empty());
}

TEST(Startup, LetterTSetsTheTncClock) {
    ProgramRun run;
    std::string atStart;
    run.Run("COM1,,T", [&] { atStart = run.Wire(); });
    // Expects 25 bytes: 1 XON, 8 for "DAYTIME ", 14 for five two-digit fields with blanks between
    // them, and 2 for CR LF.
    ASSERT_EQ(atStart.size(), 25u) << atStart;
    EXPECT_EQ(atStart[0], '\x11');
    std::string daytime = atStart.substr(1);
    EXPECT_TRUE(
        std::regex_match(daytime, std::regex("DAYTIME \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d\r\n")))
        << daytime;
    // Offset 8 skips "DAYTIME ", and 14 characters take the five fields without the CR LF; the
    // program keeps exactly that text as RestartTime.
    EXPECT_EQ(std::string(tncparms.corvelparms.RestartTime), daytime.substr(8, 14));
}

TEST(Startup, NoLetterSendsOnlyXon) {
    ProgramRun run;
    std::string atStart;
    run.Run("COM1", [&] { atStart = run.Wire(); });
    EXPECT_EQ(atStart, "\x11");
}

// A null system leaves the system.ini that ProgramRun wrote; idCommDev is the value the program's
// port open must leave behind.
struct FailureCase {
    const char* name;
    const char* commandLine;
    const char* system; // system.ini
    std::vector<std::string> boxes;
    int idCommDev;
};

class PortFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PortFailure, ShowsItsBoxesAndSendsNothing) {
    const FailureCase& c = GetParam();
    ProgramRun run;
    if (c.system)
        run.config.write("system.ini", c.system);
    std::string wire;
    // Nothing is expected on the wire, so a short 300 ms wait is enough.
    run.Run(c.commandLine, [&] { wire = run.Wire(300); });
    EXPECT_EQ(run.BoxTexts(), c.boxes);
    // idCommDev keeps the result of the program's own open: -1 for an argument that is refused, or
    // the IE_ code of a failed open.
    EXPECT_EQ(idCommDev, c.idCommDev);
    EXPECT_EQ(wire, "");
}

// The lowercase "com1" is kept as-is by GetCommandLine but refused when the port is opened, just
// like COM5 and an empty port; a COM1 whose device path does not exist fails in the hardware
// instead; the lambda gives each instance the case's name.
INSTANTIATE_TEST_SUITE_P(
    Table, PortFailure,
    testing::Values(
        FailureCase{"SmallLetters",
                    "com1",
                    nullptr,
                    {"Unable to open port: Missing or invalid port argument"},
                    -1},
        FailureCase{
            "Com5", "COM5", nullptr, {"Unable to open port: Missing or invalid port argument"}, -1},
        FailureCase{
            "NoPort", "", nullptr, {"Unable to open port: Missing or invalid port argument"}, -1},
        FailureCase{"MissingDevice",
                    "COM1",
                    "[devices]\nCOM1=/dev/corvel-no-such-tty\n",
                    {"OpenComm Error: HARDWARE NOT PRESENT"},
                    IE_HARDWARE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, NoPortSettingsShowBothBuildDcbBoxesAndGoOn) {
    // Only COM2 has a [ports] entry, so COM1 opens with no settings at all.
    ProgramRun run("COM2:=9600,n,8,1");
    std::string wire;
    run.Run("COM1", [&] { wire = run.Wire(); });
    // Without settings there is nothing to set either: the port keeps the
    // driver's defaults and the program says so.
    EXPECT_EQ(run.BoxTexts(), (std::vector<std::string>{"OpenComm Error: BuildDCB error",
                                                        "OpenComm Error: COM1:Error",
                                                        "OpenComm Error: SetCommState error"}));
    // Even with three error boxes the port stays open and the XON still goes out.
    EXPECT_GE(idCommDev, 0);
    EXPECT_EQ(wire, "\x11");
}

speed_t LineSpeed(const std::string& device) {
    // Opens the slave side on its own descriptor to read back what the program set; O_NOCTTY keeps
    // the test process from taking the pty as its controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(fd, &tio);
    ::close(fd);
    return cfgetospeed(&tio);
}

// A rate above what the settings hold in 16 bits stays with [ports]: the
// first start and every later one open the port at it.
TEST(Startup, RateAboveSixteenBitsOpensThePortAtItEveryStart) {
    // One ProgramRun serves both starts, so the second start reads the profile that the first one
    // saved.
    ProgramRun run("COM1:=115200,n,8,1,x");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        speed_t speed = B0;
        run.Run("COM1", [&] {
            run.Wire();
            speed = LineSpeed(run.tnc.slavePath());
        });
        EXPECT_EQ(speed, B115200);
        EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
        const std::string profile = run.config.read("corvel31.ini");
        // Tbaud=-1 is how the profile records a rate that cannot be stored; the real rate still
        // comes from [ports] at each start.
        EXPECT_NE(profile.find("\nTbaud=-1\n"), std::string::npos) << "saved as not known";
    }
}

TEST(Startup, SecondCopyOnTheSamePortIsRefused) {
    ProgramRun run;
    // Another holder of the device, as a second copy of the program would be.
    int other = OpenComm("COM1", 2048, 2048);
    ASSERT_GE(other, 0);
    run.Run("COM1");
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"OpenComm Error: COM PORT ALREADY OPEN"});
    EXPECT_EQ(idCommDev, IE_OPEN);
    // Released only after Run, because the refusal has to happen while the test still holds the
    // device.
    CloseComm(other);
}

} // namespace
