// The parameter dialogs from the keyboard alone: opened through the menu with its
// mnemonics, filled with mnemonics, Tab and typing, confirmed with Enter.
// Every key goes to the active window (or the open menu), as a user's does.
#include "app/main_window.h"
#include "dialogs/expected_dialogs.h"
#include "harness/program_run.h"
#include "platform/owl/dialog_loader.h"
#include "settings/parmdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Line(const std::string& word, const std::string& value) {
    return "\x03 " + word + " " + value + "\r";
}

// Where a key goes: the open menu, or else the active window.
QWindow* KeyTarget() {
    QWidget* widget = QApplication::activePopupWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    return widget ? widget->windowHandle() : nullptr;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = KeyTarget();
    ASSERT_NE(window, nullptr) << "no window to take the key";
    QTest::keyClick(window, key, modifiers);
}

void Alt(Qt::Key key) {
    Press(key, Qt::AltModifier);
}

void Type(const std::string& text) {
    for (char c : text) {
        QWindow* window = KeyTarget();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, c);
    }
}

// "&Terminal" and "&Timing" of the Parameters menu share T: each press
// highlights the next of them, without opening the Terminal submenu, so
// that one or two presses (depending on what was highlighted) reach either.
void PressSharedUntil(Qt::Key key, const QString& item) {
    for (int i = 0; i < 2; ++i) {
        Press(key);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->title(), "&Parameters") << "the submenu was opened";
        ASSERT_TRUE(menu->activeAction());
        if (menu->activeAction()->text() == item)
            return;
    }
    ADD_FAILURE() << "T did not reach " << item.toStdString();
}

// The control id of the widget with the focus; 0 when none of ours has it.
int FocusId() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? ControlId(focus) : 0;
}

QCheckBox* Box(QWidget* dialog, int id) {
    return qobject_cast<QCheckBox*>(FindControl(dialog, id));
}

// A check box's mnemonic clicks it a moment later, as a click looks.
bool WaitForCheck(QWidget* dialog, int id, bool checked) {
    return ProgramRun::RunUntil([&] { return Box(dialog, id)->isChecked() == checked; }, 2000);
}

class Keyboard : public ::testing::Test {
protected:
    // The main window active again, as the window system makes it when a
    // dialog it owns has closed.
    static void ActivateMainWindow() {
        QWidget* main = ProgramRun::Main()->Widget();
        main->activateWindow();
        ASSERT_TRUE(ProgramRun::RunUntil([&] { return QApplication::activeWindow() == main; }));
    }

    // Opens the dialog with menuKeys (the last one picks the item and runs
    // the modal dialog), then runs inDialog with the dialog up and active.
    // Returns what the TNC received; a dialog still open afterwards is
    // cancelled and stayedOpen says so.
    std::string FromMenu(const std::function<void()>& menuKeys, const std::function<void()>& pick,
                         const ExpectedDialog& part, const std::function<void(QWidget*)>& inDialog,
                         bool* stayedOpen = nullptr) {
        bool open = false;
        ActivateMainWindow();
        menuKeys();
        QTimer::singleShot(0, [&] {
            QWidget* dialog = nullptr;
            if (!ProgramRun::RunUntil([&] {
                    dialog = FindDialog(part.resource);
                    return dialog && QApplication::activeWindow() == dialog &&
                           QApplication::focusWidget();
                })) {
                ADD_FAILURE() << part.resource << " did not open and take the focus";
                return;
            }
            inDialog(dialog);
            ProgramRun::RunUntil([&] { return FindDialog(part.resource) == nullptr; }, 1000);
            if (QWidget* still = FindDialog(part.resource)) {
                open = true;
                qobject_cast<QAbstractButton*>(FindControl(still, IDCANCEL))->click();
            }
        });
        pick();
        ProgramRun::RunUntil([&] { return FindDialog(part.resource) == nullptr; });
        if (stayedOpen)
            *stayedOpen = open;
        return run.Wire(300, 100);
    }

    ProgramRun run;
};

TEST_F(Keyboard, TimingWithMnemonicsTabAndEnter) {
    std::vector<int> checkCycle;
    bool open = true;
    run.RunOnOpenedPort([&] {
        const std::string wire = FromMenu(
            [] {
                Alt(Qt::Key_P);
                PressSharedUntil(Qt::Key_T, "&Timing...");
            },
            [] { Press(Qt::Key_Return); }, TimingDlg,
            [&](QWidget*) {
                EXPECT_EQ(FocusId(), 352) << "the first field has the focus";
                Type("40");
                Press(Qt::Key_Tab);
                Type("7");
                // "&Check:" and "&Cancel" share C: each press moves to the
                // next of them, and Cancel is not pressed.
                for (int i = 0; i < 3; ++i) {
                    Alt(Qt::Key_C);
                    checkCycle.push_back(FocusId());
                }
                Type("99");
                Alt(Qt::Key_R);
                Type("5");
                Alt(Qt::Key_H);
                Type("3");
                Press(Qt::Key_Return);
            },
            &open);
        EXPECT_EQ(wire, Line("Txdelay", "40") + Line("Frack", "7") + Line("Axhang", "3") +
                            Line("Check", "99") + Line("Resptime", "5"));
    });
    EXPECT_EQ(checkCycle, (std::vector<int>{356, IDCANCEL, 356}));
    EXPECT_FALSE(open);
    EXPECT_EQ(run.ProfileEntry("Check"), "99");
}

TEST_F(Keyboard, PacketFormatWithMnemonicsAndSpace) {
    std::vector<int> pCycle;
    std::vector<int> cCycle;
    run.RunOnOpenedPort([&] {
        const std::string wire =
            FromMenu([] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_P); }, PacketFormatDlg,
                     [&](QWidget* dialog) {
                         EXPECT_EQ(FocusId(), 370);
                         Type("200");
                         Alt(Qt::Key_M);
                         Type("6");
                         Alt(Qt::Key_8); // one box alone: it is clicked
                         EXPECT_TRUE(WaitForCheck(dialog, 375, true));
                         // "&Paclen:" and "Alf&pack" share P.
                         Alt(Qt::Key_P);
                         pCycle.push_back(FocusId());
                         Press(Qt::Key_Space);
                         // "A&crpack" and "&Cancel" share C.
                         Alt(Qt::Key_C);
                         cCycle.push_back(FocusId());
                         Alt(Qt::Key_C);
                         cCycle.push_back(FocusId());
                         Press(Qt::Key_Space);
                         for (int i = 0; i < 2; ++i) {
                             Alt(Qt::Key_P);
                             pCycle.push_back(FocusId());
                         }
                         Press(Qt::Key_Return);
                     });
        EXPECT_EQ(wire, Line("Paclen", "200") + Line("Maxframe", "6") + Line("8Bitconv", "ON") +
                            Line("Acrpack", "OFF") + Line("Alfpack", "ON"));
    });
    EXPECT_EQ(pCycle, (std::vector<int>{377, 377, 370}));
    EXPECT_EQ(cCycle, (std::vector<int>{IDCANCEL, 376}));
}

TEST_F(Keyboard, LinkWithMnemonicsTabAndEnter) {
    run.RunOnOpenedPort([&] {
        const std::string wire = FromMenu([] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_L); }, LinkDlg,
                                          [&](QWidget* dialog) {
                                              EXPECT_EQ(FocusId(), 411) << "Users comes first";
                                              Type("3");
                                              Press(Qt::Key_Tab);
                                              EXPECT_EQ(FocusId(), 410);
                                              Type("12");
                                              Alt(Qt::Key_L);
                                              EXPECT_TRUE(WaitForCheck(dialog, 413, true));
                                              Alt(Qt::Key_2);
                                              EXPECT_TRUE(WaitForCheck(dialog, 418, false));
                                              Alt(Qt::Key_X);
                                              EXPECT_TRUE(WaitForCheck(dialog, 416, false));
                                              Alt(Qt::Key_U);
                                              Type("4");
                                              Press(Qt::Key_Return);
                                          });
        EXPECT_EQ(wire, Line("Users", "4") + Line("Retry", "12") + Line("Relink", "ON") +
                            Line("Xmitok", "OFF") + Line("Ax", "OFF"));
    });
}

TEST_F(Keyboard, DisplayThroughItsSubmenu) {
    std::vector<int> cCycle;
    run.RunOnOpenedPort([&] {
        const std::string wire = FromMenu(
            [] {
                Alt(Qt::Key_P);
                PressSharedUntil(Qt::Key_T, "&Terminal");
                Press(Qt::Key_Right);
            },
            [] { Press(Qt::Key_D); }, DisplayDlg,
            [&](QWidget* dialog) {
                EXPECT_EQ(FocusId(), 731) << "Casedisp comes first";
                Type("2");
                Alt(Qt::Key_A);
                Type("80");
                // "&Casedisp:" and "&Cancel" share C: after Acrdisp, Cancel comes next.
                Alt(Qt::Key_C);
                cCycle.push_back(FocusId());
                Alt(Qt::Key_C);
                cCycle.push_back(FocusId());
                Type("1");
                Alt(Qt::Key_T);
                EXPECT_TRUE(WaitForCheck(dialog, 735, true));
                Alt(Qt::Key_E);
                EXPECT_TRUE(WaitForCheck(dialog, 733, false));
                Press(Qt::Key_Return);
            });
        EXPECT_EQ(wire, Line("Casedisp", "1") + Line("Acrdisp", "80") + Line("Echo", "OFF") +
                            Line("Trace", "ON"));
    });
    EXPECT_EQ(cCycle, (std::vector<int>{IDCANCEL, 731}));
}

// Escape, and Enter on the focused Cancel button, close without a word to the TNC.
TEST_F(Keyboard, EscapeAndCancelSendNothing) {
    run.RunOnOpenedPort([&] {
        bool open = true;
        EXPECT_EQ(FromMenu([] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_L); }, LinkDlg,
                           [](QWidget*) {
                               Type("5");
                               Press(Qt::Key_Escape);
                           },
                           &open),
                  "");
        EXPECT_FALSE(open);
        EXPECT_EQ(FromMenu(
                      [] {
                          Alt(Qt::Key_P);
                          PressSharedUntil(Qt::Key_T, "&Timing...");
                      },
                      [] { Press(Qt::Key_Return); }, TimingDlg,
                      [](QWidget*) {
                          Type("99");
                          Alt(Qt::Key_C);
                          Alt(Qt::Key_C);
                          EXPECT_EQ(FocusId(), IDCANCEL);
                          Press(Qt::Key_Return);
                      },
                      &open),
                  "");
        EXPECT_FALSE(open);
    });
}

// The label whose mnemonic reaches the control; null if none does.
QLabel* LabelOf(QWidget* dialog, int id) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() && label->buddy() == FindControl(dialog, id))
            return label;
    return nullptr;
}

// The template against the expected dialog: its caption, every label bound to its
// field, the check boxes' texts, OK the default button.
void ExpectTheTemplateOf(const ExpectedDialog& part, QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), part.caption);
    for (const ExpectedNumber& n : ExpectedNumbers) {
        if (n.dialog != &part)
            continue;
        QLabel* label = LabelOf(dialog, n.id);
        ASSERT_NE(label, nullptr) << n.word;
        EXPECT_EQ(label->text(), n.label);
    }
    for (const ExpectedSwitch& s : ExpectedSwitches) {
        if (s.dialog == &part) {
            EXPECT_EQ(Box(dialog, s.id)->text(), s.label);
        }
    }
    auto* ok = qobject_cast<QPushButton*>(FindControl(dialog, IDOK));
    auto* cancel = qobject_cast<QPushButton*>(FindControl(dialog, IDCANCEL));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), "&Cancel");
}

// The focus first in the first field, then Tab through the table's order,
// OK and Cancel, and round to the first field again.
void ExpectTheTabOrderOf(const ExpectedDialog& part) {
    std::vector<int> expected = TableOrder(part);
    expected.insert(expected.end(), {IDOK, IDCANCEL, expected.front()});
    std::vector<int> order{FocusId()};
    while (order.size() < expected.size()) {
        Press(Qt::Key_Tab);
        order.push_back(FocusId());
    }
    EXPECT_EQ(order, expected);
}

TEST_F(Keyboard, TemplatesAndTabOrderFollowTheTables) {
    run.RunOnOpenedPort([&] {
        for (const ExpectedDialog* part : ExpectedDialogs) {
            SCOPED_TRACE(part->resource);
            FromMenu([] {}, [part] { ProgramRun::Command(part->command); }, *part,
                     [part](QWidget* dialog) {
                         ExpectTheTemplateOf(*part, dialog);
                         ExpectTheTabOrderOf(*part);
                     });
        }
    });
}

// The dialogs of radio groups and texts: their own record, as the tests see them.
inline constexpr ExpectedDialog DigipeaterDlg{CM_Digipeater, "DIGIDLG", "Digipeater"};
inline constexpr ExpectedDialog MailboxDlg{CM_Mailbox, "MAILBOXDLG", "Mailbox"};
inline constexpr ExpectedDialog CommunicationsDlg{CM_Communications, "COMMUNICATIONSDLG",
                                                  "Communications"};

// The focus where the dialog opens, then each Tab, round to the start.
std::vector<int> TabRing(size_t stops) {
    std::vector<int> order{FocusId()};
    while (order.size() < stops) {
        Press(Qt::Key_Tab);
        order.push_back(FocusId());
    }
    return order;
}

bool RadioChecked(QWidget* dialog, int id) {
    return qobject_cast<QAbstractButton*>(FindControl(dialog, id))->isChecked();
}

// A radio group is one Tab stop, at its checked button; fields follow in
// reading order, then OK and Cancel.
TEST_F(Keyboard, RadioDialogsTabInReadingOrderAtEachGroupsChoice) {
    const std::vector<std::pair<const ExpectedDialog*, std::vector<int>>> rings = {
        {&DigipeaterDlg, {444, 433, 434, 435, 436, 437, 438, 442, 443, IDOK, IDCANCEL, 444}},
        {&MailboxDlg, {461, 465, 462, 466, 467, 463, 468, 464, 469, IDOK, IDCANCEL, 461}},
        {&CommunicationsDlg, {767, 770, 771, 774, IDOK, IDCANCEL, 767}},
    };
    run.RunOnOpenedPort([&] {
        for (const auto& [part, ring] : rings) {
            SCOPED_TRACE(part->resource);
            FromMenu([] {}, [part] { ProgramRun::Command(part->command); }, *part,
                     [&](QWidget* dialog) {
                         EXPECT_EQ(dialog->windowTitle(), part->caption);
                         EXPECT_EQ(TabRing(ring.size()), ring);
                     });
        }
    });
}

TEST_F(Keyboard, DigipeaterWithMnemonicsTabAndEnter) {
    run.RunOnOpenedPort([&] {
        const std::string wire = FromMenu(
            [] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_D); }, DigipeaterDlg,
            [&](QWidget* dialog) {
                Alt(Qt::Key_E);
                ASSERT_TRUE(ProgramRun::RunUntil([&] { return RadioChecked(dialog, 431); }));
                Alt(Qt::Key_H);
                EXPECT_TRUE(WaitForCheck(dialog, 434, true));
                // The beacon time has no mnemonic: it is the stop before Hid.
                Press(Qt::Key_Tab, Qt::ShiftModifier);
                EXPECT_EQ(FocusId(), 433);
                Type("30");
                Alt(Qt::Key_I);
                Type("5");
                Alt(Qt::Key_N);
                ASSERT_TRUE(ProgramRun::RunUntil([&] { return RadioChecked(dialog, 439); }));
                Press(Qt::Key_Return);
            });
        EXPECT_EQ(wire, "\x03 Mid 5\r\x03"
                        "Beacon Every 30\r\x03"
                        "Dfrom None \r\x03 Hid ON\r");
    });
    EXPECT_EQ(run.ProfileEntry("Btime"), "30");
}

TEST_F(Keyboard, MailboxWithSpaceTabAndMnemonics) {
    run.RunOnOpenedPort([&] {
        const std::string wire =
            FromMenu([] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_M); }, MailboxDlg,
                     [&](QWidget* dialog) {
                         EXPECT_EQ(FocusId(), 461) << "Cmsg comes first";
                         Press(Qt::Key_Space);
                         EXPECT_TRUE(WaitForCheck(dialog, 461, true));
                         Press(Qt::Key_Tab);
                         Type("QRV");
                         Alt(Qt::Key_N);
                         EXPECT_TRUE(WaitForCheck(dialog, 468, true));
                         Alt(Qt::Key_3);
                         EXPECT_TRUE(WaitForCheck(dialog, 469, true));
                         Press(Qt::Key_Return);
                     });
        EXPECT_EQ(wire, "\x03"
                        "Ctext QRV\r\x03 Cmsg ON\r\x03 Mdmon ON\r\x03 3rdparty ON\r");
    });
    EXPECT_EQ(run.ProfileEntry("Ctext"), "QRV");
}

// The group boxes' mnemonics reach their checked buttons, the arrows pick;
// Enter is Cancel there, the default button.
TEST_F(Keyboard, CommunicationsWithGroupMnemonicsAndArrows) {
    auto openIt = [] {
        Alt(Qt::Key_P);
        PressSharedUntil(Qt::Key_T, "&Terminal");
        Press(Qt::Key_Right);
    };
    run.RunOnOpenedPort([&] {
        bool open = true;
        EXPECT_EQ(FromMenu(
                      openIt, [] { Press(Qt::Key_C); }, CommunicationsDlg,
                      [&](QWidget* dialog) {
                          Alt(Qt::Key_D);
                          EXPECT_EQ(FocusId(), 770);
                          Press(Qt::Key_Left);
                          EXPECT_TRUE(RadioChecked(dialog, 769));
                          Press(Qt::Key_Return);
                      },
                      &open),
                  "");
        EXPECT_FALSE(open);
        EXPECT_EQ(tncparms.communications.Awlen, 8);

        EXPECT_EQ(FromMenu(
                      openIt, [] { Press(Qt::Key_C); }, CommunicationsDlg,
                      [&](QWidget* dialog) {
                          Alt(Qt::Key_P);
                          EXPECT_EQ(FocusId(), 771);
                          Press(Qt::Key_Right);
                          Press(Qt::Key_Right);
                          EXPECT_TRUE(RadioChecked(dialog, 773));
                          Alt(Qt::Key_B);
                          EXPECT_EQ(FocusId(), 767);
                          Press(Qt::Key_Left);
                          EXPECT_TRUE(RadioChecked(dialog, 766));
                          Press(Qt::Key_Tab);
                          Press(Qt::Key_Tab);
                          Press(Qt::Key_Tab);
                          EXPECT_EQ(FocusId(), 774);
                          Press(Qt::Key_Space);
                          Alt(Qt::Key_O);
                      }),
                  "\x03TBaud 4800\r\x03Parity 3\r");
    });
    EXPECT_TRUE(run.boxes.empty()) << "no restart with the box cleared";
    EXPECT_EQ(run.ProfileEntry("Restarttnc"), "0");
}

} // namespace

// "N&o from:" and "&OK" of the Digipeater dialog share O: each press moves
// to the next of them, OK is not pressed, and Space chooses the radio button.
TEST_F(Keyboard, DigipeaterSharedMnemonicReachesTheRadioButton) {
    constexpr int DfromNo = 441;
    std::vector<int> focus;
    bool open = false;
    run.RunOnOpenedPort([&] {
        const ExpectedDialog digipeater{CM_Digipeater, "DIGIDLG", "Digipeater"};
        const std::string wire =
            FromMenu([] { Alt(Qt::Key_P); }, [] { Press(Qt::Key_D); }, digipeater,
                     [&](QWidget* dialog) {
                         for (int i = 0; i < 3; ++i) {
                             Alt(Qt::Key_O);
                             focus.push_back(FocusId());
                         }
                         Press(Qt::Key_Space);
                         EXPECT_TRUE(ProgramRun::RunUntil([&] {
                             return qobject_cast<QAbstractButton*>(FindControl(dialog, DfromNo))
                                 ->isChecked();
                         }));
                         Press(Qt::Key_Tab);
                         focus.push_back(FocusId());
                         Type("N0BBS");
                         Press(Qt::Key_Return);
                     },
                     &open);
        EXPECT_EQ(wire, "\x03"
                        "Dfrom No N0BBS\r");
    });
    EXPECT_EQ(focus, (std::vector<int>{DfromNo, IDOK, DfromNo, 443}));
    EXPECT_FALSE(open);
}
