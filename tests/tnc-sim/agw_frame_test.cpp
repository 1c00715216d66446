// The AGW engine's frames: their bytes, their reassembly from a stream cut
// anywhere, and the monitored-frame text read into the TNC's monitor format.
#include "agw_frame.h"
#include "agw_monitor.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// A data frame whose fields all fit their slots, used as the base that other tests alter.
AgwFrame dataFrame() {
    AgwFrame f;
    f.port = 0;
    f.kind = 'D';
    f.pid = 0xf0;
    f.callFrom = "N0CALL";
    f.callTo = "W2JUP-3";
    f.data = "hi\r";
    return f;
}

TEST(AgwFrames, HeaderLayoutIsTheEngines) {
    std::string bytes = EncodeAgwFrame(dataFrame());
    // The header is 4 + 2 + 2 + 10 + 10 + 4 + 4 = 36 bytes, which puts CallFrom at offset 8 and
    // DataLen at offset 28, as later tests rely on.
    std::string expected = "\0\0\0\0"s // radio port and padding
                           "D\0"s
                           "\xf0\0"s         // kind, PID
                           "N0CALL\0\0\0\0"s // CallFrom[10]
                           "W2JUP-3\0\0\0"s  // CallTo[10]
                           "\x03\0\0\0"s     // DataLen, little-endian
                           "\0\0\0\0"s       // user word
                           "hi\r"s;
    EXPECT_EQ(bytes, expected);
}

TEST(AgwFrames, ACallTooLongForItsFieldKeepsItsNul) {
    AgwFrame f = dataFrame();
    f.callFrom = "ABCDEFGHIJKLMN";
    std::string bytes = EncodeAgwFrame(f);
    // A 14-character call is cut to its first nine characters so the field's tenth byte stays NUL.
    EXPECT_EQ(bytes.substr(8, 10), "ABCDEFGHI\0"s);
}

TEST(AgwFrames, ReassembledFromAStreamCutAtEveryByte) {
    std::string stream = EncodeAgwFrame(dataFrame());
    AgwFrame big = dataFrame();
    big.kind = 'U';
    // A 64000-byte body, fed one byte at a time, checks that a long frame is collected across many
    // calls.
    big.data = std::string(70000 - 6000, 'x');
    stream += EncodeAgwFrame(big);
    // A short one-byte body right after the long frame, with an empty callTo, checks that the
    // reader's state resets between frames.
    stream += EncodeAgwFrame(AgwFrame{0, 'X', 0, "N0CALL", "", "\x01"});

    AgwFrameReader reader;
    std::vector<AgwFrame> frames;
    // Feeding single bytes puts every field and frame boundary between two calls; feed returns
    // true as long as the stream stays valid.
    for (char c : stream)
        ASSERT_TRUE(reader.feed(std::string_view(&c, 1), frames));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].kind, 'D');
    EXPECT_EQ(frames[0].pid, 0xf0);
    EXPECT_EQ(frames[0].callFrom, "N0CALL");
    EXPECT_EQ(frames[0].callTo, "W2JUP-3");
    EXPECT_EQ(frames[0].data, "hi\r");
    EXPECT_EQ(frames[1].data, big.data);
    EXPECT_EQ(frames[2].data, "\x01");

    // All at once gives the same.
    std::vector<AgwFrame> whole;
    AgwFrameReader second;
    ASSERT_TRUE(second.feed(stream, whole));
    EXPECT_EQ(whole.size(), 3u);
}

TEST(AgwFrames, CallFieldsWithoutNulAreCutAtTheirTenBytes) {
    std::string header = EncodeAgwFrame(dataFrame());
    // Ten non-NUL bytes fill CallFrom completely, so the reader must stop at the field's end and
    // not run on into CallTo.
    header.replace(8, 10, "ABCDEFGHIJ");
    AgwFrameReader reader;
    std::vector<AgwFrame> frames;
    ASSERT_TRUE(reader.feed(header, frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].callFrom, "ABCDEFGHIJ");
    EXPECT_EQ(frames[0].callTo, "W2JUP-3");
}

TEST(AgwFrames, AnOversizedLengthStopsTheReaderUntilReset) {
    std::string bad = EncodeAgwFrame(dataFrame()).substr(0, kAgwHeaderSize);
    // DataLen is little-endian, so 01 00 01 00 reads as 1 + 65536 = 65537.
    bad.replace(28, 4, "\x01\x00\x01\x00"s); // 65537
    AgwFrameReader reader;
    std::vector<AgwFrame> frames;
    // The good frame and the bad header arrive in one feed: feed returns false, yet the frame that
    // came first is still emitted.
    EXPECT_FALSE(reader.feed(EncodeAgwFrame(dataFrame()) + bad, frames));
    EXPECT_EQ(frames.size(), 1u) << "the frame before the bad one still counts";
    EXPECT_EQ(reader.badLength(), 65537u);
    // Until reset, even a valid frame is refused and not added to frames.
    EXPECT_FALSE(reader.feed(EncodeAgwFrame(dataFrame()), frames));
    reader.reset();
    EXPECT_TRUE(reader.feed(EncodeAgwFrame(dataFrame()), frames));
    EXPECT_EQ(frames.size(), 2u);
}

// repeatedBy is -1 when no digipeater is starred; otherwise it is the index of the starred one, so
// RELAY* in the second case gives 0.
struct MonitorCase {
    const char* text;
    const char* from;
    const char* to;
    std::vector<std::string> digis;
    int repeatedBy;
    const char* type;
    const char* info;
};

class AgwMonitorText : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(AgwMonitorText, ReadsAsTheTncShowsIt) {
    const MonitorCase& c = GetParam();
    auto f = ParseAgwMonitor(c.text);
    ASSERT_TRUE(f) << c.text;
    EXPECT_EQ(f->from, c.from);
    EXPECT_EQ(f->to, c.to);
    EXPECT_EQ(f->digis, c.digis);
    EXPECT_EQ(f->repeatedBy, c.repeatedBy);
    EXPECT_EQ(f->type, c.type);
    EXPECT_EQ(f->text, c.info);
}

// Types are given in the TNC's words, so SABM reads as C and REJ as RJ; the info text loses its
// trailing CRs.
INSTANTIATE_TEST_SUITE_P(
    Frames, AgwMonitorText,
    ::testing::Values(
        MonitorCase{" 1:Fm W2JUP To CQ <UI pid=F0 Len=5 >[20:15:01]\rHello\r\r",
                    "W2JUP",
                    "CQ",
                    {},
                    -1,
                    "UI",
                    "Hello"},
        MonitorCase{" 1:Fm KA2DEW-7 To BEACON Via RELAY*,WIDE2-1 <UI pid=F0 Len=3 >[01:02:03]"
                    "\rabc\r\r",
                    "KA2DEW-7",
                    "BEACON",
                    {"RELAY", "WIDE2-1"},
                    0,
                    "UI",
                    "abc"},
        MonitorCase{" 1:Fm K1ABC To W9XYZ <I R1 S0 pid=F0 Len=4 >[01:02:03]\rtext\r",
                    "K1ABC",
                    "W9XYZ",
                    {},
                    -1,
                    "I",
                    "text"},
        MonitorCase{
            " 1:Fm K1ABC To W9XYZ <SABM P >[01:02:03]\r", "K1ABC", "W9XYZ", {}, -1, "C", ""},
        MonitorCase{
            " 1:Fm W9XYZ To K1ABC <REJ R3 >[01:02:03]\r", "W9XYZ", "K1ABC", {}, -1, "RJ", ""}));

TEST(AgwMonitorText, SequenceNumbersAndPollFinal) {
    auto i = ParseAgwMonitor(" 1:Fm K1ABC To W9XYZ <I R5 S2 P pid=F0 Len=1 >[01:02:03]\rx\r");
    ASSERT_TRUE(i);
    EXPECT_EQ(i->nr, 5);
    EXPECT_EQ(i->ns, 2);
    EXPECT_TRUE(i->pollFinal);
    // A UA with F is a response, so command is false while pollFinal is set.
    auto ua = ParseAgwMonitor(" 1:Fm W9XYZ To K1ABC <UA F >[01:02:03]\r");
    ASSERT_TRUE(ua);
    EXPECT_TRUE(ua->pollFinal);
    EXPECT_FALSE(ua->command);
}

TEST(AgwMonitorText, WhatIsNotAFrameHeaderIsRefused) {
    // The refused texts include a missing type, an unknown type, an escape sequence inside a call,
    // nine digipeaters and a misspelt To.
    for (const char* text : {
             "",
             "garbage",
             " 1:Fm W2JUP To CQ [20:15:01]\rno type\r",
             " 1:Fm W2JUP To CQ <XYZ >[20:15:01]\r",
             " 1:Fm W2JUP\x1b[31m To CQ <UI >[20:15:01]\r",
             " 1:Fm W2JUP To CQ Via A,B,C,D,E,F,G,H,I <UI >[20:15:01]\r",
             " 1:Fm W2JUP Too CQ <UI >\r",
             "<UI>",
         })
        EXPECT_FALSE(ParseAgwMonitor(text)) << text;
}

} // namespace
