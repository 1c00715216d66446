/*
 * Waits on two kinds of kernel descriptors with poll: a pidfd opened for a child, which turns
 * readable when the child ends, and an inotify descriptor watching one folder. WaitForExit opens
 * and closes its pidfd within each call and reaps the child only after poll reports the end.
 * FolderWatch holds its inotify descriptor from construction to destruction.
 */
#include "support/process_wait.h"

#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

int ExitCode(int status) {
    // A normal exit gives its own status, and a child killed by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int WaitForExit(pid_t child, int timeoutMs) {
    // A pidfd becomes readable when the process ends.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidfd < 0)
        throw std::runtime_error("pidfd_open failed");
    const bool ended = Readable(pidfd, timeoutMs);
    close(pidfd);
    int status = 0;
    // waitpid runs only after the pidfd turned readable, so it returns at once; on a timeout the
    // child is neither waited for nor reaped.
    if (!ended || waitpid(child, &status, 0) != child)
        return -1;
    return ExitCode(status);
}

FolderWatch::FolderWatch(const char* folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder, IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
        throw std::runtime_error("cannot watch the folder");
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0)
        close(fd_);
}

bool FolderWatch::WaitForChange(int timeoutMs) {
    if (!Readable(fd_, timeoutMs))
        return false;
    alignas(inotify_event) char events[4096];
    // The descriptor is non-blocking, so this drains every queued event and stops when read fails
    // with nothing left; the next call then waits only for new changes.
    while (read(fd_, events, sizeof events) > 0) {
    }
    return true;
}
