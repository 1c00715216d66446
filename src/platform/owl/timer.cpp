#include "platform/owl/timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <map>
#include <utility>

namespace {

using TimerKey = std::pair<HWND, UINT>;

// Each timer is a child of its window's widget, so it goes with the window.
std::map<TimerKey, QPointer<QTimer>>& Timers() {
    static std::map<TimerKey, QPointer<QTimer>> timers;
    return timers;
}

DWORD Ticks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The handler may kill its own timer, start another or destroy the window:
// a timer is only deleted once the event loop has it back.
void Fire(HWND hwnd, UINT id, TIMERPROC func) {
    if (!IsWindow(hwnd)) {
        KillTimer(hwnd, id);
        return;
    }
    if (func)
        func(hwnd, WM_TIMER, id, Ticks());
    else
        SendMessage(hwnd, WM_TIMER, static_cast<WPARAM>(id), 0);
}

void Retire(const QPointer<QTimer>& timer) {
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
}

} // namespace

UINT SetTimer(HWND hwnd, UINT idTimer, UINT elapse, TIMERPROC timerFunc) {
    QWidget* widget = WidgetFromHandle(hwnd);
    if (!widget || idTimer == 0 || !QCoreApplication::instance())
        return 0;
    KillTimer(hwnd, idTimer);
    auto* timer = new QTimer(widget);
    timer->setInterval(static_cast<int>(elapse));
    QObject::connect(timer, &QTimer::timeout, timer,
                     [hwnd, idTimer, timerFunc] { Fire(hwnd, idTimer, timerFunc); });
    timer->start();
    Timers()[{hwnd, idTimer}] = timer;
    return idTimer;
}

BOOL KillTimer(HWND hwnd, UINT idTimer) {
    auto it = Timers().find({hwnd, idTimer});
    if (it == Timers().end())
        return FALSE;
    const QPointer<QTimer> timer = it->second;
    Timers().erase(it);
    if (!timer)
        return FALSE; // went with its window
    Retire(timer);
    return TRUE;
}

void KillWindowTimers(HWND hwnd) {
    auto& timers = Timers();
    for (auto it = timers.lower_bound({hwnd, 0}); it != timers.end() && it->first.first == hwnd;) {
        Retire(it->second);
        it = timers.erase(it);
    }
}
