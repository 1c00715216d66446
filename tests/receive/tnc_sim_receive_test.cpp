// End to end with the simulated TNC: its sign-on and prompt arrive, the
// prompt leaves the log, and monitored traffic scrolls in.
#include "receive/receive_run.h"

#include "terminal/tmyedit.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string>

namespace {

bool LogHas(const std::string& text) {
    return ProgramRun::LogText().find(text) != std::string::npos;
}

TEST(TncSimReceive, SignOnArrivesWithoutItsPromptAndTrafficScrollsIn) {
    ProgramRun run;
    // The first frame comes at least 200 ms after the sign-on: the prompt
    // is the last thing the program has read when it looks for it.
    run.config.write("system.ini", "[devices]\nCOM1=sim --state " + run.config.path("tnc.state") +
                                       " --monitor-interval 400\n"
                                       "[ports]\nCOM1:=9600,n,8,1,x\n");
    run.Run("COM1", [&] {
        ASSERT_TRUE(ProgramRun::RunUntil([] { return LogHas("AEA PK-88 Packet Controller\r\n"); }));
        ASSERT_TRUE(ProgramRun::RunUntil([] { return LogHas("N0BBS*>MAIL <UI>:\r\n"); }));

        const std::string log = ProgramRun::LogText();
        EXPECT_EQ(log.find("cmd:"), std::string::npos) << log;
        EXPECT_NE(log.find("Release 23.AUG.91 *\r\n\r\nW2JUP*>TESTER <UI>:\r\n"), std::string::npos)
            << "the frame follows where the prompt was: " << log;

        ProgramRun::Log().CatchUpView();
        QPlainTextEdit* view = ProgramRun::LogView();
        EXPECT_TRUE(view->toPlainText().contains("N0BBS*>MAIL <UI>:"));
        EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        EXPECT_TRUE(run.boxes.empty());
    });
}

} // namespace
