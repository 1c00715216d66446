// The simulator's tables: every accepted spelling names exactly one thing.
#include "command_table.h"
#include "monitor.h"
#include "param_table.h"
#include "params.h"
#include "tnc_clock.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// For each parameter, every prefix from its abbrev length up to its full name is tried. With an
// abbrev of 3 and a seven-letter name, the words of length 3, 4, 5, 6 and 7 must all find that
// parameter, and none of them may also be a command.
TEST(TncSimTables, EveryAcceptedSpellingOfAParameterNamesThatParameter) {
    for (const auto& def : AllParams()) {
        // If abbrev were larger than the name's length, the loop would test no words at all for
        // that parameter.
        for (size_t len = static_cast<size_t>(def.abbrev); len <= def.name.size(); ++len) {
            std::string word(def.name.substr(0, len));
            // Compares addresses, so the lookup must return that very table entry, not just one
            // with an equal name.
            EXPECT_EQ(FindParam(word), &def) << word;
            EXPECT_FALSE(FindCommand(word).has_value()) << word << " is also a command";
        }
    }
}

TEST(TncSimTables, CommandWordsOfTheTerminalProgramResolve) {
    struct Case {
        const char* word;
        const char* param;
    };
    // The words are in mixed case, as the terminal program sends them, so the lookup must not
    // depend on case. For example, "Ax" must land on AX25L2V2 even though AXDELAY and AXHANG share
    // the same start.
    const Case cases[] = {
        {"Txdelay", "TXDELAY"},   {"Ax", "AX25L2V2"},       {"Axdelay", "AXDELAY"},
        {"Axhang", "AXHANG"},     {"8Bitconv", "8BITCONV"}, {"3rdparty", "3RDPARTY"},
        {"MON", "MONITOR"},       {"MCON", "MCON"},         {"Mdmon", "MDMON"},
        {"Mdigi", "MDIGI"},       {"Mdprompt", "MDPROMPT"}, {"Mid", "MID"},
        {"Resptime", "RESPTIME"}, {"Retry", "RETRY"},       {"Relink", "RELINK"},
        {"Trace", "TRACE"},       {"TBaud", "TBAUD"},       {"Check", "CHECK"},
        {"Cmsg", "CMSG"},         {"Ctext", "CTEXT"},       {"Casedisp", "CASEDISP"},
        {"Dfrom", "DFROM"},       {"Dwait", "DWAIT"},       {"Kilonfwd", "KILONFWD"},
        {"Hid", "HID"},           {"HEADERLN", "HEADERLN"}, {"Maildrop", "MAILDROP"},
        {"Paclen", "PACLEN"},     {"Parity", "PARITY"},     {"Passall", "PASSALL"},
    };
    for (const auto& c : cases) {
        const ParamDef* def = FindParam(c.word);
        // ASSERT ends the test at the first word that is not found, so def is never dereferenced
        // when it is null.
        ASSERT_NE(def, nullptr) << c.word;
        EXPECT_EQ(def->name, c.param) << c.word;
    }
    EXPECT_EQ(FindCommand("Converse"), Command::Converse);
    EXPECT_EQ(FindCommand("K"), Command::Converse);
    EXPECT_EQ(FindCommand("C"), Command::Connect);
    EXPECT_EQ(FindCommand("D"), Command::Disconnect);
    EXPECT_EQ(FindCommand("DAYTIME"), Command::Daytime);
    EXPECT_EQ(FindCommand("TCLEAR"), Command::TClear);
    EXPECT_EQ(FindCommand("RESET"), Command::Reset);
    EXPECT_EQ(FindCommand("RESTART"), Command::Restart);
    // RESTAR, one letter short of RESTART, must find nothing, unlike the short forms K, C and D
    // above.
    EXPECT_FALSE(FindCommand("RESTAR").has_value());
}

MonitorFrame digipeatedInfo() {
    MonitorFrame f;
    f.from = "KA2DEW";
    f.to = "W2JUP";
    f.digis = {"RELAY", "WIDE"};
    f.repeatedBy = 0;
    f.type = "I";
    f.ns = 3;
    f.nr = 5;
    f.pollFinal = true;
    f.text = "hello";
    return f;
}

// The name must exist in the table, because the result of FindParam is dereferenced without a
// check.
void setParam(Params& p, const char* name, const char* value) {
    p.set(*FindParam(name), value);
}

// With default params at level 4, the header shows the digipeater path and ends in a CR, and the
// text comes separately. With MRPT OFF the path is gone, with HEADERLN OFF the header ends at the
// colon, and level 6 adds the counters and PID. A direct response frame has no text, so its info
// is empty.
TEST(TncSimMonitor, HeaderFollowsMrptHeaderlnAndLevel) {
    TncClock clock;
    Params params;
    MonitorLines lines = FormatFrame(digipeatedInfo(), params, clock, 4);
    EXPECT_EQ(lines.header, "KA2DEW>RELAY*>WIDE>W2JUP <I>:\r");
    EXPECT_EQ(lines.info, "hello\r");

    setParam(params, "MRPT", "OFF");
    setParam(params, "HEADERLN", "OFF");
    lines = FormatFrame(digipeatedInfo(), params, clock, 6);
    EXPECT_EQ(lines.header, "KA2DEW>W2JUP <I R5 S3 P PID F0>:");

    MonitorFrame direct;
    direct.from = "W2JUP";
    direct.to = "K1ABC";
    direct.type = "UA";
    direct.command = false;
    direct.pollFinal = true;
    EXPECT_EQ(FormatFrame(direct, params, clock, 6).header, "W2JUP*>K1ABC <UA F>\r");
    EXPECT_EQ(FormatFrame(direct, params, clock, 6).info, "");
}

// The clock is set to 09:05, but it keeps running, so only "09:05:0" is checked. substr(8) then
// skips the eight characters of HH:MM:SS plus nothing else, leaving the space and the header.
// DAYSTAMP puts the date in front of the time.
TEST(TncSimMonitor, StampsTimeAndDate) {
    TncClock clock;
    ASSERT_TRUE(clock.set("9303070905"));
    Params params;
    setParam(params, "MSTAMP", "ON");
    std::string header = FormatFrame(digipeatedInfo(), params, clock, 1).header;
    EXPECT_TRUE(header.starts_with("09:05:0")) << header;
    EXPECT_EQ(header.substr(8), " KA2DEW>RELAY*>WIDE>W2JUP <I>:\r");
    setParam(params, "DAYSTAMP", "ON");
    header = FormatFrame(digipeatedInfo(), params, clock, 1).header;
    EXPECT_TRUE(header.starts_with("93-Mar-07 09:05:0")) << header;
}

// Level 0 yields no frame at all. At each level from 1 to 6, forty generated frames must all be of
// types whose level is at most the one asked for, using the order UI 1, I 2, D 3, DM 4, FRMR 5.
TEST(TncSimMonitor, LevelsAddFrameTypesInTheTncsOrder) {
    EXPECT_FALSE(MonitorTraffic().next(0).has_value());
    for (int level = 1; level <= 6; ++level) {
        MonitorTraffic t;
        for (int i = 0; i < 40; ++i)
            EXPECT_LE(MonitorLevelOf(t.next(level)->type), level);
    }
    EXPECT_EQ(MonitorLevelOf("UI"), 1);
    EXPECT_EQ(MonitorLevelOf("I"), 2);
    EXPECT_EQ(MonitorLevelOf("D"), 3);
    EXPECT_EQ(MonitorLevelOf("DM"), 4);
    EXPECT_EQ(MonitorLevelOf("FRMR"), 5);
}

} // namespace
