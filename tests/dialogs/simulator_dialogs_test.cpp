// The four dialogs against the bundled TNC simulator: what they send is what
// the TNC then holds, and what the profile keeps at exit.
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "harness/simulated_tnc.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using SimulatedTnc = SimulatedTncTest;

TEST_F(SimulatedTnc, HoldsWhatTheFourDialogsSent) {
    // TNC parameter, its value afterwards, and the profile's key and entry.
    struct Held {
        const char* name;
        const char* value;
        const char* key;
        const char* entry;
    };
    // Switches read ON or OFF on the TNC but 1 or 0 in the profile. Profile keys follow the key
    // column of PartSwitches, such as "Bitconv" for 8BITCONV.
    const Held held[] = {
        {"TXDELAY", "45", "Txdelay", "45"},   {"FRACK", "7", "Frack", "7"},
        {"AXDELAY", "100", "Axdelay", "100"}, {"AXHANG", "10", "Axhang", "10"},
        {"CHECK", "200", "Check", "200"},     {"DWAIT", "20", "Dwait", "20"},
        {"RESPTIME", "5", "Resptime", "5"},   {"USERS", "4", "Users", "4"},
        {"RETRY", "12", "Retry", "12"},       {"RELINK", "ON", "Relink", "1"},
        {"FULLDUP", "ON", "Fulldup", "1"},    {"ACKPRIOR", "ON", "Ackprior", "1"},
        {"XMITOK", "OFF", "Xmitok", "0"},     {"LITE", "ON", "Lite", "1"},
        {"AX25L2V2", "OFF", "Ax2512v2", "0"}, {"PACLEN", "200", "Paclen", "200"},
        {"MAXFRAME", "6", "Maxframe", "6"},   {"8BITCONV", "ON", "Bitconv", "1"},
        {"ACRPACK", "OFF", "Acrpack", "0"},   {"ALFPACK", "ON", "Alfpack", "1"},
        {"ILFPACK", "OFF", "Ilfpack", "0"},   {"CASEDISP", "2", "Casedisp", "2"},
        {"ACRDISP", "80", "Acrdisp", "80"},   {"ALFDISP", "OFF", "Alfdisp", "0"},
        {"BBSMSGS", "ON", "Bbsmsgs", "1"},    {"ECHO", "OFF", "Echo", "0"},
        {"TRACE", "ON", "Trace", "1"},
    };
    // Every target value must differ from the simulator's starting value, so each later Holds
    // proves a change made by the dialogs.
    for (const Held& h : held)
        ASSERT_NE(Get(h.name), std::string(h.value) + "\n") << h.name << " starts elsewhere";

    run.Run("COM1", [&] {
        run.UseDialog(CM_TIMING, "TIMINGDLG",
                      {Type(352, "45"), Type(353, "7"), Type(354, "100"), Type(355, "10"),
                       Type(356, "200"), Type(357, "20"), Type(358, "5"), Click(IDOK)});
        // Each switch is clicked once, so it ends opposite its PartSwitches default: for example,
        // Xmitok starts at 1 and ends OFF, and Lite starts at 0 and ends ON. Each dialog closes
        // with OK before the next one opens.
        run.UseDialog(CM_Link, "LINKDLG",
                      {Type(411, "4"), Type(410, "12"), Click(413), Click(414), Click(415),
                       Click(416), Click(417), Click(418), Click(IDOK)});
        run.UseDialog(CM_PACKETFORMAT, "PACKETFORMATDLG",
                      {Type(370, "200"), Type(371, "6"), Click(375), Click(376), Click(377),
                       Click(378), Click(IDOK)});
        run.UseDialog(CM_Display, "DISPLAYDLG",
                      {Type(731, "2"), Type(730, "80"), Click(732), Click(733), Click(734),
                       Click(735), Click(IDOK)});
        // The TNC's values are checked inside the run, while the program still holds the port.
        for (const Held& h : held)
            EXPECT_TRUE(Holds(h.name, h.value)) << h.name << " is " << Get(h.name);
    });
    // After exit, every row is checked again against the written profile, by key.
    for (const Held& h : held)
        EXPECT_EQ(run.ProfileEntry(h.key), h.entry) << h.key;
}

} // namespace
