#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The built tnc-sim binary, run as a child process.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess(); // stops the simulator (SIGTERM) if it is still running
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Waits up to timeoutMs for the process to end: its exit code, or
    // nullopt when it is still running (or was killed by a signal).
    std::optional<int> waitExit(int timeoutMs);
    bool running();
    void signal(int sig);
    // Stops the simulator (SIGSTOP) and returns once it has stopped.
    void pause();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// Runs tnc-sim with args to its end and returns what it printed on stdout.
std::string RunSimToEnd(const std::vector<std::string>& args, int* exitCode = nullptr);
