// tnc-sim as a front end for an AGW engine (--agw): the TNC's command mode
// on the pty, a fake engine on loopback TCP as its radio side.
#include "fake_agw_engine.h"
#include "sim_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

class AgwFrontEnd : public SimFixture {
protected:
    // Starts tnc-sim on engine_ and takes its registration of MYCALL and
    // the monitoring that MONITOR 4 (the default) switches on.
    void startWithEngine() {
        start({"--agw", engine_.address(), "--agw-retry", "200"});
        ASSERT_TRUE(engine_.accept());
        EXPECT_EQ(engine_.expect('X').callFrom, "PK88");
        engine_.expect('m');
    }

    void connectTo(const std::string& call) {
        EXPECT_EQ(command("C " + call), "C " + call + "\r\ncmd:");
        AgwFrame request = engine_.expect('C');
        EXPECT_EQ(request.callFrom, "PK88");
        EXPECT_EQ(request.callTo, call);
        engine_.send('C', call, "PK88", "*** CONNECTED With Station " + call + "\r\0"s);
        expect("*** CONNECTED to " + call + "\r\n");
    }

    std::string engineLine(const std::string& what) {
        return "*** AGW engine at " + engine_.address() + " " + what + "\r\n";
    }

    FakeAgwEngine engine_;
};

TEST_F(AgwFrontEnd, RegistersMycallAndRegistersItAgainWhenItChanges) {
    startWithEngine();
    command("MYCALL N0CALL");
    EXPECT_EQ(engine_.expect('x').callFrom, "PK88");
    EXPECT_EQ(engine_.expect('X').callFrom, "N0CALL");
}

TEST_F(AgwFrontEnd, LinkCarriesLinesBothWaysAndTheTncEndsIt) {
    startWithEngine();
    connectTo("W2JUP");
    engine_.send('D', "W2JUP", "PK88", "Hello from Jim\r");
    expect("Hello from Jim\r\n");

    // Typed in converse mode: one data frame, text PID, CR line end.
    send("how are you?\r");
    AgwFrame data = engine_.expect('D');
    EXPECT_EQ(data.data, "how are you?\r");
    EXPECT_EQ(data.pid, 0xf0);
    EXPECT_EQ(data.callTo, "W2JUP");

    send("\x03");
    expect("cmd:");
    EXPECT_EQ(command("C"), "C\r\nLink state is: CONNECTED to W2JUP\r\ncmd:");
    EXPECT_EQ(command("D"), "D\r\ncmd:");
    // The disconnect waits until the engine has had the line acknowledged.
    engine_.answerOutstanding(0);
    EXPECT_EQ(engine_.expect('d').callTo, "W2JUP");
    engine_.send('d', "W2JUP", "PK88", "*** DISCONNECTED From Station W2JUP\r\0"s);
    expect("*** DISCONNECTED: W2JUP\r\n");
    EXPECT_EQ(command("C"), "C\r\nLink state is: DISCONNECTED\r\ncmd:");
}

TEST_F(AgwFrontEnd, StationsConnectToUsAndEndTheLink) {
    startWithEngine();
    engine_.send('C', "KA2DEW", "PK88", "*** CONNECTED To Station KA2DEW\r\0"s);
    expect("*** CONNECTED to KA2DEW\r\n");
    // One link at a time: a second caller is sent away.
    engine_.send('C', "W1AW", "PK88", "*** CONNECTED To Station W1AW\r\0"s);
    EXPECT_EQ(engine_.expect('d').callTo, "W1AW");
    engine_.send('d', "KA2DEW", "PK88", "*** DISCONNECTED From Station KA2DEW\r\0"s);
    EXPECT_EQ(expect("cmd:"), "*** DISCONNECTED: KA2DEW\r\ncmd:");
}

TEST_F(AgwFrontEnd, AConnectThatFailsIsToldInTheTncsWords) {
    struct Case {
        std::string engineSays, tncSays;
    };
    startWithEngine();
    for (const Case& c : {
             Case{"*** DISCONNECTED RETRYOUT With N0ONE\r", "*** Retry count exceeded\r\n"},
             Case{"*** DISCONNECTED From Station N0ONE\r", "*** N0ONE busy\r\n"},
         }) {
        command("C N0ONE");
        engine_.expect('C');
        engine_.send('d', "N0ONE", "PK88", c.engineSays + '\0');
        EXPECT_EQ(expect("*** DISCONNECTED: N0ONE\r\n"), c.tncSays + "*** DISCONNECTED: N0ONE\r\n");
    }
}

TEST_F(AgwFrontEnd, DigipeatersGoInAConnectVia) {
    startWithEngine();
    command("C W2JUP V RELAY,wide2-1");
    AgwFrame via = engine_.expect('v');
    EXPECT_EQ(via.callTo, "W2JUP");
    EXPECT_EQ(via.data, "\x02RELAY\0\0\0\0\0WIDE2-1\0\0\0"s);
    EXPECT_EQ(command("C K1ABC V A,B,C,D,E,F,G,H"),
              "C K1ABC V A,B,C,D,E,F,G,H\r\n?too many\r\ncmd:");
}

TEST_F(AgwFrontEnd, EngineUnreachableAtStartIsSaidOnceAndRetriedQuietlyUntilItIsBack) {
    int port = FakeAgwEngine::FreePort();
    std::string where = "*** AGW engine at 127.0.0.1:" + std::to_string(port);
    start({"--agw", "127.0.0.1:" + std::to_string(port), "--agw-retry", "200"});
    expect(where + " not reachable: Connection refused\r\n");
    // A connect meanwhile is refused at once, and why.
    send("C W2JUP\r");
    EXPECT_EQ(expect("*** DISCONNECTED: W2JUP\r\n"), "C W2JUP\r\ncmd:" + where +
                                                         " not reachable: Connection refused\r\n" +
                                                         "*** DISCONNECTED: W2JUP\r\n");
    EXPECT_EQ(collect(700), "") << "retries are quiet";

    FakeAgwEngine engine(port);
    ASSERT_TRUE(engine.accept());
    EXPECT_EQ(engine.expect('X').callFrom, "PK88");
    expect(where + " is back\r\n");
}

TEST_F(AgwFrontEnd, EngineGoneMidLinkEndsTheLinkAndIsTakenBackWhenItReturns) {
    startWithEngine();
    connectTo("W2JUP");
    engine_.dropClient();
    // Closed or reset, as the engine's socket had something unread or not.
    std::string gone = expect("cmd:");
    EXPECT_TRUE(gone.starts_with("*** AGW engine at " + engine_.address() + " lost: ")) << gone;
    EXPECT_TRUE(gone.ends_with("\r\n*** DISCONNECTED: W2JUP\r\ncmd:")) << gone;
    EXPECT_EQ(std::count(gone.begin(), gone.end(), '\n'), 2) << gone;
    // The listener is still there: the front end comes back and registers again.
    ASSERT_TRUE(engine_.accept());
    EXPECT_EQ(engine_.expect('X').callFrom, "PK88");
    engine_.expect('m');
    expect(engineLine("is back"));
}

TEST_F(AgwFrontEnd, HoldsTheTerminalWhileTheEnginesQueueIsFull) {
    startWithEngine();
    command("MAXFRAME 1"); // the engine gets two frames at most
    connectTo("N0BBS");
    send("line 1\rline 2\rline 3\rline 4\rline 5\r");
    EXPECT_EQ(engine_.expect('D').data, "line 1\r");
    EXPECT_EQ(engine_.expect('D').data, "line 2\r");
    expect("\x13"); // XOFF: the rest waits for room
    EXPECT_TRUE(engine_.collect('D', 400).empty());

    engine_.answerOutstanding(2);
    EXPECT_TRUE(engine_.collect('D', 300).empty()) << "still no room";
    engine_.answerOutstanding(0);
    // What waited goes out in one frame up to PACLEN, in order.
    EXPECT_EQ(engine_.expect('D').data, "line 3\rline 4\rline 5\r");
    std::string released = expect("\x11"); // XON
    EXPECT_EQ(released.find('\x13'), std::string::npos) << Printable(released);
}

TEST_F(AgwFrontEnd, AnEngineThatNeverCountsItsFramesGetsTheRestAtOnce) {
    startWithEngine();
    command("MAXFRAME 1");
    connectTo("N0BBS");
    send("line 1\rline 2\rline 3\r");
    expect("\x13");
    EXPECT_EQ(engine_.expect('D').data, "line 1\r");
    EXPECT_EQ(engine_.expect('D').data, "line 2\r");
    // No answer to 'Y' for a couple of seconds: the front end stops asking.
    EXPECT_EQ(engine_.expect('D', 5000).data, "line 3\r");
    expect("\x11");
    EXPECT_TRUE(engine_.collect('Y', 600).empty());
}

TEST_F(AgwFrontEnd, NothingTheEngineSendsUpsetsIt) {
    startWithEngine();
    connectTo("W2JUP");
    engine_.send('Z', "W2JUP", "PK88", "a kind nobody asked for");
    engine_.send('D', "K9XXX", "PK88", "not from our peer\r");
    engine_.send('D', "W2JUP\x1b[2J", "PK88", "a call that is no call\r");
    engine_.send('D', "W2JUP", "PK88",
                 "flow \x13"
                 "control\x11 stays out\r");
    // A frame in pieces.
    AgwFrame split{0, 'D', 0xf0, "W2JUP", "PK88", "in pieces\r"};
    std::string bytes = EncodeAgwFrame(split);
    engine_.sendRaw(bytes.substr(0, 5));
    engine_.sendRaw(bytes.substr(5, 30));
    engine_.sendRaw(bytes.substr(35));
    EXPECT_EQ(expect("in pieces\r\n"), "flow control stays out\r\nin pieces\r\n");

    // A length no engine sends: the stream is out of step, start afresh.
    std::string header = EncodeAgwFrame(split).substr(0, kAgwHeaderSize);
    header.replace(28, 4, "\xff\xff\xff\xff"s);
    engine_.sendRaw(header);
    EXPECT_EQ(expect("cmd:"),
              engineLine("lost: the engine sent a frame of 4294967295 bytes, more than 65536") +
                  "*** DISCONNECTED: W2JUP\r\ncmd:");
    ASSERT_TRUE(engine_.accept());
    engine_.expect('X');
    expect(engineLine("is back"));
}

TEST_F(AgwFrontEnd, MonitorFollowsTheMonitorSettingAndUnprotoLinesGoOutAsUiFrames) {
    startWithEngine();
    const std::string heard =
        " 1:Fm W2JUP To CQ Via RELAY* <UI pid=F0 Len=5 >[20:15:01]\rHello\r\r\0"s;
    engine_.send('U', "W2JUP", "CQ", heard);
    EXPECT_EQ(expect("Hello\r\n"), "W2JUP>RELAY*>CQ <UI>:\r\nHello\r\n");
    engine_.send('U', "W2JUP", "CQ", "not a monitored frame\r\0"s);

    EXPECT_EQ(command("MON 0"), "MON 0\r\nMONITOR was 4\r\nMONITOR now 0\r\ncmd:");
    engine_.expect('m'); // the engine's monitoring goes off
    engine_.send('U', "W2JUP", "CQ", heard);
    EXPECT_EQ(collect(300), "");

    send("CONV\rcalling anyone\r");
    AgwFrame unproto = engine_.expect('M');
    EXPECT_EQ(unproto.callFrom, "PK88");
    EXPECT_EQ(unproto.callTo, "CQ");
    EXPECT_EQ(unproto.data, "calling anyone\r");

    // Along a path, the digipeaters go first in the frame's data.
    send("\x03");
    expect("cmd:");
    EXPECT_EQ(command("UNPROTO qst v relay,WIDE2-1"),
              "UNPROTO qst v relay,WIDE2-1\r\nUNPROTO was CQ\r\nUNPROTO now QST VIA "
              "RELAY,WIDE2-1\r\ncmd:");
    send("K\rhello all\r");
    AgwFrame via = engine_.expect('V');
    EXPECT_EQ(via.callTo, "QST");
    EXPECT_EQ(via.data, "\x02RELAY\0\0\0\0\0WIDE2-1\0\0\0hello all\r"s);
}

} // namespace
