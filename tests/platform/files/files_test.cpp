/*
 * Checks the Windows-style file calls against real folders: OpenFile fills the OFSTRUCT with the
 * full path or an errno, and _lread, _lwrite and _lclose work only on handles it gave out. The
 * fixture makes a work folder inside the temporary configuration folder, makes it current and sets
 * the mask to 022, so bare names, search order and new file modes come out the same on every
 * machine. Its destructor puts back the mask and folder. Failures are checked through nErrCode,
 * the text written to stderr and FileErrorText, and written bytes are checked by reading the file
 * back.
 */
#include "platform/files/files.h"
#include "support/file_modes.h"
#include "support/temp_config.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A temporary configuration folder, and a temporary current folder beside it.
class Files : public testing::Test {
protected:
    // work is built from cfg.root(), so cfg must stay declared before work. oldCwd is taken here,
    // before the body changes the current folder.
    Files() : work(cfg.root() + "/work"), oldCwd(fs::current_path()) {
        fs::create_directories(work);
        fs::current_path(work);
        // The mask the runner inherited is saved so the destructor can restore it; 022 is what
        // makes a new file's expected mode 0644.
        oldMask = umask(022);
    }
    // The destructor body runs before the members are destroyed, so the current folder leaves the
    // work folder before cfg is torn down.
    ~Files() override {
        umask(oldMask);
        fs::current_path(oldCwd);
    }

    // Reads 50 bytes at a time until _lread gives 0 or less. The check that the loop ended on 0
    // keeps a read error from passing as end of file.
    std::string ReadAll(HFILE file) {
        std::string text;
        char piece[50];
        int n = 0;
        while ((n = _lread(file, piece, sizeof piece)) > 0)
            text.append(piece, static_cast<std::size_t>(n));
        EXPECT_EQ(n, 0);
        return text;
    }

    TempConfig cfg;
    std::string work;
    fs::path oldCwd;
    mode_t oldMask;
    // One record is shared by every call in a test; each OpenFile overwrites its path and error
    // code.
    OFSTRUCT of{};
};

TEST_F(Files, CreateMakesAnEmptyFileOrEmptiesTheOldOne) {
    // The file is set to 0600 after writing so a kept mode can be told apart from the 0644 a new
    // file gets.
    WriteWholeFile(work + "/capture.txt", "yesterday's capture");
    chmod((work + "/capture.txt").c_str(), 0600);
    // OF_CREATE on an existing file empties it, and szPathName holds the name resolved against the
    // current folder.
    const HFILE old = OpenFile("capture.txt", &of, OF_CREATE);
    ASSERT_NE(old, HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), work + "/capture.txt");
    EXPECT_EQ(ReadWholeFile(work + "/capture.txt"), "");
    EXPECT_EQ(_lclose(old), 0);

    const HFILE fresh = OpenFile("new.txt", &of, OF_CREATE);
    ASSERT_NE(fresh, HFILE_ERROR);
    EXPECT_EQ(_lclose(fresh), 0);
    // Under the 022 mask the new file is 0644, while the emptied one is still 0600, so it was cut
    // in place and not replaced.
    struct stat st {};
    ASSERT_EQ(stat((work + "/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(stat((work + "/capture.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "an existing file keeps its mode";
    EXPECT_FALSE(cfg.exists("new.txt")) << "created in the current folder only";
}

TEST_F(Files, CreateFailureIsReported) {
    // A missing folder leaves ENOENT in nErrCode and an empty path.
    EXPECT_EQ(OpenFile((work + "/no/such/folder/capture.txt").c_str(), &of, OF_CREATE),
              HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ENOENT);
    EXPECT_STREQ(of.szPathName, "");
    EXPECT_EQ(OpenFile("capture.txt", &of, 0x2000), HFILE_ERROR) << "a mode the program never uses";
    EXPECT_EQ(of.nErrCode, EINVAL);
    // A null record is refused too, not written through.
    EXPECT_EQ(OpenFile("", nullptr, OF_READ), HFILE_ERROR);
    fs::create_directories(work + "/locked");
    // With only read and search rights on the folder, creating a file inside it fails with EACCES.
    fs::permissions(work + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    ObeyFileModes();
    EXPECT_EQ(OpenFile("locked/capture.txt", &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, EACCES);

    // Refused to root as well: a plain file is no folder.
    WriteWholeFile(work + "/plain", "x");
    // The failure comes from walking the path, so the mode bits play no part in it.
    EXPECT_EQ(OpenFile("plain/capture.txt", &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ENOTDIR);
}

// Whether a file exists, asked without opening it: a FIFO nobody writes
// would hold an opening.
TEST_F(Files, ExistenceIsAskedWithoutOpening) {
    // OF_EXIST answers 1, not a handle, and still fills in the full path.
    WriteWholeFile(work + "/capture.txt", "");
    mkfifo((work + "/fifo").c_str(), 0600);
    EXPECT_EQ(OpenFile((work + "/capture.txt").c_str(), &of, OF_EXIST), 1);
    EXPECT_EQ(std::string(of.szPathName), work + "/capture.txt");
    // The FIFO counts as existing. Opening it to find out would wait for a writer and hang the
    // test.
    EXPECT_EQ(OpenFile((work + "/fifo").c_str(), &of, OF_EXIST), 1);
    // A missing file gives HFILE_ERROR and ENOENT but writes nothing to stderr, unlike the
    // refusals below.
    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenFile((work + "/missing.txt").c_str(), &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ENOENT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "not finding is no failure";
}

// A FIFO nobody reads would block the writes once it is full (and a FIFO
// opened for reading would block the opening); a device is not a file. Both
// are refused at once, and left as they are.
TEST_F(Files, OnlyARegularFileIsOpened) {
    ASSERT_EQ(mkfifo((work + "/fifo.txt").c_str(), 0644), 0);
    fs::create_directories(work + "/folder.txt");
    // /dev/full and /dev/null are character devices and are named by absolute path. Each name is
    // tried in all three modes, except where the kernel is left to refuse.
    for (const std::string name : {"fifo.txt", "/dev/full", "/dev/null", "folder.txt"}) {
        for (UINT mode : {OF_CREATE, OF_READ, OF_WRITE}) {
            if (name == "folder.txt" && mode != OF_READ)
                continue; // the kernel refuses a folder for writing itself
            testing::internal::CaptureStderr();
            EXPECT_EQ(OpenFile(name.c_str(), &of, mode), HFILE_ERROR) << name << " " << mode;
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
        }
    }
    // The FIFO is still a FIFO afterwards: OF_CREATE did not replace it with a regular file.
    struct stat st {};
    ASSERT_EQ(stat((work + "/fifo.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Files, ABareNameIsReadFromTheCurrentFolderThenTheConfigurationFolder) {
    EXPECT_EQ(OpenFile("custom.ini", &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ENOENT);

    cfg.write("custom.ini", "from config\r\n");
    HFILE file = OpenFile("custom.ini", &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // The path in the record says which folder the file was found in.
    EXPECT_EQ(std::string(of.szPathName), cfg.path("custom.ini"));
    EXPECT_EQ(ReadAll(file), "from config\r\n");
    EXPECT_EQ(_lclose(file), 0);

    // Once the current folder has its own copy, that copy wins over the configuration folder's.
    WriteWholeFile(work + "/custom.ini", "from current\r\n");
    file = OpenFile("custom.ini", &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(std::string(of.szPathName), work + "/custom.ini");
    EXPECT_EQ(ReadAll(file), "from current\r\n");
    EXPECT_EQ(_lclose(file), 0);

    // A name with a folder means that path only.
    EXPECT_EQ(OpenFile("./elsewhere/custom.ini", &of, OF_READ), HFILE_ERROR);
}

// 123 bytes with a CR at every seventh place: three reads of 50 give 50, 50 and 23, and a CR is
// not dropped or turned into anything else on the way.
TEST_F(Files, ReadsComeInPiecesOfTheSizeAsked) {
    std::string content;
    for (int i = 0; i < 123; ++i)
        content += static_cast<char>(i % 7 == 0 ? '\r' : 'a' + i % 26);
    WriteWholeFile(work + "/custom.ini", content);
    const HFILE file = OpenFile("custom.ini", &of, OF_READ);
    char piece[50];
    EXPECT_EQ(_lread(file, piece, 50), 50);
    EXPECT_EQ(_lread(file, piece, 50), 50);
    EXPECT_EQ(_lread(file, piece, 50), 23);
    EXPECT_EQ(std::string(piece, 23), content.substr(100));
    // At end of file the read gives 0, not an error.
    EXPECT_EQ(_lread(file, piece, 50), 0);
    _lclose(file);
}

TEST_F(Files, WritesEveryByteExactly) {
    const HFILE file = OpenFile("capture.txt", &of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    std::string bytes;
    // Since 31 is odd, i*31%256 runs through every byte value. The 299500-byte second write checks
    // that a large write is not cut short, and a zero-length write gives 0.
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 31 % 256); // NULs and CRs included
    EXPECT_EQ(_lwrite(file, bytes.data(), 500), 500);
    EXPECT_EQ(_lwrite(file, bytes.data() + 500, static_cast<UINT>(bytes.size() - 500)),
              static_cast<int>(bytes.size() - 500));
    EXPECT_EQ(_lwrite(file, "", 0), 0);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadWholeFile(work + "/capture.txt"), bytes);
}

TEST_F(Files, AClosedHandleIsRefused) {
    const HFILE file = OpenFile("capture.txt", &of, OF_CREATE);
    ASSERT_EQ(_lclose(file), 0);
    char c = 'x';
    EXPECT_EQ(_lwrite(file, &c, 1), HFILE_ERROR);
    EXPECT_EQ(_lread(file, &c, 1), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    // STDOUT_FILENO is an open descriptor, yet _lwrite refuses it, so only handles OpenFile
    // returned are accepted.
    EXPECT_EQ(_lwrite(STDOUT_FILENO, &c, 1), HFILE_ERROR) << "not a file OpenFile opened";
}

// A file that stops taking bytes part-way (the file size limit stands in for
// a full disk: it fails the same way for root and any user): the failure is
// said once with the file's name, the bytes written before it stay, and the
// reason is there for the program to show.
TEST_F(Files, AWriteThatFailsPartWayKeepsWhatWasWritten) {
    const HFILE file = OpenFile("capture.txt", &of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(FileErrorText(file), "");
    // SIGXFSZ is ignored, or going over the limit would kill the process instead of making write
    // fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // With a 700-byte limit, the first 500 bytes fit. The second write stores 200 and then fails,
    // and the third fails at once.
    limited.rlim_cur = 700;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string bytes(500, 'a');
    testing::internal::CaptureStderr();
    EXPECT_EQ(_lwrite(file, bytes.data(), 500), 500);
    EXPECT_EQ(_lwrite(file, bytes.data(), 500), HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, bytes.data(), 500), HFILE_ERROR);
    const std::string said = testing::internal::GetCapturedStderr();
    // The limit goes back before the checks, so a failed expectation cannot leave the process
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    // Only the first failure writes a line; the prefix before "cannot write" is the program's
    // name.
    EXPECT_EQ(said, "corvel31: cannot write to " + work + "/capture.txt: File too large\n")
        << "said once, with the file's name";
    // FileErrorText was empty before the failure and keeps the last reason, without the
    // program-name prefix.
    EXPECT_EQ(FileErrorText(file), work + "/capture.txt: File too large");
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadWholeFile(work + "/capture.txt"), std::string(700, 'a'));
}

// The program reads a handle of 0 as "no capture file".
TEST_F(Files, AHandleIsNeverZero) {
    // Closing stdin frees descriptor 0, the lowest one, which an open would normally get. The
    // handle must still come out above 0.
    const int savedStdin = dup(STDIN_FILENO);
    close(STDIN_FILENO);
    const HFILE file = OpenFile("capture.txt", &of, OF_CREATE);
    EXPECT_GT(file, 0);
    EXPECT_EQ(_lwrite(file, "ok", 2), 2);
    EXPECT_EQ(_lclose(file), 0);
    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
    EXPECT_EQ(ReadWholeFile(work + "/capture.txt"), "ok");
}

TEST_F(Files, TheFullPathIsCutToItsField) {
    // The full path is longer than the record's path field, so it must be cut to OFS_MAXPATHNAME-1
    // characters plus the terminator.
    const std::string folder = work + "/" + std::string(200, 'd');
    fs::create_directories(folder);
    const std::string name = folder + "/" + std::string(100, 'f');
    struct {
        OFSTRUCT of;
        char guard[16];
    } record;
    // Filling the record and the guard after it with '#' shows any byte written past the OFSTRUCT.
    std::memset(&record, '#', sizeof record);
    const HFILE file = OpenFile(name.c_str(), &record.of, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(std::string(record.of.szPathName), name.substr(0, OFS_MAXPATHNAME - 1));
    EXPECT_EQ(std::string(record.guard, sizeof record.guard), std::string(16, '#'));
}

} // namespace
