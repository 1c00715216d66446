// Five megabytes of random bytes, all 256 values, through the receive path:
// the capture file holds every one, with only BEL and NUL made blanks.
#include "receive/receive_run.h"

#include "settings/parmdata.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

TEST(Capture, HoldsEveryByteOfFiveMegabytesWithBelAndNulAsBlanks) {
    std::mt19937 random(20240506);
    // 5 << 20 gives 5,242,880 bytes.
    std::string input(5 << 20, '\0');
    for (char& c : input)
        c = static_cast<char>(random() & 0xFF);
    std::string expected = input;
    // With both filters on, BEL and NUL become blanks; every other byte must reach the capture
    // unchanged.
    std::replace(expected.begin(), expected.end(), '\a', ' ');
    std::replace(expected.begin(), expected.end(), '\0', ' ');

    ReceiveRun r;
    r.Run([&] {
        tncparms.miscparms.FilterOn = 1;
        tncparms.corvelparms.FilterNull = 1;
        tncparms.miscparms.UserLevel = 2;
        ASSERT_TRUE(r.Feed(input));
        const std::string capture = r.Capture();
        // The sizes are compared first so that std::mismatch never reads past the end of expected.
        ASSERT_EQ(capture.size(), expected.size());
        const auto diff = std::mismatch(capture.begin(), capture.end(), expected.begin());
        EXPECT_TRUE(diff.first == capture.end())
            << "first difference at byte " << (diff.first - capture.begin());
        // Each BEL received also sounds one beep.
        EXPECT_EQ(r.run.beeps, std::count(input.begin(), input.end(), '\a'));

        const std::string log = ProgramRun::LogText();
        // The log keeps only the newest part of the text; it must be longer than 60000 bytes and
        // equal to the tail of expected.
        EXPECT_GT(log.size(), 60000u);
        EXPECT_TRUE(expected.ends_with(log)) << "the log holds the newest text";
    });
}

} // namespace
