// What the port receives: notification through the event loop, the receive
// queue's limit per pass, and a line that hangs up.
#include "comm_fixture.h"
#include "support/idle_cpu.h"

#include <memory>
#include <unistd.h>

namespace {

using ReceiveTest = PtyPortTest;

std::string FailureOf(int id) {
    char why[512];
    GetCommFailure(id, why, sizeof why);
    return why;
}

TEST_F(ReceiveTest, NotificationReachesTheWindowWithThePortId) {
    open();
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    pty.send("cmd:");
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "cmd:"; }));
    EXPECT_EQ(window.lastWParam, id);
    EXPECT_EQ(window.lastLParam, CN_RECEIVE);

    pty.send("\x07 next\r");
    EXPECT_TRUE(RunEventsUntil([&] { return window.received() == "cmd:\x07 next\r"; }));
    EXPECT_EQ(window.readErrors, 0);
}

// A flood must not hold the handler in its read loop: each pass gets at most
// the receive queue's size, the rest comes with the next notification.
TEST_F(ReceiveTest, OnePassReadsAtMostTheReceiveQueue) {
    open(100);
    std::string sent;
    for (int i = 0; i < 250; ++i)
        sent += static_cast<char>('A' + i % 26);
    pty.send(sent);
    ReceiverWindow window(id, 30);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    ASSERT_TRUE(RunEventsUntil([&] { return window.received().size() == 250; }));
    ASSERT_EQ(window.passes.size(), 3u);
    EXPECT_EQ(window.passes[0].size(), 100u);
    EXPECT_EQ(window.passes[1].size(), 100u);
    EXPECT_EQ(window.passes[2].size(), 50u);
    EXPECT_EQ(window.received(), sent);
}

// A handler that leaves notification on and reads everything keeps getting
// notified, as the original driver kept notifying.
TEST_F(ReceiveTest, AHandlerThatReadsEverythingIsNotifiedAgain) {
    open();
    ReceiverWindow window(id);
    window.switchesNotification = false;
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    pty.send("one");
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "one"; }));
    pty.send("two");
    EXPECT_TRUE(RunEventsUntil([&] { return window.received() == "onetwo"; }));
}

TEST_F(ReceiveTest, AHandlerMayCloseThePort) {
    open();
    ReceiverWindow window(id);
    window.closesPort = true;
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    pty.send("last");
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "last"; }));
    EXPECT_EQ(GetCommError(id, nullptr), CE_MODE) << "the port is closed";
    id = OpenComm("COM1", 2048, 20480);
    EXPECT_GE(id, 0) << CommLastErrorText();
}

TEST_F(ReceiveTest, ReadCommWithoutNotificationReturnsWhatIsWaiting) {
    open(16);
    char buf[64];
    EXPECT_EQ(ReadComm(id, buf, sizeof buf), 0);
    pty.send("0123456789abcdefXYZ");
    std::string got;
    ASSERT_TRUE(RunEventsUntil([&] {
        int n = ReadComm(id, buf, sizeof buf);
        got.append(buf, static_cast<size_t>(std::max(n, 0)));
        return got.size() >= 19;
    }));
    EXPECT_EQ(got, "0123456789abcdefXYZ");
}

// The far end closing is said once, notification stops, and nothing spins:
// the process uses next to no CPU while the event loop runs on.
TEST_F(ReceiveTest, HangUpIsReportedOnceWithoutABusyLoop) {
    open();
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    pty.send("bye\r");
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "bye\r"; }));

    EXPECT_EQ(FailureOf(id), "") << "the line is up";
    pty.closeMaster();
    ASSERT_TRUE(RunEventsUntil([&] { return window.readErrors > 0; }));
    const double cpuUsed = CpuSecondsWhileEventsRun(1000);

    EXPECT_EQ(window.readErrors, 1);
    EXPECT_EQ(FailureOf(id), pty.slavePath() + ": the line hung up");
    EXPECT_EQ(window.errorFlags, std::vector<int>{CE_IOE});
    EXPECT_EQ(window.reenabled.back(), FALSE) << "no notification can come any more";
    EXPECT_LT(cpuUsed, 0.2) << "the event loop keeps waking up for the dead line";
    char buf[8];
    EXPECT_EQ(ReadComm(id, buf, sizeof buf), 0);
    EXPECT_EQ(WriteComm(id, "x", 1), -1);
}

// A port named by a link (as /dev/serial/by-id/ names a USB adapter) says
// which device the link led to when the line went, and the next opening
// follows the link afresh to wherever it leads now.
TEST_F(ReceiveTest, AfterAHangUpTheNextOpeningFollowsTheLinkAfresh) {
    const std::string link = config.root() + "/usb-TNC-if00-port0";
    ASSERT_EQ(symlink(pty.slavePath().c_str(), link.c_str()), 0);
    SetDevices(config, "COM1=" + link + "\n");
    open();
    pty.closeMaster();
    char buf[8];
    ASSERT_TRUE(RunEventsUntil([&] { return ReadComm(id, buf, sizeof buf) < 0; }));
    EXPECT_EQ(GetCommError(id, nullptr), CE_IOE);
    EXPECT_EQ(FailureOf(id), link + " (" + pty.slavePath() + "): the line hung up");
    CloseComm(id);

    PtyPair returned;
    ASSERT_EQ(unlink(link.c_str()), 0);
    ASSERT_EQ(symlink(returned.slavePath().c_str(), link.c_str()), 0);
    id = OpenComm("COM1", 2048, 20480);
    ASSERT_GE(id, 0) << CommLastErrorText();
    EXPECT_EQ(FailureOf(id), "");
    WriteComm(id, "again", 5);
    EXPECT_EQ(returned.readExactly(5), "again");
    returned.send("back");
    std::string got;
    ASSERT_TRUE(RunEventsUntil([&] {
        const int n = ReadComm(id, buf, sizeof buf);
        got.append(buf, static_cast<size_t>(std::max(n, 0)));
        return got == "back";
    }));
}

TEST_F(ReceiveTest, AWindowThatIsGoneGetsNoMessage) {
    open();
    auto window = std::make_unique<ReceiverWindow>(id);
    ASSERT_TRUE(EnableCommNotification(id, window.get(), 1, -1));
    window.reset();
    pty.send("late");
    ASSERT_TRUE(RunEventsUntil([&] { return InQueue(id) == 4; }));
    char buf[8];
    EXPECT_EQ(ReadComm(id, buf, sizeof buf), 4) << "the bytes wait for whoever reads next";
}

TEST_F(ReceiveTest, NullWindowSwitchesNotificationOff) {
    open();
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    ASSERT_TRUE(EnableCommNotification(id, nullptr, -1, -1));
    pty.send("quiet");
    ASSERT_TRUE(RunEventsUntil([&] { return InQueue(id) == 5; }));
    EXPECT_TRUE(window.passes.empty());
}

TEST_F(ReceiveTest, FlushReceiveDiscardsWhatWasNotRead) {
    open();
    pty.send("stale");
    ASSERT_TRUE(RunEventsUntil([&] { return InQueue(id) == 5; }));
    EXPECT_EQ(FlushComm(id, 1), 0);
    char buf[8];
    EXPECT_EQ(ReadComm(id, buf, sizeof buf), 0);
}

} // namespace
