#pragma once
// Runs the whole program in this test process, the way its main() does, with
// COM1 wired to a pseudo-terminal the test holds and every message box and
// beep recorded (and answered) instead of shown. While it runs, a test picks
// menu commands as a user would, reads the menu's state and the receive log,
// and reads the exact bytes the TNC received.
#include "harness/dialog_user.h"
#include "platform/msgbox/msgbox.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"

#include <functional>
#include <string>
#include <vector>

class TMainWindow;
class TMyEdit;
class QPlainTextEdit;

class ProgramRun {
public:
    // Writes system.ini: COM1 is the pty (9600,n,8,1,x unless ports says otherwise).
    explicit ProgramRun(const std::string& ports = "COM1:=9600,n,8,1,x");
    ~ProgramRun();

    TempConfig config;
    PtyPair tnc;
    std::vector<MessageBoxCall> boxes;
    int beeps = 0;
    // Answers each box; the default presses OK (or Yes).
    std::function<int(const MessageBoxCall&)> answer;

    // Starts the program with the command line and runs whileRunning once the
    // message loop is up; if the main window is still there afterwards, the
    // program is ended with Exit. Returns WinMain's result.
    int Run(const std::string& commandLine, const std::function<void()>& whileRunning = {});
    // Run("COM1"), with the XON of the port's opening read before
    // whileRunning starts: what the TNC receives afterwards is the test's.
    void RunOnOpenedPort(const std::function<void()>& whileRunning);
    // Replaces the system profile: COM1 on the pseudo-terminal, more devices
    // ("LPT1=/path\n") and more sections ("[windows]\ndevice=...\n").
    void WriteSystemProfile(const std::string& devices, const std::string& sections);

    // Lets the program run until done() holds; false after timeoutMs. It
    // sleeps in the event loop between looks, never spins.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000);

    // Bytes the TNC end received: waits up to timeoutMs for the first, then
    // until quietMs pass without more, the program running meanwhile.
    std::string Wire(int timeoutMs = 1000, int quietMs = 100);
    // Exactly n bytes from the TNC end, the program running meanwhile; fewer
    // only if they did not come within two seconds.
    std::string WireBytes(size_t n);

    // The main window, its menu and its log.
    static TMainWindow* Main();
    // Picks the menu command, as a click on its item does.
    static void Command(UINT id);
    static bool Checked(UINT id);
    static bool Grayed(UINT id);
    static TMyEdit& Log();
    static QPlainTextEdit* LogView();
    static std::string LogText();

    // Opens a dialog with its menu command and does what a user would, in
    // order (usually ending with Click(IDOK)). A dialog still open afterwards
    // is left open for a modeless one and cancelled for a modal one, which
    // *stayedOpen tells. Returns the bytes the TNC received meanwhile. The
    // command goes to window (the main window when 0).
    std::string UseDialog(UINT command, const char* resourceName,
                          const std::vector<ControlAction>& actions, bool* stayedOpen = nullptr,
                          HWND window = nullptr);

    // The texts of the boxes shown so far, "caption: text" each.
    std::vector<std::string> BoxTexts() const;
    // An entry of the profile's [Corvel31] section as the file holds it
    // (after the program has ended); "<none>" when it is missing.
    std::string ProfileEntry(const std::string& key,
                             const std::string& profile = "corvel31.ini") const;

private:
    MessageBoxHandler oldBox_;
    BeepHandler oldBeep_;
};
