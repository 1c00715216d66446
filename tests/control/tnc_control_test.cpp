// The TNC as a whole, from the menu: the control characters and commands on
// the wire, in order, with the boxes between them and the settings after.
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "link/comport_globals.h"
#include "settings/parmdata.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <termios.h>
#include <unistd.h>

namespace {

// Used with regex_match, so the whole text must be DAYTIME, five two-digit groups and CR LF.
const std::regex Daytime("DAYTIME \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d\r\n");

TEST(TncMenu, EachCommandSendsItsControlCharacter) {
    struct Case {
        UINT id;
        const char* wire;
    } cases[] = {
        {CM_SuspendTncOutput, "\x13"}, {CM_EnableTncOutput, "\x11"}, {CM_AutobaudTnc, "*"}};
    ProgramRun run;
    run.Run("COM1", [&] {
        // Opening the port sends one XON (0x11); consuming it here leaves only each command's byte
        // to read.
        ASSERT_EQ(run.WireBytes(1), "\x11");
        for (const Case& c : cases) {
            EXPECT_FALSE(ProgramRun::Grayed(c.id)) << c.id;
            ProgramRun::Command(c.id);
            EXPECT_EQ(run.WireBytes(1), c.wire) << c.id;
        }
        // Nothing more arriving proves each command sent exactly one character.
        EXPECT_EQ(run.Wire(200, 50), "") << "one character each";
    });
}

TEST(TncMenu, ScrollToTopHoldsTheTncAndBottomReleasesItWithTheCaretAtTheEnd) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.WireBytes(1);
        TEdit* log = ProgramRun::Main()->Editor;
        for (int i = 0; i < 50; ++i)
            log->Insert("cmd:MYCALL N0CALL\r\n");
        // Taken before scrolling, so the caret's final place and the unchanged length can be
        // checked against it.
        const int end = log->GetTextLen();
        int start = -1, stop = -1;

        // Scrolling to the top sends XOFF (0x13) and puts the caret at offset 0; scrolling to the
        // bottom sends XON and puts it back at the end.
        ProgramRun::Command(CM_Scrollup);
        EXPECT_EQ(run.WireBytes(1), "\x13");
        log->GetSelection(start, stop);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(stop, 0);

        ProgramRun::Command(CM_Scrolldown);
        EXPECT_EQ(run.WireBytes(1), "\x11");
        log->GetSelection(start, stop);
        EXPECT_EQ(start, end);
        EXPECT_EQ(stop, end);
        EXPECT_EQ(log->GetTextLen(), end) << "nothing deleted";
    });
}

TEST(TncMenu, ResetReloadsTheTncDefaultsAndSendsTheAutobaudCharacterAfterTheBox) {
    ProgramRun run;
    // The profile holds TNC values (Txdelay, MyCall, Echo) and program values (window, log file,
    // font, connect strings), so the test shows which kind RESET replaces.
    run.config.write("corvel31.ini", "[Corvel31]\nTxdelay=40\nMyCall=N0CALL\nEcho=0\n"
                                     "MainAttrX=10\nMainAttrY=20\nMainAttrW=500\nMainAttrH=300\n"
                                     "LogFileName=capture.txt\nFontSaved=1\n"
                                     "[font]\nlfHeight=-13\nlfFaceName=Courier\n"
                                     "[strings]\nnumStrings=1\nConnectString0=C W2JUP\n");
    std::string beforeBox;
    int openDuringBox = -1;
    // This runs while the box is up. The 7 bytes are XOFF plus "RESET\r", so the command goes out
    // before the box, and exactly one sub-window counts as open then.
    run.answer = [&](const MessageBoxCall&) {
        beforeBox = run.WireBytes(7);
        openDuringBox = numSubWindowsOpen;
        return IDOK;
    };
    Tnc_Parameters before{};
    run.Run("COM1", [&] {
        run.WireBytes(1);
        ASSERT_STREQ(tncparms.timing.Txdelay, "40");
        // A copy from before the reset, for the window attributes checked afterwards.
        before = tncparms;
        ProgramRun::Command(CM_ResetTnc);
        // After the box only the autobaud character "*" follows, without the XON that other
        // commands end with.
        EXPECT_EQ(run.Wire(300, 100), "*") << "no XON after RESET";
    });
    EXPECT_EQ(beforeBox, "\x13RESET\r");
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"RESET: Tnc Reset"});
    EXPECT_EQ(openDuringBox, 1);
    EXPECT_EQ(numSubWindowsOpen, 0);

    // The TNC blocks are back at the TNC's defaults...
    EXPECT_STREQ(tncparms.timing.Txdelay, "30");
    EXPECT_STREQ(tncparms.callsigns.MyCall, "PK88");
    EXPECT_EQ(tncparms.display.Echo, 1);
    // ...while what belongs to the program is kept.
    const auto& env = tncparms.corvelparms;
    EXPECT_STREQ(env.LogFileName, "capture.txt");
    EXPECT_EQ(env.MainAttrx, before.corvelparms.MainAttrx);
    EXPECT_EQ(env.MainAttrw, before.corvelparms.MainAttrw);
    EXPECT_EQ(tncparms.logfont.lfHeight, -13);
    EXPECT_STREQ(tncparms.logfont.lfFaceName, "Courier");
    EXPECT_EQ(tncparms.connectstrings.numStrings, 1);
    EXPECT_STREQ(tncparms.connectstrings.Strings[0], "C W2JUP");
}

// Reads the output speed the device's termios holds, through a separate open of the pty slave, to
// see what the program set on the line.
speed_t LineSpeed(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(fd, &tio);
    ::close(fd);
    return cfgetospeed(&tio);
}

TEST(TncMenu, RestartReopensThePortWithTheNewLineSettingsAndSetsTheClock) {
    ProgramRun run;
    std::string beforeBox;
    bool openDuringBox = false;
    int filterNullDuringBox = -1;
    run.answer = [&](const MessageBoxCall&) {
        // Nine bytes: XOFF plus "RESTART\r", all sent before the box. The port is still open while
        // the box is up, and null filtering is off then (0) and back to 1 after.
        beforeBox = run.WireBytes(9);
        openDuringBox = idCommDev >= 0;
        filterNullDuringBox = tncparms.corvelparms.FilterNull;
        return IDOK;
    };
    std::string afterBox;
    run.Run("COM1", [&] {
        run.WireBytes(1);
        ASSERT_EQ(LineSpeed(run.tnc.slavePath()), B9600);
        ASSERT_EQ(tncparms.corvelparms.FilterNull, 1);
        // What the Communications dialog stores when the user picks 4800 baud.
        tncparms.communications.Tbaud = 4800;
        ProgramRun::Command(CM_RestartTnc);
        // 26 bytes: two XONs (2) and the DAYTIME line ("DAYTIME " 8, five groups with blanks 14,
        // CR LF 2).
        afterBox = run.WireBytes(26);
        EXPECT_EQ(LineSpeed(run.tnc.slavePath()), B4800);
        EXPECT_GE(idCommDev, 0);
    });
    EXPECT_EQ(beforeBox, "\x13RESTART\r");
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"RESTART: Tnc Restarted"});
    EXPECT_TRUE(openDuringBox) << "the port is still open while the box is up";
    EXPECT_EQ(filterNullDuringBox, 0);
    EXPECT_EQ(tncparms.corvelparms.FilterNull, 1);
    // The environment string is rebuilt from Tbaud with the other line settings as "n,8,1".
    EXPECT_STREQ(tncparms.corvelparms.ComEnvironment, "4800,n,8,1");
    // The reopening's XON, then the restart's own, then the clock.
    ASSERT_EQ(afterBox.substr(0, 2), "\x11\x11");
    EXPECT_TRUE(std::regex_match(afterBox.substr(2), Daytime)) << afterBox;
}

// While the box is up the TNC signs on again: a NUL in what it sends cuts the
// shown text of its chunk. After the restart NULs are shown as blanks again.
TEST(TncMenu, RestartShowsWhatArrivesWhileItsBoxIsUpUpToANul) {
    using namespace std::string_literals;
    ProgramRun run;
    bool shown = false;
    run.answer = [&](const MessageBoxCall&) {
        // Sent while the box is up and null filtering is off, so only "Packet Controller" of this
        // chunk is shown; the rest after the NUL, its CR LF included, is cut.
        run.tnc.send("Packet Controller\0 after the NUL\r\n"s);
        shown = ProgramRun::RunUntil(
            [] { return ProgramRun::LogText().find("Controller") != std::string::npos; });
        return IDOK;
    };
    std::string log;
    run.Run("COM1", [&] {
        run.WireBytes(1);
        ProgramRun::Command(CM_RestartTnc);
        EXPECT_TRUE(shown);
        // After the restart the NUL is shown as a blank, giving "after restart".
        run.tnc.send("after\0restart\r\n"s);
        EXPECT_TRUE(ProgramRun::RunUntil(
            [] { return ProgramRun::LogText().find("restart") != std::string::npos; }));
        log = ProgramRun::LogText();
    });
    // No line break separates the two chunks because the first one's CR LF came after its NUL.
    EXPECT_EQ(log, "Packet Controllerafter restart\r\n");
}

TEST(OptionsMenu, EachSwitchFlipsItsCheckMarkAndItsSetting) {
    struct Case {
        UINT id;
        // A pointer to member, so one loop checks each switch's own field in corvelparms.
        std::int16_t Tnc_Parameters::Corvel_Parms::*setting;
    } cases[] = {{CM_SaveSettings, &Tnc_Parameters::Corvel_Parms::SaveSettingsOnExit},
                 {CM_WakeUp, &Tnc_Parameters::Corvel_Parms::WakeUp}};
    ProgramRun run;
    // One switch starts on and one off, so each direction of the toggle is tried first.
    run.config.write("corvel31.ini", "[Corvel31]\nSaveSettings=1\nWakeUp=0\n");
    run.Run("COM1", [&] {
        for (const Case& c : cases) {
            auto& setting = tncparms.corvelparms.*c.setting;
            const bool on = setting != 0;
            EXPECT_EQ(ProgramRun::Checked(c.id), on) << c.id << ": the start-up's mark";
            ProgramRun::Command(c.id);
            EXPECT_EQ(ProgramRun::Checked(c.id), !on) << c.id;
            // A toggle stores exactly 0 or 1, not just any non-zero value.
            EXPECT_EQ(setting, on ? 0 : 1) << c.id;
            ProgramRun::Command(c.id);
            EXPECT_EQ(ProgramRun::Checked(c.id), on) << c.id;
            EXPECT_EQ(setting, on ? 1 : 0) << c.id;
        }
    });
}

} // namespace
