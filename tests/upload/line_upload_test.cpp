// The upload's steps on a port of their own, with the clock in the test's
// hand: the longest piece for each packet length, and a line that finds no
// room for 30 seconds.
#include "link/comport.h"
#include "platform/comm/comm.h"
#include "support/event_wait.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"
#include "upload/line_upload.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(UploadLineLimit, FromThePacketLength) {
    const struct {
        const char* paclen;
        int limit;
    } cases[] = {
        {"128", 125}, {"255", 252}, {"256", 253}, {"300", 253}, {"0", 253},           {"", 253},
        {" 64", 61},  {"5", 2},     {"4", 1},     {"1", -2},    {"99999999999", 253},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UploadLineLimit(c.paclen), c.limit) << '"' << c.paclen << '"';
}

class LineUploadTest : public ::testing::Test {
protected:
    LineUploadTest() {
        config.write("system.ini", "[devices]\nCOM1=" + tnc.slavePath() + "\n");
        idCommDev = static_cast<std::int16_t>(OpenComm("COM1", TncReceiveQueue, TncTransmitQueue));
    }
    ~LineUploadTest() override { CloseComm(idCommDev); }

    // Far more than the pseudo-terminal and the transmit queue hold.
    static std::vector<std::string> ManyLines() {
        return std::vector<std::string>(1000, std::string(99, 'm'));
    }

    static int Room() {
        COMSTAT stat{};
        GetCommError(idCommDev, &stat); // also hands the line what it takes now
        return TncTransmitQueue - static_cast<int>(stat.cbOutQue);
    }
    // Steps at one moment until the line takes nothing more: the queue has no
    // room for a piece of 100 and stays so for 50 ms, the kernel's buffer
    // between the two ends being full too.
    static void FillAt(LineUpload& upload, DWORD now) {
        QElapsedTimer quiet;
        quiet.start();
        int last = -1;
        ASSERT_TRUE(RunEventsUntil([&] {
            upload.Step(now);
            const int room = Room();
            if (room >= 100 || room != last)
                quiet.restart();
            last = room;
            return quiet.elapsed() >= 50;
        }));
    }

    TempConfig config;
    PtyPair tnc;
};

TEST_F(LineUploadTest, WaitsForRoomAndGivesUpAfterThirtySecondsWithoutProgress) {
    ASSERT_GE(idCommDev, 0);
    LineUpload upload(ManyLines(), 125, 1000);
    FillAt(upload, 1000);
    EXPECT_EQ(upload.Step(1000 + 29999), LineUpload::Progress::Sending) << "still waiting";

    // Room again: the wait starts over from the piece that went out.
    ASSERT_TRUE(RunEventsUntil([&] {
        tnc.readExactly(1000, 10);
        return Room() >= 100;
    }));
    FillAt(upload, 1000 + 29999);
    EXPECT_EQ(upload.Step(1000 + 29999 + 29999), LineUpload::Progress::Sending);
    EXPECT_EQ(upload.Step(1000 + 29999 + 30000), LineUpload::Progress::Stalled);
    EXPECT_EQ(upload.ErrorFlags(), CE_TXFULL);
    EXPECT_FALSE(upload.Finished());
}

TEST_F(LineUploadTest, TheClockMayWrap) {
    ASSERT_GE(idCommDev, 0);
    LineUpload upload(ManyLines(), 125, 0xFFFFFF00u);
    FillAt(upload, 0xFFFFFF00u);
    EXPECT_EQ(upload.Step(100), LineUpload::Progress::Sending) << "0.36 s later";
    EXPECT_EQ(upload.Step(29800), LineUpload::Progress::Stalled) << "30.056 s later";
}

TEST_F(LineUploadTest, AClosedPortFailsAtOnce) {
    CloseComm(idCommDev);
    LineUpload upload({"HELLO"}, 125, 0);
    EXPECT_EQ(upload.Step(0), LineUpload::Progress::Failed);
    EXPECT_EQ(upload.ErrorFlags(), CE_MODE);
}

} // namespace
