// What the port sends: exact bytes, the byte that goes ahead of the queue,
// a queue that overflows, and one that is discarded.
#include "comm_fixture.h"

#include <time.h>

namespace {

using TransmitTest = PtyPortTest;

TEST_F(TransmitTest, WriteCommSendsExactlyTheBytesGiven) {
    open();
    // The length is given explicitly, so the embedded NUL does not end the string.
    std::string line("\x03 Txdelay 40\r\0\xff\n", 15);
    EXPECT_EQ(WriteComm(id, line.data(), static_cast<int>(line.size())), 15);
    EXPECT_EQ(farEndReads(line.size()), line);
    EXPECT_EQ(GetCommError(id, nullptr), 0);
}

TEST_F(TransmitTest, TransmitCommCharOvertakesQueuedBytes) {
    open();
    // The line is full after this, so later writes stay in the driver's transmit queue, as the
    // cbOutQue check confirms.
    size_t filled = fillLine('f');
    EXPECT_EQ(WriteComm(id, "QUEUED", 6), 6);
    COMSTAT stat{};
    GetCommError(id, &stat);
    ASSERT_EQ(stat.cbOutQue, 6u) << "the line should be full, holding the bytes in the queue";

    EXPECT_EQ(TransmitCommChar(id, 'X'), 0);
    // Only one overtaking byte can be pending at a time.
    EXPECT_EQ(TransmitCommChar(id, 'Y'), -1) << "the previous one has not gone out yet";

    // The fill bytes come first, then X, then the 6 queued bytes: filled + 7 in all.
    std::string got = farEndReads(filled + 7);
    EXPECT_EQ(got, std::string(filled, 'f') + "XQUEUED");
}

TEST_F(TransmitTest, OverflowTakesWhatFitsAndSetsTxFull) {
    // The transmit queue holds 16 bytes.
    open(2048, 16);
    size_t filled = fillLine('f');
    EXPECT_EQ(WriteComm(id, "0123456789", 10), 10);
    // Only 6 of the 10 bytes fit (16 - 10 = 6), and a partial take comes back as the negated
    // count.
    EXPECT_EQ(WriteComm(id, "abcdefghij", 10), -6);
    // With no room left, the result is -1 rather than 0.
    EXPECT_EQ(WriteComm(id, "lost", 4), -1) << "nothing taken must not read as success";
    EXPECT_EQ(GetCommError(id, nullptr), CE_TXFULL);
    EXPECT_EQ(GetCommError(id, nullptr), 0) << "reading the flags clears them";

    EXPECT_EQ(farEndReads(filled + 16), std::string(filled, 'f') + "0123456789abcdef");
    // Nothing beyond the 16 queued bytes ever reaches the line.
    EXPECT_EQ(pty.readAvailable(200), "");
}

TEST_F(TransmitTest, FlushTransmitDiscardsQueuedBytes) {
    open();
    fillLine('f');
    WriteComm(id, "dropped", 7);
    TransmitCommChar(id, '!');
    // Flush 0 empties the transmit queue, including the pending '!'.
    EXPECT_EQ(FlushComm(id, 0), 0);
    COMSTAT stat{};
    GetCommError(id, &stat);
    EXPECT_EQ(stat.cbOutQue, 0u);
    WriteComm(id, "kept", 4);

    std::string got;
    ASSERT_TRUE(RunEventsUntil([&] {
        got += farEndReads(1 << 20, 20);
        return got.size() >= 4 && got.compare(got.size() - 4, 4, "kept") == 0;
    }));
    // The fill bytes that were already on the line arrive, but neither dropped byte does.
    EXPECT_EQ(got.find("dropped"), std::string::npos);
    EXPECT_EQ(got.find('!'), std::string::npos);
}

// A far end that takes nothing (a TNC holding us with XOFF) leaves bytes in
// the queue; waiting for it must cost no CPU.
TEST_F(TransmitTest, AQueueWaitingForTheLineDoesNotSpin) {
    open();
    fillLine('f');
    WriteComm(id, "waiting", 7);
    TransmitCommChar(id, 'X');
    timespec before{}, after{};
    // The process CPU clock counts only CPU time actually used, not the second of waiting.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    RunEventsFor(1000);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    double used = static_cast<double>(after.tv_sec - before.tv_sec) +
                  static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_LT(used, 0.2) << "the event loop keeps waking up for a line that takes nothing";
    COMSTAT stat{};
    GetCommError(id, &stat);
    // 7 bytes of "waiting" plus the pending X make 8.
    EXPECT_EQ(stat.cbOutQue, 8u);
    FlushComm(id, 0); // nothing to wait for on closing
}

TEST_F(TransmitTest, CloseSendsWhatIsStillQueued) {
    open();
    size_t filled = fillLine('f');
    WriteComm(id, "last words", 10);
    // The far end reads while CloseComm waits, as a TNC would.
    std::string got = pty.readExactly(filled);
    CloseComm(id);
    id = -1;
    EXPECT_EQ(got + pty.readExactly(10), std::string(filled, 'f') + "last words");
}

TEST_F(TransmitTest, CallsOnAPortThatIsNotOpenFail) {
    // Ids 3 and -2 are not opened in this test. Each call fails with -1, and GetCommError reports
    // CE_MODE.
    EXPECT_EQ(WriteComm(3, "x", 1), -1);
    EXPECT_EQ(TransmitCommChar(-2, 'x'), -1);
    EXPECT_EQ(FlushComm(3, 0), -1);
    EXPECT_EQ(CloseComm(3), -1);
    EXPECT_EQ(GetCommError(3, nullptr), CE_MODE);
    char buf[4];
    EXPECT_EQ(ReadComm(3, buf, 4), -1);
}

} // namespace
