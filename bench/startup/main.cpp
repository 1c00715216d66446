// The start-up benchmark: Corvel/3.1 started as "corvel31 COM1" offscreen,
// with COM1 on a pseudo-terminal held here, timed to its first drawn window
// and to the first byte on the line; beside it a minimal Qt main window,
// and one that draws text, started and timed the same way. They are started
// in turn, so whatever else loads the machine weighs on all alike.
// Usage: startup_bench CORVEL31 MINIMAL_WINDOW [RUNS]
#include "start_timing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// The line: this side keeps the master, and a descriptor of the slave so
// that the line never hangs up between two starts.
class Line {
public:
    Line() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
        path_ = ptsname(master_);
        slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        if (slave_ < 0)
            throw std::runtime_error(path_ + ": " + std::strerror(errno));
    }
    ~Line() {
        ::close(slave_);
        ::close(master_);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    int Master() const { return master_; }
    const std::string& Path() const { return path_; }
    // What the last run sent (its start and its goodbye) is not the next one's.
    void Drain() const {
        char buf[4096];
        while (::read(master_, buf, sizeof buf) > 0) {
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// A configuration folder of the benchmark's own, COM1 wired to the line.
std::string MakeConfig(const Line& line) {
    std::string root = (std::filesystem::temp_directory_path() / "corvel-startup-XXXXXX").string();
    if (!mkdtemp(root.data()))
        throw std::runtime_error("mkdtemp failed");
    std::filesystem::create_directories(root + "/corvel31");
    std::ofstream(root + "/corvel31/system.ini") << "[devices]\nCOM1=" << line.Path() << "\n";
    return root;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Samples {
    std::vector<double> programFrame, programByte, minimalFrame, textFrame;
};

// The three programs in an order that turns with each round.
void OneRound(const std::string& corvel, const std::string& minimal,
              const std::vector<std::string>& env, const Line& line, int round, Samples* keep) {
    const auto runProgram = [&] {
        const StartTimes t = TimeOneStart({corvel, "COM1"}, env, line.Master());
        line.Drain();
        if (keep) {
            keep->programFrame.push_back(t.firstFrameMs);
            keep->programByte.push_back(*t.firstByteMs);
        }
    };
    const auto runMinimal = [&] {
        const StartTimes t = TimeOneStart({minimal}, env, -1);
        if (keep)
            keep->minimalFrame.push_back(t.firstFrameMs);
    };
    const auto runText = [&] {
        const StartTimes t = TimeOneStart({minimal, "text"}, env, -1);
        if (keep)
            keep->textFrame.push_back(t.firstFrameMs);
    };
    const std::function<void()> order[] = {runProgram, runMinimal, runText};
    for (int i = 0; i < 3; ++i)
        order[(round + i) % 3]();
}

void Row(const char* what, double ms, double minimal, double text) {
    std::printf("%-40s %9.1f %10.2f %10.2f\n", what, ms, ms / minimal, ms / text);
}

void Report(const Samples& s) {
    const double minimal = Median(s.minimalFrame);
    const double text = Median(s.textFrame);
    std::printf("\nmedians of %zu starts each %18s %10s %10s\n", s.minimalFrame.size(), "ms",
                "x minimal", "x text");
    Row("minimal Qt window, first frame", minimal, minimal, text);
    Row("minimal window with text, first frame", text, minimal, text);
    Row("corvel31 COM1, first byte on the line", Median(s.programByte), minimal, text);
    Row("corvel31 COM1, first frame", Median(s.programFrame), minimal, text);
    std::printf("(fastest: minimal %.1f ms, with text %.1f ms, corvel31 %.1f ms)\n",
                *std::min_element(s.minimalFrame.begin(), s.minimalFrame.end()),
                *std::min_element(s.textFrame.begin(), s.textFrame.end()),
                *std::min_element(s.programFrame.begin(), s.programFrame.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench CORVEL31 MINIMAL_WINDOW [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    try {
        Line line;
        const std::string config = MakeConfig(line);
        const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                              "XDG_CONFIG_HOME=" + config,
                                              "CORVEL31_FIRST_FRAME_MARK=1"};
        // A first start of each writes the profile and warms the caches.
        OneRound(argv[1], argv[2], env, line, 0, nullptr);
        Samples samples;
        for (int i = 0; i < runs; ++i) {
            OneRound(argv[1], argv[2], env, line, i, &samples);
            std::fprintf(stderr, "\rround %d of %d", i + 1, runs);
        }
        std::filesystem::remove_all(config);
        Report(samples);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
