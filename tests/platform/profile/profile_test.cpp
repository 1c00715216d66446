/*
 * Exercises the Windows-style profile calls against INI files in a temporary configuration folder.
 * Reads follow the Windows parsing rules, integers are parsed and clamped, and writes are cached
 * and reach the disk only on a flush. A save either replaces the file whole or leaves the old file
 * and folder as they were. Each test opens a TempConfig, writes fixture files through it and
 * checks the results through the same calls the program uses. A test that inspects the disk first
 * flushes, with WritePrivateProfileString(nullptr, nullptr, nullptr, file) or
 * FlushPrivateProfiles, because before that nothing is written.
 */
#include "platform/profile/profile.h"
#include "support/file_modes.h"
#include "support/temp_config.h"

#include <climits>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Wraps GetPrivateProfileString for one-line checks. The default "<default>" is distinctive, so a
// lookup that found nothing shows up in the expected value. The file is t.ini inside the temporary
// config unless another is given.
std::string Text(const char* section, const char* key, const char* def = "<default>",
                 int size = 256, const char* file = "t.ini") {
    char buf[256];
    // The returned count of copied characters is ignored here; TextIsCutToTheBuffer checks it.
    GetPrivateProfileString(section, key, def, buf, size, file);
    return buf;
}

TEST(Profile, ReadsTheWayWindowsMatches) {
    TempConfig cfg;
    // The fixture mixes CRLF and LF endings, and its last line has no newline at all, so the
    // parser must accept all three.
    cfg.write("t.ini", "; comment=not a key\r\n"
                       "[Corvel31]\r\n"
                       "  MyCall =  N0CALL  \r\n"
                       "Quoted=\"  padded  \"\r\n"
                       "no equals sign here\r\n"
                       "MyCall=second\r\n"
                       "[corvel31]\r\n"
                       "Late=ignored\r\n"
                       "[font]\n"
                       "lfFaceName=Courier New");
    // Section and key match regardless of case, and blanks around both key and value are stripped:
    // "  MyCall =  N0CALL  " yields N0CALL, and the later MyCall=second is never reached.
    EXPECT_EQ(Text("CORVEL31", "mycall"), "N0CALL");
    // The enclosing double quotes are removed but the blanks inside them are kept.
    EXPECT_EQ(Text("Corvel31", "Quoted"), "  padded  ");
    EXPECT_EQ(Text("Corvel31", "Late"), "<default>"); // only the first section of a name counts
    // A line starting with ';' is a comment, so the text before its '=' is never a key.
    EXPECT_EQ(Text("Corvel31", "; comment"), "<default>");
    // The last line ends with neither CR nor LF and is still read whole.
    EXPECT_EQ(Text("font", "lfFaceName"), "Courier New");
    EXPECT_EQ(Text("nosection", "x"), "<default>");
    // A missing file is not an error: the caller's default comes back.
    EXPECT_EQ(Text("x", "y", "dflt", 256, "missing.ini"), "dflt");
}

TEST(Profile, TextIsCutToTheBuffer) {
    TempConfig cfg;
    cfg.write("t.ini", "[s]\nk=" + std::string(100000, 'A') + "\n");
    char buf[20];
    // With a 20-byte buffer the value is cut to 19 characters plus the terminating NUL, and the
    // return counts the 19 copied.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buf, 20, "t.ini"), 19);
    EXPECT_EQ(std::string(buf), std::string(19, 'A'));
    // The default is cut the same way: size 5 keeps "a lo" plus NUL and returns 4.
    EXPECT_EQ(GetPrivateProfileString("s", "missing", "a longer default text", buf, 5, "t.ini"), 4);
    EXPECT_STREQ(buf, "a lo");
}

TEST(Profile, IntegersTable) {
    TempConfig cfg;
    cfg.write("t.ini",
              "[s]\na=42\nb=  -17xyz\nc=+8\nd=abc\ne=\nf=99999999999999\ng=-99999999999999\n");
    // Key to expected result. b's leading blanks and trailing letters leave -17, and c's plus sign
    // is accepted. d and e hold no digits and give 0, not the default. f and g overflow int and
    // clamp to INT_MAX and INT_MIN. Only the missing key gives the default 7.
    struct Case {
        const char* key;
        int want;
    } cases[] = {{"a", 42}, {"b", -17},     {"c", 8},       {"d", 0},
                 {"e", 0},  {"f", INT_MAX}, {"g", INT_MIN}, {"missing", 7}};
    // The key is streamed into the failure message so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("s", c.key, 7, "t.ini"), c.want) << c.key;
}

TEST(Profile, WriteChangesOnlyItsEntryAndKeepsTheRest) {
    TempConfig cfg;
    const std::string before = "; my notes\r\n[Corvel31]\r\nUnknown=kept\r\nMyCall=PK88\r\n\r\n"
                               "[other]\r\nx=1";
    cfg.write("t.ini", before);
    // Keys match regardless of case, so MYCALL overwrites the existing line in place, and the file
    // keeps its own spelling MyCall.
    WritePrivateProfileString("Corvel31", "MYCALL", "N0CALL", "t.ini");
    // A new key in an existing section goes after that section's last entry, ahead of the blank
    // line that separates it from [other].
    WritePrivateProfileString("Corvel31", "Txdelay", "40", "t.ini");
    // Appended to [other], whose last line had no newline; the saved file ends that line with CRLF
    // before the new entry.
    WritePrivateProfileString("other", "y", "2", "t.ini");
    // A section that does not exist yet is added at the end of the file.
    WritePrivateProfileString("strings", "numStrings", "0", "t.ini");
    EXPECT_EQ(cfg.read("t.ini"), before) << "nothing reaches the disk before the flush";
    EXPECT_EQ(Text("Corvel31", "MyCall"), "N0CALL") << "reads see the cached writes";
    // All-null section, key and value flushes this file's cached changes, and the result says
    // whether the save succeeded.
    ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "t.ini"));
    // The comment, the unknown key and the blank line all survive, and every new line takes the
    // CRLF endings the file already uses.
    EXPECT_EQ(cfg.read("t.ini"), "; my notes\r\n[Corvel31]\r\nUnknown=kept\r\nMyCall=N0CALL\r\n"
                                 "Txdelay=40\r\n\r\n[other]\r\nx=1\r\ny=2\r\n"
                                 "[strings]\r\nnumStrings=0\r\n");
}

TEST(Profile, ValuesComeBackAsWritten) {
    TempConfig cfg;
    // Values of blanks only, with padding, with quotes, or empty must each read back exactly as
    // written.
    for (const char* v : {" ", "  both  ", "\"quoted\"", "plain", ""}) {
        WritePrivateProfileString("s", "k", v, "t.ini");
        EXPECT_EQ(Text("s", "k"), v) << '[' << v << ']';
    }
    // A value holding line breaks is cut at the first one, so it cannot add an [evil] section or a
    // second key. A file made from scratch uses plain LF endings.
    WritePrivateProfileString("s", "k", "line one\r\n[evil]\r\nk=2", "t.ini");
    FlushPrivateProfiles();
    EXPECT_EQ(cfg.read("t.ini"), "[s]\nk=line one\n");
}

TEST(Profile, NewFileAndFolderAreCreatedOnFlush) {
    TempConfig cfg;
    // Removing the whole config folder makes the flush create the folder as well as the file.
    std::filesystem::remove_all(cfg.path(""));
    WritePrivateProfileString("a", "b", "c", "new.ini");
    ASSERT_TRUE(FlushPrivateProfiles());
    EXPECT_EQ(cfg.read("new.ini"), "[a]\nb=c\n");
    struct stat st {};
    ASSERT_EQ(stat(cfg.path("new.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A profile that cannot be saved keeps what it held, whoever runs the
// program: root too cannot create a file under a plain file, nor write past
// the file size limit, which stands in for a full disk.
TEST(Profile, FailedSaveLeavesTheOldFileIntact) {
    TempConfig cfg;
    cfg.write("plain", "not a folder\n");
    // The parent of this path is an ordinary file, so no save into it can succeed.
    const std::string underFile = cfg.path("plain/t.ini");
    WritePrivateProfileString("s", "k", "new", underFile.c_str());
    EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, underFile.c_str()))
        << "the folder is a plain file";
    // The plain file that blocked the save is left exactly as it was.
    EXPECT_EQ(cfg.read("plain"), "not a folder\n");

    cfg.write("t.ini", "[s]\nk=old\n");
    // A 4096-character value makes the saved file larger than the 1024-byte limit set below.
    WritePrivateProfileString("s", "k", std::string(4096, 'n').c_str(), "t.ini");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard limit stays as it was so the old limits can be put
    // back afterwards.
    const rlimit small{1024, old.rlim_max};
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = WritePrivateProfileString(nullptr, nullptr, nullptr, "t.ini");
    // The limit and the signal handler are restored before any check runs, so a failing check
    // cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved) << "the disk is full";
    EXPECT_EQ(cfg.read("t.ini"), "[s]\nk=old\n");
    // Only "plain" and t.ini remain, so the temporary file the failed save wrote into was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cfg.path("")),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file left behind";
}

TEST(Profile, FailedReplaceLeavesTheOldFileIntact) {
    // Works as root too: the target is a directory, so the rename must fail.
    TempConfig cfg;
    // A directory sits where the profile file should be, so replacing it fails.
    std::filesystem::create_directories(cfg.path("dir.ini"));
    WritePrivateProfileString("s", "k", "v", "dir.ini");
    EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, "dir.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(cfg.path("dir.ini")));
    // The directory is the only entry left, so the first entry the iterator yields must be it.
    EXPECT_EQ(std::filesystem::directory_iterator(cfg.path(""))->path(), cfg.path("dir.ini"))
        << "no temporary file left behind";
}

// A FIFO nobody writes would hold the opening for ever.
TEST(Profile, SystemProfileThatIsAFifoReadsAsMissingAtOnce) {
    TempConfig cfg;
    // A FIFO named system.ini in the config folder is what GetProfileString reads.
    ASSERT_EQ(mkfifo(cfg.path("system.ini").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    char buf[64];
    // With system.ini unusable, the built-in [ports] section still answers for COM1:.
    GetProfileString("ports", "COM1:", "Error", buf, 60);
    EXPECT_STREQ(buf, "9600,n,8,1,x") << "the built-in ports";
    GetProfileString("devices", "COM1", "", buf, 60);
    EXPECT_STREQ(buf, "");
    // Two lookups were made, yet the warning appears once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvel31: cannot read " + cfg.path("system.ini") +
                  ": it is not a regular file; its settings are not used, and it is left as it "
                  "is\n")
        << "said once";
    // ProfileReadFailure reports the same reason later, with the full path.
    EXPECT_EQ(ProfileReadFailure("system.ini"),
              cfg.path("system.ini") + ": it is not a regular file");
    struct stat st {};
    ASSERT_EQ(stat(cfg.path("system.ini").c_str(), &st), 0);
    // The FIFO is neither removed nor replaced.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Only a save that is no longer running leaves its temporary file behind:
// one that is still being written (another copy saving the same profile)
// holds its lock and is left alone, and so are the user's own files.
TEST(Profile, TheSaveRemovesOnlyStaleTemporaryFilesOfItsOwn) {
    TempConfig cfg;
    cfg.write("t.ini", "[s]\nk=old\n");
    // The save's own naming pattern is the file name, then ".saving-", then six characters. No
    // lock is held on this one, so it counts as left by a save that was killed.
    cfg.write("t.ini.saving-Ab12Cd", "[s]\nk=o");
    cfg.write("t.ini.saving-Live01", "[s]\nk=");
    cfg.write("t.ini.backup", "[s]\nk=mine\n");
    // "toolong" has seven characters after ".saving-", not six, so it does not match the save's
    // pattern.
    cfg.write("t.ini.saving-toolong", "x");
    // An exclusive flock through a separate descriptor makes this file look like a save still
    // running.
    const int live = open(cfg.path("t.ini.saving-Live01").c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);

    WritePrivateProfileString("s", "k", "new", "t.ini");
    ASSERT_TRUE(FlushPrivateProfiles());
    // The lock is released only after the flush, so the save found it held.
    close(live);

    EXPECT_EQ(cfg.read("t.ini"), "[s]\nk=new\n");
    EXPECT_FALSE(cfg.exists("t.ini.saving-Ab12Cd")) << "left by a save that was killed";
    EXPECT_TRUE(cfg.exists("t.ini.saving-Live01")) << "a save still running";
    EXPECT_TRUE(cfg.exists("t.ini.backup"));
    EXPECT_TRUE(cfg.exists("t.ini.saving-toolong")) << "not a name the save gives";
}

TEST(Profile, SystemProfileHasBuiltInPorts) {
    TempConfig cfg;
    char buf[64];
    // With no system.ini the built-in ports answer COM2: but not COM7:.
    GetProfileString("ports", "COM2:", "Error", buf, 60);
    EXPECT_STREQ(buf, "9600,n,8,1,x");
    GetProfileString("ports", "COM7:", "Error", buf, 60);
    EXPECT_STREQ(buf, "Error");
    cfg.write("system.ini", "[ports]\nCOM1:=1200,e,7,1\n[devices]\nCOM1=sim\n");
    // The key is matched regardless of case: "com1:" finds COM1:.
    GetProfileString("ports", "com1:", "Error", buf, 60);
    EXPECT_STREQ(buf, "1200,e,7,1");
    GetProfileString("devices", "COM1", "", buf, 60);
    EXPECT_STREQ(buf, "sim");
    GetProfileString("ports", "COM2:", "Error", buf, 60);
    EXPECT_STREQ(buf, "Error") << "a [ports] section of its own replaces the built-in ports";
}

TEST(Profile, FileWithoutFolderLivesInTheConfigFolder) {
    TempConfig cfg;
    // A bare file name resolves to a corvel31 folder under the config root; an absolute path is
    // used as it is.
    EXPECT_EQ(ProfilePath("corvel31.ini"), cfg.root() + "/corvel31/corvel31.ini");
    EXPECT_EQ(ProfilePath("/tmp/x.ini"), "/tmp/x.ini");
}

} // namespace
