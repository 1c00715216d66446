/*
 * RunProcess spawns a program with its standard output and error on two pipes, reads both with
 * poll until each reaches end of file, then reaps it; when both stay quiet past the timeout the
 * child is killed and reported with exit code -1. StartProcess spawns without redirections and
 * leaves waiting to the caller. EnvironmentEntries builds, from the test's own variables, the
 * NAME=value list both take.
 */
#include "support/process_run.h"
#include "support/process_wait.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// The pointers point into the strings, so they are valid only while the strings live and stay
// unchanged.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const posix_spawn_file_actions_t* actions) {
    pid_t pid = -1;
    // The temporary vectors live until the end of this full expression, so their pointers hold
    // through posix_spawn. argv[0] is used as a path without a PATH search, and env replaces the
    // environment entirely.
    if (posix_spawn(&pid, argv.at(0).c_str(), actions, nullptr, Pointers(argv).data(),
                    Pointers(env).data()) != 0)
        return -1;
    return pid;
}

// Reads both pipes until both are closed or the time is up.
bool DrainPipes(int outFd, int errFd, ProcessOutput& result, int timeoutMs) {
    // The timeout applies to each poll, that is to each quiet stretch, not to the whole run: with
    // 30000 ms, a program that prints every 20 seconds is never cut off here.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, timeoutMs) <= 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe is marked with fd -1, which poll also ignores on later rounds.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            // A read of 0 (end of file, as after a hang-up) or an error closes that stream.
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

} // namespace

ProcessOutput RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int timeoutMs) {
    int out[2], err[2];
    // Close-on-exec keeps the originals out of the child; the dup2 copies on descriptors 1 and 2
    // do not carry the flag, so the child holds only those.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the program's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const pid_t pid = Spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write ends, or the reads would never see end of file.
    close(out[1]);
    close(err[1]);
    ProcessOutput result;
    // The pipes are drained only when the spawn succeeded.
    const bool ended = pid > 0 && DrainPipes(out[0], err[0], result, timeoutMs);
    close(out[0]);
    close(err[0]);
    // The throw comes after the read ends are closed, so a failed start leaks no descriptor.
    if (pid <= 0)
        throw std::runtime_error("cannot start " + argv.at(0));
    if (!ended)
        kill(pid, SIGKILL);
    // Reaps the child, waiting up to timeoutMs again; after SIGKILL this collects the killed
    // process.
    const int code = WaitForExit(pid, timeoutMs);
    // A killed run reports -1 whatever the wait gave.
    result.exitCode = ended ? code : -1;
    return result;
}

pid_t StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    return Spawn(argv, env, nullptr);
}

// Names that are not set are skipped; a name set to an empty value gives "NAME=".
std::vector<std::string> EnvironmentEntries(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    for (const std::string& name : names)
        if (const char* value = std::getenv(name.c_str()))
            entries.push_back(name + "=" + value);
    return entries;
}
