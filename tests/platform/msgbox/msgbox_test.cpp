// Message boxes: what the program asks for is what is shown, and the
// replaceable handler sees and answers every box.
#include "platform/msgbox/msgbox.h"
#include "platform/owl/window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MessageBox, HandlerReadsEveryBoxAndAnswersIt) {
    std::vector<MessageBoxCall> calls;
    // While a handler is set it replaces the box: it gets every call, and its return value is what
    // MessageBox returns.
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        calls.push_back(call);
        return IDNO;
    });
    TWindow owner(nullptr, "Owner");
    ASSERT_TRUE(owner.Create());
    EXPECT_EQ(MessageBox(owner.HWindow, "Disk capture in progress", "log.txt", MB_YESNO), IDNO);
    MessageBox(nullptr, "Error Opening Log File", "", MB_OK);
    MessageBox(nullptr, nullptr, nullptr, MB_OK | MB_ICONINFORMATION);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].owner, owner.HWindow);
    EXPECT_EQ(calls[0].text, "Disk capture in progress");
    EXPECT_EQ(calls[0].caption, "log.txt");
    EXPECT_EQ(calls[0].flags, MB_YESNO);
    // An empty caption and a null one both become "Error", and null text becomes an empty string.
    EXPECT_EQ(calls[1].caption, "Error") << "an empty caption shows the system's";
    EXPECT_EQ(calls[2].caption, "Error");
    EXPECT_EQ(calls[2].text, "");
    EXPECT_EQ(calls[2].flags, MB_OK | MB_ICONINFORMATION);

    // Clearing the handler puts the real box back for the next test and returns the handler that
    // was in place.
    const MessageBoxHandler previous = SetMessageBoxHandler({});
    EXPECT_TRUE(previous) << "the handler in place is handed back";
}

TEST(MessageBox, BeepsGoThroughTheirHandler) {
    std::vector<UINT> beeps;
    // Each beep passes its type to the handler; once the handler is cleared, beeps no longer reach
    // it.
    SetBeepHandler([&](UINT type) { beeps.push_back(type); });
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    SetBeepHandler({});
    MessageBeep(0); // the real beep again: not counted
    EXPECT_EQ(beeps, (std::vector<UINT>{0, MB_ICONEXCLAMATION}));
}

// The real box, answered by pressing one of its buttons once it is up.
TEST(MessageBox, RealBoxShowsTheAskedButtonsAndIconAndReturnsTheAnswer) {
    struct Case {
        UINT flags;
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {MB_OK, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION,
         {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::Information,
         QMessageBox::Cancel,
         IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::Question,
         QMessageBox::No,
         IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Warning,
         QMessageBox::Yes,
         IDYES},
        {MB_OK | MB_ICONHAND, {QMessageBox::Ok}, QMessageBox::Critical, QMessageBox::Ok, IDOK},
    };
    for (const Case& c : cases) {
        bool seen = false;
        // A zero-delay timer fires only once MessageBox's modal loop is running, so the box is the
        // active modal widget by then. Clicking a button ends the loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            // The empty caption shows as "Error". MB_ICONEXCLAMATION maps to Warning and
            // MB_ICONHAND to Critical.
            EXPECT_EQ(box->windowTitle(), "Error");
            EXPECT_EQ(box->text(), "Tnc output suspended.");
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.buttons.size()));
            for (QMessageBox::StandardButton b : c.buttons)
                EXPECT_NE(box->button(b), nullptr);
            box->button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(nullptr, "Tnc output suspended.", "", c.flags), c.answer)
            << "flags " << c.flags;
        // seen proves the timer ran while the box was up, and not after MessageBox had returned.
        EXPECT_TRUE(seen);
    }
}

} // namespace
