// The simulated radio channel itself: two AGW clients on two direwolf
// stations hold a connected-mode AX.25 link over 1200-baud AFSK, the audio
// passing through the relays.
#include "support/agw_client.h"
#include "support/direwolf_pair.h"

#include <gtest/gtest.h>

namespace {

constexpr int LinkMs = 30000; // a few frames and their retries at 1200 baud

TEST(DirewolfLink, ConnectDataBothWaysAndDisconnect) {
    DirewolfPair pair;
    AgwClient a(pair.a.agwPort), b(pair.b.agwPort);
    ASSERT_TRUE(a.Register("N0AAA"));
    ASSERT_TRUE(b.Register("N0BBB"));

    a.Connect("N0AAA", "N0BBB");
    const auto accepted = b.NextOfKind('C', LinkMs);
    ASSERT_TRUE(accepted) << pair.Output();
    EXPECT_EQ(accepted->from, "N0AAA");
    ASSERT_TRUE(a.NextOfKind('C', LinkMs)) << pair.Output();

    const std::string line = "Hello from A, with a 3-byte \xE2\x82\xAC and a CR\r";
    a.SendData("N0AAA", "N0BBB", line);
    EXPECT_EQ(b.DataUntil("\r", LinkMs), line) << pair.Output();
    b.SendData("N0BBB", "N0AAA", "Hi A\r");
    EXPECT_EQ(a.DataUntil("\r", LinkMs), "Hi A\r") << pair.Output();

    a.Disconnect("N0AAA", "N0BBB");
    const auto ended = b.NextOfKind('d', LinkMs);
    ASSERT_TRUE(ended) << pair.Output();
    EXPECT_NE(ended->data.find("DISCONNECTED"), std::string::npos);
    EXPECT_TRUE(a.NextOfKind('d', LinkMs)) << pair.Output();
}

} // namespace
