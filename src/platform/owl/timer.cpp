#include "platform/owl/timer.h"

#include <QTimer>
#include <map>
#include <memory>
#include <utility>

namespace {

using TimerKey = std::pair<HWND, UINT>;

std::map<TimerKey, std::unique_ptr<QTimer>>& Timers() {
    static std::map<TimerKey, std::unique_ptr<QTimer>> timers;
    return timers;
}

// The handler may kill this very timer (or destroy its window): the QTimer
// is only deleted once its signal has returned.
void Retire(std::unique_ptr<QTimer> timer) {
    timer->stop();
    timer.release()->deleteLater();
}

void Fire(const TimerKey& key) {
    SendMessage(key.first, WM_TIMER, static_cast<WPARAM>(key.second), 0);
}

} // namespace

UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapseMs) {
    if (!IsWindow(hwnd) || idEvent == 0)
        return 0;
    const TimerKey key{hwnd, idEvent};
    auto& timer = Timers()[key];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [key] { Fire(key); });
    }
    timer->start(static_cast<int>(elapseMs));
    return idEvent;
}

BOOL KillTimer(HWND hwnd, UINT idEvent) {
    const auto found = Timers().find({hwnd, idEvent});
    if (found == Timers().end())
        return FALSE;
    Retire(std::move(found->second));
    Timers().erase(found);
    return TRUE;
}

void KillWindowTimers(HWND hwnd) {
    auto& timers = Timers();
    for (auto it = timers.lower_bound({hwnd, 0}); it != timers.end() && it->first.first == hwnd;) {
        Retire(std::move(it->second));
        it = timers.erase(it);
    }
}
