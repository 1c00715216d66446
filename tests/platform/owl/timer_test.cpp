// Window timers: WM_TIMER through the event loop until killed, a handler
// that kills its own timer, and a window that goes with its timers running.
#include "platform/owl/owl.h"
#include "support/event_wait.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

class TTicking : public TWindow {
public:
    TTicking() : TWindow(nullptr, "Ticking") {}

    std::vector<WPARAM> ticks;
    UINT stopAfter = 0; // kills the timer from its own handler after so many

    void WMTimer(RTMessage msg) {
        ticks.push_back(msg.WParam);
        if (stopAfter && ticks.size() == stopAfter)
            KillTimer(HWindow, static_cast<UINT>(msg.WParam));
    }
    bool Respond(const TResponseKey& key, RTMessage msg) override {
        static const TResponseTable<TTicking> table{{MessageKey(WM_TIMER), &TTicking::WMTimer}};
        return table.Dispatch(*this, key, msg) || TWindow::Respond(key, msg);
    }
};

// Lets the event loop run for ms, whatever happens.
void RunEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    RunEventsUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

TEST(Timer, TicksWithItsIdUntilKilled) {
    TTicking window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(SetTimer(window.HWindow, 7, 5), 7u);
    ASSERT_TRUE(RunEventsUntil([&] { return window.ticks.size() >= 3; }));
    EXPECT_EQ(window.ticks, std::vector<WPARAM>(window.ticks.size(), 7));

    EXPECT_TRUE(KillTimer(window.HWindow, 7));
    const size_t killedAt = window.ticks.size();
    RunEventsFor(40);
    EXPECT_EQ(window.ticks.size(), killedAt);
    EXPECT_FALSE(KillTimer(window.HWindow, 7)) << "no such timer any more";
}

TEST(Timer, AHandlerMayKillItsOwnTimer) {
    TTicking window;
    window.stopAfter = 2;
    ASSERT_TRUE(window.Create());
    SetTimer(window.HWindow, 1, 1);
    RunEventsFor(50);
    EXPECT_EQ(window.ticks.size(), 2u);
}

TEST(Timer, RefusedWithoutAWindowAndGoneWithItsWindow) {
    EXPECT_EQ(SetTimer(nullptr, 1, 10), 0u);
    auto* window = new TTicking;
    ASSERT_TRUE(window->Create());
    EXPECT_EQ(SetTimer(window->HWindow, 0, 10), 0u) << "0 is no timer id";
    HWND gone = window->HWindow;
    SetTimer(gone, 3, 1);
    delete window;
    RunEventsFor(30); // nothing is delivered to the window that is gone
    EXPECT_FALSE(KillTimer(gone, 3)) << "the window took its timer with it";
}

} // namespace
