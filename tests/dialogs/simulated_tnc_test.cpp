// The call signs and monitor options set through their dialogs are what the
// simulated TNC then holds, and the profile written at exit holds them too.
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/win_api.h"
#include "support/command_output.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class DialogsOnSimulatedTnc : public ::testing::Test {
protected:
    DialogsOnSimulatedTnc() {
        run.config.write("system.ini", "[devices]\nCOM1=sim --monitor-interval 0 --state " + state +
                                           "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    }
    std::string Get(const std::string& name) {
        return CommandOutput(std::string(TNC_SIM_PATH) + " --state " + state + " --get " + name);
    }
    bool Holds(const std::string& name, const std::string& value) {
        return ProgramRun::RunUntil([&] { return Get(name) == value + "\n"; });
    }

    ProgramRun run;
    const std::string state = run.config.path("tnc-sim.state");
};

TEST_F(DialogsOnSimulatedTnc, CallSignsDialogSetsTheTncsCallSigns) {
    ASSERT_EQ(Get("MYCALL"), "PK88\n");
    run.Run("COM1", [&] {
        run.UseDialog(
            CM_CALLSIGNS, "CALLSIGNS",
            {Type(310, "N0CALL-05"), Type(312, "NOCAL"), Type(313, "N0BBS"), Click(IDOK)});
        EXPECT_TRUE(Holds("MYCALL", "N0CALL-5"));
        EXPECT_TRUE(Holds("MYALIAS", "NOCAL"));
        EXPECT_TRUE(Holds("HOMEBBS", "N0BBS"));
    });
    EXPECT_EQ(run.ProfileEntry("MyCall"), "N0CALL-5");
    EXPECT_EQ(run.ProfileEntry("MyAlias"), "NOCAL");
    EXPECT_EQ(run.ProfileEntry("HomeBBS"), "N0BBS");
}

TEST_F(DialogsOnSimulatedTnc, MonitorOptionsReachTheTncAtEachClick) {
    run.Run("COM1", [&] {
        run.UseDialog(CM_MONITOR, "MONITOR", {Click(212), Click(221), Click(236), Click(230)});
        EXPECT_TRUE(Holds("MONITOR", "2"));
        EXPECT_TRUE(Holds("MCON", "1"));
        EXPECT_TRUE(Holds("MBX", "ALL"));
        EXPECT_TRUE(Holds("MSTAMP", "ON"));
    });
    EXPECT_EQ(run.ProfileEntry("Monitor"), "2");
    EXPECT_EQ(run.ProfileEntry("Mbx"), "1");
}

} // namespace
