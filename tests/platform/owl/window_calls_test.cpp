// The status line of a main window, timers, and accessible names.
#include "platform/owl/owl.h"
#include "platform/owl/status_line.h"
#include "platform/owl/timer.h"
#include "support/event_wait.h"

#include <QLabel>
#include <QStatusBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WindowCalls : public ::testing::Test {
protected:
    // main is created before child, which names main as its parent.
    void SetUp() override {
        ASSERT_TRUE(main.Create());
        ASSERT_TRUE(child->Create());
    }
    TWindow main{nullptr, "Main"};
    TWindow* child = new TWindow(&main, "Child");
};

TEST_F(WindowCalls, StatusLineShowsReadableTextAtTheFootOfAMainWindowOnly) {
    EXPECT_TRUE(SetStatusLine(main.HWindow, "COM1 \xE2\x86\x92 /dev/ttyS0, Gr\xFC\xDF"
                                            "e"));
    auto* label = main.Widget()->findChild<QLabel*>("statusLine");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("COM1 → /dev/ttyS0, Grüße"));
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label->accessibleName(), "Status");
    EXPECT_TRUE(SetStatusLine(main.HWindow, "second"));
    // A second call reuses the one label instead of adding another.
    EXPECT_EQ(main.Widget()->findChildren<QLabel*>("statusLine").size(), 1);
    EXPECT_EQ(label->text(), "second");

    // Only a main window gets a status line; a child or null handle returns false.
    EXPECT_FALSE(SetStatusLine(child->HWindow, "x"));
    EXPECT_FALSE(SetStatusLine(nullptr, "x"));
}

// Timer functions are plain function pointers with no captures, so they record ids into this
// global, cleared at the start of each test.
std::vector<UINT> fired;
void Record(HWND, UINT message, UINT id, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    fired.push_back(id);
}

void KillItself(HWND hwnd, UINT, UINT id, DWORD) {
    fired.push_back(id);
    KillTimer(hwnd, id);
}

TEST_F(WindowCalls, TimersCallTheirFunctionUntilKilled) {
    fired.clear();
    EXPECT_EQ(SetTimer(main.HWindow, 7, 10, Record), 7u);
    EXPECT_TRUE(RunEventsUntil([] { return fired.size() >= 3; }, 2000)) << "it repeats";
    EXPECT_TRUE(KillTimer(main.HWindow, 7));
    const std::size_t count = fired.size();
    // An always-false condition just runs the event loop for the full 60 ms.
    RunEventsUntil([] { return false; }, 60);
    EXPECT_EQ(fired.size(), count) << "killed";
    EXPECT_FALSE(KillTimer(main.HWindow, 7));

    fired.clear();
    // KillItself kills timer 8 from its first call, so 60 ms at a 5 ms period still yields one
    // entry.
    EXPECT_EQ(SetTimer(child->HWindow, 8, 5, KillItself), 8u);
    RunEventsUntil([] { return false; }, 60);
    EXPECT_EQ(fired, std::vector<UINT>{8}) << "a function may kill its own timer";

    // A zero id is refused as well as a null window, so 0 never names a timer here.
    EXPECT_EQ(SetTimer(main.HWindow, 0, 10, Record), 0u);
    EXPECT_EQ(SetTimer(nullptr, 9, 10, Record), 0u);
}

TEST_F(WindowCalls, ATimerGoesWithItsWindow) {
    fired.clear();
    SetTimer(child->HWindow, 3, 5, Record);
    // After Destroy no call arrives, and KillTimer finds no timer for the old handle.
    child->Destroy();
    RunEventsUntil([] { return false; }, 60);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(KillTimer(child->HWindow, 3));
}

TEST_F(WindowCalls, AccessibleNameIsTheWindowsName) {
    SetAccessibleName(child->HWindow, "Receive log");
    EXPECT_EQ(child->Widget()->accessibleName(), "Receive log");
}

} // namespace
