// Monitored traffic: frames appear while monitoring is on, and none with MONITOR 0.
#include "sim_fixture.h"

#include <gtest/gtest.h>

namespace {

class Monitoring : public SimFixture {};

TEST_F(Monitoring, FramesFollowTheMonitorLevel) {
    start({"--monitor-interval", "20"});
    // Default MONITOR 4 with HEADERLN ON: a UI header, its text on the next line.
    std::string heard = expect("W2JUP*>TESTER <UI>:\r\nTesting the new vertical");
    EXPECT_EQ(heard.find('?'), std::string::npos);
    expect("K1ABC*>W9XYZ <C>\r\n");

    send("MON 0\r");
    expect("MONITOR now 0\r\ncmd:");
    EXPECT_EQ(collect(400), "");

    send("MON 1\r");
    expect("MONITOR now 1\r\ncmd:");
    expect("<UI>:\r\n");
    EXPECT_EQ(collect(300).find("<I>"), std::string::npos);
}

TEST_F(Monitoring, NoFramesWhileConnectedWithMconZero) {
    start({"--monitor-interval", "20"});
    expect("<UI>:");
    send("MON 0\rC W2JUP\r");
    expect("*** CONNECTED to W2JUP\r\n");
    expect("Go ahead; BYE ends the contact.\r\n");
    send("\x03MON 4\r");
    expect("MONITOR now 4\r\ncmd:");
    EXPECT_EQ(collect(400), "");
}

TEST_F(Monitoring, OffWhenTheIntervalIsZero) {
    start({"--monitor-interval", "0"});
    EXPECT_EQ(collect(400), "");
}

} // namespace
