// The program against the bundled TNC simulator: what the user sends from
// the command line and from custom.ini is what the TNC then holds.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "harness/simulated_tnc.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using SimulatedTnc = SimulatedTncTest;

// Get returns the simulator's current value with a trailing newline; its MYCALL starts as PK88.
TEST_F(SimulatedTnc, CommandLineSetsMycall) {
    ASSERT_EQ(Get("MYCALL"), "PK88\n");
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_CommandLine);
        auto* field = qobject_cast<QLineEdit*>(WidgetFromHandle(hwndCommandEdit));
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "MYCALL N0CALL");
        // Return sends the typed line to the TNC; Holds pumps events until the simulator stores
        // the new value.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(Holds("MYCALL", "N0CALL"));
    });
    EXPECT_EQ(Get("MYCALL"), "N0CALL\n");
}

// The third comma field "C" of the start argument makes start-up send custom.ini, one command per
// CR. Afterwards ECHO must be back on, BBSMSGS off, and DAYTIME already set.
TEST_F(SimulatedTnc, StartupLetterCSendsCustomIni) {
    run.config.write("custom.ini", "TXDELAY 45\rMYCALL K1ABC\rMAXFRAME 7\r");
    run.Run("COM1,,C", [&] { EXPECT_TRUE(Holds("MAXFRAME", "7")); });
    EXPECT_EQ(Get("TXDELAY"), "45\n");
    EXPECT_EQ(Get("MYCALL"), "K1ABC\n");
    EXPECT_EQ(Get("ECHO"), "ON\n") << "echo back on after the file";
    EXPECT_EQ(Get("BBSMSGS"), "OFF\n");
    EXPECT_NE(Get("DAYTIME").find('-'), std::string::npos) << "the clock was set first";
}

// Counts each occurrence of the sign-on banner in the log; searching again from at + 1 finds each
// later start.
int SignOns() {
    const std::string log = ProgramRun::LogText();
    int count = 0;
    for (size_t at = log.find("AEA PK-88"); at != std::string::npos;
         at = log.find("AEA PK-88", at + 1))
        ++count;
    return count;
}

TEST_F(SimulatedTnc, RestartFromTheMenuBringsTheSignOnAgain) {
    run.Run("COM1", [&] {
        // The first sign-on is awaited so that the count after RESTART is exactly 2.
        ASSERT_TRUE(ProgramRun::RunUntil([] { return SignOns() == 1; }));
        ProgramRun::Command(CM_RestartTnc);
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"RESTART: Tnc Restarted"});
        EXPECT_TRUE(ProgramRun::RunUntil([] { return SignOns() == 2; }));
        EXPECT_TRUE(ProgramRun::RunUntil([&] {
            return Get("DAYTIME").find('-') != std::string::npos;
        })) << "the clock is set after the restart";
    });
}

} // namespace
