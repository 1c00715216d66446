/*
 * Runs each reader on the same stream through a fresh raw pseudo-terminal and collects Figures.
 * cat and picocom go through FeedToNullReader, which writes the stream into the master and counts
 * the run as done once nothing waits on the slave three looks in a row. The program runs as this
 * benchmark's own binary with --program, and it is done once its capture file holds the whole
 * stream; a pipe carries its ready, complete and done lines. Each reader runs in its own session
 * and is stopped with SIGTERM. Its peak memory is read from /proc before that, and its CPU time
 * comes from wait4 after.
 */
#include "readers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Converts a timeval to seconds, e.g. 2 s and 500000 µs give 2.5.
double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// A pseudo-terminal in raw mode; this side keeps the master and, to look at
// what is still waiting for the reader, a descriptor of the slave.
class Pty {
public:
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
        path_ = ptsname(master_);
        slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0)
            throw std::runtime_error(path_ + ": " + std::strerror(errno));
        // Both ends go raw, so no byte is translated, echoed or held back for line editing.
        for (int fd : {master_, slave_}) {
            termios tio{};
            tcgetattr(fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(fd, TCSANOW, &tio);
        }
    }
    ~Pty() {
        ::close(slave_);
        ::close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    const std::string& Path() const { return path_; }
    // FIONREAD on the slave counts bytes written to the master and not yet read. An ioctl failure
    // gives -1, which is never taken as quiet.
    int Waiting() const {
        int n = 0;
        return ioctl(slave_, FIONREAD, &n) == 0 ? n : -1;
    }
    // Blocks while the reader lags: the line's own back-pressure.
    bool Write(const std::string& stream) {
        // At most 64 KiB per call. A partial write moves done on by what went, EINTR retries, and
        // a write of 0 or an error gives false.
        for (std::size_t done = 0; done < stream.size();) {
            const std::size_t piece = std::min<std::size_t>(65536, stream.size() - done);
            const ssize_t n = ::write(master_, stream.data() + done, piece);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// A child in a session of its own (picocom signals its process group).
pid_t Spawn(const std::vector<std::string>& args, int in, int out, int err) {
    // The parent gets the pid back (-1 if fork failed). The child takes the three descriptors as
    // stdin, stdout and stderr.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // A new session, so that signals picocom sends to its process group stay away from this
    // process.
    setsid();
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(errno));
    // _exit leaves the parent's buffered output and exit handlers alone in the failed child.
    _exit(127);
}

// The high-water mark of the reader's own memory since it started (read
// before it ends; a child's rusage would count what it shared with this
// process before exec).
double PeakMB(pid_t pid) {
    // VmHWM is given in kB, so "VmHWM: 10240 kB" gives 10.0 MB. When the line is missing the
    // result is 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

struct Ended {
    double cpuSeconds = 0;
    double peakMB = 0;
};

Ended Stop(pid_t pid) {
    // Read before the kill, because once the child is reaped its /proc entry is gone.
    const double peak = PeakMB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and hands back its rusage, which gives the CPU time.
    wait4(pid, &status, 0, &usage);
    return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), peak};
}

// Checks every half millisecond; gives false once the deadline has passed without done.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// For readers that write to /dev/null: done once the line has nothing left
// waiting, three looks in a row (bytes still inside the terminal layer show
// up in between).
Figures FeedToNullReader(const std::vector<std::string>& args, const std::string& stream,
                         bool keepInputOpen) {
    Pty pty;
    std::vector<std::string> full = args;
    full.push_back(pty.Path());
    int input[2];
    if (pipe(input) != 0)
        throw std::runtime_error("pipe");
    const int devNull = ::open("/dev/null", O_RDWR);
    // With keepInputOpen the reader's stdin is the pipe, whose write end stays open here until
    // after Stop; otherwise stdin is /dev/null.
    const pid_t pid = Spawn(full, keepInputOpen ? input[0] : devNull, devNull, devNull);
    ::close(input[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the reader opens the line

    Figures f;
    const auto start = Clock::now();
    // The timing starts at the first write, and Write blocks whenever the reader falls behind.
    f.ok = pty.Write(stream);
    int quiet = 0;
    f.ok = f.ok && WaitFor(
                       [&] {
                           // Any look that finds bytes waiting resets the count: looks of 0, 0, 5,
                           // 0, 0, 0 finish on the sixth.
                           quiet = pty.Waiting() == 0 ? quiet + 1 : 0;
                           return quiet >= 3;
                       },
                       60000);
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const Ended ended = Stop(pid);
    f.cpuSeconds = ended.cpuSeconds;
    f.peakMB = ended.peakMB;
    ::close(input[1]);
    ::close(devNull);
    return f;
}

std::size_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

// One byte per poll. Returns the line without its '\n', or whatever came before a timeout or end
// of file.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    char c = 0;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

Figures MeasureCat(const std::string& stream) {
    // sh -c makes the pseudo-terminal's path, appended as the last argument, into $0.
    return FeedToNullReader({"sh", "-c", "exec cat < \"$0\""}, stream, false);
}

Figures MeasurePicocom(const std::string& stream) {
    // picocom ends when its keyboard input ends, so it gets a pipe that stays open.
    return FeedToNullReader(
        {"picocom", "--quiet", "--nolock", "--noinit", "--noreset", "--baud", "115200"}, stream,
        true);
}

Figures MeasureCorvel(const std::string& self, const std::string& stream) {
    Pty pty;
    char folder[] = "/tmp/corvel-bench-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("mkdtemp");
    const std::string dir = folder;
    const std::string capture = dir + "/capture.txt";
    int report[2];
    if (pipe(report) != 0)
        throw std::runtime_error("pipe");
    const int devNull = ::open("/dev/null", O_RDWR);
    const int log = ::open((dir + "/program.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Seven arguments, matching main's --program branch. The child inherits report[1] across fork
    // and exec and writes to it by number.
    const pid_t pid = Spawn({self, "--program", pty.Path(), dir, capture,
                             std::to_string(stream.size()), std::to_string(report[1])},
                            devNull, log, log);
    ::close(report[1]);

    Figures f;
    // Closing the write end above means a child that dies gives end of file here instead of a
    // hang.
    const std::string ready = ReadLine(report[0], 30000);
    if (ready.rfind("ready ", 0) == 0) {
        const auto start = Clock::now();
        f.ok = pty.Write(stream) &&
               WaitFor([&] { return FileSize(capture) >= stream.size(); }, 120000);
        f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The program notes its CPU once it sees the capture complete.
        f.ok = f.ok && ReadLine(report[0], 10000) == "complete";
    }
    const Ended ended = Stop(pid);
    f.peakMB = ended.peakMB;
    // The program writes the done line only after WinMain returns, so it is read after Stop.
    std::istringstream done(ReadLine(report[0], 10000));
    std::string word;
    double readyCpu = 0;
    double doneCpu = 0;
    int updates = 0;
    int replacements = 0;
    double stallMs = 0;
    if (done >> word >> readyCpu >> doneCpu >> updates >> replacements >> stallMs &&
        word == "done") {
        // CPU time counted from ready to the capture holding every byte, leaving out start-up and
        // shut-down.
        f.cpuSeconds = doneCpu - readyCpu;
        char detail[200];
        std::snprintf(detail, sizeof detail,
                      "log view: %d document changes (%.0f a second), %d whole-text replacements, "
                      "longest event-loop stall %.0f ms",
                      updates, f.seconds > 0 ? updates / f.seconds : 0.0, replacements, stallMs);
        f.detail = detail;
    } else {
        f.ok = false;
        f.detail = "no report from the program; see " + dir + "/program.log";
    }
    // The capture must hold exactly the stream's length, not more.
    f.ok = f.ok && FileSize(capture) == stream.size();
    ::close(report[0]);
    ::close(devNull);
    ::close(log);
    // On failure the folder stays, keeping program.log for a look.
    if (f.ok)
        std::filesystem::remove_all(dir);
    return f;
}
