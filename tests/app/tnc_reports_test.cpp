// Reading the TNC's reports of its link and mode from what it sends.
#include "app/tnc_reports.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Link = TncReports::Link;
using Mode = TncReports::Mode;

// Each case feeds its reads into a fresh TncReports in the order they arrive, so a report split
// over several reads has to be joined; connects counts only *** CONNECTED reports, which is why
// the "Link state is" answer sets the link but leaves the count at 0, and a disconnect clears the
// peer.
TEST(TncReports, LinkAndModeTable) {
    const struct Case {
        std::vector<std::string> reads; // as they arrive
        Link link;
        std::string peer;
        Mode mode;
        unsigned connects;
    } cases[] = {
        {{"*** CONNECTED to W2JUP\r"}, Link::Connected, "W2JUP", Mode::Converse, 1},
        {{"cmd:*** CONNECTED to W2JUP\r\n"}, Link::Connected, "W2JUP", Mode::Converse, 1},
        {{"93-Mar-07 09:05:00 *** CONNECTED to KA2DEW-3 VIA N0DIGI\r"},
         Link::Connected,
         "KA2DEW-3",
         Mode::Converse,
         1},
        {{"*** CONN", "ECTED to W2", "JUP\r"}, Link::Connected, "W2JUP", Mode::Converse, 1},
        {{"*** CONNECTED to W2JUP\r", "*** DISCONNECTED: W2JUP\r", "cmd:"},
         Link::Disconnected,
         "",
         Mode::Command,
         1},
        {{"*** Retry count exceeded\r*** DISCONNECTED: N0NE\r"},
         Link::Disconnected,
         "",
         Mode::Unknown,
         0},
        {{"cm", "d:"}, Link::Unknown, "", Mode::Command, 0},
        {{"Link state is: CONNECTED to WB2OSZ\r"}, Link::Connected, "WB2OSZ", Mode::Unknown, 0},
        {{"Link state is: DISCONNECTED\r"}, Link::Disconnected, "", Mode::Unknown, 0},
        // Not reports: monitored traffic and a station's text quoting one,
        // a prompt in the middle of a line, a report beyond a very long line.
        {{"W2JUP*>TESTER <UI>:*** CONNECTED to W2JUP\r"}, Link::Unknown, "", Mode::Unknown, 0},
        {{"he said *** DISCONNECTED\r"}, Link::Unknown, "", Mode::Unknown, 0},
        {{"see cmd: below\r"}, Link::Unknown, "", Mode::Unknown, 0},
        {{std::string(200, '1') + " *** CONNECTED to W2JUP\r"},
         Link::Unknown,
         "",
         Mode::Unknown,
         0},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no link, mode or count carries over.
        TncReports reports;
        for (const std::string& read : c.reads)
            reports.Read(read);
        // The first read names the case in any failure message.
        const std::string what = c.reads.front();
        EXPECT_EQ(reports.link(), c.link) << what;
        EXPECT_EQ(reports.peer(), c.peer) << what;
        EXPECT_EQ(reports.mode(), c.mode) << what;
        EXPECT_EQ(reports.connects(), c.connects) << what;
    }
}

// K, CONV and CONVERSE are accepted in any letter case and with blanks around them; "CON",
// "CONVERSED" and commands that have more words after them are not.
TEST(TncReports, ConverseCommandsAsTyped) {
    for (const char* line : {"K", "k", "CONV", " conv ", "Converse", "CONVERSE"})
        EXPECT_TRUE(IsConverseCommand(line)) << line;
    for (const char* line : {"", "CON", "CONNECT W2JUP", "KISS ON", "CONVERSED"})
        EXPECT_FALSE(IsConverseCommand(line)) << line;
}

} // namespace
