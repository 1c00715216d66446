/*
 * Helpers that drive the running program the way a user would and watch what it sends. Menu picks
 * go to the main window as WM_COMMAND, and menu marks are read back with GetMenuState. Bytes are
 * read from the pseudo-terminal's master side while the Qt event loop keeps running, and
 * system.ini is written so that COM1 names the slave side.
 */
#include "control_run.h"

#include "app/globals.h"
#include "platform/owl/application.h"
#include "platform/owl/menu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <poll.h>
#include <unistd.h>

TMainWindow* ControlRun::Main() {
    return static_cast<TMainWindow*>(GetApplicationObject()->MainWindow);
}

void ControlRun::Command(UINT id) {
    SendMessage(hwndMainWindow, WM_COMMAND, id, 0);
}

bool ControlRun::Checked(UINT id) {
    return GetMenuState(GetMenu(hwndMainWindow), id, MF_BYCOMMAND) & MF_CHECKED;
}

bool ControlRun::Grayed(UINT id) {
    return GetMenuState(GetMenu(hwndMainWindow), id, MF_BYCOMMAND) & MF_GRAYED;
}

std::string ControlRun::WireBytes(size_t n) {
    std::string out;
    QElapsedTimer timer;
    timer.start();
    while (out.size() < n && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{tnc.master(), POLLIN, 0};
        if (poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            // The read is capped at what is still missing, so the result never exceeds n: with n =
            // 10 and 4 bytes already held, at most 6 are read.
            const ssize_t got = ::read(tnc.master(), buf, std::min(sizeof buf, n - out.size()));
            if (got > 0)
                out.append(buf, static_cast<size_t>(got));
        }
    }
    return out;
}

std::string ControlRun::LogText() {
    return Main()->Editor->GetTextBytes();
}

bool ControlRun::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The 1 ms sleep keeps the wait from spinning when no events are pending.
        QThread::msleep(1);
    }
    return true;
}

void ControlRun::WriteSystemProfile(const std::string& devices, const std::string& sections) {
    config.write("system.ini", "[devices]\nCOM1=" + tnc.slavePath() + "\n" + devices +
                                   "[ports]\nCOM1:=9600,n,8,1,x\n" + sections);
}
