// Profiles damaged or edited by hand: whatever they hold, every field stays
// within its limits and NUL-terminated, and the values that can be read are.
#include "record_fields.h"
#include "settings_fixture.h"

#include <functional>
#include <random>

namespace {

const Tnc_Parameters& t = tncparms;

struct BadProfile {
    const char* name;
    std::string content;
    std::function<void()> check; // the values this profile must give
};

// Names the case instead of printing its content, which can be 100 KB of binary.
void PrintTo(const BadProfile& c, std::ostream* os) {
    *os << c.name;
}

void ExpectEveryFieldWithinItsLimits() {
    for (const RecordField& f : RecordFields()) {
        if (f.kind == RecordField::Kind::Text) {
            // A field that holds limit characters has room for limit plus one bytes. A NUL within
            // those bytes shows nothing ran past the field; for a limit of 19, the search covers
            // 20 bytes.
            EXPECT_NE(std::memchr(f.data, '\0', f.limit + 1), nullptr)
                << f.name << " holds more than " << f.limit << " characters";
        }
    }
    EXPECT_GE(tncparms.connectstrings.numStrings, 0);
    // Catches a count read straight from numStrings=30 when fewer strings fit.
    EXPECT_LE(tncparms.connectstrings.numStrings, MaxConnectStrings);
}

std::string BinaryJunk() {
    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    std::mt19937 random(31);
    std::string junk;
    for (int i = 0; i < 8192; ++i)
        junk += static_cast<char>(random() & 0xFF);
    return junk;
}

// Every text the profile holds, far longer than any field.
std::string LongTexts() {
    const std::string v(300, 'X');
    // FontSaved=1 makes the loader read the [font] section, so lfFaceName is tested too.
    std::string ini = "[Corvel31]\nFontSaved=1\n";
    for (const char* key :
         {"Tnc",          "LogFileName", "MyCall", "MyMail", "MyAlias",  "HomeBBS",  "Txdelay",
          "Frack",        "Axdelay",     "Axhang", "Check",  "Dwait",    "Resptime", "Paclen",
          "Maxframe",     "Acrdisp",     "Users",  "Retry",  "Btime",    "Mid",      "Btext",
          "DfromYesText", "DfromNoText", "Ctext",  "Mtext",  "Mdprompt", "Casedisp"})
        ini += std::string(key) + "=" + v + "\n";
    ini += "[font]\nlfFaceName=" + v + "\n[strings]\nnumStrings=30\n";
    for (int i = 0; i < MaxConnectStrings; ++i)
        ini += "ConnectString" + std::to_string(i) + "=" + v + "\n";
    return ini;
}

void ExpectEveryStoredTextAtItsLimit() {
    for (const RecordField& f : RecordFields()) {
        // Only fields stored as text are checked, because other fields do not read back as a run
        // of X's.
        if (f.kind == RecordField::Kind::Text && f.stored == RecordField::Stored::Text) {
            EXPECT_EQ(f.Render(), std::string(f.limit, 'X')) << f.name;
        }
    }
}

std::vector<BadProfile> Cases() {
    const std::string k100(100 * 1024, 'A');
    return {
        {"BinaryBytes",
         "[Corvel31]\nMyCall=\x01\x02\xff\xfe" + std::string(1, '\0') + "tail\nMonitor=\x80\n" +
             BinaryJunk() + "\n[strings]\nnumStrings=30\n" + BinaryJunk(),
         [] { EXPECT_STREQ(t.callsigns.MyCall, "\x01\x02\xff\xfe"); }},
        {"HundredKilobyteLines",
         "[Corvel31]\nMyCall=" + k100 + "\nBtext=" + k100 + "\n" + k100 + "=v\n[" + k100 +
             "]\n[strings]\nnumStrings=1\nConnectString0=" + k100 + "\n",
         [] {
             // Each overlong value is cut to the first characters that fit in its field.
             EXPECT_EQ(std::string(t.callsigns.MyCall), std::string(19, 'A'));
             EXPECT_EQ(std::string(t.digipeater.Btext), std::string(126, 'A'));
             EXPECT_EQ(std::string(t.connectstrings.Strings[0]), std::string(28, 'A'));
         }},
        {"LinesWithoutEquals", "[Corvel31]\nMyCall\nTxdelay 40\n=\n==\n=value\n[font\nMonitor\n",
         [] {
             // Lines without a proper key=value leave the defaults MyCall PK88, Txdelay 30 and
             // Monitor 4.
             EXPECT_STREQ(t.callsigns.MyCall, "PK88");
             EXPECT_STREQ(t.timing.Txdelay, "30");
             EXPECT_EQ(t.monitorparms.Monitor, 4);
         }},
        {"DuplicateSectionsAndKeys",
         "[Corvel31]\nMyCall=FIRST\nMyCall=SECOND\n[strings]\nnumStrings=1\n"
         "ConnectString0=C ONE\n[Corvel31]\nTxdelay=99\n[STRINGS]\nConnectString0=C TWO\n",
         [] {
             // With a repeated key, the first value wins.
             EXPECT_STREQ(t.callsigns.MyCall, "FIRST");
             // Txdelay=99 sits in a second [Corvel31] section, so Txdelay keeps its default.
             EXPECT_STREQ(t.timing.Txdelay, "30") << "only the first section of a name counts";
             // [STRINGS] is a second section named like [strings], so C TWO is ignored.
             EXPECT_STREQ(t.connectstrings.Strings[0], "C ONE");
         }},
        {"CrLfLineEnds",
         "[Corvel31]\r\nMyCall=N0CALL\r\nMonitor=6\r\n[strings]\r\nnumStrings=1\r\n"
         "ConnectString0=C W1AW\r\n",
         [] {
             // The CR before each LF is not kept in the values.
             EXPECT_STREQ(t.callsigns.MyCall, "N0CALL");
             EXPECT_EQ(t.monitorparms.Monitor, 6);
             EXPECT_STREQ(t.connectstrings.Strings[0], "C W1AW");
         }},
        {"LoneCrLineEnds", "[Corvel31]\rMyCall=N0CALL\rMonitor=6\r",
         [] {
             // A lone CR also ends a line.
             EXPECT_STREQ(t.callsigns.MyCall, "N0CALL");
             EXPECT_EQ(t.monitorparms.Monitor, 6);
         }},
        {"NoFinalLineEnd", "[Corvel31]\nMonitor=6\nMyCall=N0CALL",
         [] { EXPECT_STREQ(t.callsigns.MyCall, "N0CALL"); }},
        {"NegativeAndNonNumericIntegers",
         "[Corvel31]\nMonitor=-7\nMCon=abc\nMainAttrX=-32769\nMainAttrY=99999999999\n"
         "UpLoadAttrW=  640px\nFontSaved=-1\nTbaud=-9600\nAwlen=x8\nParity=-1\n"
         "[font]\nlfItalic=-1\nlfCharSet=256\nlfHeight=--5\nlfWeight=+700\n"
         "[strings]\nnumStrings=abc\nConnectString0=C W1AW\n",
         [] {
             EXPECT_EQ(t.monitorparms.Monitor, -7);
             // Text that is not a number reads as 0.
             EXPECT_EQ(t.monitorparms.MonitorConnected, 0);
             EXPECT_EQ(t.corvelparms.MainAttrx, -32768) << "held to 16 bits";
             EXPECT_EQ(t.corvelparms.MainAttry, 32767);
             // Leading spaces are skipped and trailing non-digits ignored.
             EXPECT_EQ(t.corvelparms.UpLoadAttrw, 640);
             EXPECT_EQ(t.logfont.lfItalic, 255) << "low 8 bits";
             // 256 keeps only its low 8 bits, which are 0.
             EXPECT_EQ(t.logfont.lfCharSet, 0);
             // A doubled minus sign gives no number, so the value reads as 0.
             EXPECT_EQ(t.logfont.lfHeight, 0);
             // A leading plus sign is accepted.
             EXPECT_EQ(t.logfont.lfWeight, 700);
             // An unreadable count means no connect strings.
             EXPECT_EQ(t.connectstrings.numStrings, 0);
             // A baud rate not above 0 is not known: the system's settings are taken.
             EXPECT_EQ(t.communications.Tbaud, 9600);
             EXPECT_EQ(t.communications.Awlen, 8);
             EXPECT_EQ(t.communications.Parity, 0);
         }},
        {"TextsLongerThanEveryField", LongTexts(), ExpectEveryStoredTextAtItsLimit},
    };
}

class BadProfiles : public SettingsTest, public testing::WithParamInterface<BadProfile> {};

TEST_P(BadProfiles, LoadAndSaveStayWithinEveryField) {
    cfg.write("corvel31.ini", GetParam().content);
    GetCorvelProfile(0);
    ExpectEveryFieldWithinItsLimits();
    // The checks run right after loading, before the save could change anything.
    GetParam().check();

    // The save and reload prove the writer emits nothing the reader would let overflow a field.
    WriteCorvelProfile();
    Reload();
    ExpectEveryFieldWithinItsLimits();
}

// Each instance is named after its case, for example
// Settings/BadProfiles.LoadAndSaveStayWithinEveryField/CrLfLineEnds.
INSTANTIATE_TEST_SUITE_P(Settings, BadProfiles, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
