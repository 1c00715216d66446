// The receive benchmark: the same stream of TNC output through a
// pseudo-terminal into cat (the line's limit), picocom and Corvel/3.1 with
// disk capture on, in one run.
//
//   receive_bench [MEGABYTES [ROUNDS]]   measure (default 20 MB, and Corvel at a
//                                        tenth of it; median of 3 rounds)
//   receive_bench --program ...    the program side (run by the benchmark itself)
#include "program_side.h"
#include "readers.h"
#include "tnc_stream.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string SelfPath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

void PrintRow(const char* reader, double mb, const Figures& f) {
    if (!f.ok) {
        std::printf("%-34s  failed %s\n", reader, f.detail.c_str());
        return;
    }
    std::printf("%-34s %8.1f %10.4f %9.1f\n", reader, mb / f.seconds, f.cpuSeconds / mb, f.peakMB);
}

// The median of each figure over the rounds; the peak is the highest.
Figures Median(std::vector<Figures> rounds) {
    Figures m;
    m.ok = !rounds.empty() &&
           std::all_of(rounds.begin(), rounds.end(), [](const Figures& f) { return f.ok; });
    if (!m.ok) {
        for (const Figures& f : rounds)
            if (!f.ok)
                m.detail = f.detail;
        return m;
    }
    const auto middle = [&](auto field) {
        std::vector<double> values;
        for (const Figures& f : rounds)
            values.push_back(f.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    m.seconds = middle(&Figures::seconds);
    m.cpuSeconds = middle(&Figures::cpuSeconds);
    for (const Figures& f : rounds)
        m.peakMB = std::max(m.peakMB, f.peakMB);
    m.detail = rounds[rounds.size() / 2].detail;
    return m;
}

int Measure(double mb, int rounds) {
    const double smallMb = mb / 10;
    const std::string stream = MakeTncStream(static_cast<std::size_t>(mb * 1024 * 1024));
    const std::string small = MakeTncStream(static_cast<std::size_t>(smallMb * 1024 * 1024));
    const std::string self = SelfPath();

    // Rounds take turns, so that a busy moment of the machine falls on all of them alike.
    std::vector<Figures> cats, picocoms, corvels, corvelsSmall;
    for (int round = 0; round < rounds; ++round) {
        cats.push_back(MeasureCat(stream));
        picocoms.push_back(MeasurePicocom(stream));
        corvels.push_back(MeasureCorvel(self, stream));
        corvelsSmall.push_back(MeasureCorvel(self, small));
    }
    const Figures cat = Median(cats);
    const Figures picocom = Median(picocoms);
    const Figures corvel = Median(corvels);
    const Figures corvelSmall = Median(corvelsSmall);

    std::printf("%.0f MB of TNC output through a pseudo-terminal (MB = 2^20 bytes), "
                "median of %d rounds\n\n",
                mb, rounds);
    std::printf("%-34s %8s %10s %9s\n", "reader", "MB/s", "CPU s/MB", "peak MB");
    PrintRow("cat > /dev/null (line limit)", mb, cat);
    PrintRow("picocom > /dev/null", mb, picocom);
    PrintRow("corvel31, disk capture on", mb, corvel);
    char smallRow[64];
    std::snprintf(smallRow, sizeof smallRow, "corvel31, disk capture on, %.0f MB", smallMb);
    PrintRow(smallRow, smallMb, corvelSmall);

    std::printf("\n%s\n", corvel.detail.c_str());
    if (corvel.ok && picocom.ok)
        std::printf("corvel31 / picocom: speed %.2fx, CPU per MB %.2fx\n",
                    picocom.seconds / corvel.seconds, corvel.cpuSeconds / picocom.cpuSeconds);
    if (corvel.ok && cat.ok)
        std::printf("corvel31 / cat: speed %.2fx\n", cat.seconds / corvel.seconds);
    if (corvel.ok && corvelSmall.ok)
        std::printf("corvel31 peak memory: %.1f MB for %.0f MB, %.1f MB for %.0f MB\n",
                    corvel.peakMB, mb, corvelSmall.peakMB, smallMb);
    return cat.ok && picocom.ok && corvel.ok && corvelSmall.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string(argv[1]) == "--program") {
        ProgramSide side{argv[2], argv[3], argv[4], std::strtoull(argv[5], nullptr, 10),
                         std::atoi(argv[6])};
        return RunProgramSide(side);
    }
    const double mb = argc > 1 ? std::atof(argv[1]) : 20;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (mb <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: %s [MEGABYTES [ROUNDS]]\n", argv[0]);
        return 2;
    }
    return Measure(mb, rounds);
}
