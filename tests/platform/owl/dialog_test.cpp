// Dialogs built from a template: controls bound by id, the handlers by
// number, modal and modeless runs answered without a person.
#include "box_recorder.h"
#include "platform/owl/owl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The dialogs delete themselves, so what their handlers did is recorded here, outside the dialog
// object, where a test can still read it afterwards.
struct Events {
    std::vector<std::string> seen;
    std::string call; // control 101 as read in Ok
    // Starts at 99, a value none of BF_UNCHECKED, BF_CHECKED or BF_GRAYED takes, so a stored state
    // shows that Ok really ran.
    WORD beacon = 99; // control 103 as read in Ok
    // Set by TTestDlg's destructor; it is the only way a test sees that OK or Cancel deleted the
    // dialog.
    bool destroyed = false;
};

// Builds its controls in the constructor by id. Creating the dialog from the "TESTDLG" template
// binds them, and the tests then reach the same controls as Qt widgets named "call", "beacon",
// "level1" and so on.
class TTestDlg : public TDialog {
public:
    TTestDlg(TWindow* parent, Events& events) : TDialog(parent, "TESTDLG"), events_(events) {
        // A text length of 26 counts the terminating null, so the field holds 25 characters, as
        // EditFieldOfADialogWorksByPositions checks.
        Call = new TEdit(this, 101, 26);
        Beacon = new TCheckBox(this, 103, nullptr);
        // Both radio buttons are given this group box, which makes them one group: checking one
        // unchecks the other.
        GBLevel = new TGroupBox(this, 104);
        RBLevel0 = new TRadioButton(this, 105, GBLevel);
        RBLevel1 = new TRadioButton(this, 106, GBLevel);
        // Limit 10 shows up as a maxLength of 9 on the combo box's line edit, as
        // ComboBoxKeepsItsListSortedAndItsTypingLimit checks.
        Stations = new TComboBox(this, 107, 10);
        // Id 108 is shared by this label and the Converse button.
        // SharedIdSetsTheFirstControlAndTheButtonStillReports shows SetDlgItemInt writing the
        // label, while clicks on the button still reach Converse.
        Counter = new TStatic(this, 108, 4);
    }
    ~TTestDlg() override { events_.destroyed = true; }

    void SetupWindow() override {
        // The base call must come first, so the controls have their windows before SetDlgItemText
        // and Check touch them.
        TDialog::SetupWindow();
        SetDlgItemText(HWindow, 101, "N0CALL");
        Beacon->Check();
        RBLevel1->Check();
        events_.seen.push_back("SetupWindow");
    }
    void Ok(RTMessage msg) override {
        // Sized to the field's text length of 26, so the whole 25-character capacity and its null
        // fit.
        char buf[26];
        Call->GetText(buf, sizeof buf);
        events_.call = buf;
        events_.beacon = Beacon->GetCheck();
        events_.seen.push_back("Ok");
        // TDialog::Ok ends the dialog and may delete this object, so every control is read above
        // this line.
        TDialog::Ok(msg);
    }
    void Cancel(RTMessage msg) override {
        events_.seen.push_back("Cancel");
        // As in Ok, the base call can delete the dialog, so the record is written before it.
        TDialog::Cancel(msg);
    }
    void Send(RTMessage) { events_.seen.push_back("Send"); }
    void Converse(RTMessage) { events_.seen.push_back("Converse"); }
    void BeaconClicked(RTMessage) { events_.seen.push_back("Beacon"); }

    bool Respond(const TResponseKey& key, RTMessage msg) override {
        // The table is keyed by child id. Only 109, 108 and 103 have entries; any other key falls
        // through to TDialog, so OK and Cancel keep their default handling.
        static const TResponseTable<TTestDlg> table{
            {ChildKey(109), &TTestDlg::Send},
            {ChildKey(108), &TTestDlg::Converse},
            {ChildKey(103), &TTestDlg::BeaconClicked},
        };
        // The base class sees a message only when no entry matched.
        return table.Dispatch(*this, key, msg) || TDialog::Respond(key, msg);
    }

    TEdit* Call;
    TCheckBox* Beacon;
    TGroupBox* GBLevel;
    TRadioButton* RBLevel0;
    TRadioButton* RBLevel1;
    TComboBox* Stations;
    TStatic* Counter;

private:
    Events& events_;
};

template <class T> T* Control(TDialog* dialog, const char* name) {
    // findChild returns nullptr when no child has that name and type, so a wrong name shows up as
    // a null dereference in the test.
    return dialog->Widget()->findChild<T*>(name);
}

// Presses a button of the modal dialog once its loop runs.
void PressWhenModal(const char* button) {
    // A zero-delay timer fires only once an event loop runs. Here that is the modal dialog's own
    // loop inside ExecDialog, so this must be called before ExecDialog, which blocks.
    QTimer::singleShot(0, [button] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT here returns only from the lambda, not from the test.
        ASSERT_NE(modal, nullptr);
        modal->findChild<QPushButton*>(button)->click();
    });
}

class DialogTest : public ::testing::Test {
protected:
    // The application is a member built before any dialog, so every test's dialogs have one; the
    // fixture is made anew for each test.
    TApplication app{"Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    Events events;
};

TEST_F(DialogTest, ModelessDialogBindsControlsByIdAndOkDeletesIt) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(app.MakeWindow(dlg));
    EXPECT_EQ(dlg->Widget()->objectName(), "TESTDLG");
    EXPECT_EQ(Control<QLineEdit>(dlg, "call")->text(), "N0CALL");
    EXPECT_TRUE(Control<QCheckBox>(dlg, "beacon")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dlg, "level1")->isChecked());
    EXPECT_EQ(dlg->Call->Widget(), Control<QLineEdit>(dlg, "call"));

    Control<QLineEdit>(dlg, "call")->setText("W1AW");
    // The click is reported through ChildKey(103) as "Beacon". It also turns the box, checked in
    // SetupWindow, to unchecked, hence BF_UNCHECKED below.
    Control<QCheckBox>(dlg, "beacon")->click();
    // OK runs the dialog's Ok and deletes it, so dlg is not touched after this line.
    Control<QPushButton>(dlg, "ok")->click();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"SetupWindow", "Beacon", "Ok"}));
    EXPECT_EQ(events.call, "W1AW");
    EXPECT_EQ(events.beacon, BF_UNCHECKED);
    EXPECT_TRUE(events.destroyed) << "a modeless dialog's OK destroys the object";
}

TEST_F(DialogTest, ModalDialogReturnsItsResultAndIsDeleted) {
    // Queued before ExecDialog, which does not return until the dialog ends.
    PressWhenModal("ok");
    EXPECT_EQ(app.ExecDialog(new TTestDlg(nullptr, events)), IDOK);
    EXPECT_EQ(events.call, "N0CALL");
    EXPECT_TRUE(events.destroyed);

    // Both runs write to the same record, so it is reset between them.
    events = {};
    PressWhenModal("cancel");
    EXPECT_EQ(app.ExecDialog(new TTestDlg(nullptr, events)), IDCANCEL);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"SetupWindow", "Cancel"}));
    EXPECT_TRUE(events.call.empty()) << "Cancel reads nothing";
}

TEST_F(DialogTest, ModalDialogParentedToAWindowClosesByTheCloseBoxAsCancel) {
    app.MainWindow = new TWindow(nullptr, "Main");
    ASSERT_TRUE(app.MainWindow->Create());
    // Closing the modal widget as the close box would is expected to arrive as Cancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(app.ExecDialog(new TTestDlg(app.MainWindow, events)), IDCANCEL);
    EXPECT_EQ(events.seen.back(), "Cancel");
    // After the modal run the dialog is gone from MainWindow's list of children.
    EXPECT_TRUE(app.MainWindow->ChildList().empty()) << "the dialog left its parent's list";
}

TEST_F(DialogTest, EnterPressesTheHiddenDefaultButtonAndEscapeCancels) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once. Return goes to the default button, which the response table
    // answers as Send, without ending the dialog.
    QApplication::sendEvent(Control<QLineEdit>(dlg, "call"), &enter);
    EXPECT_EQ(events.seen.back(), "Send");
    EXPECT_FALSE(events.destroyed);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape runs Cancel, which deletes the modeless dialog.
    QApplication::sendEvent(Control<QLineEdit>(dlg, "call"), &escape);
    EXPECT_EQ(events.seen.back(), "Cancel");
    EXPECT_TRUE(events.destroyed);
}

TEST_F(DialogTest, SharedIdSetsTheFirstControlAndTheButtonStillReports) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    // Signed TRUE with 42 writes the text "42" to the first control holding id 108, the label.
    SetDlgItemInt(dlg->HWindow, 108, 42, TRUE);
    EXPECT_EQ(Control<QLabel>(dlg, "counter")->text(), "42");
    // The button keeps its template text, mnemonic ampersand included.
    EXPECT_EQ(Control<QPushButton>(dlg, "converse")->text(), "Con&verse Mode");
    dlg->Counter->SetText("7");
    EXPECT_EQ(Control<QLabel>(dlg, "counter")->text(), "7");
    Control<QPushButton>(dlg, "converse")->click();
    EXPECT_EQ(events.seen.back(), "Converse");
    // No OK or Cancel ran, so the test deletes the dialog itself.
    delete dlg;
}

// The command line's way with its field: typed text, its length, emptied.
TEST_F(DialogTest, EditFieldOfADialogWorksByPositions) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    TEdit* field = dlg->Call;
    EXPECT_EQ(field->Capacity(), 25u) << "text length 26: 25 characters";
    field->SetText("");
    for (char c : std::string("MYCALL"))
        SendMessage(field->HWindow, WM_CHAR, static_cast<WPARAM>(c), 0);
    EXPECT_EQ(field->GetTextLen(), 6);
    EXPECT_EQ(field->GetNumLines(), 1);
    // Line -1 is the caret's line.
    EXPECT_EQ(field->GetLineLength(-1), 6);
    // Selects positions 2 to 4 of "MYCALL", the "CA". Insert then replaces it: "MY" + "xx\xe9" +
    // "LL".
    field->SetSelection(2, 4);
    int start = 0, end = 0;
    field->GetSelection(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    field->Insert("xx\xe9");
    EXPECT_EQ(field->GetTextBytes(), "MYxx\xe9LL") << "Latin-1 both ways";
    // Deletes everything from 0 to the text length and returns TRUE.
    EXPECT_TRUE(field->DeleteSubText(0, field->GetTextLen()));
    EXPECT_EQ(Control<QLineEdit>(dlg, "call")->text(), "");
    // 40 characters are inserted but the field has room for 25.
    field->Insert(std::string(40, 'A').c_str());
    EXPECT_EQ(field->GetTextLen(), 25) << "cut to the field's room";
    delete dlg;
}

// As a Windows dialog opens: the focus in its first control and an edit
// field's text selected, so that typing replaces it.
TEST_F(DialogTest, OpensWithTheFirstFieldsTextSelected) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    auto* call = Control<QLineEdit>(dlg, "call");
    // Right after Create the focus is in the edit field, the dialog's first control.
    EXPECT_EQ(dlg->Widget()->focusWidget(), call);
    EXPECT_EQ(call->selectedText(), "N0CALL");
    delete dlg;
}

// A field for a few characters is drawn about as wide as they are, not as
// wide as Qt makes a field for about seventeen; a longer field keeps Qt's width.
TEST_F(DialogTest, SmallFieldsAreAsWideAsTheirText) {
    // Binds only ids 101 and 102 of the same template. The 4-character field gets a maximum width
    // at least as wide as "0000" but narrower than Qt's size hint; the 26-character field keeps
    // QWIDGETSIZE_MAX.
    class TFieldsDlg : public TDialog {
    public:
        TFieldsDlg() : TDialog(nullptr, "TESTDLG") {
            Call = new TEdit(this, 101, 26);
            Number = new TEdit(this, 102, 4);
        }
        TEdit* Call;
        TEdit* Number;
    };
    auto* dlg = new TFieldsDlg;
    ASSERT_TRUE(dlg->Create());
    auto* number = qobject_cast<QLineEdit*>(dlg->Number->Widget());
    EXPECT_GE(number->maximumWidth(), number->fontMetrics().horizontalAdvance("0000"));
    EXPECT_LT(number->maximumWidth(), number->sizeHint().width());
    EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->Call->Widget())->maximumWidth(), QWIDGETSIZE_MAX);
    delete dlg;
}

TEST_F(DialogTest, FocusGoesToTheControlAsked) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    SetFocus(dlg->Call->HWindow);
    // The focus is checked only after pending events run, because the window's activation comes as
    // an event.
    QApplication::processEvents(); // the window's activation arrives as an event
    EXPECT_TRUE(Control<QLineEdit>(dlg, "call")->hasFocus());
    EXPECT_EQ(GetFocus(), dlg->Call->HWindow);
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(nullptr), dlg->Call->HWindow) << "the window that had the focus";
    delete dlg;
}

TEST_F(DialogTest, DialogItemTextsAreBoundedAndNumbersReadLikeWindows) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    char small[4];
    // The buffer holds 4 bytes, so 3 characters and a null are copied and 3 is returned.
    EXPECT_EQ(GetDlgItemText(dlg->HWindow, 101, small, sizeof small), 3);
    EXPECT_STREQ(small, "N0C");

    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        int value;
    } cases[] = {
        {"40", FALSE, TRUE, 40},       {"  030 ", FALSE, TRUE, 30}, {"", FALSE, FALSE, 0},
        {"-1", FALSE, FALSE, 0},       {"-1", TRUE, TRUE, -1},      {"12x", FALSE, FALSE, 0},
        {"65535", FALSE, TRUE, 65535}, {"65536", FALSE, FALSE, 0},  {"32768", TRUE, FALSE, 0},
        {"4 0", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dlg->HWindow, 102, c.text);
        // 7 is neither TRUE nor FALSE, so a call that leaves translated unwritten fails the check.
        BOOL translated = 7;
        const UINT value = GetDlgItemInt(dlg->HWindow, 102, &translated, c.isSigned);
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<int>(value), c.value) << '"' << c.text << '"';
    }
    BOOL translated = TRUE;
    // No control has id 999: the result is 0 and translated is FALSE.
    EXPECT_EQ(GetDlgItemInt(dlg->HWindow, 999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated) << "no such control";
    delete dlg;
}

TEST_F(DialogTest, CheckBoxAndRadioStatesAsTheProgramSetsThem) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    // Uncheck leaves the row with no button checked.
    dlg->RBLevel1->Uncheck();
    EXPECT_EQ(dlg->RBLevel0->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dlg->RBLevel1->GetCheck(), BF_UNCHECKED) << "a radio row may have none checked";
    dlg->RBLevel0->Check();
    // Checking RBLevel1 after RBLevel0 unchecks RBLevel0, since the two share the group box.
    dlg->RBLevel1->Check();
    EXPECT_EQ(dlg->RBLevel0->GetCheck(), BF_UNCHECKED) << "still one of a group";
    dlg->Beacon->SetCheck(BF_GRAYED);
    EXPECT_EQ(dlg->Beacon->GetCheck(), BF_GRAYED);
    // Its one entry is SetupWindow's, so setting states from code reports no "Beacon" click.
    EXPECT_TRUE(events.seen.size() == 1) << "setting a state reports no click";
    delete dlg;
}

TEST_F(DialogTest, ComboBoxKeepsItsListSortedAndItsTypingLimit) {
    auto* dlg = new TTestDlg(nullptr, events);
    ASSERT_TRUE(dlg->Create());
    auto* box = Control<QComboBox>(dlg, "stations");
    box->setEditText("typed");
    for (const char* call : {"W1AW", "k1abc", "N0CALL"})
        dlg->Stations->AddString(call);
    ASSERT_EQ(dlg->Stations->GetCount(), 3);
    char entry[5];
    const char* want[] = {"k1abc", "N0CALL", "W1AW"};
    for (int i = 0; i < 3; ++i) {
        // A 5-byte buffer keeps 4 characters of each entry.
        dlg->Stations->GetString(entry, sizeof entry, i);
        EXPECT_EQ(std::string(entry), std::string(want[i]).substr(0, 4));
    }
    // Index 3 is past the end of the three entries and gives CB_ERR.
    EXPECT_EQ(dlg->Stations->GetString(entry, sizeof entry, 3), CB_ERR);
    char typed[40];
    EXPECT_EQ(GetWindowText(dlg->Stations->HWindow, typed, sizeof typed), 5);
    EXPECT_STREQ(typed, "typed") << "adding to the list keeps what was typed";
    EXPECT_EQ(box->lineEdit()->maxLength(), 9);
    delete dlg;
}

TEST_F(DialogTest, MissingTemplateOrControlFailsWithoutACrash) {
    // No template is named "NOSUCHDLG": ExecDialog returns -1.
    EXPECT_EQ(app.ExecDialog(new TDialog(nullptr, "NOSUCHDLG")), -1);
    auto* dlg = new TDialog(nullptr, "TESTDLG");
    // Id 555 has no control in the template, so after Create it has no window and reports a text
    // length of 0.
    auto* missing = new TEdit(dlg, 555, 10);
    ASSERT_TRUE(dlg->Create());
    EXPECT_EQ(missing->HWindow, nullptr);
    EXPECT_EQ(missing->GetTextLen(), 0);
    delete dlg;
}

} // namespace
