// A first run without a profile, the file its exit save creates, and that
// every written field comes back from the file as it was.
#include "record_fields.h"
#include "settings_fixture.h"

#include <map>
#include <set>

namespace {

// The defaults of the whole record after loading without a profile, port
// COM1 at its system entry 9600,n,8,1,x. Connect strings are all empty.
const std::map<std::string, std::string> FirstRun = {
    {"nlines", "0"},
    {"corvelparms.Reset", "0"},
    {"corvelparms.FontSaved", "0"},
    {"corvelparms.Tnc", "PK88"},
    {"corvelparms.InitFileName", "corvel31.ini"},
    {"corvelparms.SaveSettingsOnExit", "1"},
    {"corvelparms.ComEnvironment", "9600,n,8,1"},
    {"corvelparms.FlowType", "x"},
    {"corvelparms.WakeUp", "0"},
    {"corvelparms.InitializeTnc", ""},
    {"corvelparms.MainAttrx", "-1"},
    {"corvelparms.MainAttry", "0"},
    {"corvelparms.MainAttrh", "0"},
    {"corvelparms.MainAttrw", "0"},
    {"corvelparms.UpLoadAttrx", "20"},
    {"corvelparms.UpLoadAttry", "20"},
    {"corvelparms.UpLoadAttrh", "200"},
    {"corvelparms.UpLoadAttrw", "560"},
    {"corvelparms.LogFileName", "log.txt"},
    {"corvelparms.DefPrinterPort", ""},
    {"corvelparms.CaptureToDisk", "0"},
    {"corvelparms.RestartTime", ""},
    {"corvelparms.FilterNull", "1"},
    {"corvelparms.UploadType", "0"},
    {"monitorparms.Monitor", "4"},
    {"monitorparms.MonitorConnected", "0"},
    {"monitorparms.Timestamp", "0"},
    {"monitorparms.Datestamp", "0"},
    {"monitorparms.Mproto", "0"},
    {"monitorparms.Passall", "0"},
    {"monitorparms.Mxmit", "0"},
    {"monitorparms.Whynot", "0"},
    {"monitorparms.Mbx", "0"},
    {"monitorparms.Mdmon", "0"},
    {"monitorparms.Constamp", "0"},
    {"monitorparms.Cbell", "0"},
    {"monitorparms.Headerln", "1"},
    {"monitorparms.Mrpt", "1"},
    {"callsigns.MyCall", "PK88"},
    {"callsigns.MyMail", "none"},
    {"callsigns.MyAlias", "none"},
    {"callsigns.HomeBBS", "none"},
    {"timing.Txdelay", "30"},
    {"timing.Frack", "5"},
    {"timing.Axdelay", "0"},
    {"timing.Axhang", "0"},
    {"timing.Check", "30"},
    {"timing.Dwait", "16"},
    {"timing.Resptime", "0"},
    {"packetformat.Paclen", "128"},
    {"packetformat.Maxframe", "4"},
    {"packetformat.Acrdisp", "0"},
    {"packetformat.Bitconv", "0"},
    {"packetformat.Acrpack", "1"},
    {"packetformat.Alfpack", "0"},
    {"packetformat.Ilfpack", "1"},
    {"link.Users", "1"},
    {"link.Retry", "10"},
    {"link.Conperm", "0"},
    {"link.Relink", "0"},
    {"link.Fulldup", "0"},
    {"link.Ackprior", "0"},
    {"link.Xmitok", "1"},
    {"link.Lite", "0"},
    {"link.Ax2512v2", "1"},
    {"digipeater.Every", "0"},
    {"digipeater.After", "0"},
    {"digipeater.BeaconOff", "1"},
    {"digipeater.Hid", "0"},
    {"digipeater.Mdigi", "0"},
    {"digipeater.DfromAll", "1"},
    {"digipeater.DfromNone", "0"},
    {"digipeater.DfromYes", "0"},
    {"digipeater.DfromNo", "0"},
    {"digipeater.Btime", "0"},
    {"digipeater.Mid", "0"},
    {"digipeater.Btext", "NONE"},
    {"digipeater.DfromYesText", "OFF"},
    {"digipeater.DfromNoText", "OFF"},
    {"mailbox.Cmsg", "0"},
    {"mailbox.Mmsg", "0"},
    {"mailbox.Maildrop", "0"},
    {"mailbox.Kilonfwd", "1"},
    {"mailbox.Thirdparty", "0"},
    {"mailbox.Ctext", "OFF"},
    {"mailbox.Mtext", "Welcome to my AEA PK-88 maildrop. Type H for help."},
    {"mailbox.Mdprompt", "Subject:/Enter message, ^Z (CTRL-Z) or /EX to end"},
    {"display.Alfdisp", "1"},
    {"display.Bbsmsgs", "0"},
    {"display.Echo", "1"},
    {"display.Trace", "0"},
    {"display.Acrdisp", "0"},
    {"display.Casedisp", "0"},
    // Not yet known (-1 in the profile's absence): taken over from the system.
    {"communications.Tbaud", "9600"},
    {"communications.Awlen", "8"},
    {"communications.Parity", "0"},
    {"communications.Restarttnc", "1"},
    {"miscparms.DoRestart", "0"},
    {"miscparms.UserLevel", "2"},
    {"miscparms.FilterOn", "1"},
    // No font chosen yet: the font section is not read and logfont stays zero.
    {"logfont.lfHeight", "0"},
    {"logfont.lfWidth", "0"},
    {"logfont.lfEscapement", "0"},
    {"logfont.lfOrientation", "0"},
    {"logfont.lfWeight", "0"},
    {"logfont.lfItalic", "0"},
    {"logfont.lfUnderline", "0"},
    {"logfont.lfStrikeOut", "0"},
    {"logfont.lfCharSet", "0"},
    {"logfont.lfOutPrecision", "0"},
    {"logfont.lfClipPrecision", "0"},
    {"logfont.lfQuality", "0"},
    {"logfont.lfPitchAndFamily", "0"},
    {"logfont.lfFaceName", ""},
    {"rect.left", "0"},
    {"rect.top", "0"},
    {"rect.right", "0"},
    {"rect.bottom", "0"},
    {"connectstrings.numStrings", "0"},
};

std::string Expected(const std::string& name) {
    auto it = FirstRun.find(name);
    return it != FirstRun.end() ? it->second : std::string(); // connect strings: ""
}

// The field table lists the record's members in their declared order and
// misses none: each starts where the one before ended, give or take padding.
TEST(SettingsRecord, FieldTableCoversTheRecordInOrder) {
    const char* base = reinterpret_cast<const char*>(&tncparms);
    size_t end = 0;
    for (const RecordField& f : RecordFields()) {
        size_t at = static_cast<size_t>(static_cast<const char*>(f.data) - base);
        EXPECT_GE(at, end) << f.name << " is out of order";
        EXPECT_LE(at - end, 1u) << "a member is missing before " << f.name;
        end = at + f.size;
    }
    EXPECT_LE(sizeof tncparms - end, 1u);
}

TEST_F(SettingsTest, FirstRunGivesEveryFieldItsDefault) {
    GetCorvelProfile(0);
    for (const RecordField& f : RecordFields())
        EXPECT_EQ(f.Render(), Expected(f.name)) << f.name;
    EXPECT_FALSE(cfg.exists("corvel31.ini")) << "loading never creates the file";
}

TEST_F(SettingsTest, FirstSaveCreatesTheFileWithEveryWrittenKeyInOrder) {
    GetCorvelProfile(0);
    WriteCorvelProfile();
    EXPECT_EQ(cfg.read("corvel31.ini"),
              ReadWholeFile(std::string(SETTINGS_GOLDEN_DIR) + "/first_run.ini"));
}

// Every written field, set to a value unlike its default, survives a save
// and a fresh load: reader and writer agree on every key.
TEST_F(SettingsTest, EveryWrittenFieldComesBackFromTheFile) {
    int n = 0;
    for (const RecordField& f : RecordFields()) {
        ++n;
        if (!f.written())
            continue;
        if (f.kind == RecordField::Kind::Text) {
            std::string text = f.name + " a=b;[c] \"d\"";
            while (text.size() < f.limit)
                text += static_cast<char>('A' + text.size() % 26);
            f.SetText(text.substr(0, f.limit));
        } else if (f.stored == RecordField::Stored::OneChar) {
            f.SetInt(n % 10);
        } else {
            f.SetInt(f.kind == RecordField::Kind::Byte ? 128 + n : (n % 2 ? -(300 + n) : 300 + n));
        }
    }
    Field("corvelparms.SaveSettingsOnExit").SetInt(1);
    Field("corvelparms.FontSaved").SetInt(1);
    Field("packetformat.Acrdisp").SetText("3"); // one entry holds both
    Field("display.Acrdisp").SetText("3");
    Field("communications.Tbaud").SetInt(4800);
    Field("communications.Awlen").SetInt(7);
    Field("communications.Parity").SetInt(1);
    Field("connectstrings.numStrings").SetInt(MaxConnectStrings);

    std::map<std::string, std::string> saved;
    for (const RecordField& f : RecordFields())
        if (f.written())
            saved[f.name] = f.Render();
    WriteCorvelProfile();
    Reload();

    for (const RecordField& f : RecordFields()) {
        if (f.written()) {
            EXPECT_EQ(f.Render(), saved[f.name]) << f.name;
        }
    }
    EXPECT_STREQ(tncparms.corvelparms.ComEnvironment, "4800,o,7,1");
    EXPECT_EQ(tncparms.corvelparms.FlowType, 'x');
}

// What the file holds for values the dialogs and windows can produce, and
// for a few they cannot.
TEST_F(SettingsTest, WrittenEncodings) {
    GetCorvelProfile(0);
    auto& t = tncparms;
    t.monitorparms.Monitor = 6;
    t.monitorparms.Mrpt = 0;
    t.monitorparms.Mbx = 10;      // one character past the digits
    t.monitorparms.Mxmit = -1;    // '0' + 255, modulo 256
    t.corvelparms.WakeUp = 0x101; // only the low 8 bits count
    t.corvelparms.MainAttrx = -1;
    t.corvelparms.UpLoadAttrw = 32767;
    t.communications.Tbaud = -32768;
    t.logfont.lfItalic = 255;
    snprintf(t.logfont.lfFaceName, sizeof t.logfont.lfFaceName, "%s", "Courier New");
    WriteCorvelProfile();
    const std::string file = cfg.read("corvel31.ini");
    for (const char* entry : {"\nMonitor=6\n", "\nMrpt=0\n", "\nMbx=:\n", "\nMxmit=/\n",
                              "\nWakeUp=1\n", "\nMainAttrX=-1\n", "\nUpLoadAttrW=32767\n",
                              "\nTbaud=-32768\n", "\nlfItalic=255\n", "\nlfFaceName=Courier New\n"})
        EXPECT_NE(file.find(entry), std::string::npos) << entry;
}

} // namespace
