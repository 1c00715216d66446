// The port settings handed to the port opening: the system's [ports] entry
// for the port, or the record's own line settings once they are known.
#include "settings_fixture.h"

#include "platform/comm/comm.h"

namespace {

const std::string SystemIni = "[ports]\n"
                              "COM1:=9600,n,8,1,x\n"
                              "COM2:=1200,e,7,1\n"
                              "COM3:=9600,n,8,1,\n"
                              "COM4:=2400,o,7,2,p\n"
                              "COM5:=9600,n,8,1111111111111,x\n"
                              // longer than the 59 characters taken over
                              "COM6:=9600,n,8," +
                              std::string(60, '1') +
                              ",x\n"
                              "COM8:=115200,n,8,1,x\n";
// Its first 59 characters.
constexpr char Cut59[] = "9600,n,8,11111111111111111111111111111111111111111111111111";

struct PortCase {
    const char* name;
    const char* port;
    const char* profile; // the profile's [Corvel31] entries
    const char* environment;
    char flow;
    int tbaud, awlen, parity;
};

void PrintTo(const PortCase& c, std::ostream* os) {
    *os << c.name;
}

class ComportTest : public SettingsTest, public testing::WithParamInterface<PortCase> {};

TEST_P(ComportTest, DerivesPortSettings) {
    const PortCase& c = GetParam();
    cfg.write("system.ini", SystemIni);
    cfg.write("corvel31.ini", std::string("[Corvel31]\n") + c.profile);
    UsePort(c.port);
    GetCorvelProfile(0);
    const auto& t = tncparms;
    EXPECT_STREQ(t.corvelparms.ComEnvironment, c.environment);
    EXPECT_EQ(t.corvelparms.FlowType, c.flow);
    EXPECT_EQ(t.communications.Tbaud, c.tbaud);
    EXPECT_EQ(t.communications.Awlen, c.awlen);
    EXPECT_EQ(t.communications.Parity, c.parity);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ComportTest,
    testing::Values(
        PortCase{"SystemXonXoff", "COM1", "", "9600,n,8,1", 'x', 9600, 8, 0},
        PortCase{"NoFlowField", "COM2", "", "1200,e,7,1", '\0', 1200, 7, 3},
        PortCase{"EmptyFlowField", "COM3", "", "9600,n,8,1", '\0', 9600, 8, 0},
        PortCase{"HardwareFlowOddParity", "COM4", "", "2400,o,7,2", 'p', 2400, 7, 1},
        // The flow field counts only when its comma is within the first 20 characters.
        PortCase{"FlowCommaTooFar", "COM5", "", "9600,n,8,1111111111111,x", '\0', 9600, 8, 0},
        PortCase{"LongEntryIsCut", "COM6", "", Cut59, '\0', 9600, 8, 0},
        PortCase{"ProfileWins", "COM1", "Tbaud=4800\nParity=1\nAwlen=7\n", "4800,o,7,1", 'x', 4800,
                 7, 1},
        PortCase{"ProfileEvenParity", "COM2", "Tbaud=300\nParity=3\nAwlen=8\n", "300,e,8,1", '\0',
                 300, 8, 3},
        // Only a hand-edited profile holds another parity: no parity then.
        PortCase{"ProfileOddParityNumber", "COM1", "Tbaud=1200\nParity=2\nAwlen=8\n", "1200,n,8,1",
                 'x', 1200, 8, 2},
        PortCase{"ProfileBaudNotKnown", "COM4", "Tbaud=0\nParity=3\nAwlen=8\n", "2400,o,7,2", 'p',
                 2400, 7, 1},
        // A rate the record cannot hold stays not known: [ports] keeps it.
        PortCase{"SystemRateAboveSixteenBits", "COM8", "", "115200,n,8,1", 'x', -1, 8, 0},
        PortCase{"ProfileRateAboveSixteenBits", "COM8", "Tbaud=57600\nParity=1\nAwlen=7\n",
                 "115200,n,8,1", 'x', -1, 8, 0},
        PortCase{"NoEntry", "COM7", "", "Error", '\0', 0, 0, 0},
        PortCase{"NoPortNamed", "", "", "Error", '\0', 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A restart after the Communications dialog reopens the port with the new
// settings; the system's flow letter stays.
TEST_F(SettingsTest, NewLineSettingsReplaceThePortSettings) {
    GetCorvelProfile(0);
    ASSERT_STREQ(tncparms.corvelparms.ComEnvironment, "9600,n,8,1");
    tncparms.communications.Tbaud = 19200;
    tncparms.communications.Awlen = 7;
    tncparms.communications.Parity = 3;
    GetProfileComport();
    EXPECT_STREQ(tncparms.corvelparms.ComEnvironment, "19200,e,7,1");
    EXPECT_EQ(tncparms.corvelparms.FlowType, 'x');
}

// The port's block as the port opening builds it from the derived settings.
DCB PortBlock() {
    DCB dcb{};
    const std::string definition = std::string("COM1:") + tncparms.corvelparms.ComEnvironment;
    EXPECT_EQ(BuildCommDCB(definition.c_str(), &dcb), 0) << definition;
    return dcb;
}

// The first start keeps the line settings it took from [ports]; every later
// start rebuilds the port's definition from them and must open the port the
// same way. Entries that once came back with 0 data bits or no parity.
TEST(ComportLaterStart, OpensThePortAsTheFirstStartDid) {
    for (const char* entry : {"9600,n,,1,x", "9600", "9600,\v", "1200,E,7,1", "4800, o ,7,1"}) {
        SCOPED_TRACE(testing::PrintToString(entry));
        TempConfig cfg;
        cfg.write("system.ini", std::string("[ports]\nCOM1:=") + entry + "\n");
        ClearRecord();
        UseProfile("corvel31.ini");
        UsePort("COM1");
        GetCorvelProfile(0);
        const DCB first = PortBlock();
        WriteCorvelProfile();

        ClearRecord();
        UseProfile("corvel31.ini");
        GetCorvelProfile(0);
        ASSERT_GT(tncparms.communications.Tbaud, 0) << "the rate is kept";
        const DCB later = PortBlock();
        EXPECT_EQ(later.BaudRate, first.BaudRate);
        EXPECT_EQ(later.ByteSize, first.ByteSize);
        EXPECT_EQ(later.Parity, first.Parity);
    }
}

} // namespace
