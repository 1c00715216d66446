// Mnemonics that several items share, as on the original platform: each
// press moves to the next item carrying it after the current one and acts
// on none; a mnemonic of one item alone still acts at once.
#include "platform/owl/dialog_loader.h"
#include "platform/owl/menu_qt.h"
#include "platform/owl/owl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A key as the user presses it: to the open menu, or else the active window.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target->windowHandle(), key, modifiers);
}

bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

int FocusId() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? ControlId(focus) : 0;
}

class SharedMnemonics : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new TDialog(nullptr, "MNEMONICDLG");
        ASSERT_TRUE(dialog->Create());
        dialog->Widget()->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == dialog->Widget(); }));
    }
    void TearDown() override { delete dialog; }
    QWidget* Control(int id) const { return FindControl(dialog->Widget(), id); }
    bool Checked(int id) const { return qobject_cast<QCheckBox*>(Control(id))->isChecked(); }

    TApplication app{"Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    TDialog* dialog = nullptr;
};

TEST_F(SharedMnemonics, DialogOpensInItsFirstFieldWithTheTextSelected) {
    EXPECT_EQ(FocusId(), 201);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(201))->selectedText(), "N0CALL");
    Press(Qt::Key_K);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(201))->text(), "k") << "typed over";
}

// Where each press of a mnemonic puts the focus, from where the focus was.
TEST_F(SharedMnemonics, EachPressMovesToTheNextItemAfterTheFocus) {
    struct Case {
        int from;
        Qt::Key key;
        std::vector<int> focus; // after each press
    } cases[] = {
        {201, Qt::Key_N, {202, 201, 202}}, // a label's field and a check box
        {203, Qt::Key_N, {201, 202}},      // the next after the focus, round the end
        {201, Qt::Key_C, {203, IDCANCEL, 203}},
        {IDCANCEL, Qt::Key_C, {203}},
        {206, Qt::Key_H, {206}}, // the hidden box does not count
    };
    for (const Case& c : cases) {
        Control(c.from)->setFocus(Qt::OtherFocusReason);
        std::vector<int> focus;
        for (size_t i = 0; i < c.focus.size(); ++i) {
            Press(c.key, Qt::AltModifier);
            focus.push_back(FocusId());
        }
        EXPECT_EQ(focus, c.focus) << "from " << c.from << " with " << char(c.key);
    }
    QTest::qWait(200); // longer than a button's click takes to show
    EXPECT_FALSE(Checked(202)) << "the shared mnemonic did not click the box";
    EXPECT_TRUE(dialog->HWindow) << "nor did it press Cancel";
}

TEST_F(SharedMnemonics, AMnemonicOfOneItemStillActs) {
    Press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(FocusId(), 204);
    EXPECT_TRUE(WaitUntil([&] { return Checked(204); }));
}

// The menu: "&Terminal" (a submenu) and "&Timing..." share T.
class SharedMenuMnemonics : public ::testing::Test {
protected:
    class TMenuWindow : public TWindow {
    public:
        TMenuWindow() : TWindow(nullptr, "Menus") { AssignMenu("sharedmenu"); }
        long WndProc(TMessage& msg) override {
            if (msg.Message == WM_COMMAND)
                commands.push_back(msg.WParam);
            return TWindow::WndProc(msg);
        }
        std::vector<UINT> commands;
    };

    void SetUp() override {
        ASSERT_TRUE(window.Create());
        window.Show(SW_SHOWNORMAL);
        window.Widget()->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window.Widget(); }));
    }
    static QString Highlighted() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->activeAction() ? menu->title() + " " + menu->activeAction()->text()
                                            : QString();
    }

    bool registered = (RegisterMenuResource(
                           "SharedMenu", {{0,
                                           "&Parameters",
                                           MF_POPUP,
                                           {
                                               {107, "&Call Signs..."},
                                               {0, "&Terminal", MF_POPUP, {{740, "&Display..."}}},
                                               {110, "&Timing..."},
                                               {420, "&Link..."},
                                           }}}),
                       true);
    TApplication app{"Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    TMenuWindow window;
};

TEST_F(SharedMenuMnemonics, EachPressHighlightsTheNextItemWithoutOpeningIt) {
    Press(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Highlighted(), "&Parameters &Call Signs...");
    std::vector<QString> highlighted;
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_T);
        highlighted.push_back(Highlighted());
    }
    EXPECT_EQ(highlighted, (std::vector<QString>{"&Parameters &Terminal", "&Parameters &Timing...",
                                                 "&Parameters &Terminal"}));
    EXPECT_TRUE(window.commands.empty());

    Press(Qt::Key_Right); // opens the highlighted submenu
    Press(Qt::Key_D);
    EXPECT_EQ(window.commands, std::vector<UINT>{740});

    Press(Qt::Key_P, Qt::AltModifier);
    Press(Qt::Key_T);
    Press(Qt::Key_T);
    Press(Qt::Key_Return);
    EXPECT_EQ(window.commands, (std::vector<UINT>{740, 110}));
}

TEST_F(SharedMenuMnemonics, AnItemsOwnMnemonicStillPicksIt) {
    Press(Qt::Key_P, Qt::AltModifier);
    Press(Qt::Key_L);
    EXPECT_EQ(window.commands, std::vector<UINT>{420});
}

} // namespace
