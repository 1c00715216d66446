// Tab and Shift+Tab into a group of radio buttons land on its checked button,
// as in a Windows dialog; a group with none checked takes Qt's first.
#include "platform/owl/owl.h"
#include "support/event_wait.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

class RadioFocus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog->Create());
        frame = dialog->Widget();
        frame->activateWindow();
        ASSERT_TRUE(RunEventsUntil([&] { return QApplication::activeWindow() == frame; }));
    }
    void TearDown() override { delete dialog; }

    // Presses the key where the focus is; names what has the focus then.
    std::string Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "<none>";
    }
    QWidget* Named(const char* name) { return frame->findChild<QWidget*>(name); }

    TApplication app{"Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL};
    TDialog* dialog = new TDialog(nullptr, "RADIODLG");
    QWidget* frame = nullptr;
};

TEST_F(RadioFocus, TabLandsOnTheCheckedButtonFromEitherSide) {
    qobject_cast<QRadioButton*>(Named("medium"))->setChecked(true);
    Named("before")->setFocus();
    EXPECT_EQ(Press(Qt::Key_Tab), "medium");
    EXPECT_EQ(Press(Qt::Key_Tab), "after");
    EXPECT_EQ(Press(Qt::Key_Tab, Qt::ShiftModifier), "medium");
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Named("medium"))->isChecked()) << "nothing picked";
}

TEST_F(RadioFocus, AGroupWithNoneCheckedTakesItsFirst) {
    Named("before")->setFocus();
    EXPECT_EQ(Press(Qt::Key_Tab), "slow");
    EXPECT_FALSE(qobject_cast<QRadioButton*>(Named("slow"))->isChecked());
}

} // namespace
