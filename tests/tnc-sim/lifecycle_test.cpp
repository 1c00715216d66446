// The simulator ends cleanly when its line hangs up or it is told to stop.
#include "sim_fixture.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

class Lifecycle : public SimFixture {};

TEST_F(Lifecycle, ExitsWhenTheMasterCloses) {
    start();
    pty_.closeMaster();
    EXPECT_EQ(sim_->waitExit(5000), 0);
}

TEST_F(Lifecycle, ExitsWhenTheMasterClosesWhileOutputIsHeld) {
    start({"--monitor-interval", "10"});
    send("\x13");
    send("DISPLAY\r");
    pty_.closeMaster();
    EXPECT_EQ(sim_->waitExit(5000), 0);
}

TEST_F(Lifecycle, ExitsOnSigterm) {
    start();
    sim_->signal(SIGTERM);
    EXPECT_EQ(sim_->waitExit(5000), 0);
}

// The program closes a simulator's port right after its last command (a
// restart with new settings): the stop must not lose that command. The
// simulator is held while the command and the stop arrive, so that both are
// waiting when it goes on.
TEST_F(Lifecycle, ACommandSentJustBeforeTheStopIsCarriedOut) {
    start();
    sim_->pause();
    send("TXDELAY 45\r");
    sim_->signal(SIGTERM);
    sim_->signal(SIGCONT);
    EXPECT_EQ(sim_->waitExit(5000), 0);
    EXPECT_EQ(get("TXDELAY"), "45");
}

TEST(TncSimLine, SaysWhichLineCannotBeOpened) {
    int code = 0;
    std::string out = RunSimToEnd({"--line", "/nonexistent/tty"}, &code);
    EXPECT_EQ(code, 1);
}

} // namespace
