// Which file is read and written, and what a save changes in it.
#include "settings_fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// A hand-kept profile: comments, unknown keys, CR LF line ends.
const std::string HandKept = "; my station\r\n"
                             "[Corvel31]\r\n"
                             "SaveSettings=1\r\n"
                             "MyCall=N0CALL\r\n"
                             "MainAttrX=100\r\n"
                             "Txdelay=45\r\n"
                             "Unknown=kept\r\n"
                             "\r\n"
                             "[strings]\r\n"
                             "numStrings=1\r\n"
                             "ConnectString0=C W1AW\r\n";

// Loads the hand-kept profile, changes several settings in memory and switches saving off, then
// saves: the file must come back byte for byte except the one switch, so comments, unknown keys,
// CR LF endings and the strings section all survive.
TEST_F(SettingsTest, SavingSwitchedOffChangesOnlyTheSwitch) {
    cfg.write("corvel31.ini", HandKept);
    GetCorvelProfile(0);
    tncparms.corvelparms.SaveSettingsOnExit = 0;
    snprintf(tncparms.callsigns.MyCall, sizeof tncparms.callsigns.MyCall, "%s", "K1ABC");
    tncparms.corvelparms.MainAttrx = 5;
    tncparms.connectstrings.numStrings = 0;
    WriteCorvelProfile();

    std::string expected = HandKept;
    // 14 is the length of "SaveSettings=1", so exactly that entry becomes its 0 form and the CR LF
    // after it stays.
    expected.replace(expected.find("SaveSettings=1"), 14, "SaveSettings=0");
    EXPECT_EQ(cfg.read("corvel31.ini"), expected);
    // Reload clears the record and reads the same file again, so these checks see what the next
    // run sees: the switch off and MyCall from the file, not the K1ABC set before the save.
    Reload();
    EXPECT_EQ(tncparms.corvelparms.SaveSettingsOnExit, 0) << "saving stays off in the next run";
    EXPECT_STREQ(tncparms.callsigns.MyCall, "N0CALL");
}

// With no file at all, the switched-off save creates one holding only the section header and the
// switch, with LF line ends.
TEST_F(SettingsTest, SavingSwitchedOffWithoutAFileRecordsOnlyTheSwitch) {
    GetCorvelProfile(0);
    tncparms.corvelparms.SaveSettingsOnExit = 0;
    WriteCorvelProfile();
    EXPECT_EQ(cfg.read("corvel31.ini"), "[Corvel31]\nSaveSettings=0\n");
}

// A full save replaces the entries it writes and keeps everything else.
TEST_F(SettingsTest, FullSaveKeepsWhatItDoesNotWrite) {
    // These two entries go in front of the blank line that ends the Corvel31 section, so they sit
    // inside it, and a whole extra section follows the strings section.
    const std::string notWritten = "CaptureToDisk=1\r\nFilter=0\r\n";
    std::string before = HandKept + "[other]\r\nx=1\r\n";
    before.insert(before.find("\r\n[strings]"), notWritten);
    cfg.write("corvel31.ini", before);
    GetCorvelProfile(0);
    // The load read CaptureToDisk; it is then set to 0 in memory, and the kept-text check below
    // shows the file still says 1.
    EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 1);
    tncparms.corvelparms.CaptureToDisk = 0;
    WriteCorvelProfile();
    const std::string file = cfg.read("corvel31.ini");
    // Each of the three pieces must still appear verbatim: the start of the section, whose values
    // the record still holds as loaded, the entries the save does not write, and the foreign
    // section.
    for (const std::string& kept :
         {std::string("; my station\r\n[Corvel31]\r\nSaveSettings=1\r\nMyCall=N0CALL\r\n"
                      "MainAttrX=100\r\nTxdelay=45\r\nUnknown=kept\r\n"),
          notWritten, std::string("[other]\r\nx=1\r\n")})
        EXPECT_NE(file.find(kept), std::string::npos) << kept;
    // Searches for a MyCall entry at a line start after the first one; finding none shows the
    // entry was rewritten in place.
    EXPECT_EQ(file.find("\nMyCall=", file.find("MyCall=") + 1), std::string::npos)
        << "an entry is replaced where it stands, never added twice";
}

// Another profile named on the command line is used for loading and saving;
// the default one is never touched.
TEST_F(SettingsTest, AnotherProfileIsUsedForLoadAndSave) {
    // Two cases: a bare name, resolved in the configuration folder, and a full path into a
    // subfolder that is created first.
    const std::string elsewhere = cfg.root() + "/stations/portable.ini";
    for (const std::string& name : {std::string("other.ini"), elsewhere}) {
        SCOPED_TRACE(name);
        const std::string path = name == elsewhere ? elsewhere : cfg.path(name);
        fs::create_directories(fs::path(path).parent_path());
        WriteWholeFile(path, "[Corvel31]\nMyCall=N0CALL\n");
        // Clearing between the cases keeps the second load from seeing the first's values;
        // UseProfile must come after, because the clear also wipes InitFileName.
        ClearRecord();
        UseProfile(name);
        GetCorvelProfile(0);
        EXPECT_STREQ(tncparms.callsigns.MyCall, "N0CALL");
        snprintf(tncparms.timing.Txdelay, sizeof tncparms.timing.Txdelay, "%s", "40");
        WriteCorvelProfile();
        // Txdelay=40 between two LFs shows the save went to this file and kept its LF line ends.
        EXPECT_NE(ReadWholeFile(path).find("\nTxdelay=40\n"), std::string::npos);
    }
    EXPECT_FALSE(cfg.exists("corvel31.ini"));
}

// Both blocks load from one Acrdisp entry; on save, only one entry is written and it holds the
// display block's 7, not the packet format block's 5.
TEST_F(SettingsTest, AcrdispIsOneEntryForBothBlocks) {
    cfg.write("corvel31.ini", "[Corvel31]\nAcrdisp=2\n");
    GetCorvelProfile(0);
    EXPECT_STREQ(tncparms.packetformat.Acrdisp, "2");
    EXPECT_STREQ(tncparms.display.Acrdisp, "2");

    snprintf(tncparms.packetformat.Acrdisp, sizeof tncparms.packetformat.Acrdisp, "%s", "5");
    snprintf(tncparms.display.Acrdisp, sizeof tncparms.display.Acrdisp, "%s", "7");
    WriteCorvelProfile();
    const std::string file = cfg.read("corvel31.ini");
    // The first and last match are the same place only when there is one occurrence; the next
    // check rules out none.
    EXPECT_EQ(file.find("Acrdisp="), file.rfind("Acrdisp=")) << "one entry";
    EXPECT_NE(file.find("\nAcrdisp=7\n"), std::string::npos) << "the display block wins";
}

// A TNC reset reloads the TNC blocks with their defaults, without reading
// the file, and keeps the program's own settings.
TEST_F(SettingsTest, ResetRestoresTncBlocksAndKeepsTheRest) {
    // The first file sets TNC entries, program entries, a font and a connect string, so the reset
    // can be checked for both what it replaces and what it keeps.
    cfg.write("corvel31.ini", "[Corvel31]\nMyCall=N0CALL\nTxdelay=45\nMonitor=6\nBtext=HELLO\n"
                              "Mtext=my box\nAcrdisp=2\nEcho=0\nMainAttrX=100\nFontSaved=1\n"
                              "LogFileName=capture.txt\nTbaud=4800\nAwlen=7\nParity=1\n"
                              "[font]\nlfHeight=-13\nlfFaceName=Courier New\n"
                              "[strings]\nnumStrings=1\nConnectString0=C W1AW\n");
    UsePort("COM2");
    GetCorvelProfile(0);
    ASSERT_STREQ(tncparms.callsigns.MyCall, "N0CALL");
    // If the reset read the file, MyCall would become FROMFILE instead of the default.
    cfg.write("corvel31.ini", "[Corvel31]\nMyCall=FROMFILE\n");
    // Both changes exist only in memory after the load; the reset must keep them.
    tncparms.communications.Tbaud = 1200; // as if changed in the Communications dialog
    tncparms.corvelparms.UpLoadAttrw = 300;

    // Argument 1 is the reset path.
    GetCorvelProfile(1);

    const auto& t = tncparms;
    // Every TNC block shows its default, none of the values from either file.
    EXPECT_STREQ(t.callsigns.MyCall, "PK88");
    EXPECT_STREQ(t.timing.Txdelay, "30");
    EXPECT_EQ(t.monitorparms.Monitor, 4);
    EXPECT_STREQ(t.digipeater.Btext, "NONE");
    EXPECT_STREQ(t.mailbox.Mtext, "Welcome to my AEA PK-88 maildrop. Type H for help.");
    EXPECT_STREQ(t.packetformat.Acrdisp, "0");
    EXPECT_STREQ(t.display.Acrdisp, "0");
    EXPECT_EQ(t.display.Echo, 1);

    EXPECT_EQ(t.corvelparms.MainAttrx, 100);
    EXPECT_EQ(t.corvelparms.UpLoadAttrw, 300);
    EXPECT_STREQ(t.corvelparms.LogFileName, "capture.txt");
    EXPECT_EQ(t.logfont.lfHeight, -13);
    EXPECT_STREQ(t.logfont.lfFaceName, "Courier New");
    EXPECT_EQ(t.connectstrings.numStrings, 1);
    EXPECT_STREQ(t.connectstrings.Strings[0], "C W1AW");
    // The in-memory 1200 survives, not the file's 4800.
    EXPECT_EQ(t.communications.Tbaud, 1200);
    // Rebuilt from the kept communications fields: Tbaud 1200, Parity 1 shown as o, Awlen 7, and a
    // last field of 1.
    EXPECT_STREQ(t.corvelparms.ComEnvironment, "1200,o,7,1") << "port settings are derived again";
}

// A save that cannot happen leaves what was there and shows the user nothing
// (the profile is written after the windows are gone); the platform's note on
// standard error names the file once, at the load when it could not be read.
struct Unsavable {
    const char* name;
    std::string profile; // InitFileName, relative to the configuration folder
    std::string blocker; // path that must be unchanged afterwards
    // Whether blocker is made as a folder or as a file holding the old profile.
    bool blockerIsFolder;
    rlim_t fileSizeLimit; // RLIM_INFINITY, or a limit that stops the save's writes
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const Unsavable& u, std::ostream* os) {
    *os << u.name;
}

class UnsavableProfile : public SettingsTest, public testing::WithParamInterface<Unsavable> {};

TEST_P(UnsavableProfile, OldContentStaysAndNothingIsShown) {
    const Unsavable& u = GetParam();
    const std::string old = "[Corvel31]\nMyCall=N0CALL\n";
    // Three cases: the profile's own path is a folder, its parent folder is a plain file, or
    // writes stop at a file size limit.
    if (u.blockerIsFolder)
        fs::create_directory(cfg.path(u.blocker));
    else
        cfg.write(u.blocker, old);
    UseProfile(cfg.path(u.profile));
    // Capture starts before the load, so notes from both the load and the save are collected.
    testing::internal::CaptureStderr();
    GetCorvelProfile(0);

    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Only the DiskFull case lowers the soft limit, to 512 bytes; RLIM_INFINITY leaves writing
    // unlimited.
    limited.rlim_cur = u.fileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limited);
    WriteCorvelProfile();
    const std::string said = testing::internal::GetCapturedStderr();
    // Restored right after the save, so the test's own later file work is not limited.
    setrlimit(RLIMIT_FSIZE, &saved);

    if (u.blockerIsFolder)
        EXPECT_TRUE(fs::is_directory(cfg.path(u.blocker)));
    else
        EXPECT_EQ(cfg.read(u.blocker), old);
    // The path must appear exactly once: a second search starting past the first hit must find
    // nothing.
    const size_t named = said.find(cfg.path(u.profile));
    EXPECT_NE(named, std::string::npos) << said;
    EXPECT_EQ(said.find(cfg.path(u.profile), named + 1), std::string::npos) << said;
    size_t files = 0;
    // Each case leaves just its blocker in the folder, so a second entry would be a temporary or
    // partial file from the save.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(cfg.path("")))
        ++files;
    EXPECT_EQ(files, 1u) << "no half-written file is left behind";
}

// The third argument names each instance after its case, e.g.
// UnsavableProfile/OldContentStaysAndNothingIsShown/DiskFull.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnsavableProfile,
    testing::Values(Unsavable{"NameIsAFolder", "corvel31.ini", "corvel31.ini", true, RLIM_INFINITY},
                    Unsavable{"FolderIsAFile", "blocker/corvel31.ini", "blocker", false,
                              RLIM_INFINITY},
                    Unsavable{"DiskFull", "corvel31.ini", "corvel31.ini", false, 512}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
