// The Monitor Options dialog through the whole program: each click's exact
// command on the wire and in the record, what it shows on opening, the menu
// item it greys while it is open, and its use from the keyboard alone.
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/menu.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "terminal/incompat_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Settings = Tnc_Parameters::Monitor_Parms;

// The open Monitor Options dialog, reached through the handle the program keeps in hwndMonitorDlg;
// only meaningful while that handle is set.
QWidget* Dialog() {
    return WidgetFromHandle(hwndMonitorDlg);
}
// Searches the dialog's buttons for the one whose "ctrlId" property equals id; returns nullptr
// when none carries it.
QAbstractButton* Button(int id) {
    for (auto* button : Dialog()->findChildren<QAbstractButton*>())
        if (button->property("ctrlId").toInt() == id)
            return button;
    return nullptr;
}
bool Checked(int id) {
    return Button(id)->isChecked();
}

// From the profile's defaults: level 4 disconnected, 0 connected, HEADERLN
// and MRPT on, the other options off. Each click in turn, as a user clicks.
TEST(MonitorOptions, EachClickSendsControlCAndItsCommandAndRecordsIt) {
    // One click and its effect: the command expected after the control-C (these end in "\r\n",
    // unlike the parameter dialogs' "\r"), the monitor record field as a pointer to member, and
    // the value it must then hold. The table is in click order: a repeated id toggles, so a switch
    // that starts off sends ON and then OFF, while HEADERLN and MRPT start on and send OFF first.
    struct Case {
        int id;
        const char* command; // after its control-C
        std::int16_t Settings::*setting;
        std::int16_t value;
    } cases[] = {
        {214, "MON 4\r\n", &Settings::Monitor, 4}, // the one already selected
        {210, "MON 0\r\n", &Settings::Monitor, 0},
        {211, "MON 1\r\n", &Settings::Monitor, 1},
        {212, "MON 2\r\n", &Settings::Monitor, 2},
        {213, "MON 3\r\n", &Settings::Monitor, 3},
        {215, "MON 5\r\n", &Settings::Monitor, 5},
        {216, "MON 6\r\n", &Settings::Monitor, 6},
        {220, "MCON 0\r\n", &Settings::MonitorConnected, 0},
        {221, "MCON 1\r\n", &Settings::MonitorConnected, 1},
        {222, "MCON 2\r\n", &Settings::MonitorConnected, 2},
        {223, "MCON 3\r\n", &Settings::MonitorConnected, 3},
        {224, "MCON 4\r\n", &Settings::MonitorConnected, 4},
        {225, "MCON 5\r\n", &Settings::MonitorConnected, 5},
        {226, "MCON 6\r\n", &Settings::MonitorConnected, 6},
        {230, "MSTAMP ON\r\n", &Settings::Timestamp, 1},
        {230, "MSTAMP OFF\r\n", &Settings::Timestamp, 0},
        {231, "DAYSTAMP ON\r\n", &Settings::Datestamp, 1},
        {231, "DAYSTAMP OFF\r\n", &Settings::Datestamp, 0},
        {232, "MPROTO ON\r\n", &Settings::Mproto, 1},
        {232, "MPROTO OFF\r\n", &Settings::Mproto, 0},
        {233, "PASSALL ON\r\n", &Settings::Passall, 1},
        {233, "PASSALL OFF\r\n", &Settings::Passall, 0},
        {234, "MXMIT ON\r\n", &Settings::Mxmit, 1},
        {234, "MXMIT OFF\r\n", &Settings::Mxmit, 0},
        {235, "WHYNOT ON\r\n", &Settings::Whynot, 1},
        {235, "WHYNOT OFF\r\n", &Settings::Whynot, 0},
        {236, "MBX ALL\r\n", &Settings::Mbx, 1},
        {236, "MBX NONE\r\n", &Settings::Mbx, 0},
        {237, "MDMON ON\r\n", &Settings::Mdmon, 1},
        {237, "MDMON OFF\r\n", &Settings::Mdmon, 0},
        {242, "CONSTAMP ON\r\n", &Settings::Constamp, 1},
        {242, "CONSTAMP OFF\r\n", &Settings::Constamp, 0},
        {239, "CBELL ON\r\n", &Settings::Cbell, 1},
        {239, "CBELL OFF\r\n", &Settings::Cbell, 0},
        {240, "HEADERLN OFF\r\n", &Settings::Headerln, 0},
        {240, "HEADERLN ON\r\n", &Settings::Headerln, 1},
        {241, "MRPT OFF\r\n", &Settings::Mrpt, 0},
        {241, "MRPT ON\r\n", &Settings::Mrpt, 1},
    };
    ProgramRun run;
    run.Run("COM1", [&] {
        // Reads and drops what the port got so far, so each later Wire() holds only what the
        // dialog sent.
        run.Wire();
        bool stayedOpen = false;
        // No actions: the dialog must still be open afterwards, so the loop below can click inside
        // it directly.
        EXPECT_EQ(run.UseDialog(CM_MONITOR, "MONITOR", {}, &stayedOpen), "")
            << "opening sends nothing";
        ASSERT_TRUE(stayedOpen);
        for (const Case& c : cases) {
            // Each click sends at once rather than on Close, so the wire and the record are
            // checked after every single click.
            ASSERT_TRUE(Act(Dialog(), Click(c.id)));
            EXPECT_EQ(run.Wire(), std::string("\x03") + c.command) << c.id;
            EXPECT_EQ(tncparms.monitorparms.*c.setting, c.value) << c.command;
        }
        // IDOK is the Close button; closing must add nothing to the wire.
        Act(Dialog(), Click(IDOK));
        EXPECT_EQ(run.Wire(300, 50), "") << "Close sends nothing";
    });
    // The last click in each row of levels chose 6, so both levels are saved as 6.
    EXPECT_EQ(run.ProfileEntry("Monitor"), "6");
    EXPECT_EQ(run.ProfileEntry("MCon"), "6");
}

TEST(MonitorOptions, OpensShowingTheRecordAndALevelOutOfRangeChecksNoneOfItsRow) {
    ProgramRun run;
    // Monitor=7 matches none of the seven level buttons (MON 0 to 6 in the table above), MCon=2
    // selects 222, Mbx=1 ticks 236 and Headerln=0 clears 240.
    run.config.write("corvel31.ini", "[Corvel31]\nMonitor=7\nMCon=2\nMbx=1\nHeaderln=0\n");
    run.Run("COM1", [&] {
        // Opened through the menu command rather than UseDialog, so it stays open for the checks
        // below.
        ProgramRun::Command(CM_MONITOR);
        ASSERT_NE(hwndMonitorDlg, nullptr);
        for (int id = 210; id <= 216; ++id)
            EXPECT_FALSE(Checked(id)) << id;
        for (int id = 220; id <= 226; ++id)
            EXPECT_EQ(Checked(id), id == 222) << id;
        // Mrpt is not in the profile and keeps its default of on.
        const int on[] = {236, 241}; // Mbx, and Mrpt by default
        for (int id : {230, 231, 232, 233, 234, 235, 236, 237, 239, 240, 241, 242})
            EXPECT_EQ(Checked(id), std::find(std::begin(on), std::end(on), id) != std::end(on))
                << id;
    });
}

TEST(MonitorOptions, MenuItemIsGreyWhileItIsOpenAndEnabledAfterEachWayOfClosing) {
    // Four ways of closing: the Close button, the window's close box, Escape, and a WM_CLOSE
    // message sent to its handle.
    const std::function<void()> ways[] = {
        [] { Button(IDOK)->click(); },                       // Close
        [] { Dialog()->close(); },                           // the close box
        [] { QTest::keyClick(Dialog(), Qt::Key_Escape); },   // Escape
        [] { SendMessage(hwndMonitorDlg, WM_CLOSE, 0, 0); }, // a close message
    };
    ProgramRun run;
    const int status = run.Run("COM1", [&] {
        // For each way: enabled before opening, grey and counted as one sub-window while open,
        // enabled and uncounted after closing.
        for (const auto& close : ways) {
            EXPECT_FALSE(ProgramRun::Grayed(CM_MONITOR));
            ProgramRun::Command(CM_MONITOR);
            ASSERT_NE(hwndMonitorDlg, nullptr);
            EXPECT_TRUE(ProgramRun::Grayed(CM_MONITOR));
            EXPECT_EQ(numSubWindowsOpen, 1);
            close();
            // Closing can finish after close() returns, so the test waits for the program to clear
            // the handle.
            EXPECT_TRUE(ProgramRun::RunUntil([] { return hwndMonitorDlg == nullptr; }));
            EXPECT_FALSE(ProgramRun::Grayed(CM_MONITOR));
            EXPECT_EQ(numSubWindowsOpen, 0);
        }

        // The upload closes it, and the item stays grey until the upload ends.
        ProgramRun::Command(CM_MONITOR);
        // Greying the incompatible windows, as an upload does, closes this dialog and keeps its
        // menu item grey until MF_ENABLED is passed.
        DoIncompatWindows(MF_GRAYED);
        EXPECT_EQ(hwndMonitorDlg, nullptr);
        EXPECT_EQ(numSubWindowsOpen, 0);
        EXPECT_TRUE(ProgramRun::Grayed(CM_MONITOR));
        DoIncompatWindows(MF_ENABLED);
        EXPECT_FALSE(ProgramRun::Grayed(CM_MONITOR));

        // Left open on purpose: the run must still end with status 0 and the handle cleared.
        ProgramRun::Command(CM_MONITOR); // left open: the program ends with it
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(hwndMonitorDlg, nullptr);
}

} // namespace

namespace {

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to whatever widget has focus, as a user typing would.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : "<none>";
}

TEST(MonitorOptions, UsedFromTheKeyboardAlone) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.Wire();
        ProgramRun::Command(CM_MONITOR);
        // Keys go to the focus widget, so the test waits until the dialog is the active window.
        ASSERT_TRUE(ProgramRun::RunUntil([] { return QApplication::activeWindow() == Dialog(); }));
        // Focus starts on the radio button of the level in force, 4 by default.
        EXPECT_EQ(FocusName(), "monitor4") << "the level shown, in the first row";
        // The arrow moves focus to the next level and selects it, which sends MON 5 at once.
        Key(Qt::Key_Right);
        EXPECT_EQ(FocusName(), "monitor5");
        EXPECT_EQ(run.Wire(), "\x03MON 5\r\n") << "the arrow picks the next level";
        Key(Qt::Key_Tab);
        // Tab leaves the row of levels and lands on the first connected level.
        EXPECT_EQ(FocusName(), "moncon0");
        // The Alt mnemonic both ticks Mbx, sending MBX ALL, and moves focus to that box.
        Key(Qt::Key_B, Qt::AltModifier); // M&bx
        EXPECT_EQ(run.Wire(), "\x03MBX ALL\r\n");
        EXPECT_EQ(FocusName(), "mbx");
        Key(Qt::Key_Tab);
        EXPECT_EQ(FocusName(), "mdmon");
        // Space toggles the focused check box, here Mdmon.
        Key(Qt::Key_Space);
        EXPECT_EQ(run.Wire(), "\x03MDMON ON\r\n");
        // Return triggers the default button, Close.
        Key(Qt::Key_Return);
        EXPECT_TRUE(ProgramRun::RunUntil([] { return hwndMonitorDlg == nullptr; }))
            << "Enter is Close";
        EXPECT_EQ(tncparms.monitorparms.Monitor, 5);
        EXPECT_EQ(tncparms.monitorparms.Mbx, 1);
        EXPECT_EQ(tncparms.monitorparms.Mdmon, 1);
    });
}

} // namespace
