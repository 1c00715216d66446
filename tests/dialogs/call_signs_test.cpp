// The Call Signs dialog through the whole program: what the TNC receives for
// each change, the check that keeps the dialog open, the record and the
// profile written at exit, and the dialog used from the keyboard alone.
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/window.h"
#include "settings/parmdata.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Control ids of the dialog's four edit fields, as the Type actions address them.
constexpr int MYCALL = 310, MYMAIL = 311, MYALIAS = 312, HOMEBBS = 313;

// Same order as each case's record: own call, mail, alias, home BBS.
std::vector<std::string> RecordedCallSigns() {
    const auto& c = tncparms.callsigns;
    return {c.MyCall, c.MyMail, c.MyAlias, c.HomeBBS};
}

// One after the other in one run: each starts from what the one before left.
TEST(CallSigns, EachChangedFieldSendsControlCAndItsLineAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<ControlAction> actions;
        std::string wire;
        std::vector<std::string> record;
    } cases[] = {
        {"unchanged", {Click(IDOK)}, "", {"PK88", "none", "none", "none"}},
        {"own call normalised",
         {Type(MYCALL, " N0CALL-05 "), Click(IDOK)},
         "\x03MYCALL N0CALL-5\r",
         {"N0CALL-5", "none", "none", "none"}},
        {"typed as stored",
         {Type(MYCALL, "N0CALL-5"), Click(IDOK)},
         "",
         {"N0CALL-5", "none", "none", "none"}},
        {"all four, in their order",
         {Type(HOMEBBS, "N0BBS"), Type(MYALIAS, "ALIAS"), Type(MYMAIL, "W1AW-1"),
          Type(MYCALL, "K1ABC"), Click(IDOK)},
         "\x03MYCALL K1ABC\r\x03MYMAIL W1AW-1\r\x03MYALIAS ALIAS\r\x03HOMEBBS N0BBS\r",
         {"K1ABC", "W1AW-1", "ALIAS", "N0BBS"}},
        {"case counts",
         {Type(MYCALL, "k1abc"), Click(IDOK)},
         "\x03MYCALL k1abc\r",
         {"k1abc", "W1AW-1", "ALIAS", "N0BBS"}},
        {"cancel keeps all",
         {Type(MYCALL, "W2JUP"), Click(IDCANCEL)},
         "",
         {"k1abc", "W1AW-1", "ALIAS", "N0BBS"}},
    };
    // One run for all cases: the stored values each case checks build on the cases before it.
    ProgramRun run;
    run.Run("COM1", [&] {
        // Discards what the opening sent, so each dialog's wire holds only its own commands.
        run.Wire();
        for (const Case& c : cases) {
            // Preset to true so that UseDialog must clear it when the dialog closes. The cases
            // expect blanks trimmed and the SSID's leading zero dropped ("-05" becomes "-5"). A
            // value equal to the stored one is not sent, and case counts. The lines go out in
            // field order, whatever the typing order, each after a control-C.
            bool stayedOpen = true;
            EXPECT_EQ(run.UseDialog(CM_CALLSIGNS, "CALLSIGNS", c.actions, &stayedOpen), c.wire)
                << c.what;
            EXPECT_FALSE(stayedOpen) << c.what;
            EXPECT_EQ(RecordedCallSigns(), c.record) << c.what;
            EXPECT_EQ(numSubWindowsOpen, 0) << c.what;
        }
        EXPECT_TRUE(run.boxes.empty());
    });
}

TEST(CallSigns, InvalidCallSignShowsItsBoxKeepsTheDialogOpenAndTheProfileGetsTheNewValues) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.Wire();
        bool stayedOpen = false;
        std::string wireAfterFirstOk;
        std::string shownMail;
        const std::string wire = run.UseDialog(
            CM_CALLSIGNS, "CALLSIGNS",
            {Type(MYCALL, "N0CALL"), Type(MYMAIL, "N0 CALL"), Type(HOMEBBS, "N0CALL/P"),
             Click(IDOK), Look([&](QWidget* dialog) {
                 // Runs after the first OK with the dialog still open. Only MYCALL has gone out:
                 // MYMAIL's embedded space stops the check before HOMEBBS's "N0CALL/P" is looked
                 // at.
                 wireAfterFirstOk = run.Wire();
                 EXPECT_EQ(run.BoxTexts(),
                           std::vector<std::string>{
                               "Embedded Space(s)?: Invalid call sign entered,\nplease try again."})
                     << "the first invalid field stops the check";
                 // The box belongs to the dialog, not to the main window.
                 EXPECT_EQ(run.boxes.at(0).owner, HandleFromWidget(dialog));
                 shownMail = dialog->findChild<QLineEdit*>("mymail")->text().toStdString();
             }),
             Type(MYMAIL, "W1AW"), Type(HOMEBBS, "N0BBS"), Click(IDOK)},
            &stayedOpen);
        EXPECT_EQ(wireAfterFirstOk, "\x03MYCALL N0CALL\r") << "the valid field before it is sent";
        EXPECT_EQ(shownMail, "N0 CALL") << "the text as typed stays for correcting";
        // The second OK sends only the two corrected fields; MYCALL now equals what is stored.
        EXPECT_EQ(wire, "\x03MYMAIL W1AW\r\x03HOMEBBS N0BBS\r") << "MYCALL not again";
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(RecordedCallSigns(),
                  (std::vector<std::string>{"N0CALL", "W1AW", "none", "N0BBS"}));
    });
    // Read after Run returns, from the profile the program wrote at exit.
    EXPECT_EQ(run.ProfileEntry("MyCall"), "N0CALL");
    EXPECT_EQ(run.ProfileEntry("MyMail"), "W1AW");
    EXPECT_EQ(run.ProfileEntry("MyAlias"), "none");
    EXPECT_EQ(run.ProfileEntry("HomeBBS"), "N0BBS");
}

// Alt and a letter, Tab and Enter where the focus is, as a user types them.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Goes to whatever has the focus, so each key acts on the focus the key before left.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : "<none>";
}

TEST(CallSigns, FilledAndConfirmedFromTheKeyboardAlone) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.Wire();
        std::vector<std::string> focus;
        bool stayedOpen = true;
        const std::string wire =
            run.UseDialog(CM_CALLSIGNS, "CALLSIGNS", {Look([&](QWidget* dialog) {
                              // Waits until the dialog is the active window, so the focus widget
                              // is inside it.
                              ASSERT_TRUE(ProgramRun::RunUntil(
                                  [&] { return QApplication::activeWindow() == dialog; }));
                              focus.push_back(FocusName());
                              Key(Qt::Key_M, Qt::AltModifier); // My&mail
                              focus.push_back(FocusName());
                              QTest::keyClicks(QApplication::focusWidget(), "W1AW-3");
                              Key(Qt::Key_Tab);
                              focus.push_back(FocusName());
                              QTest::keyClicks(QApplication::focusWidget(), "ALIAS");
                              Key(Qt::Key_C, Qt::AltModifier); // My&call and &CANCEL share it
                              focus.push_back(FocusName());
                              // A second Alt+C moves on from Cancel to the own-call field.
                              Key(Qt::Key_C, Qt::AltModifier);
                              focus.push_back(FocusName());
                              QTest::keyClicks(QApplication::focusWidget(), "N0CALL");
                              // Return acts as OK: the three filled fields are sent in field
                              // order, MYCALL first.
                              Key(Qt::Key_Return);
                          })},
                          &stayedOpen);
        EXPECT_EQ(focus,
                  (std::vector<std::string>{"mycall", "mymail", "myalias", "cancel", "mycall"}));
        EXPECT_EQ(wire, "\x03MYCALL N0CALL\r\x03MYMAIL W1AW-3\r\x03MYALIAS ALIAS\r");
        EXPECT_FALSE(stayedOpen) << "Enter is OK";

        const std::string cancelled =
            run.UseDialog(CM_CALLSIGNS, "CALLSIGNS", {Look([&](QWidget* dialog) {
                              ASSERT_TRUE(ProgramRun::RunUntil(
                                  [&] { return QApplication::activeWindow() == dialog; }));
                              QTest::keyClicks(QApplication::focusWidget(), "W2JUP");
                              // Escape acts as Cancel: nothing is sent and the stored own call
                              // stays N0CALL.
                              Key(Qt::Key_Escape);
                          })},
                          &stayedOpen);
        EXPECT_EQ(cancelled, "");
        EXPECT_FALSE(stayedOpen) << "Escape is Cancel";
        EXPECT_STREQ(tncparms.callsigns.MyCall, "N0CALL");
    });
}

} // namespace
