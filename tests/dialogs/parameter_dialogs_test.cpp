// The Timing, Packet Format, Link and Display dialogs through the whole
// program: what OK sends to the TNC, byte for byte, what it keeps in the
// settings record and what the profile holds at exit.
#include "app/globals.h"
#include "dialogs/expected_dialogs.h"
#include "harness/program_run.h"
#include "platform/owl/dialog_loader.h"
#include "settings/parmdata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The text of the out-of-range message box; RangeBox("Frack", 1, 15) ends "please enter a number
// from 1 to 15".
std::string RangeBox(const std::string& word, int low, int high) {
    return "Unable to change parameter: " + word +
           " parameter is out of bounds,\nplease enter a number from " + std::to_string(low) +
           " to " + std::to_string(high);
}

std::string Line(const std::string& word, const std::string& value) {
    // One line as sent: Line("Txdelay", "40") is control-C plus " Txdelay 40\r", 1 + 7 + 1 + 2 + 1
    // = 12 bytes.
    return "\x03 " + word + " " + value + "\r";
}

class ParameterDialogs : public ::testing::Test {
protected:
    // Opens the dialog from its menu item, does the actions and returns what
    // the TNC received; a dialog still open is cancelled (stayedOpen says so).
    std::string Use(const ExpectedDialog& dialog, const std::vector<ControlAction>& actions,
                    bool* stayedOpen = nullptr) {
        return run.UseDialog(dialog.command, dialog.resource, actions, stayedOpen);
    }
    void WriteProfile(const std::string& entries) {
        // Replaces the whole profile with a [Corvel31] section holding only these entries; must
        // run before the program starts.
        run.config.write("corvel31.ini", "[Corvel31]\n" + entries);
    }

    ProgramRun run;
};

QLineEdit* Field(QWidget* dialog, int id) {
    // The line edit with that control id; qobject_cast yields nullptr if the control is not a line
    // edit.
    return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}

TEST_F(ParameterDialogs, UnchangedOkSendsNothingAtAll) {
    run.RunOnOpenedPort([&] {
        for (const ExpectedDialog* dialog : ExpectedDialogs) {
            bool open = true;
            // open starts true so the test proves OK closed each dialog.
            EXPECT_EQ(Use(*dialog, {Click(IDOK)}, &open), "") << dialog->resource;
            EXPECT_FALSE(open) << dialog->resource;
        }
    });
}

TEST_F(ParameterDialogs, TxdelayFortySendsControlCAndTwelveBytes) {
    run.RunOnOpenedPort([&] {
        // Control 352 is Txdelay.
        EXPECT_EQ(Use(TimingDlg, {Type(352, "40"), Click(IDOK)}), "\x03 Txdelay 40\r");
        EXPECT_STREQ(tncparms.timing.Txdelay, "40");
    });
    EXPECT_EQ(run.ProfileEntry("Txdelay"), "40");
}

// The fields before the bad one are stored and sent; the dialog stays open
// with the user's texts, and the next OK sends only what is still new.
TEST_F(ParameterDialogs, FrackZeroKeepsTheDialogOpenAfterTxdelayWentOut) {
    std::string firstOk;
    std::vector<std::string> boxes;
    QString frackShown;
    bool open = false;
    run.RunOnOpenedPort([&] {
        // The first OK stores and sends Txdelay but rejects Frack 0, leaving the dialog open; the
        // Look captures the wire, the message boxes and Frack's text at that moment, then Frack 7
        // and a second OK send only Frack, since Txdelay is already stored.
        const std::string second =
            Use(TimingDlg,
                {Type(352, "40"), Type(353, "0"), Click(IDOK), Look([&](QWidget* dialog) {
                     firstOk = run.Wire(300, 100);
                     boxes = run.BoxTexts();
                     frackShown = Field(dialog, 353)->text();
                 }),
                 Type(353, "7"), Click(IDOK)},
                &open);
        EXPECT_EQ(second, "\x03 Frack 7\r");
    });
    EXPECT_EQ(firstOk, "\x03 Txdelay 40\r");
    EXPECT_EQ(boxes, std::vector<std::string>{RangeBox("Frack", 1, 15)});
    EXPECT_EQ(frackShown, "0");
    EXPECT_FALSE(open) << "the second OK closes it";
    EXPECT_EQ(run.ProfileEntry("Txdelay"), "40");
    EXPECT_EQ(run.ProfileEntry("Frack"), "7");
}

// Each numeric field: both ends of its range accepted, the numbers just
// outside it, "-1" and an empty field rejected with the box naming the range.
class NumberField : public ParameterDialogs,
                    public ::testing::WithParamInterface<ExpectedNumber> {};

TEST_P(NumberField, TakesItsRangeAndRejectsTheRest) {
    const ExpectedNumber& n = GetParam();
    struct Case {
        std::string typed;
        bool accepted;
    };
    // For Users, range 0 to 10, the cases are "0", "10", "11", "-1" and "".
    std::vector<Case> cases = {{std::to_string(n.low), true},
                               {std::to_string(n.high), true},
                               {std::to_string(n.high + 1), false},
                               {"-1", false},
                               {"", false}};
    // When low is 0, low - 1 would be "-1", already a case.
    if (n.low > 0)
        cases.push_back({std::to_string(n.low - 1), false});
    run.RunOnOpenedPort([&] {
        // Tracks what the record holds, starting from the default, because an accepted value equal
        // to it sends nothing.
        std::string stored = std::to_string(n.byDefault);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(n.word) + " \"" + c.typed + "\"");
            // Cleared per case so BoxTexts shows only this case's message.
            run.boxes.clear();
            bool open = false;
            const std::string wire = Use(*n.dialog, {Type(n.id, c.typed), Click(IDOK)}, &open);
            if (c.accepted) {
                EXPECT_EQ(wire, c.typed == stored ? "" : Line(n.word, c.typed));
                EXPECT_TRUE(run.boxes.empty());
                EXPECT_FALSE(open);
                stored = c.typed;
            } else {
                // A rejected value sends nothing, shows one box naming the range and leaves the
                // dialog open.
                EXPECT_EQ(wire, "");
                EXPECT_EQ(run.BoxTexts(),
                          std::vector<std::string>{RangeBox(n.word, n.low, n.high)});
                EXPECT_TRUE(open);
            }
        }
    });
    // The last accepted case was high, so that is what the profile keeps.
    EXPECT_EQ(run.ProfileEntry(n.word), std::to_string(n.high));
}

INSTANTIATE_TEST_SUITE_P(NumericDialogs, NumberField, ::testing::ValuesIn(ExpectedNumbers),
                         [](const auto& info) { return std::string(info.param.word); });

// Each check box: a click sends " Word ON\r" or " Word OFF\r" after a
// control-C and flips the switch, which the profile keeps.
TEST_F(ParameterDialogs, EachCheckBoxSendsItsWordOnOrOff) {
    run.RunOnOpenedPort([&] {
        // Each switch is flipped once from its default, so a switch that starts on sends OFF and
        // one that starts off sends ON.
        for (const ExpectedSwitch& s : ExpectedSwitches) {
            SCOPED_TRACE(s.label);
            EXPECT_EQ(Use(*s.dialog, {Click(s.id), Click(IDOK)}),
                      Line(s.word, s.byDefault ? "OFF" : "ON"));
        }
    });
    for (const ExpectedSwitch& s : ExpectedSwitches)
        EXPECT_EQ(run.ProfileEntry(s.key), s.byDefault ? "0" : "1") << s.key;
}

TEST_F(ParameterDialogs, Ax2512v2SendsTheWordAx) {
    // Ax2512v2 is stored off first so the click turns it ON; the record key differs from the
    // command word "Ax".
    WriteProfile("Ax2512v2=0\n");
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use(LinkDlg, {Click(418), Click(IDOK)}), "\x03 Ax ON\r");
        EXPECT_EQ(tncparms.link.Ax2512v2, 1);
    });
    EXPECT_EQ(run.ProfileEntry("Ax2512v2"), "1");
}

TEST_F(ParameterDialogs, StoredTextWithALeadingZeroIsRewrittenAndSent) {
    // The stored "030" is rewritten as "30" on OK, which counts as a change and is sent although
    // nothing was edited.
    WriteProfile("Txdelay=030\n");
    run.RunOnOpenedPort([&] {
        EXPECT_EQ(Use(TimingDlg, {Click(IDOK)}), "\x03 Txdelay 30\r");
        EXPECT_STREQ(tncparms.timing.Txdelay, "30");
    });
    EXPECT_EQ(run.ProfileEntry("Txdelay"), "30");
}

// Every change of one OK goes out in the table's order, each line after its
// own control-C: the numbers first, then the switches.
TEST_F(ParameterDialogs, ChangesGoOutInTheTablesOrder) {
    run.RunOnOpenedPort([&] {
        // Display: Casedisp (731) goes before Acrdisp (730), then the switches; Link sends Users
        // (411) before Retry (410); Packet Format sends Paclen (370) before Maxframe (371),
        // whatever order the user typed them in.
        EXPECT_EQ(Use(DisplayDlg, {Click(735), Click(733), Click(734), Click(732), Type(730, "80"),
                                   Type(731, "2"), Click(IDOK)}),
                  Line("Casedisp", "2") + Line("Acrdisp", "80") + Line("Alfdisp", "OFF") +
                      Line("Bbsmsgs", "ON") + Line("Echo", "OFF") + Line("Trace", "ON"));
        EXPECT_EQ(
            Use(LinkDlg, {Click(418), Click(413), Type(410, "3"), Type(411, "4"), Click(IDOK)}),
            Line("Users", "4") + Line("Retry", "3") + Line("Relink", "ON") + Line("Ax", "OFF"));
        EXPECT_EQ(Use(PacketFormatDlg,
                      {Click(378), Click(375), Type(371, "7"), Type(370, "255"), Click(IDOK)}),
                  Line("Paclen", "255") + Line("Maxframe", "7") + Line("8Bitconv", "ON") +
                      Line("Ilfpack", "OFF"));
    });
}

// The check boxes wait until every number is good: a bad one sends none of them.
TEST_F(ParameterDialogs, ABadNumberHoldsBackTheCheckBoxes) {
    std::vector<std::string> boxes;
    run.RunOnOpenedPort([&] {
        bool open = false;
        // Users 11 and Retry 16 are both out of range, but only Users is reported, and the ticked
        // Relink is neither sent nor recorded.
        EXPECT_EQ(Use(LinkDlg, {Click(413), Type(411, "11"), Type(410, "16"), Click(IDOK)}, &open),
                  "");
        EXPECT_TRUE(open);
        EXPECT_EQ(tncparms.link.Relink, 0);
        boxes = run.BoxTexts();
        run.boxes.clear();
        // Casedisp 3 is over its maximum of 2 and Acrdisp 256 is also rejected, yet only the first
        // in the table's order gets a box.
        EXPECT_EQ(Use(DisplayDlg, {Type(731, "3"), Type(730, "256"), Click(IDOK)}, &open), "");
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{RangeBox("Casedisp", 0, 2)})
            << "Casedisp is looked at before Acrdisp";
    });
    EXPECT_EQ(boxes, std::vector<std::string>{RangeBox("Users", 0, 10)})
        << "Users is looked at before Retry";
}

TEST_F(ParameterDialogs, CancelKeepsAndSendsNothing) {
    run.RunOnOpenedPort([&] {
        for (const ExpectedDialog* dialog : ExpectedDialogs) {
            std::vector<ControlAction> actions;
            // Every number set to its maximum and every switch flipped, then Cancel.
            for (const ExpectedNumber& n : ExpectedNumbers)
                if (n.dialog == dialog)
                    actions.push_back(Type(n.id, std::to_string(n.high)));
            for (const ExpectedSwitch& s : ExpectedSwitches)
                if (s.dialog == dialog)
                    actions.push_back(Click(s.id));
            actions.push_back(Click(IDCANCEL));
            bool open = true;
            EXPECT_EQ(Use(*dialog, actions, &open), "") << dialog->resource;
            EXPECT_FALSE(open);
        }
        // The defaults survive: Txdelay 30, Casedisp 0, Xmitok on.
        EXPECT_STREQ(tncparms.timing.Txdelay, "30");
        EXPECT_STREQ(tncparms.display.Casedisp, "0");
        EXPECT_EQ(tncparms.link.Xmitok, 1);
    });
    EXPECT_EQ(run.ProfileEntry("Txdelay"), "30");
    EXPECT_EQ(run.ProfileEntry("Xmitok"), "1");
}

// The dialog opens showing what the record holds: the stored texts as they
// are, and a check mark where a switch is on.
TEST_F(ParameterDialogs, OpensWithTheStoredSettings) {
    // Texts are shown as stored ("045" is not rewritten on opening); fields absent from the
    // profile, such as Frack's 5, show defaults.
    WriteProfile("Txdelay=045\nResptime=7\nPaclen=200\nAlfpack=1\nAcrpack=0\nLite=1\nXmitok=0\n"
                 "Casedisp=1\nTrace=1\nEcho=0\n");
    std::map<int, QString> texts;
    std::map<int, bool> checks;
    auto look = [&](QWidget* dialog) {
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            texts[ControlId(field)] = field->text();
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            checks[ControlId(box)] = box->isChecked();
    };
    run.RunOnOpenedPort([&] {
        for (const ExpectedDialog* dialog : ExpectedDialogs)
            Use(*dialog, {Look(look)});
    });
    EXPECT_EQ(texts[352], "045");
    EXPECT_EQ(texts[353], "5");
    EXPECT_EQ(texts[358], "7");
    EXPECT_EQ(texts[370], "200");
    EXPECT_EQ(texts[411], "1");
    EXPECT_EQ(texts[731], "1");
    const std::map<int, bool> expected = {{375, false}, {376, false}, {377, true},  {378, true},
                                          {413, false}, {414, false}, {415, false}, {416, false},
                                          {417, true},  {418, true},  {732, true},  {733, false},
                                          {734, false}, {735, true}};
    // Comparing whole maps also fails on a check box too many or too few.
    EXPECT_EQ(checks, expected);
}

TEST_F(ParameterDialogs, NumericFieldsTakeThreeCharacters) {
    run.RunOnOpenedPort([&] {
        // Control 354 is Axdelay; with three characters allowed, "1234" is kept as "123" and sent
        // so.
        EXPECT_EQ(Use(TimingDlg, {Type(354, "1234"), Click(IDOK)}), "\x03 Axdelay 123\r");
        for (const ExpectedNumber& n : ExpectedNumbers)
            Use(*n.dialog, {Look([&](QWidget* dialog) {
                EXPECT_EQ(Field(dialog, n.id)->maxLength(), 3) << n.word;
            })});
    });
}

TEST_F(ParameterDialogs, CountAsASubWindowWhileOpen) {
    run.RunOnOpenedPort([&] {
        for (const ExpectedDialog* dialog : ExpectedDialogs) {
            int counted = -1;
            // Read while the dialog is open; after OK the count must drop back to 0.
            Use(*dialog, {Look([&](QWidget*) { counted = numSubWindowsOpen; }), Click(IDOK)});
            EXPECT_EQ(counted, 1) << dialog->resource;
            EXPECT_EQ(numSubWindowsOpen, 0);
        }
    });
}

} // namespace
