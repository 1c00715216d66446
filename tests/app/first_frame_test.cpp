// The start-up benchmark's mark: asked for in the environment, the real
// program says when its first window has been drawn, on the monotonic clock.
#include "support/process_wait.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char Mark[] = "corvel31: first frame at ";

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Starts the program with its standard error on a pipe; returns the pipe.
int StartWithStderr(pid_t& pid) {
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::string path = CORVEL31_PATH;
    std::string port = "COM1";
    char* argv[] = {path.data(), port.data(), nullptr};
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (failed) {
        close(err[0]);
        return -1;
    }
    return err[0];
}

// What the program says until a whole mark line has come (or it stops).
std::string ReadUntilMark(int fd) {
    std::string said;
    for (;;) {
        const size_t at = said.find(Mark);
        if (at != std::string::npos && said.find('\n', at) != std::string::npos)
            return said;
        pollfd p{fd, POLLIN, 0};
        char buf[1024];
        ssize_t n = 0;
        if (poll(&p, 1, 30000) <= 0 || (n = read(fd, buf, sizeof buf)) <= 0)
            return said;
        said.append(buf, static_cast<size_t>(n));
    }
}

TEST(FirstFrameMark, AskedForTheProgramSaysWhenItsWindowWasDrawnAfterThePortOpened) {
    TempConfig cfg;
    PtyPair line;
    cfg.write("system.ini", "[devices]\nCOM1=" + line.slavePath() + "\n");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("CORVEL31_FIRST_FRAME_MARK", "1", 1);

    const double before = Now();
    pid_t program = -1;
    const int err = StartWithStderr(program);
    ASSERT_GE(err, 0);
    const std::string said = ReadUntilMark(err);
    const double after = Now();
    // The port is opened (and XON sent) before the event loop draws the window.
    const std::string sent = line.readAvailable(0, 0);
    kill(program, SIGTERM);
    EXPECT_EQ(WaitForExit(program, 30000), 0);
    close(err);
    unsetenv("CORVEL31_FIRST_FRAME_MARK");

    const size_t at = said.find(Mark);
    ASSERT_NE(at, std::string::npos) << said;
    const double drawn = std::strtod(said.c_str() + at + sizeof Mark - 1, nullptr);
    EXPECT_GT(drawn, before);
    EXPECT_LT(drawn, after);
    EXPECT_EQ(said.find(Mark, at + 1), std::string::npos) << "said more than once:\n" << said;
    EXPECT_EQ(sent.substr(0, 1), "\x11");
}

} // namespace
