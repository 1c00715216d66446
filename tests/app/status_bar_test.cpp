// The status bar under the log: what it shows for the port, the TNC's held
// output, its link and mode, capture, printing, a line that is gone and a
// TNC that says nothing, driven through the pseudo-terminal and the menus.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The separator between status fields: a UTF-8 middle dot with three blanks on each side.
constexpr char Dot[] = "   \xC2\xB7   ";

// The status line is found by its object name; a readable placeholder is returned when it is
// missing, so the failure messages still print text.
std::string Status() {
    auto* label = ProgramRun::Main()->Widget()->findChild<QLabel*>("statusLine");
    return label ? label->text().toStdString() : "<no status line>";
}

// Polls the status line with the event loop running until part appears; it gives false once
// timeoutMs has passed without it.
bool Shows(const std::string& part, int timeoutMs = 3000) {
    return ProgramRun::RunUntil([&] { return Status().find(part) != std::string::npos; },
                                timeoutMs);
}

// The opposite of Shows, with a fixed 3000 ms limit.
bool Lacks(const std::string& part) {
    return ProgramRun::RunUntil([&] { return Status().find(part) == std::string::npos; }, 3000);
}

// Local time as hours and minutes, which the status shows after "since"; the buffer takes the five
// characters and the terminating NUL.
std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

// Builds a left-button event at (20, 10) in viewport coordinates and sends it straight to the
// viewport; a release carries no buttons held, while a press or a double click carries the left
// button.
void Mouse(QEvent::Type type) {
    QWidget* viewport = ProgramRun::LogView()->viewport();
    const QPoint at(20, 10);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Looked up by handle at every call, because the handle changes each time the command line dialog
// opens or closes.
QLineEdit* CommandField() {
    return qobject_cast<QLineEdit*>(WidgetFromHandle(hwndCommandEdit));
}

void SendCommand(const char* line) {
    QTest::keyClicks(CommandField(), line);
    QTest::keyClick(CommandField(), Qt::Key_Return);
}

TEST(StatusBar, NamesThePortItsDeviceAndTheLineSettingsTheDriverHolds) {
    // No trailing x field, so the status carries no XON/XOFF; 4800,e,7,2 is shown as the rate
    // followed by data bits, parity letter and stop bits: "4800 7E2".
    ProgramRun run("COM1:=4800,e,7,2");
    run.Run("COM1", [&] {
        EXPECT_EQ(Status(), "COM1 \xE2\x86\x92 " + run.tnc.slavePath() + Dot + "4800 7E2");
    });
}

// The program takes up to 59 characters of the [ports] entry; the port gets
// all of them, its last field too.
TEST(StatusBar, TheLongestPortsEntryReachesThePortWhole) {
    // 9 characters for "4800,e,7,", 49 blanks and the "2" make exactly 59; if the last character
    // were lost, the status would not read 7E2.
    const std::string entry = "4800,e,7," + std::string(49, ' ') + "2";
    ASSERT_EQ(entry.size(), 59u);
    ProgramRun run("COM1:=" + entry);
    run.Run("COM1", [&] {
        EXPECT_EQ(Status(), "COM1 \xE2\x86\x92 " + run.tnc.slavePath() + Dot + "4800 7E2");
    });
}

// Pause and a double click hold the TNC's output; Resume and a click release it.
TEST(StatusBar, OutputHeldFollowsPauseResumeAndClicksInTheLog) {
    ProgramRun run;
    run.Run("COM1", [&] {
        const std::string port = "COM1 \xE2\x86\x92 " + run.tnc.slavePath() + Dot + "9600 8N1";
        // The default ports entry ends in x, so the port part of the status ends in " XON/XOFF".
        EXPECT_EQ(Status(), port + " XON/XOFF");
        const struct {
            const char* what;
            std::function<void()> act;
            bool held;
        } steps[] = {
            {"Pause", [] { ProgramRun::Command(CM_SuspendTncOutput); }, true},
            {"Resume", [] { ProgramRun::Command(CM_EnableTncOutput); }, false},
            {"double click",
             [] {
                 // Press, release, then double click is the order Qt delivers for a real double
                 // click.
                 Mouse(QEvent::MouseButtonPress);
                 Mouse(QEvent::MouseButtonRelease);
                 Mouse(QEvent::MouseButtonDblClick);
             },
             true},
            {"click", [] { Mouse(QEvent::MouseButtonPress); }, false},
        };
        // Each check follows its action at once without pumping, so the status has to change
        // without the event loop running.
        for (const auto& step : steps) {
            step.act();
            EXPECT_EQ(Status(), port + " XON/XOFF" +
                                    (step.held ? Dot + std::string("Output held") : std::string()))
                << step.what;
        }
    });
}

TEST(StatusBar, LinkAndModeFollowWhatTheTncReports) {
    ProgramRun run;
    run.Run("COM1", [&] {
        // Before the TNC sends anything, no mode is shown.
        EXPECT_EQ(Status().find("mode"), std::string::npos) << "not known yet";
        run.tnc.send("\r\ncmd:");
        EXPECT_TRUE(Shows(Dot + std::string("Command mode"))) << Status();

        // A time stamp in front of the report is accepted, and the status adds the local time at
        // which the report was read.
        run.tnc.send("\r\n09:05:00 *** CONNECTED to W2JUP\r\n");
        EXPECT_TRUE(Shows("Connected to W2JUP since " + Now() + Dot + "Converse mode")) << Status();

        // Monitored traffic that quotes a report is no report.
        run.tnc.send("N0CALL>W2JUP <I>:*** DISCONNECTED: W2JUP\r\n");
        // Only 300 ms here, because the point is that the status never changes.
        EXPECT_FALSE(Shows("Disconnected", 300)) << Status();

        run.tnc.send("*** DISCONNECTED: W2JUP\r\ncmd:");
        EXPECT_TRUE(Shows("Disconnected" + std::string(Dot) + "Command mode")) << Status();

        // The converse button in the dialog sets converse mode before the TNC says anything; the
        // later "cmd:" sets it back to command.
        ProgramRun::Command(CM_CommandLine);
        WidgetFromHandle(hwndCommandWindow)->findChild<QPushButton*>("converse")->click();
        EXPECT_TRUE(Shows("Converse mode")) << Status();
        run.tnc.send("\r\ncmd:");
        EXPECT_TRUE(Shows("Command mode")) << Status();
        SendCommand("k");
        // The typed command K alone switches the status to converse.
        EXPECT_TRUE(Shows("Converse mode")) << "K typed is converse too: " << Status();
    });
}

// The simulator's own connect and disconnect lines, for a link made from
// the command line.
TEST(StatusBar, ShowsALinkToASimulatedStationUntilItEnds) {
    ProgramRun run;
    // The devices entry runs the simulator as COM1, with its state file inside the test's
    // temporary config.
    run.config.write("system.ini", "[devices]\nCOM1=sim --monitor-interval 0 --state " +
                                       run.config.path("tnc-sim.state") +
                                       "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    run.Run("COM1", [&] {
        EXPECT_TRUE(Shows("COM1 \xE2\x86\x92 sim"));
        ProgramRun::Command(CM_CommandLine);
        SendCommand("C W2JUP");
        // The simulator answers more slowly, so the limit is longer.
        EXPECT_TRUE(Shows("Connected to W2JUP since " + Now() + Dot + "Converse mode", 5000))
            << Status();
        // The ctrlC button takes the TNC back to command mode while the link is still up.
        WidgetFromHandle(hwndCommandWindow)->findChild<QPushButton*>("ctrlC")->click();
        EXPECT_TRUE(Shows("Command mode")) << Status();
        SendCommand("D");
        EXPECT_TRUE(Shows("Disconnected", 5000)) << Status();
        // After the disconnect the status no longer names the peer.
        EXPECT_EQ(Status().find("W2JUP"), std::string::npos) << Status();
    });
}

TEST(StatusBar, ShowsCaptureAndPrintingWhileTheyAreOn) {
    ProgramRun run;
    const std::string printed = run.config.root() + "/printed.txt";
    // The print target file exists, empty, before the program starts; the [windows] device line
    // sends the printing to LPT1, which the system profile maps to this file.
    WriteWholeFile(printed, "");
    run.WriteSystemProfile("LPT1=" + printed + "\n", "[windows]\ndevice=Text,raw,LPT1:\n");
    const std::string capture = run.config.root() + "/heard.txt";
    const FileDialogHandler old =
        SetFileDialogHandler([&](const FileDialogCall&, std::string& path) {
            path = capture;
            return true;
        });
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_DiskCaptureFile);
        EXPECT_TRUE(Shows(Dot + std::string("Capture to heard.txt"))) << Status();
        ProgramRun::Command(CM_DiskCaptureToggle);
        // A paused capture takes its part out of the status, and resuming it brings the part back.
        EXPECT_TRUE(Lacks("Capture")) << "paused: " << Status();
        ProgramRun::Command(CM_DiskCaptureToggle);
        EXPECT_TRUE(Shows("Capture to heard.txt")) << "resumed: " << Status();
        ProgramRun::Command(CM_CloseDiskCapture);
        EXPECT_TRUE(Lacks("Capture")) << "closed: " << Status();

        // The same command turns printing on and then off again.
        ProgramRun::Command(CM_Print);
        EXPECT_TRUE(Shows(Dot + std::string("Printing to LPT1:"))) << Status();
        ProgramRun::Command(CM_Print);
        EXPECT_TRUE(Lacks("Printing")) << Status();
    });
    SetFileDialogHandler(old);
}

TEST(StatusBar, SaysWhenTheLineIsGone) {
    ProgramRun run;
    run.Run("COM1", [&] {
        // Output is held first, so that the check below shows that a lost line clears it.
        ProgramRun::Command(CM_SuspendTncOutput);
        // Closing the master end is what the program sees as a hangup.
        run.tnc.closeMaster();
        EXPECT_TRUE(Shows("COM1 \xE2\x86\x92 " + run.tnc.slavePath() +
                          ": the line is gone (hung up or unplugged)"))
            << Status();
        EXPECT_EQ(Status().find("Output held"), std::string::npos) << "no line, nothing held";
    });
}

TEST(StatusBar, ATncSilentAfterTheXonGetsOneLineUntilItSpeaks) {
    ProgramRun run;
    run.Run("COM1", [&] {
        const std::string hint = "Nothing heard from the TNC: wrong device or baud rate?";
        // Right after the start the hint is not there yet; the test allows up to 10 seconds for it
        // to appear.
        EXPECT_EQ(Status().find(hint), std::string::npos) << "not at once";
        EXPECT_TRUE(Shows(Dot + hint, 10000)) << Status();
        // Any text from the TNC takes the hint away.
        run.tnc.send("cmd:");
        EXPECT_TRUE(Lacks(hint)) << Status();
        EXPECT_EQ(ProgramRun::LogText().find("Nothing"), std::string::npos) << "not in the log";
        EXPECT_TRUE(run.boxes.empty()) << "no box either";
    });
}

} // namespace
