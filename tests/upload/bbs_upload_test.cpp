// End to end with the simulated TNC: connect to its BBS from the
// Connect/Upload dialog, upload a composed message, and the BBS stores it.
#include "compose_run.h"
#include "support/command_output.h"

namespace {

class BbsUpload : public ComposeRun {
protected:
    BbsUpload() {
        // Maps COM1 to the simulator with monitoring off and this test's own state file, so
        // LASTMSG can be read back after the program ends.
        run.config.write("system.ini", "[devices]\nCOM1=sim --monitor-interval 0 --state " + state +
                                           "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    }
    // Pumps the program's events until the log shows text; false if RunUntil gives up first.
    static bool LogShows(const std::string& text) {
        return ProgramRun::RunUntil(
            [&] { return ProgramRun::LogText().find(text) != std::string::npos; });
    }

    const std::string state = run.config.path("tnc-sim.state");
};

TEST_F(BbsUpload, TheBbsStoresTheComposedMessage) {
    WriteWholeFile(work + "/Msg.txt", "Hello from Corvel\r\nSecond line\r\n\r\n73");
    run.Run("COM1", [&] {
        // Either the prompt or the sign-on name counts as the TNC being ready.
        ASSERT_TRUE(LogShows("cmd:") || LogShows("AEA PK-88"));
        OpenCompose();
        // The Look checks run between the dialog actions: after the connect, and again after the
        // upload.
        UseConnectUpload({Type(177, "n0bbs"), Click(160), Look([&](QWidget*) {
                              EXPECT_TRUE(LogShows("*** CONNECTED to N0BBS"));
                              EXPECT_TRUE(LogShows("ENTER COMMAND"));
                          }),
                          Click(161), Look([&](QWidget*) { EXPECT_TRUE(LogShows("stored")); })});
    });
    // The CRLF line ends of Msg.txt come back from the BBS as plain LF.
    EXPECT_EQ(CommandOutput(std::string(TNC_SIM_PATH) + " --state " + state + " --get LASTMSG"),
              "Hello from Corvel\nSecond line\n\n73\n");
    EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
}

} // namespace
