// The Mailbox dialog through the whole program: a text goes out whenever its
// field was edited, the switches when they changed, each after its own
// control-C and in a fixed order; Mdmon is the Monitor Options dialog's own.
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/dialog_loader.h"
#include "settings/parmdata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

namespace {

// The dialog's control ids; MDMON is the same switch that the Monitor Options dialog shows under
// MONITOR_MDMON, which MdmonAloneIsTheMonitorOptionsSwitch checks from both sides.
constexpr int CMSG = 461, MMSG = 462, MAILDROP = 463, KILONFWD = 464, CTEXT = 465, MTEXT = 466,
              MDPROMPT = 467, MDMON = 468, THIRDPARTY = 469;
constexpr int MONITOR_MDMON = 237;

// The Mtext the record starts with; EditedTextsAreSentEvenWhenBackToTheirOldText types it back
// after an edit, to show that an edit, not a difference from the record, decides whether Mtext is
// sent.
const std::string DefaultMtext = "Welcome to my AEA PK-88 maildrop. Type H for help.";

class Mailbox : public ::testing::Test {
protected:
    // Opens the dialog through its menu command, runs the actions in order and returns every byte
    // the TNC received meanwhile, so an empty string means nothing went out.
    std::string Use(const std::vector<ControlAction>& actions) {
        return run.UseDialog(CM_Mailbox, "MAILBOXDLG", actions);
    }

    // gtest builds a fresh fixture for every test, so each test gets its own ProgramRun and
    // profile.
    ProgramRun run;
};

TEST_F(Mailbox, UntouchedOkAndCancelSendNothing) {
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use({Click(IDOK)}), "");
        // Cancel drops both an edited text and a flipped switch: nothing is sent and the record
        // keeps Ctext "OFF" and Cmsg 0.
        EXPECT_EQ(Use({Type(CTEXT, "QRT"), Click(CMSG), Click(IDCANCEL)}), "");
        EXPECT_STREQ(tncparms.mailbox.Ctext, "OFF");
        EXPECT_EQ(tncparms.mailbox.Cmsg, 0);
    });
}

// The same switch as in the Monitor Options dialog, which then shows it ticked.
TEST_F(Mailbox, MdmonAloneIsTheMonitorOptionsSwitch) {
    bool shownByMonitor = false;
    run.RunOnOpenedPort([&] {
        // A switch line has a space after the control-C and a text line has none, as the expected
        // strings here and below show.
        EXPECT_EQ(Use({Click(MDMON), Click(IDOK)}), "\x03 Mdmon ON\r");
        EXPECT_EQ(tncparms.monitorparms.Mdmon, 1);
        // Only a Look runs in the Monitor Options dialog, so its check box is read while it is
        // open and nothing is clicked there.
        run.UseDialog(
            CM_MONITOR, "MONITOR", {Look([&](QWidget* dialog) {
                shownByMonitor =
                    qobject_cast<QCheckBox*>(FindControl(dialog, MONITOR_MDMON))->isChecked();
            })});
    });
    // Checked after the run, because the flag is only set inside the Look callback.
    EXPECT_TRUE(shownByMonitor);
    EXPECT_EQ(run.ProfileEntry("Mdmon"), "1");
}

TEST_F(Mailbox, EditedTextsAreSentEvenWhenBackToTheirOldText) {
    run.RunOnOpenedPort([&] {
        // An emptied text goes out as OFF; the record then holds "OFF", the same as before, yet
        // the line is still sent because the field was edited.
        EXPECT_EQ(Use({Type(CTEXT, ""), Click(IDOK)}), "\x03"
                                                       "Ctext OFF\r");
        EXPECT_STREQ(tncparms.mailbox.Ctext, "OFF");
        // "x" then the original text leaves Mtext unchanged in value, but the edit alone makes it
        // go out again.
        EXPECT_EQ(Use({Type(MTEXT, "x"), Type(MTEXT, DefaultMtext), Click(IDOK)}),
                  "\x03"
                  "Mtext " +
                      DefaultMtext + "\r");
    });
    EXPECT_EQ(run.ProfileEntry("Ctext"), "OFF");
}

TEST_F(Mailbox, SeveralChangesGoOutInTheirOrder) {
    run.RunOnOpenedPort([&] {
        // The user acts in one order and the lines leave in another: the texts Mdprompt, Ctext,
        // Mtext first, then the switches Cmsg, Mmsg, Maildrop, Kilonfwd, Mdmon, 3rdparty. Kilonfwd
        // goes OFF because it starts on; the others start off and go ON.
        EXPECT_EQ(Use({Click(THIRDPARTY), Click(MDMON), Click(KILONFWD), Click(MAILDROP),
                       Click(MMSG), Click(CMSG), Type(MTEXT, "Hello"), Type(CTEXT, "Gone fishing"),
                       Type(MDPROMPT, "Subject?"), Click(IDOK)}),
                  "\x03"
                  "Mdprompt Subject?\r"
                  "\x03"
                  "Ctext Gone fishing\r"
                  "\x03"
                  "Mtext Hello\r"
                  "\x03 Cmsg ON\r"
                  "\x03 Mmsg ON\r"
                  "\x03 Maildrop ON\r"
                  "\x03 Kilonfwd OFF\r"
                  "\x03 Mdmon ON\r"
                  "\x03 3rdparty ON\r");
        const auto& m = tncparms.mailbox;
        EXPECT_STREQ(m.Mdprompt, "Subject?");
        EXPECT_STREQ(m.Mtext, "Hello");
        // Comparing whole vectors reports all five switches at once when one is wrong.
        EXPECT_EQ((std::vector<int>{m.Cmsg, m.Mmsg, m.Maildrop, m.Kilonfwd, m.Thirdparty}),
                  (std::vector<int>{1, 1, 1, 0, 1}));
    });
    EXPECT_EQ(run.ProfileEntry("Mdprompt"), "Subject?");
    EXPECT_EQ(run.ProfileEntry("Ctext"), "Gone fishing");
    EXPECT_EQ(run.ProfileEntry("Mtext"), "Hello");
    EXPECT_EQ(run.ProfileEntry("Maildrop"), "1");
    EXPECT_EQ(run.ProfileEntry("Kilonfwd"), "0");
    EXPECT_EQ(run.ProfileEntry("Thirdparty"), "1");
}

// 79 characters of a prompt fit, the 80th cannot be typed; the texts 119.
TEST_F(Mailbox, TextsTakeWhatIsKeptAndNoMore) {
    // 79 characters; typing 80 keeps only the first 79, so the trailing X reaches neither the wire
    // nor the record.
    const std::string prompt(79, 'p');
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use({Type(MDPROMPT, prompt + "X"), Click(IDOK)}), "\x03"
                                                                    "Mdprompt " +
                                                                        prompt + "\r");
        EXPECT_EQ(tncparms.mailbox.Mdprompt, prompt);
        Use({Look([](QWidget* dialog) {
            // Both message texts accept up to 119 characters.
            EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(dialog, CTEXT))->maxLength(), 119);
            EXPECT_EQ(qobject_cast<QLineEdit*>(FindControl(dialog, MTEXT))->maxLength(), 119);
        })});
    });
    EXPECT_EQ(run.ProfileEntry("Mdprompt"), prompt);
}

} // namespace
