#pragma once
// The whole program on a pseudo-terminal (see program_run.h), with the
// main window's menu at hand: commands as a user picks them, and the state
// of each item.
#include "app/main_window.h"
#include "app/program_run.h"

#include <functional>
#include <string>

class ControlRun : public ProgramRun {
public:
    using ProgramRun::ProgramRun;

    static TMainWindow* Main();
    // Picks the menu command, as a click on its item does.
    static void Command(UINT id);
    static bool Checked(UINT id);
    static bool Grayed(UINT id);
    // Exactly n bytes from the TNC's end of the line, the event loop running
    // meanwhile; fewer only if they did not come within two seconds.
    std::string WireBytes(size_t n);
    // The text of the receive log.
    static std::string LogText();
    // Lets the program run until done() holds; false after timeoutMs.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Replaces the system profile: COM1 on the pseudo-terminal, more devices
    // ("LPT1=/path\n") and more sections ("[windows]\ndevice=...\n").
    void WriteSystemProfile(const std::string& devices, const std::string& sections);
};
