/*
 * Starts the TNC_SIM_PATH binary with posix_spawn, either as a long-running SimProcess or as a
 * one-shot run whose stdout is captured. SimProcess keeps reaped_ and status_ shared between
 * running and waitExit, so the child is reaped only once and its status is kept afterwards. The
 * destructor sends SIGTERM to a simulator that is still running and falls back to SIGKILL.
 */
#include "sim_process.h"

#include "support/process_wait.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// argv[0] is the binary's path. The other entries point into args, which outlives the posix_spawn
// call.
pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    std::string path = TNC_SIM_PATH;
    argv.push_back(path.data());
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn reports failure through a nonzero return value rather than through errno.
    if (posix_spawn(&pid, path.c_str(), actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + path);
    return pid;
}

} // namespace

SimProcess::SimProcess(const std::vector<std::string>& args) : pid_(spawn(args, nullptr)) {}

// Waits up to 5 s after SIGTERM, then up to 5 s more after SIGKILL.
SimProcess::~SimProcess() {
    if (running()) {
        signal(SIGTERM);
        if (!waitExit(5000)) {
            signal(SIGKILL);
            waitExit(5000);
        }
    }
}

// WNOHANG makes this a check without blocking. Once the child is reaped, its status_ is kept and
// waitpid is not called on it again.
bool SimProcess::running() {
    if (reaped_)
        return false;
    pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_)
        reaped_ = true;
    return !reaped_;
}

// No signal is sent after reaping, because the pid may by then belong to another process.
void SimProcess::signal(int sig) {
    if (!reaped_)
        kill(pid_, sig);
}

void SimProcess::pause() {
    signal(SIGSTOP);
    int status = 0;
    // WUNTRACED makes waitpid return once the stop is reported, so the child is surely stopped
    // when pause returns.
    waitpid(pid_, &status, WUNTRACED);
}

std::optional<int> SimProcess::waitExit(int timeoutMs) {
    if (!reaped_) {
        const int code = WaitForExit(pid_, timeoutMs);
        if (code < 0)
            return std::nullopt;
        reaped_ = true;
        // A code below 128 is rebuilt as a normal exit status, and anything above as a signal
        // number plus 128. So a code of 1 gives exit code 1, while 143 becomes signal 15 and
        // waitExit returns nullopt. A negative code means the child is still running and is left
        // unreaped.
        status_ = code < 128 ? (code << 8) : (code - 128);
    }
    if (!WIFEXITED(status_))
        return std::nullopt;
    return WEXITSTATUS(status_);
}

std::string RunSimToEnd(const std::vector<std::string>& args, int* exitCode) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout goes to the pipe's write end, and the child gets no copy of the read end.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read see end of file once the child exits.
    close(fds[1]);
    std::string out;
    char buf[4096];
    // A --get ends at once; ten seconds is a generous bound for a stuck one.
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    kill(pid, SIGKILL); // no effect on a process that has finished but not been reaped
    int status = 0;
    waitpid(pid, &status, 0);
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
