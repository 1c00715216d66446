// The Communications dialog through the whole program: the TNC commands for
// what changed, and the restart that follows OK when asked for, after which
// the port runs at the new settings. The port's speed shows on the far end of
// the pseudo-terminal; its parity never can (a pty keeps eight bits without
// parity), so that is read back from the driver.
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/comm/line_settings.h"
#include "platform/owl/dialog_loader.h"
#include "settings/parmdata.h"

#include <QAbstractButton>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int BAUD110 = 761, BAUD1200 = 764, BAUD4800 = 766, BITS7 = 769, BITS8 = 770,
              PARITY_ODD = 772, PARITY_EVEN = 773, RESTART = 774;

const std::regex RestartEnd("\x11\x11"
                            "DAYTIME \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d\r\n");

speed_t FarEndSpeed(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(fd, &tio);
    ::close(fd);
    return cfgetospeed(&tio);
}

// The port's line as the driver set it: its block and the termios made from it.
DCB PortState() {
    DCB dcb{};
    EXPECT_EQ(GetCommState(idCommDev, &dcb), 0);
    return dcb;
}

tcflag_t PortParityFlags() {
    termios tio{};
    EXPECT_EQ(DcbToTermios(PortState(), tio, true), 0);
    return tio.c_cflag & (PARENB | PARODD);
}

class Communications : public ::testing::Test {
protected:
    std::string Use(const std::vector<ControlAction>& actions) {
        return run.UseDialog(CM_Communications, "COMMUNICATIONSDLG", actions);
    }

    ProgramRun run;
};

// The restart box's state is kept whatever else happens.
TEST_F(Communications, UnchangedOkSendsNothingAndRestartsNothing) {
    run.RunOnOpenedPort([&] {
        const int port = idCommDev;
        EXPECT_EQ(Use({Click(IDOK)}), "");
        EXPECT_EQ(Use({Click(RESTART), Click(IDOK)}), "");
        EXPECT_EQ(tncparms.communications.Restarttnc, 0);
        EXPECT_EQ(tncparms.miscparms.DoRestart, 0);
        EXPECT_EQ(idCommDev, port);
    });
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(run.ProfileEntry("Restarttnc"), "0");
}

TEST_F(Communications, ParityToEvenWithRestartReopensThePortAtEvenParity) {
    std::string beforeBox;
    run.answer = [&](const MessageBoxCall&) {
        beforeBox = run.Wire();
        return IDOK;
    };
    run.RunOnOpenedPort([&] {
        ASSERT_EQ(PortState().Parity, NOPARITY);
        const std::string afterBox = Use({Click(PARITY_EVEN), Click(IDOK)});
        EXPECT_TRUE(std::regex_match(afterBox, RestartEnd)) << afterBox;
        EXPECT_EQ(tncparms.communications.Parity, 3);
        EXPECT_EQ(PortState().Parity, EVENPARITY);
        EXPECT_EQ(PortState().ByteSize, 8);
        EXPECT_EQ(PortParityFlags(), tcflag_t(PARENB));
        EXPECT_EQ(FarEndSpeed(run.tnc.slavePath()), B9600);
    });
    EXPECT_EQ(beforeBox, "\x03Parity 3\r\x13RESTART\r");
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"RESTART: Tnc Restarted"});
    EXPECT_EQ(run.ProfileEntry("Parity"), "3");
}

TEST_F(Communications, BaudRateWithoutRestartWaitsForTheNextRestart) {
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use({Click(BAUD4800), Click(RESTART), Click(IDOK)}), "\x03TBaud 4800\r");
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(FarEndSpeed(run.tnc.slavePath()), B9600);
        EXPECT_EQ(PortState().BaudRate, 9600u);
        ProgramRun::Command(CM_RestartTnc);
        run.Wire();
        EXPECT_EQ(FarEndSpeed(run.tnc.slavePath()), B4800);
        EXPECT_EQ(PortState().BaudRate, 4800u);
    });
    EXPECT_EQ(run.ProfileEntry("Tbaud"), "4800");
    EXPECT_EQ(run.ProfileEntry("Restarttnc"), "0");
}

TEST_F(Communications, AllThreeGoOutInOrderAndCancelSendsNone) {
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use({Click(BAUD4800), Click(BITS7), Click(PARITY_ODD), Click(IDCANCEL)}), "");
        EXPECT_EQ(
            Use({Click(PARITY_ODD), Click(BITS7), Click(BAUD110), Click(RESTART), Click(IDOK)}),
            "\x03TBaud 110\r\x03"
            "Awlen 7\r\x03Parity 1\r");
        const auto& line = tncparms.communications;
        EXPECT_EQ((std::vector<int>{line.Tbaud, line.Awlen, line.Parity}),
                  (std::vector<int>{110, 7, 1}));
    });
    EXPECT_TRUE(run.boxes.empty());
}

// A value that no button stands for (here a hand-edited profile's six data
// bits) leaves its group blank; the group then keeps it, and nothing is sent
// for it, while the other groups work as ever.
TEST_F(Communications, AGroupWithNoButtonCheckedKeepsItsValue) {
    run.config.write("corvel31.ini", "[Corvel31]\nTbaud=9600\nAwlen=6\nParity=0\n");
    bool anyBitsChecked = true;
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(
            Use({Look([&](QWidget* dialog) {
                     anyBitsChecked =
                         qobject_cast<QAbstractButton*>(FindControl(dialog, BITS7))->isChecked() ||
                         qobject_cast<QAbstractButton*>(FindControl(dialog, BITS8))->isChecked();
                 }),
                 Click(IDOK)}),
            "");
        EXPECT_EQ(Use({Click(PARITY_EVEN), Click(RESTART), Click(IDOK)}), "\x03Parity 3\r");
        EXPECT_EQ(tncparms.communications.Awlen, 6);
    });
    EXPECT_FALSE(anyBitsChecked);
    EXPECT_EQ(run.ProfileEntry("Awlen"), "6");
}

// On a first run the buttons show the system's settings for the port.
TEST(CommunicationsFirstRun, ShowsThePortsSystemSettings) {
    ProgramRun run("COM1:=1200,e,7,1");
    std::map<int, bool> checked;
    run.Run("COM1", [&] {
        run.UseDialog(CM_Communications, "COMMUNICATIONSDLG", {Look([&](QWidget* dialog) {
                          for (auto* button : dialog->findChildren<QAbstractButton*>())
                              if (button->isChecked())
                                  checked[ControlId(button)] = true;
                      })});
    });
    EXPECT_EQ(checked, (std::map<int, bool>{
                           {BAUD1200, true}, {BITS7, true}, {PARITY_EVEN, true}, {RESTART, true}}));
}

} // namespace
