/*
 * Runs the program inside the test process against a pseudo-terminal standing in for the TNC's
 * line. The constructor writes a system.ini that maps COM1 to the terminal's slave end and
 * installs message-box and beep handlers that record every call; the destructor puts back the
 * handlers it replaced. Run queues the test's callback on a zero-delay timer and then enters
 * WinMain, so the callback runs inside the program's own event loop once it has started. Pump and
 * Wire keep that loop turning while a test waits.
 */
#include "app/program_run.h"

#include "platform/owl/application.h"
#include "platform/owl/module.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <poll.h>
#include <unistd.h>
#include <vector>

ProgramRun::ProgramRun(const std::string& ports) {
    config.write("system.ini", "[devices]\nCOM1=" + tnc.slavePath() + "\n[ports]\n" + ports + "\n");
    // Every box is recorded first. A test's answer decides the reply when set; otherwise the low
    // four bits (the button set) choose IDYES for Yes/No and Yes/No/Cancel boxes and IDOK for all
    // others.
    oldBox_ = SetMessageBoxHandler([this](const MessageBoxCall& call) {
        boxes.push_back(call);
        if (answer)
            return answer(call);
        return (call.flags & 0x0F) == MB_YESNO || (call.flags & 0x0F) == MB_YESNOCANCEL ? IDYES
                                                                                        : IDOK;
    });
    oldBeep_ = SetBeepHandler([this](UINT) { ++beeps; });
}

ProgramRun::~ProgramRun() {
    SetMessageBoxHandler(oldBox_);
    SetBeepHandler(oldBeep_);
}

int ProgramRun::Run(const std::string& commandLine, const std::function<void()>& whileRunning) {
    // The timer fires only once WinMain's event loop runs. Capturing by reference holds because
    // WinMain returns, and so Run does, only after the loop has ended.
    QTimer::singleShot(0, [&] {
        if (whileRunning)
            whileRunning();
        // When the callback has already ended the program, HWindow is null and no CM_EXIT is sent;
        // otherwise CM_EXIT lets WinMain return.
        if (auto* app = GetApplicationObject(); app && app->MainWindow && app->MainWindow->HWindow)
            SendMessage(app->MainWindow->HWindow, WM_COMMAND, CM_EXIT, 0);
    });
    // WinMain takes a writable, zero-terminated command line, so the string is copied into a
    // buffer of its own.
    std::vector<char> cmdLine(commandLine.begin(), commandLine.end());
    cmdLine.push_back('\0');
    static const char instance = 0;
    return WinMain(&instance, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}

// Keeps the event loop turning for ms milliseconds, with a 2 ms sleep between passes.
void ProgramRun::Pump(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

// Collects what the program writes to the line. It waits up to timeoutMs for the first bytes;
// after each read the window shrinks to quietMs, so it returns once the line has been quiet that
// long. Example: 100 bytes arriving 30 ms in, quietMs 200, gives a return about 230 ms in.
std::string ProgramRun::Wire(int timeoutMs, int quietMs) {
    std::string out;
    QElapsedTimer sinceLast;
    sinceLast.start();
    int wait = timeoutMs;
    while (sinceLast.elapsed() < wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{tnc.master(), POLLIN, 0};
        if (poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            ssize_t n = ::read(tnc.master(), buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<size_t>(n));
                sinceLast.restart();
                wait = quietMs;
            }
        }
    }
    return out;
}

// Each box appears as "caption: text", the form the diagnostics tests compare against.
std::vector<std::string> ProgramRun::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes)
        texts.push_back(box.caption + ": " + box.text);
    return texts;
}
