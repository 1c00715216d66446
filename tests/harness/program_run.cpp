/*
 * Runs the whole program inside the test process. The constructor points COM1 at the test's
 * pseudo-terminal in system.ini and swaps in message box and beep handlers that record each call;
 * the destructor puts the earlier handlers back. Run enters WinMain with a zero-delay timer
 * queued, so the test's body runs from inside the program's own message loop and then ends it with
 * Exit. Wire and WireBytes read the pty's master end without blocking while RunUntil keeps the
 * event loop turning, and UseDialog builds on both.
 */
#include "harness/program_run.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/owl/application.h"
#include "platform/owl/dialog_loader.h"
#include "platform/owl/menu.h"
#include "support/event_wait.h"
#include "terminal/tmyedit.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The low four bits of the flags hold the button set: a box offering Yes gets Yes, any other gets
// OK, so a test that sets no answer agrees to every question.
int PressOkOrYes(const MessageBoxCall& call) {
    const UINT buttons = call.flags & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

// What the TNC end holds right now, without waiting.
std::string ReadWaiting(int fd, size_t most) {
    std::string out;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    // A zero poll timeout makes this return at once when nothing waits; it stops at most bytes, or
    // when a read gives nothing.
    while (out.size() < most && poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, most - out.size()));
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// Cancel, or the close box of a dialog that has no Cancel button.
void CancelDialog(QWidget* dialog) {
    // Searches all children for the Cancel id and clicks it through Act, so the dialog's own
    // Cancel handling runs rather than a bare close.
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        if (ControlId(widget) == IDCANCEL) {
            Act(dialog, Click(IDCANCEL));
            return;
        }
    dialog->close();
}

} // namespace

ProgramRun::ProgramRun(const std::string& ports) {
    config.write("system.ini", "[devices]\nCOM1=" + tnc.slavePath() + "\n[ports]\n" + ports + "\n");
    // Both handlers capture this, which is why the destructor must restore the earlier handlers
    // before the object goes away.
    oldBox_ = SetMessageBoxHandler([this](const MessageBoxCall& call) {
        boxes.push_back(call);
        return answer ? answer(call) : PressOkOrYes(call);
    });
    oldBeep_ = SetBeepHandler([this](UINT) { ++beeps; });
}

ProgramRun::~ProgramRun() {
    SetMessageBoxHandler(oldBox_);
    SetBeepHandler(oldBeep_);
}

int ProgramRun::Run(const std::string& commandLine, const std::function<void()>& whileRunning) {
    // Queued before WinMain starts, so it fires from inside the program's message loop; the
    // reference captures stay valid because WinMain returns before Run does. An ASSERT failing in
    // whileRunning leaves only this lambda, so Exit is still sent.
    QTimer::singleShot(0, [&] {
        if (whileRunning)
            whileRunning();
        if (auto* app = GetApplicationObject(); app && app->MainWindow && app->MainWindow->HWindow)
            SendMessage(app->MainWindow->HWindow, WM_COMMAND, CM_EXIT, 0);
    });
    // WinMain gets a writable, null-terminated copy of the command line.
    std::vector<char> cmdLine(commandLine.begin(), commandLine.end());
    cmdLine.push_back('\0');
    static const char instance = 0;
    return WinMain(&instance, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}

void ProgramRun::WriteSystemProfile(const std::string& devices, const std::string& sections) {
    // devices follows the COM1 line directly, so each of its entries must end with a newline.
    config.write("system.ini", "[devices]\nCOM1=" + tnc.slavePath() + "\n" + devices +
                                   "[ports]\nCOM1:=9600,n,8,1,x\n" + sections);
}

bool ProgramRun::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    return RunEventsUntil(done, timeoutMs);
}

std::string ProgramRun::Wire(int timeoutMs, int quietMs) {
    std::string out;
    QElapsedTimer sinceLast;
    sinceLast.start();
    // wait is timeoutMs until the first bytes arrive, then quietMs after each batch: Wire(300,
    // 100) with bytes at 50 and 120 ms returns at about 220 ms, and with none at about 300 ms.
    int wait = timeoutMs;
    RunUntil(
        [&] {
            const std::string got = ReadWaiting(tnc.master(), SIZE_MAX);
            if (!got.empty()) {
                out += got;
                sinceLast.restart();
                wait = quietMs;
            }
            return sinceLast.elapsed() >= wait;
        },
        timeoutMs + 60000);
    return out;
}

std::string ProgramRun::WireBytes(size_t n) {
    std::string out;
    RunUntil(
        [&] {
            // Asks for no more than is still missing, so out never grows past n.
            out += ReadWaiting(tnc.master(), n - out.size());
            return out.size() >= n;
        },
        2000);
    return out;
}

TMainWindow* ProgramRun::Main() {
    return static_cast<TMainWindow*>(GetApplicationObject()->MainWindow);
}

void ProgramRun::Command(UINT id) {
    SendMessage(hwndMainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

bool ProgramRun::Checked(UINT id) {
    return GetMenuState(GetMenu(hwndMainWindow), id, MF_BYCOMMAND) & MF_CHECKED;
}

bool ProgramRun::Grayed(UINT id) {
    return GetMenuState(GetMenu(hwndMainWindow), id, MF_BYCOMMAND) & MF_GRAYED;
}

TMyEdit& ProgramRun::Log() {
    return static_cast<TMyEdit&>(*Main()->Editor);
}

QPlainTextEdit* ProgramRun::LogView() {
    return qobject_cast<QPlainTextEdit*>(Log().Widget());
}

std::string ProgramRun::LogText() {
    return Log().GetTextBytes();
}

void ProgramRun::RunOnOpenedPort(const std::function<void()>& whileRunning) {
    Run("COM1", [&] {
        // Opening the port sends one XON; reading it here leaves only later bytes for
        // whileRunning's own reads.
        ASSERT_EQ(WireBytes(1), "\x11");
        whileRunning();
    });
}

std::string ProgramRun::UseDialog(UINT command, const char* resourceName,
                                  const std::vector<ControlAction>& actions, bool* stayedOpen,
                                  HWND window) {
    bool open = false;
    // A modal dialog runs its own loop inside the command: the actions run
    // in that loop, once the dialog is up.
    QTimer::singleShot(0, [&] {
        if (!RunUntil([&] { return FindDialog(resourceName) != nullptr; })) {
            ADD_FAILURE() << resourceName << " did not open";
            return;
        }
        for (const ControlAction& action : actions)
            if (QWidget* dialog = FindDialog(resourceName); !dialog || !Act(dialog, action))
                break;
        QWidget* dialog = FindDialog(resourceName);
        // open is true only when the dialog outlived every action.
        open = dialog != nullptr;
        if (auto* modal = qobject_cast<QDialog*>(dialog); modal && modal->isModal())
            CancelDialog(dialog);
    });
    SendMessage(window ? window : hwndMainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    // Covers a command that returns before the queued actions have run: events turn until they
    // leave the dialog gone or report it open.
    RunUntil([&] { return FindDialog(resourceName) == nullptr || open; });
    if (stayedOpen)
        *stayedOpen = open;
    return Wire(300, 100);
}

std::vector<std::string> ProgramRun::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes)
        texts.push_back(box.caption + ": " + box.text);
    return texts;
}

std::string ProgramRun::ProfileEntry(const std::string& key, const std::string& profile) const {
    const std::string text = config.read(profile);
    const size_t section = text.find("[Corvel31]");
    if (section == std::string::npos)
        return "<none>";
    const size_t end = text.find("\n[", section);
    // end is the next section's header, so a key found past it belongs to another section.
    // Example: for Port in "[Corvel31]\nPort=COM1\r\n[X]", start is at + 6, past the newline, the
    // key and '=', and the value stops at \r, giving COM1.
    const size_t at = text.find("\n" + key + "=", section);
    if (at == std::string::npos || at > end)
        return "<none>";
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}
