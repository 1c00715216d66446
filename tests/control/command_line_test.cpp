// The command line dialog: what the TNC receives for each key and button,
// the counter, the menu item it greys, and its closing for the upload.
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"
#include "terminal/command_history.h"
#include "terminal/command_line_dlg.h"
#include "terminal/incompat_windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ASSERT_* inside a lambda returns only from that lambda, so a failed check skips body, yet Run
// still goes on to end the program.
class CommandLine : public ::testing::Test {
protected:
    // Runs body with the program up and the command line opened from the menu.
    void WithCommandLine(const std::function<void()>& body) {
        run.Run("COM1", [&] {
            ASSERT_EQ(run.WireBytes(1), "\x11");
            ProgramRun::Command(CM_CommandLine);
            ASSERT_NE(hwndCommandWindow, nullptr);
            ASSERT_NE(hwndCommandEdit, nullptr);
            QWidget* dialog = WidgetFromHandle(hwndCommandWindow);
            // Activation arrives through the event loop, so the test waits until the dialog is the
            // active window.
            dialog->activateWindow();
            // Keys and mnemonics go to the active window, as for a user.
            ASSERT_TRUE(
                ProgramRun::RunUntil([&] { return QApplication::activeWindow() == dialog; }));
            body();
        });
    }
    // All of these look the dialog up again by handle at every call, because the handle becomes
    // null once it closes; the counter and the buttons are found by object name.
    static QWidget* Dialog() { return WidgetFromHandle(hwndCommandWindow); }
    static QLineEdit* Field() {
        return qobject_cast<QLineEdit*>(WidgetFromHandle(hwndCommandEdit));
    }
    static QString Counter() { return Dialog()->findChild<QLabel*>("counter")->text(); }
    static QPushButton* Button(const char* name) { return Dialog()->findChild<QPushButton*>(name); }

    ProgramRun run;
};

TEST_F(CommandLine, TypedLineGoesOutWithACarriageReturnAndTheFieldEmpties) {
    WithCommandLine([&] {
        EXPECT_EQ(QApplication::focusWidget(), Field())
            << "ready to type "
            << (QApplication::activeWindow()
                    ? QApplication::activeWindow()->objectName().toStdString()
                    : "none")
            << " " << (Dialog()->focusWidget() ? "has focus widget" : "no focus widget");
        // The counter follows the typed keys: "MYC" gives 3, Backspace gives 2, and "CALL" gives
        // 6, the length of MYCALL.
        EXPECT_EQ(Counter(), "0");
        QTest::keyClicks(Field(), "MYC");
        EXPECT_EQ(Counter(), "3");
        QTest::keyClick(Field(), Qt::Key_Backspace);
        EXPECT_EQ(Counter(), "2") << "a deletion typed as a character counts";
        QTest::keyClicks(Field(), "CALL");
        EXPECT_EQ(Counter(), "6");
        QTest::keyClick(Field(), Qt::Key_Return);
        // 7 bytes: the six characters of the line and a CR.
        EXPECT_EQ(run.WireBytes(7), "MYCALL\r");
        EXPECT_EQ(Field()->text(), "");
        EXPECT_EQ(Counter(), "0");

        QTest::keyClick(Field(), Qt::Key_Return);
        EXPECT_EQ(run.WireBytes(1), "\r") << "an empty line is a carriage return alone";
        // After the lone CR, nothing else follows within 200 ms.
        EXPECT_EQ(run.Wire(200, 50), "") << "no control-C, no line feed";
    });
}

// What each button sends, and whether the dialog stays open for the next line.
TEST_F(CommandLine, ButtonsTable) {
    // All cases run in one program start; UseDialog opens the dialog, performs the actions and
    // reports the bytes sent and whether the dialog is still open, and an open dialog is closed so
    // the next case starts fresh; the 300 typed A's reach the wire as 259, and the last case
    // closes with its typed text unsent.
    struct Case {
        std::vector<ControlAction> actions;
        std::string wire;
        bool stays;
    } cases[] = {
        {{Type(710, "MYCALL"), Click(707)}, "MYCALL\r", true},
        {{Type(710, std::string(300, 'A')), Click(707)}, std::string(259, 'A') + "\r", true},
        {{Click(707)}, "\r", true},
        {{Click(709)}, "\x03", true},
        {{Click(711)},
         "\x03"
         "Converse\r",
         true},
        {{Type(710, "unsent"), Click(705)}, "", false},
    };
    run.Run("COM1", [&] {
        ASSERT_EQ(run.WireBytes(1), "\x11");
        for (const Case& c : cases) {
            bool stays = false;
            EXPECT_EQ(run.UseDialog(CM_CommandLine, "COMMANDLINEDLG", c.actions, &stays), c.wire);
            EXPECT_EQ(stays, c.stays) << c.wire;
            if (stays)
                Button("close")->click();
        }
    });
}

TEST_F(CommandLine, CounterFollowsEachTypedCharacter) {
    WithCommandLine([&] {
        const char* counts[] = {"1", "2", "3"};
        for (const char* count : counts) {
            QTest::keyClick(Field(), Qt::Key_X);
            EXPECT_EQ(Counter(), count);
        }
        // Left moves the cursor before the last x, so Delete removes it and leaves "xx" while the
        // counter stays at 3.
        QTest::keyClick(Field(), Qt::Key_Left);
        QTest::keyClick(Field(), Qt::Key_Delete);
        EXPECT_EQ(Field()->text(), "xx");
        EXPECT_EQ(Counter(), "3") << "Delete is no typed character";
    });
}

TEST_F(CommandLine, LongestLineIs259CharactersAndOneCarriageReturn) {
    WithCommandLine([&] {
        QTest::keyClicks(Field(), QString(300, 'A'));
        // The field keeps 259 characters no matter how many are typed; 259 plus the CR makes the
        // 260 bytes read below.
        EXPECT_EQ(Field()->text().size(), 259);
        EXPECT_EQ(Counter(), "259");
        QTest::keyClick(Field(), Qt::Key_Return);
        EXPECT_EQ(run.WireBytes(260), std::string(259, 'A') + "\r");
    });
}

TEST_F(CommandLine, CtrlCSendsOneControlCAndConverseReturnsTheFocusToTheField) {
    WithCommandLine([&] {
        Button("ctrlC")->click();
        EXPECT_EQ(run.WireBytes(1), "\x03");
        EXPECT_EQ(run.Wire(200, 50), "");

        Button("converse")->setFocus();
        Button("converse")->click();
        // 10 bytes: the control-C, the 8 letters of "Converse" and a CR.
        EXPECT_EQ(run.WireBytes(10), "\x03"
                                     "Converse\r");
        // Focus is set on the button first, so the check shows that the click hands it back to the
        // field.
        EXPECT_EQ(QApplication::focusWidget(), Field());
        EXPECT_EQ(Counter(), "0") << "the shared id does not disturb the counter";
    });
}

TEST_F(CommandLine, MnemonicsPressTheButtons) {
    WithCommandLine([&] {
        QTest::keyClick(Field(), Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(run.WireBytes(1), "\x03");
        QTest::keyClick(Field(), Qt::Key_V, Qt::AltModifier);
        EXPECT_EQ(run.WireBytes(10), "\x03"
                                     "Converse\r");
        QTest::keyClick(Field(), Qt::Key_C, Qt::AltModifier);
        // The dialog closes through the event loop, so the test waits for its handle to clear.
        EXPECT_TRUE(ProgramRun::RunUntil([] { return hwndCommandWindow == nullptr; }))
            << "Alt+C closes";
    });
}

TEST_F(CommandLine, TncPromptGivesTheFieldTheFocus) {
    WithCommandLine([&] {
        QWidget* log = ProgramRun::Main()->Editor->Widget();
        log->activateWindow();
        log->setFocus();
        ASSERT_TRUE(ProgramRun::RunUntil([&] { return QApplication::focusWidget() == log; }));
        // A "cmd:" prompt from the TNC moves the focus from the log to the field, and the prompt
        // itself is left out of the log.
        run.tnc.send("MYCALL PK88\r\ncmd:");
        EXPECT_TRUE(ProgramRun::RunUntil([&] { return QApplication::focusWidget() == Field(); }));
        EXPECT_EQ(ProgramRun::LogText(), "MYCALL PK88\r\n") << "the prompt taken out";
    });
}

TEST_F(CommandLine, OpeningGreysTheMenuCommandAndEachWayOfClosingEnablesIt) {
    // Each way of closing is tried in turn within the same program run, checking the greyed item
    // and the open-window count before and after.
    const std::function<void()> ways[] = {
        [] { Button("close")->click(); },
        [] { Dialog()->close(); }, // the close box
        [] { QTest::keyClick(Field(), Qt::Key_Escape); },
    };
    run.Run("COM1", [&] {
        for (const auto& close : ways) {
            EXPECT_FALSE(ProgramRun::Grayed(CM_CommandLine));
            ProgramRun::Command(CM_CommandLine);
            ASSERT_NE(hwndCommandWindow, nullptr);
            EXPECT_TRUE(ProgramRun::Grayed(CM_CommandLine));
            EXPECT_EQ(numSubWindowsOpen, 1);
            close();
            EXPECT_EQ(hwndCommandWindow, nullptr);
            EXPECT_EQ(hwndCommandEdit, nullptr);
            EXPECT_FALSE(ProgramRun::Grayed(CM_CommandLine));
            EXPECT_EQ(numSubWindowsOpen, 0);
        }
    });
}

TEST_F(CommandLine, UploadClosesItAndGreysTheParameterCommandsUntilEveryRequestIsUndone) {
    const UINT commands[] = {CM_MONITOR,      CM_CALLSIGNS,     CM_CommandLine, CM_TIMING,
                             CM_PACKETFORMAT, CM_Link,          CM_Digipeater,  CM_Mailbox,
                             CM_Display,      CM_Communications};
    auto all = [&](bool grayed) {
        for (UINT id : commands)
            if (ProgramRun::Grayed(id) != grayed)
                return false;
        return true;
    };
    WithCommandLine([&] {
        // A modeless dialog standing in for the Monitor Options dialog.
        auto* monitor = new TDialog(ProgramRun::Main(), "COMMANDLINEDLG");
        ASSERT_TRUE(monitor->Create());
        hwndMonitorDlg = monitor->HWindow;
        // An upload request closes both dialogs and greys every item in commands.
        DoIncompatWindows(1);
        EXPECT_FALSE(IsWindow(hwndMonitorDlg)) << "closed as well";
        // The handle refers to a window that has been destroyed, so it is cleared here.
        hwndMonitorDlg = nullptr;
        EXPECT_EQ(hwndCommandWindow, nullptr);
        EXPECT_EQ(numSubWindowsOpen, 0);
        EXPECT_TRUE(all(true)) << "the Command item too, after the dialog's own enabling";
        // Requests are counted: after two requests, one release leaves the items grey, and only
        // the second release enables them again.
        DoIncompatWindows(1);
        DoIncompatWindows(0);
        EXPECT_TRUE(all(true)) << "one request still outstanding";
        DoIncompatWindows(0);
        EXPECT_TRUE(all(false));
    });
}

} // namespace

namespace {

// Both helpers send their keys to the field looked up by handle, so they work in each of the two
// runs.
void Type(const char* line) {
    QTest::keyClicks(WidgetFromHandle(hwndCommandEdit), line);
}

void Key(Qt::Key key) {
    QTest::keyClick(WidgetFromHandle(hwndCommandEdit), key);
}

// Up and Down recall the lines sent before, in this run and the next; a
// recalled line goes out as it was sent, and editing it leaves the history be.
TEST_F(CommandLine, UpAndDownRecallSentLinesAcrossARestart) {
    WithCommandLine([&] {
        for (const char* line : {"MYCALL N0CALL", "TXDELAY 40", "MAXFRAME 4"}) {
            Type(line);
            Key(Qt::Key_Return);
        }
        // 36 bytes: 13+1 for "MYCALL N0CALL", 10+1 for "TXDELAY 40" and 10+1 for "MAXFRAME 4".
        EXPECT_EQ(run.WireBytes(36), "MYCALL N0CALL\rTXDELAY 40\rMAXFRAME 4\r");
        Type("DAY");
        // The first Up recalls MAXFRAME 4 and the second TXDELAY 40; the typed "DAY" is set aside.
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        EXPECT_EQ(Field()->text(), "TXDELAY 40");
        // The counter takes the length of the recalled line, 10.
        EXPECT_EQ(Counter(), "10") << "the counter follows the recalled line";
        Key(Qt::Key_Return);
        EXPECT_EQ(run.WireBytes(11), "TXDELAY 40\r");

        Key(Qt::Key_Up);
        EXPECT_EQ(Field()->text(), "TXDELAY 40") << "the line just sent is the newest";
        // The recalled line is edited into "TXDELAY 45" but never sent, so Up and Down below must
        // bring back the stored text.
        Key(Qt::Key_Backspace);
        Type("5");
        Key(Qt::Key_Up);
        EXPECT_EQ(Field()->text(), "MAXFRAME 4");
        Key(Qt::Key_Down);
        EXPECT_EQ(Field()->text(), "TXDELAY 40") << "the edit did not change the history";
        Key(Qt::Key_Down);
        // Going past the newest line brings back the text that was in the field before browsing,
        // which is empty after the send.
        EXPECT_EQ(Field()->text(), "") << "back to what was typed before: nothing";
        Key(Qt::Key_Down);
        EXPECT_EQ(Field()->text(), "");
        EXPECT_EQ(Counter(), "0");
    });
    run.tnc.readAvailable(300, 50); // the XOFF of the exit
    // The history is stored in history.ini after the exit, not in the profile.
    EXPECT_NE(run.config.read("history.ini").find("TXDELAY 40"), std::string::npos);
    EXPECT_EQ(run.config.read("corvel31.ini").find("TXDELAY 40"), std::string::npos)
        << "not in the profile";

    WithCommandLine([&] {
        // In the second run the newest line recalled is the one sent last in the first run.
        Key(Qt::Key_Up);
        EXPECT_EQ(Field()->text(), "TXDELAY 40");
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        EXPECT_EQ(Field()->text(), "MYCALL N0CALL") << "the oldest stays";
        // 13 is the length of "MYCALL N0CALL".
        EXPECT_EQ(Counter(), "13");
    });
}

TEST(CommandHistory, KeepsTheLastFiftyWithoutEmptyLinesOrRepeats) {
    CommandHistory history;
    history.Add("");
    for (int i = 1; i <= 60; ++i) {
        history.Add("LINE " + std::to_string(i));
        history.Add("LINE " + std::to_string(i));
    }
    ASSERT_EQ(history.Lines().size(), 50u);
    EXPECT_EQ(history.Lines().front(), "LINE 11");
    EXPECT_EQ(history.Lines().back(), "LINE 60");
    // A list loaded with sixty identical lines still yields fifty, so the cap applies to a loaded
    // list and its repeats are not merged there.
    EXPECT_EQ(CommandHistory(std::vector<std::string>(60, "X")).Lines().size(), 50u);
    // Newer gives nothing while no browsing is under way.
    EXPECT_EQ(history.Newer(), std::nullopt) << "not browsing";
}

// Blanks and quotes a line begins or ends with come back from the file.
TEST(CommandHistory, FileKeepsLinesAsTyped) {
    TempConfig config;
    CommandHistory history;
    // Leading and trailing blanks, quotes, a semicolon and an equals sign must all come back
    // exactly as they were added.
    for (const char* line : {" BTEXT  hi ", "\"quoted\"", "CTEXT ;not a comment", "a=b"})
        history.Add(line);
    SaveCommandHistory(history);
    EXPECT_EQ(LoadCommandHistory().Lines(), history.Lines());
}

} // namespace
