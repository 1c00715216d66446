// The settings made through the dialogs are what the simulated TNC then
// holds, and the profile written at exit holds them too.
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "harness/simulated_tnc.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/win_api.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using DialogsOnSimulatedTnc = SimulatedTncTest;

TEST_F(DialogsOnSimulatedTnc, CallSignsDialogSetsTheTncsCallSigns) {
    // The starting MYCALL is asserted first, so the later checks show that the dialog changed it;
    // Get's value ends in a newline.
    ASSERT_EQ(Get("MYCALL"), "PK88\n");
    run.Run("COM1", [&] {
        // The call is typed as "N0CALL-05" but expected back as "N0CALL-5", the SSID's leading
        // zero dropped both on the TNC and in the profile.
        run.UseDialog(
            CM_CALLSIGNS, "CALLSIGNS",
            {Type(310, "N0CALL-05"), Type(312, "NOCAL"), Type(313, "N0BBS"), Click(IDOK)});
        EXPECT_TRUE(Holds("MYCALL", "N0CALL-5"));
        EXPECT_TRUE(Holds("MYALIAS", "NOCAL"));
        EXPECT_TRUE(Holds("HOMEBBS", "N0BBS"));
    });
    // Profile entries are read after Run returns, when the program has exited and written its
    // profile.
    EXPECT_EQ(run.ProfileEntry("MyCall"), "N0CALL-5");
    EXPECT_EQ(run.ProfileEntry("MyAlias"), "NOCAL");
    EXPECT_EQ(run.ProfileEntry("HomeBBS"), "N0BBS");
}

TEST_F(DialogsOnSimulatedTnc, MonitorOptionsReachTheTncAtEachClick) {
    run.Run("COM1", [&] {
        // There is no OK click, so the checks rely on each click having reached the TNC while the
        // dialog was in use.
        run.UseDialog(CM_MONITOR, "MONITOR", {Click(212), Click(221), Click(236), Click(230)});
        EXPECT_TRUE(Holds("MONITOR", "2"));
        EXPECT_TRUE(Holds("MCON", "1"));
        EXPECT_TRUE(Holds("MBX", "ALL"));
        EXPECT_TRUE(Holds("MSTAMP", "ON"));
    });
    EXPECT_EQ(run.ProfileEntry("Monitor"), "2");
    // TNC values and profile entries can differ: MBX holds "ALL" on the TNC but the profile keeps
    // "1".
    EXPECT_EQ(run.ProfileEntry("Mbx"), "1");
}

TEST_F(DialogsOnSimulatedTnc, DigipeaterAndMailboxSettingsReachTheTnc) {
    run.Run("COM1", [&] {
        run.UseDialog(CM_Digipeater, "DIGIDLG",
                      {Click(431), Type(433, "30"), Type(437, "Corvel/3.1 beacon"), Click(440),
                       Type(442, "W2JUP,KA2DEW"), Type(436, "12"), Click(434), Click(IDOK)});
        // All nine checks below come only after both dialogs have been closed with OK, the
        // digipeater dialog first.
        run.UseDialog(CM_Mailbox, "MAILBOXDLG",
                      {Type(465, "Gone fishing"), Type(466, "Hello from the maildrop"),
                       Type(467, "Subject?"), Click(463), Click(IDOK)});
        EXPECT_TRUE(Holds("BEACON", "EVERY 30"));
        EXPECT_TRUE(Holds("BTEXT", "Corvel/3.1 beacon"));
        EXPECT_TRUE(Holds("DFROM", "YES W2JUP,KA2DEW"));
        EXPECT_TRUE(Holds("MID", "12"));
        EXPECT_TRUE(Holds("HID", "ON"));
        EXPECT_TRUE(Holds("CTEXT", "Gone fishing"));
        EXPECT_TRUE(Holds("MTEXT", "Hello from the maildrop"));
        EXPECT_TRUE(Holds("MDPROMPT", "Subject?"));
        EXPECT_TRUE(Holds("MAILDROP", "ON"));
    });
    EXPECT_EQ(run.ProfileEntry("DfromYesText"), "W2JUP,KA2DEW");
    EXPECT_EQ(run.ProfileEntry("Ctext"), "Gone fishing");
}

// The TNC takes the new rate at its restart, and the port is reopened at it:
// the two go on talking, the next dialog's command reaching the TNC.
TEST_F(DialogsOnSimulatedTnc, NewBaudRateWithRestartKeepsTheTwoTalking) {
    DCB line{};
    // The restart's box is read before it is answered: meanwhile the TNC
    // takes the new rate.
    bool heldDuringBox = false;
    run.answer = [&](const MessageBoxCall&) {
        heldDuringBox = Holds("TBAUD", "4800");
        return IDOK;
    };
    run.Run("COM1", [&] {
        run.UseDialog(CM_Communications, "COMMUNICATIONSDLG", {Click(766), Click(IDOK)});
        EXPECT_TRUE(heldDuringBox);
        EXPECT_EQ(Get("TBAUD"), "4800\n");
        ASSERT_GE(idCommDev, 0);
        // The port's line settings are read inside the run, while idCommDev is still open; the
        // rate is compared after the run ends.
        GetCommState(idCommDev, &line);
        run.UseDialog(CM_TIMING, "TIMINGDLG", {Type(352, "45"), Click(IDOK)});
        EXPECT_TRUE(Holds("TXDELAY", "45"));
        // "now 45" in the log shows that the TNC's reply came back through the reopened port at
        // the new rate, not merely that the command went out.
        EXPECT_TRUE(ProgramRun::RunUntil([] {
            return ProgramRun::LogText().find("now 45") != std::string::npos;
        })) << "the TNC's answer is read";
    });
    EXPECT_EQ(line.BaudRate, 4800u);
    // Exactly one box is expected, the restart notice, so any other box during the rate change
    // fails the test.
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"RESTART: Tnc Restarted"});
    EXPECT_EQ(run.ProfileEntry("Tbaud"), "4800");
}

} // namespace
