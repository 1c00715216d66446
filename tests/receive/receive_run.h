#pragma once
// The whole program on a pseudo-terminal, with disk capture and a printer
// file switched on, so that a test can feed bytes as the TNC and wait until
// the receive path has handled every one of them: the capture file gets each
// chunk before the log does, in the same pass.
#include "harness/program_run.h"

#include <functional>
#include <string>

class ReceiveRun {
public:
    // Without a flow letter the line passes XON and XOFF as data.
    explicit ReceiveRun(const std::string& ports = "COM1:=9600,n,8,1");

    ProgramRun run;

    // Runs the program on COM1; body runs with capture and printing on and
    // the XON of the port opening already read from the wire.
    void Run(const std::function<void()>& body);

    // Sends bytes as the TNC and lets the program run until the capture file
    // holds everything fed so far. False (with a test failure) if it does not
    // within a generous bound.
    bool Feed(const std::string& bytes);
    std::string Capture() const;
    std::string Printer() const;

    std::string capturePath;
    std::string printerPath;

private:
    std::size_t fed_ = 0;
};
