// Converse mode and links to the simulated stations.
#include "sim_fixture.h"

#include <gtest/gtest.h>

namespace {

class Links : public SimFixture {
protected:
    void connect(const std::string& call) {
        EXPECT_EQ(command("C " + call), "C " + call + "\r\ncmd:");
        expect("*** CONNECTED to " + call + "\r\n");
    }
};

TEST_F(Links, ConverseModeAndControlCBackToCommandMode) {
    start();
    send("CONV\r");
    EXPECT_EQ(expect("CONV\r\n"), "CONV\r\n");
    send("hello\r");
    expect("hello\r\n");
    // Not connected, a line goes out unproto: no prompt, no answer.
    EXPECT_EQ(collect(200), "");
    // Control-C is not echoed and the prompt starts a new line.
    send("abc\x03");
    EXPECT_EQ(expect("cmd:"), "abc\r\ncmd:");
    send("K\r");
    expect("K\r\n");
    send("\x03");
    EXPECT_EQ(expect("cmd:"), "cmd:");
    EXPECT_EQ(command("TX"), "TX\r\nTXDELAY 30\r\ncmd:");
}

TEST_F(Links, PlainStationAnswersUntilDisconnected) {
    start();
    command("DAYTIME 93 03 07 09 05");
    command("CONSTAMP ON");
    EXPECT_EQ(command("C W2JUP"), "C W2JUP\r\ncmd:");
    std::string connected = expect("*** CONNECTED to W2JUP\r\n");
    EXPECT_TRUE(connected.starts_with("09:05:0")) << Printable(connected);
    expect("Go ahead; BYE ends the contact.\r\n");

    // Connected, the TNC is in converse mode: lines go to the station.
    send("how are you?\r");
    EXPECT_EQ(expect("W2JUP copies: how are you?\r\n"),
              "how are you?\r\nW2JUP copies: how are you?\r\n");

    send("\x03");
    expect("cmd:");
    EXPECT_EQ(command("Connect"), "Connect\r\nLink state is: CONNECTED to W2JUP\r\ncmd:");
    EXPECT_EQ(command("MYCALL N0CALL"), "MYCALL N0CALL\r\n?not while connected\r\ncmd:");
    EXPECT_EQ(command("C KA2DEW"), "C KA2DEW\r\n?not while connected\r\ncmd:");
    EXPECT_EQ(command("D"), "D\r\ncmd:");
    std::string gone = expect("*** DISCONNECTED: W2JUP\r\n");
    EXPECT_TRUE(gone.ends_with(" *** DISCONNECTED: W2JUP\r\n")) << Printable(gone);
    EXPECT_EQ(command("CONNECT"), "CONNECT\r\nLink state is: DISCONNECTED\r\ncmd:");
}

TEST_F(Links, StationThatSaysByeEndsTheLinkAndTheTncReturnsToCommandMode) {
    start();
    command("CASEDISP 2"); // upper case for what is heard, not for the TNC's own text
    connect("KA2DEW");
    expect("HELLO PK88, THIS IS DAVE AT KA2DEW IN HUDSON NY.\r\n");
    send("bye\r");
    expect("bye\r\n73 DE KA2DEW, THANKS FOR THE CONTACT.\r\n*** DISCONNECTED: KA2DEW\r\ncmd:");
}

TEST_F(Links, TransparentModeSendsWithoutEchoUntilThreeControlCs) {
    start();
    connect("WB2OSZ");
    expect("Go ahead; BYE ends the contact.\r\n");
    send("\x03");
    expect("cmd:");
    send("TRANS\r");
    expect("TRANS\r\n");
    send("quiet text\r");
    EXPECT_EQ(expect("WB2OSZ copies: quiet text\r\n"), "WB2OSZ copies: quiet text\r\n");
    send("\x03\x03\x03");
    EXPECT_EQ(expect("cmd:"), "cmd:");
}

TEST_F(Links, SilentStationRunsOutOfRetries) {
    start();
    command("RETRY 1");
    EXPECT_EQ(command("C N0ONE"), "C N0ONE\r\ncmd:");
    EXPECT_EQ(expect("*** DISCONNECTED: N0ONE\r\n"),
              "*** Retry count exceeded\r\n*** DISCONNECTED: N0ONE\r\n");
    EXPECT_EQ(command("MYCALL N0CALL"),
              "MYCALL N0CALL\r\nMYCALL was PK88\r\nMYCALL now N0CALL\r\ncmd:");
}

TEST_F(Links, BbsTakesAnUploadEndedByExAndStoresIt) {
    start();
    command("MYCALL N0CALL");
    connect("N0BBS");
    expect("ENTER COMMAND: B,H,L,R,S >\r\n");

    // As the Connect/Upload dialog sends it: lines ended by CR, then "/EX\r",
    // all at once.
    send("Hello from the test\rsecond line\r\r/EX\r");
    expect("Msg 101 stored\r\nENTER COMMAND: B,H,L,R,S >\r\n");
    EXPECT_EQ(get("LASTMSG"), "Hello from the test\nsecond line\n");

    // A message with a subject, ended by control-Z on the last line.
    send("SP W2JUP\r");
    expect("Subject:\r\n");
    send("Meeting\r");
    expect("Enter message, ^Z (CTRL-Z) or /EX to end\r\n");
    send("See you at eight\x1a");
    expect("Msg 102 stored\r\n");
    EXPECT_EQ(get("LASTMSG"), "See you at eight");

    std::string file = config_.read("tnc-sim.messages");
    EXPECT_NE(file.find("from N0CALL to W2JUP\nSubject: Meeting\n| See you at eight\n"),
              std::string::npos)
        << file;

    send("L\r");
    expect("102   N0CALL  W2JUP   Meeting\r\n");
    send("\x03");
    expect("cmd:");
    command("D");
    expect("*** DISCONNECTED: N0BBS\r\n");
}

TEST_F(Links, UploadAbortClearsWhatHasNotGoneOut) {
    start();
    connect("W1BBS");
    expect("ENTER COMMAND: B,H,L,R,S >\r\n");
    // Far more than goes out in the time the BBS takes to answer the first line.
    std::string upload;
    for (int i = 0; i < 1000; ++i)
        upload += "line " + std::to_string(i) + "\r";
    send(upload);
    expect("Enter message, ^Z (CTRL-Z) or /EX to end\r\n", 10000);
    // The dialog's Abort: control-C, TCLEAR, Converse; then the end mark.
    send("\x03TCLEAR\rConverse\r/EX\r");
    expect("Msg 101 stored\r\n", 10000);
    std::string stored = get("LASTMSG");
    EXPECT_TRUE(stored.starts_with("line 0\nline 1\n")) << stored;
    EXPECT_EQ(stored.find("line 999"), std::string::npos) << "TCLEAR dropped nothing";
}

} // namespace
