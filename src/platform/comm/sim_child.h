#pragma once
// The TNC simulator as a child process on a pseudo-terminal of the port's own.
#include "platform/comm/open_failure.h"
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class SimChild {
public:
    // Opens a pseudo-terminal pair and starts "tnc-sim --line <slave> args...".
    // The master, for the port, goes to master; nullptr and err on failure.
    static std::unique_ptr<SimChild> Start(const std::vector<std::string>& args, int& master,
                                           OpenFailure& err);
    // Stops the simulator (SIGTERM, a bounded wait, then SIGKILL) and reaps it.
    ~SimChild();
    SimChild(const SimChild&) = delete;
    SimChild& operator=(const SimChild&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& linePath() const { return slavePath_; }
    // Readable once the simulator has ended; -1 where the kernel cannot tell.
    int exitFd() const { return pidfd_; }
    // The simulator ended by itself: reap it and let go of our hold on the
    // line, so that the port sees the hang-up. Returns how it ended.
    std::string reapExited();

private:
    SimChild(pid_t pid, int slave, std::string slavePath);
    void stop();

    pid_t pid_ = -1;
    int pidfd_ = -1;
    // Held open so that the master does not report a hang-up before the
    // simulator has opened the line.
    int slave_ = -1;
    std::string slavePath_;
};
