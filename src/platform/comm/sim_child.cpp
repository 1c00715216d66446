/*
 * Starts the tnc-sim child on a fresh pseudo-terminal pair, and later stops or reaps it. Start
 * finds the executable, opens the pair, spawns the child with the slave's path and returns the
 * master to the caller. SimChild keeps the pid, a pidfd for noticing the exit, and its own open
 * slave. Either reapExited, after the child ended by itself, or the destructor's stop releases
 * these. CloseFd leaves each descriptor at -1, so whichever of the two runs second finds nothing
 * left to close.
 */
#include "platform/comm/sim_child.h"

#include "platform/comm/comm.h"
#include "platform/comm/line_settings.h"
#include "platform/comm/simulator_path.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// posix_spawn is given the parent's environment through this.
extern char** environ;

namespace {

// A pair whose slave is open (and raw) already; false and errno on failure.
bool OpenPair(int& master, int& slave, std::string& slavePath) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, name, sizeof name) != 0)
        return false;
    slavePath = name;
    slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0)
        return false;
    MakeRaw(master);
    MakeRaw(slave);
    return true;
}

// The child gets default signal handling, an empty mask and no terminal input.
bool Spawn(const std::string& exe, const std::vector<std::string>& args, pid_t& pid, int& err) {
    // The pointers point into args, which stays alive until posix_spawn has returned.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // posix_spawn returns its error number instead of setting errno, so the number comes back in
    // err.
    err = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0;
}

std::string HowItEnded(int status) {
    if (WIFEXITED(status))
        return "tnc-sim exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "tnc-sim was ended by signal " + std::to_string(WTERMSIG(status));
    return "tnc-sim ended";
}

void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

SimChild::SimChild(pid_t pid, int slave, std::string slavePath)
    : pid_(pid), slave_(slave), slavePath_(std::move(slavePath)) {
    // pidfd_open yields -1 where the kernel lacks it; exitFd then reports -1, and stop waits in 10
    // ms sleeps instead of polling.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

std::unique_ptr<SimChild> SimChild::Start(const std::vector<std::string>& args, int& master,
                                          OpenFailure& err) {
    std::string why;
    auto exe = FindSimulator(why);
    if (!exe) {
        err = {IE_HARDWARE, why};
        return nullptr;
    }
    int slave = -1;
    std::string slavePath;
    if (!OpenPair(master, slave, slavePath)) {
        err = {IE_HARDWARE, std::string("pseudo-terminal for tnc-sim: ") + std::strerror(errno)};
        // master may already be open when a later step failed; CloseFd handles both an open
        // descriptor and -1.
        CloseFd(master);
        CloseFd(slave);
        return nullptr;
    }
    // The simulator gets its own path as argv[0], then "--line" and the slave path, then the extra
    // arguments.
    std::vector<std::string> argv{*exe, "--line", slavePath};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = -1;
    int spawnErr = 0;
    if (!Spawn(*exe, argv, pid, spawnErr)) {
        err = {IE_HARDWARE, *exe + ": " + std::strerror(spawnErr)};
        CloseFd(master);
        CloseFd(slave);
        return nullptr;
    }
    return std::unique_ptr<SimChild>(new SimChild(pid, slave, slavePath));
}

SimChild::~SimChild() {
    stop();
}

std::string SimChild::reapExited() {
    int status = 0;
    std::string how = "tnc-sim ended";
    // With WNOHANG a child that cannot be reaped yet keeps pid_ set, so the destructor's stop
    // later sends SIGTERM and reaps it.
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        how = HowItEnded(status);
        pid_ = -1;
    }
    CloseFd(pidfd_);
    CloseFd(slave_);
    return how;
}

void SimChild::stop() {
    CloseFd(slave_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        int status = 0;
        pid_t done = 0;
        // Waits up to one second, polling the pidfd in 50 ms slices when there is one; a child
        // still running after that gets SIGKILL and a blocking wait.
        while ((done = waitpid(pid_, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            if (pidfd_ >= 0) {
                pollfd p{pidfd_, POLLIN, 0};
                poll(&p, 1, 50);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (done == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    CloseFd(pidfd_);
}
