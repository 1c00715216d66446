// Disk capture from the LogFile menu: choosing a file, pausing, resuming and
// closing, with the menu's marks, the boxes, and the file on disk.
#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/file_dialog.h"
#include "settings/parmdata.h"

#include <csignal>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Answers the file dialog with the next name; an empty name is Cancel.
class FileDialogAnswers {
public:
    FileDialogAnswers() {
        old_ = SetFileDialogHandler([this](const FileDialogCall& call, std::string& path) {
            calls.push_back(call);
            if (names.empty() || names.front().empty()) {
                if (!names.empty())
                    names.pop_front();
                return false;
            }
            path = names.front();
            names.pop_front();
            return true;
        });
    }
    ~FileDialogAnswers() { SetFileDialogHandler(old_); }

    std::deque<std::string> names;
    std::vector<FileDialogCall> calls;

private:
    FileDialogHandler old_;
};

class DiskCapture : public ::testing::Test {
protected:
    std::string File(const std::string& name) { return run.config.root() + "/" + name; }
    static std::string Contents(const std::string& path) { return ReadWholeFile(path); }
    // Text from the TNC, once the log shows it (the capture file gets each
    // chunk before the log does).
    void Receive(const std::string& text) {
        run.tnc.send(text);
        EXPECT_TRUE(ProgramRun::RunUntil([&] { return ProgramRun::LogText().ends_with(text); }))
            << text;
    }
    // Answers the boxes in turn; OK or Yes once they run out.
    void Answer(std::deque<int> answers) {
        run.answer = [this, answers](const MessageBoxCall& box) mutable {
            if ((box.flags & 0x0F) == MB_YESNO) {
                EXPECT_EQ(numSubWindowsOpen, 1) << "the handler counts itself";
            }
            if (answers.empty())
                return (box.flags & 0x0F) == MB_YESNO ? IDYES : IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }

    ProgramRun run;
    FileDialogAnswers dialog;
};

TEST_F(DiskCapture, ChoosePauseResumeCloseAndChooseTheSameFileAgain) {
    const std::string path = File("capture.txt");
    run.Run("COM1", [&] {
        EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_TRUE(ProgramRun::Grayed(CM_CloseDiskCapture));

        // Choose: a new file, created empty, and capture on.
        dialog.names = {path};
        ProgramRun::Command(CM_DiskCaptureFile);
        ASSERT_EQ(dialog.calls.size(), 1u);
        EXPECT_TRUE(dialog.calls[0].save) << "a dialog that takes a new name";
        EXPECT_EQ(dialog.calls[0].initial, "*.txt");
        EXPECT_EQ(dialog.calls[0].title, "Open file for disk capture") << "titled as its menu item";
        EXPECT_EQ(run.BoxTexts().back(),
                  path + ": Capture started, to stop toggle Capture! menu item.");
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(Contents(path), "");
        EXPECT_GT(LogFileHandle, 0);
        EXPECT_TRUE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_FALSE(ProgramRun::Grayed(CM_CloseDiskCapture));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 1);
        EXPECT_STREQ(ProgramRun::Main()->lpszlogfilename, path.c_str());
        EXPECT_STREQ(tncparms.corvelparms.LogFileName, path.c_str());
        const std::int16_t handle = LogFileHandle;
        Receive("cmd:MYCALL N0CALL\r\n");
        EXPECT_EQ(Contents(path), "cmd:MYCALL N0CALL\r\n") << "as received, prompt and all";

        // Pause and resume: the same file stays open, and what comes while
        // paused is not in it.
        ProgramRun::Command(CM_DiskCaptureToggle);
        EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 0);
        Receive("while paused\r\n");
        ProgramRun::Command(CM_DiskCaptureToggle);
        EXPECT_TRUE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 1);
        EXPECT_EQ(LogFileHandle, handle);
        EXPECT_EQ(dialog.calls.size(), 1u) << "no new file asked for";
        Receive("resumed\r\n");
        EXPECT_EQ(Contents(path), "cmd:MYCALL N0CALL\r\nresumed\r\n");

        // Close.
        ProgramRun::Command(CM_CloseDiskCapture);
        EXPECT_EQ(run.BoxTexts().back(), path + ": Disk capture file closed. ");
        EXPECT_EQ(LogFileHandle, 0);
        EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_TRUE(ProgramRun::Grayed(CM_CloseDiskCapture));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 0);
        Receive("after closing\r\n");
        EXPECT_EQ(Contents(path), "cmd:MYCALL N0CALL\r\nresumed\r\n");

        // "Capture!" with no file asks for one; the same name, replaced on Yes.
        WriteWholeFile(path, "earlier capture\r\n");
        dialog.names = {path};
        ProgramRun::Command(CM_DiskCaptureToggle);
        ASSERT_EQ(dialog.calls.size(), 2u);
        EXPECT_EQ(run.BoxTexts().at(run.boxes.size() - 2),
                  "Open file for disk capture: " + path + " already exists.\nReplace it?");
        EXPECT_EQ(Contents(path), "") << "re-created empty";
        EXPECT_TRUE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_EQ(numSubWindowsOpen, 0);
        Receive("anew\r\n");
        EXPECT_EQ(Contents(path), "anew\r\n");
    });
}

// Each way of saying no while file A is being captured changes nothing.
TEST_F(DiskCapture, CancelAndNoLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::deque<int> boxes;          // answers after "in progress?"
        std::deque<std::string> dialog; // names the dialog gives
        size_t dialogCalls;
    } cases[] = {
        {"No to a new file", {IDNO}, {}, 0},
        {"Cancel in the dialog", {IDYES}, {""}, 1},
        {"No to replacing", {IDYES, IDNO}, {"other.txt"}, 1},
    };
    const std::string a = File("a.txt");
    const std::string other = File("other.txt");
    run.Run("COM1", [&] {
        dialog.names = {a};
        ProgramRun::Command(CM_DiskCaptureFile);
        const std::int16_t handle = LogFileHandle;
        for (const Case& c : cases) {
            WriteWholeFile(other, "keep me");
            Answer(c.boxes);
            dialog.calls.clear();
            dialog.names.clear();
            for (const std::string& name : c.dialog)
                dialog.names.push_back(name.empty() ? name : File(name));
            const size_t boxesBefore = run.boxes.size();

            ProgramRun::Command(CM_DiskCaptureFile);
            EXPECT_EQ(run.boxes.at(boxesBefore).text,
                      "Disk capture in progress, do you wish to open a new file?")
                << c.name;
            EXPECT_EQ(run.boxes.at(boxesBefore).caption, a) << c.name;
            EXPECT_EQ(dialog.calls.size(), c.dialogCalls) << c.name;
            EXPECT_EQ(LogFileHandle, handle) << c.name;
            EXPECT_TRUE(ProgramRun::Checked(CM_DiskCaptureToggle)) << c.name;
            EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 1) << c.name;
            EXPECT_STREQ(ProgramRun::Main()->lpszlogfilename, a.c_str()) << c.name;
            EXPECT_STREQ(tncparms.corvelparms.LogFileName, a.c_str()) << c.name;
            EXPECT_EQ(Contents(other), "keep me") << c.name;
            EXPECT_EQ(numSubWindowsOpen, 0) << c.name;
        }
    });
}

TEST_F(DiskCapture, FileThatCannotBeCreatedIsSaidAndCloseStaysEnabled) {
    const std::string path = File("no-such-folder/capture.txt");
    run.Run("COM1", [&] {
        // While another file is being captured: that one is closed first.
        dialog.names = {File("a.txt"), path};
        ProgramRun::Command(CM_DiskCaptureFile);
        ProgramRun::Command(CM_DiskCaptureFile);
        EXPECT_EQ(run.BoxTexts().back(), "Error: Error Opening Log File");
        EXPECT_EQ(LogFileHandle, -1);
        EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 0);
        EXPECT_FALSE(ProgramRun::Grayed(CM_CloseDiskCapture));

        // "Capture!" asks for a file again.
        dialog.names = {""};
        ProgramRun::Command(CM_DiskCaptureToggle);
        EXPECT_EQ(dialog.calls.size(), 3u);
        ProgramRun::Command(CM_CloseDiskCapture);
        EXPECT_EQ(LogFileHandle, 0);
        EXPECT_TRUE(ProgramRun::Grayed(CM_CloseDiskCapture));
    });
}

// A FIFO nobody reads would fill up and then hold every write, and with it
// the window, for good; a device is not a file to keep. Chosen in the
// dialog, either gets the capture's error box; the log goes on, and SIGTERM
// still ends the program at once.
TEST_F(DiskCapture, AFifoOrADeviceIsRefusedAndTheProgramGoesOn) {
    const std::string fifo = File("fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    bool ended = false;
    run.Run("COM1", [&] {
        for (const std::string& name : {fifo, std::string("/dev/full")}) {
            SCOPED_TRACE(name);
            dialog.names = {name};
            ProgramRun::Command(CM_DiskCaptureFile);
            EXPECT_EQ(run.BoxTexts().back(), "Error: Error Opening Log File");
            EXPECT_EQ(LogFileHandle, -1);
            EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
            EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 0);
        }
        // More than a FIFO holds, so a capture into it would have stopped the log.
        for (int i = 0; i < 100; ++i)
            Receive(std::string(1000, 'x') + std::to_string(i) + "\r\n");
        Receive("still receiving\r\n");
        std::raise(SIGTERM);
        ended = ProgramRun::RunUntil([] { return ProgramRun::Main()->HWindow == nullptr; }, 1000);
    });
    EXPECT_TRUE(ended) << "SIGTERM ends the program";
    struct stat st {};
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A capture file that stops taking bytes part-way (a full disk; the file
// size limit fails the same way, as root too): the user is told which file
// and why, capture is off as after "Close disk capture file", and what was
// written before the failure stays in the file.
TEST_F(DiskCapture, AWriteThatFailsPartWayStopsCaptureAndKeepsWhatWasWritten) {
    const std::string path = File("capture.txt");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    run.Run("COM1", [&] {
        dialog.names = {path};
        ProgramRun::Command(CM_DiskCaptureFile);
        ASSERT_TRUE(ProgramRun::Checked(CM_DiskCaptureToggle));
        Receive("before the disk filled\r\n");
        const size_t room = Contents(path).size() + 100;
        rlimit limited = saved;
        limited.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limited);
        const std::string more(300, 'm');
        Receive(more + "\r\n");
        Receive("after the failure\r\n");
        setrlimit(RLIMIT_FSIZE, &saved);

        ASSERT_EQ(run.boxes.size(), 2u) << "one box for the failure";
        EXPECT_EQ(run.boxes[1].caption, "Disk capture stopped");
        EXPECT_NE(run.boxes[1].text.find(path + ": File too large"), std::string::npos)
            << run.boxes[1].text;
        EXPECT_EQ(run.boxes[1].flags & 0xF0, MB_ICONSTOP);
        EXPECT_EQ(Contents(path), "before the disk filled\r\n" + more.substr(0, 100));
        EXPECT_EQ(LogFileHandle, 0);
        EXPECT_FALSE(ProgramRun::Checked(CM_DiskCaptureToggle));
        EXPECT_TRUE(ProgramRun::Grayed(CM_CloseDiskCapture));
        EXPECT_EQ(tncparms.corvelparms.CaptureToDisk, 0);
        EXPECT_EQ(numSubWindowsOpen, 0);
        EXPECT_TRUE(ProgramRun::LogText().ends_with("after the failure\r\n"));
    });
}

} // namespace
