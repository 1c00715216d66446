#pragma once
// Runs the whole program in this test process, the way its main() does, with
// COM1 wired to a pseudo-terminal the test holds and every message box and
// beep recorded (and answered) instead of shown.
#include "platform/msgbox/msgbox.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"

#include <functional>
#include <string>
#include <vector>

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

    // Lets the event loop run for ms milliseconds.
    static void Pump(int ms);
    // Bytes the TNC end received: waits up to timeoutMs for the first, then
    // until quietMs pass without more, keeping the event loop running.
    std::string Wire(int timeoutMs = 1000, int quietMs = 100);
    // The texts of the boxes shown so far, "caption: text" each.
    std::vector<std::string> BoxTexts() const;

private:
    MessageBoxHandler oldBox_;
    BeepHandler oldBeep_;
};
