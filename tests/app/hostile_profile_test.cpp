// Profiles that are not what they seem: a FIFO, a file the user may not
// read, a folder, a read error, a folder that is a file, a symbolic link, a
// byte-order mark, a save's leftovers. Whatever the profile is, the program
// starts at once, ends on SIGTERM, and afterwards the user's file holds what
// it should: untouched when it could not be read, the saved settings when it
// could.
#include "harness/program_run.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"
#include "support/file_modes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string Settings = "; my station\n[Corvel31]\nMyCall=N0CALL\n";

struct Hostile {
    const char* name;
    // Puts the profile in place; returns the path the program is given.
    std::function<std::string(const TempConfig&)> make;
    // Why the profile cannot be read, as the box and standard error say;
    // empty when it can be (then its MyCall is N0CALL).
    std::string unreadable;
    // What the user's file holds after the run.
    std::function<void(const TempConfig&)> after;
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

bool Saved(const std::string& text) {
    return text.find("\nSaveSettings=1\n") != std::string::npos &&
           text.find("MyCall=N0CALL\n") != std::string::npos;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Hostile> Cases() {
    return {
        {"Fifo",
         [](const TempConfig& c) {
             EXPECT_EQ(mkfifo(c.path("corvel31.ini").c_str(), 0644), 0);
             return c.path("corvel31.ini");
         },
         "it is not a regular file",
         [](const TempConfig& c) {
             struct stat st {};
             ASSERT_EQ(stat(c.path("corvel31.ini").c_str(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
        {"NoPermission",
         [](const TempConfig& c) {
             ObeyFileModes();
             c.write("corvel31.ini", Settings);
             fs::permissions(c.path("corvel31.ini"), fs::perms::none);
             return c.path("corvel31.ini");
         },
         "Permission denied",
         [](const TempConfig& c) {
             EXPECT_EQ(fs::status(c.path("corvel31.ini")).permissions(), fs::perms::none);
             fs::permissions(c.path("corvel31.ini"), fs::perms::owner_read);
             EXPECT_EQ(c.read("corvel31.ini"), Settings);
         }},
        {"Folder",
         [](const TempConfig& c) {
             fs::create_directory(c.path("corvel31.ini"));
             c.write("corvel31.ini/notes.txt", Settings);
             return c.path("corvel31.ini");
         },
         "it is a folder, not a file",
         [](const TempConfig& c) {
             EXPECT_EQ(FilesIn(c.path("corvel31.ini")), std::vector<std::string>{"notes.txt"});
             EXPECT_EQ(c.read("corvel31.ini/notes.txt"), Settings);
         }},
        // A regular file whose first page cannot be read: a read error that
        // happens for root too.
        {"ReadError", [](const TempConfig&) { return std::string("/proc/self/mem"); },
         "Input/output error",
         [](const TempConfig& c) {
             EXPECT_EQ(FilesIn(c.path("")), std::vector<std::string>{"system.ini"});
         }},
        {"FolderIsAFile",
         [](const TempConfig& c) {
             c.write("stations", Settings);
             return c.path("stations/corvel31.ini");
         },
         "Not a directory", [](const TempConfig& c) { EXPECT_EQ(c.read("stations"), Settings); }},
        // A profile kept in a dotfiles repository: the link stays, the file it
        // leads to gets the settings.
        {"SymbolicLink",
         [](const TempConfig& c) {
             fs::create_directory(c.root() + "/dotfiles");
             WriteWholeFile(c.root() + "/dotfiles/corvel31.ini", Settings);
             fs::create_symlink("../dotfiles/corvel31.ini", c.path("corvel31.ini"));
             return c.path("corvel31.ini");
         },
         "",
         [](const TempConfig& c) {
             ASSERT_TRUE(fs::is_symlink(c.path("corvel31.ini")));
             EXPECT_EQ(fs::read_symlink(c.path("corvel31.ini")), "../dotfiles/corvel31.ini");
             const std::string target = ReadWholeFile(c.root() + "/dotfiles/corvel31.ini");
             EXPECT_TRUE(target.starts_with(Settings)) << target;
             EXPECT_TRUE(Saved(target)) << target;
             EXPECT_EQ(FilesIn(c.root() + "/dotfiles"), std::vector<std::string>{"corvel31.ini"});
         }},
        {"ByteOrderMark",
         [](const TempConfig& c) {
             c.write("corvel31.ini", "\xEF\xBB\xBF[Corvel31]\r\nMyCall=N0CALL\r\n");
             return c.path("corvel31.ini");
         },
         "",
         [](const TempConfig& c) {
             const std::string text = c.read("corvel31.ini");
             EXPECT_TRUE(text.starts_with("[Corvel31]\r\nMyCall=N0CALL\r\n")) << text;
             EXPECT_EQ(text.find("[Corvel31]", 1), std::string::npos) << "one section";
         }},
        // What a save killed part-way leaves, beside a backup of the user's.
        {"StaleTemporaryFile",
         [](const TempConfig& c) {
             c.write("corvel31.ini", Settings);
             c.write("corvel31.ini.saving-q7Rt2Z", Settings);
             c.write("corvel31.ini.backup", Settings);
             return c.path("corvel31.ini");
         },
         "",
         [](const TempConfig& c) {
             EXPECT_TRUE(Saved(c.read("corvel31.ini")));
             EXPECT_EQ(
                 FilesIn(c.path("")),
                 (std::vector<std::string>{"corvel31.ini", "corvel31.ini.backup", "system.ini"}));
         }},
    };
}

// Lines of the text that mention the path.
int LinesNaming(const std::string& text, const std::string& path) {
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines += line.find(path) != std::string::npos ? 1 : 0;
    return lines;
}

class HostileProfile : public testing::TestWithParam<Hostile> {};

TEST_P(HostileProfile, StartsAtOnceEndsOnSigtermAndLeavesTheFileAsItShould) {
    const Hostile& h = GetParam();
    ProgramRun run;
    const std::string profile = h.make(run.config);
    testing::internal::CaptureStderr();
    QElapsedTimer clock;
    clock.start();
    qint64 startedAfter = -1;
    std::string myCall;
    bool ended = false;
    const int rc = run.Run("COM1," + profile, [&] {
        startedAfter = clock.elapsed();
        myCall = tncparms.callsigns.MyCall;
        std::raise(SIGTERM);
        QElapsedTimer waited;
        waited.start();
        while (GetApplicationObject()->MainWindow->HWindow && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        ended = GetApplicationObject()->MainWindow->HWindow == nullptr;
    });
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_GE(startedAfter, 0);
    EXPECT_LT(startedAfter, 1000) << "started after " << startedAfter << " ms";
    EXPECT_TRUE(ended) << "SIGTERM ends the program";
    EXPECT_EQ(rc, 0);
    if (h.unreadable.empty()) {
        EXPECT_EQ(myCall, "N0CALL");
        EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
        EXPECT_EQ(LinesNaming(said, profile), 0) << said;
    } else {
        EXPECT_EQ(myCall, "PK88") << "the defaults";
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].caption, "Settings not read");
        EXPECT_NE(run.boxes[0].text.find(profile + ": " + h.unreadable), std::string::npos)
            << run.boxes[0].text;
        EXPECT_EQ(LinesNaming(said, profile), 1) << said;
        EXPECT_NE(said.find(profile + ": " + h.unreadable), std::string::npos) << said;
    }
    h.after(run.config);
}

INSTANTIATE_TEST_SUITE_P(App, HostileProfile, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
