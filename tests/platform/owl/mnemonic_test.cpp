// Mnemonics in a dialog as Windows has them: a label's takes the focus to its
// field, a button's presses it, and one that several controls share moves
// the focus to the next of them after the focused control, pressing nothing.
#include "platform/owl/owl.h"
#include "support/event_wait.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TMnemonicDlg : public TDialog {
public:
    explicit TMnemonicDlg(std::vector<int>& clicks)
        : TDialog(nullptr, "MNEMONICDLG"), clicks_(clicks) {}

    bool Respond(const TResponseKey& key, RTMessage msg) override {
        if (key.kind == TResponseKey::Child) {
            clicks_.push_back(static_cast<int>(key.number));
            return true;
        }
        return TDialog::Respond(key, msg);
    }

private:
    std::vector<int>& clicks_;
};

class Mnemonics : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new TMnemonicDlg(clicks);
        ASSERT_TRUE(dialog->Create());
        frame = dialog->Widget();
        frame->activateWindow();
        ASSERT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == frame; }));
    }
    void TearDown() override { delete dialog; }

    // Presses Alt and the letter where the focus is; names what has the focus then.
    std::string Press(Qt::Key letter) {
        QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "<none>";
    }
    QWidget* Named(const char* name) { return frame->findChild<QWidget*>(name); }

    TApplication app{"Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    std::vector<int> clicks;
    TMnemonicDlg* dialog = nullptr;
    QWidget* frame = nullptr;
};

TEST_F(Mnemonics, SharedOneMovesToTheNextCarrierAfterTheFocusAndPressesNothing) {
    Named("cancel")->setFocus();
    const std::vector<std::string> focus = {Press(Qt::Key_C), Press(Qt::Key_C), Press(Qt::Key_C)};
    EXPECT_EQ(focus, (std::vector<std::string>{"call", "cbell", "cancel"})) << "round from Cancel";
    Named("mail")->setFocus();
    EXPECT_EQ(Press(Qt::Key_C), "cbell") << "the next one after the focus, wherever it is";
    QApplication::processEvents();
    EXPECT_TRUE(clicks.empty()) << "neither the check box nor Cancel was pressed";
}

TEST_F(Mnemonics, OneOfItsOwnFocusesTheLabelsFieldOrPressesTheButton) {
    EXPECT_EQ(Press(Qt::Key_M), "mail");
    Press(Qt::Key_O);
    EXPECT_TRUE(RunEventsUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<int>{IDOK});
}

} // namespace
