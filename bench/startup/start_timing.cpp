/*
 * Starts a program with posix_spawn, its stderr on a pipe, and times it from just before the
 * spawn. It stops on a first-frame mark line on that stderr and, when a line master is given, on
 * the first readiness of that master. One poll loop waits on both and drops each descriptor once
 * its answer is in. The child is then sent SIGTERM and reaped.
 */
#include "start_timing.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int TimeoutMs = 30000;
constexpr char Mark[] = "corvel31: first frame at ";

double NowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The pointers point into strings, so strings must stay alive and unchanged while they are used;
// the trailing nullptr ends the list as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
            int stderrWrite) {
    // The extra entries come before the inherited ones, so a lookup that stops at the first match
    // finds them.
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stderr is redirected. The pipe is O_CLOEXEC, so the child keeps just this copy on
    // descriptor 2.
    posix_spawn_file_actions_adddup2(&actions, stderrWrite, STDERR_FILENO);
    auto args = Pointers(argv);
    auto envp = Pointers(env);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path.
    const int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        throw std::runtime_error(argv[0] + ": " + std::strerror(err));
    return pid;
}

// The time in the mark line, once a whole line of it has come.
std::optional<double> FindMark(const std::string& said) {
    const size_t at = said.find(Mark);
    // A newline must follow the mark, so the number is never parsed while half of it is still in
    // the pipe.
    if (at == std::string::npos || said.find('\n', at) == std::string::npos)
        return std::nullopt;
    // sizeof Mark - 1 skips the mark without its terminating NUL.
    return std::strtod(said.c_str() + at + sizeof Mark - 1, nullptr);
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

StartTimes TimeOneStart(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnv, int lineMaster) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const double start = NowSeconds();
    const pid_t pid = Spawn(argv, extraEnv, err[1]);
    // With the parent's write end closed, read returns 0 once the child closes its stderr.
    close(err[1]);

    StartTimes times;
    std::string said;
    std::optional<double> frameAt;
    bool saying = true;
    const auto waitingForByte = [&] { return lineMaster >= 0 && !times.firstByteMs; };
    while (!frameAt || waitingForByte()) {
        std::vector<pollfd> fds;
        // Stderr is watched only until the mark is found and only while it still gives data.
        if (!frameAt && saying)
            fds.push_back({err[0], POLLIN, 0});
        if (waitingForByte())
            fds.push_back({lineMaster, POLLIN, 0});
        // An empty set means stderr ended without a mark and no byte is awaited. Either that or 30
        // s with no event stops the child and throws.
        if (fds.empty() || poll(fds.data(), fds.size(), TimeoutMs) <= 0) {
            Stop(pid);
            close(err[0]);
            throw std::runtime_error(argv[0] +
                                     " showed no window or sent nothing within 30 s;"
                                     " it said:\n" +
                                     said);
        }
        for (const pollfd& p : fds) {
            // POLLHUP also counts, so EOF on stderr gets read and recorded as saying = false.
            if (!(p.revents & (POLLIN | POLLHUP)))
                continue;
            if (p.fd == lineMaster) {
                // The line's bytes stay unread here, because readiness alone gives the time.
                times.firstByteMs = (NowSeconds() - start) * 1000;
                continue;
            }
            char buf[4096];
            const ssize_t n = read(err[0], buf, sizeof buf);
            saying = n > 0;
            if (saying)
                said.append(buf, static_cast<size_t>(n));
            frameAt = FindMark(said);
        }
    }
    // The mark's number is taken as seconds on the same monotonic clock as start.
    times.firstFrameMs = (*frameAt - start) * 1000;
    Stop(pid);
    close(err[0]);
    return times;
}
