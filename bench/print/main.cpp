// The print spooler's cost to the receive path. The same TNC output, in the
// receive path's chunks of at most 500 bytes, goes
//   - to a capture file with _lwrite (the baseline: the receive path writes
//     every chunk there when capture is on),
//   - into a CUPS job with WriteSpool while the print server takes it,
//   - into a CUPS job with WriteSpool while the server is held stopped, until
//     the spooler's megabyte is full,
// on a print server of the benchmark's own whose queue prints into a file.
// For each it prints the time one call takes (median, 99th percentile,
// longest) and the calls' throughput; then how long OpenJob and CloseJob
// took and when the printed file held every byte.
//
//   print_bench [MEGABYTES]   (default 20)
#include "platform/files/files.h"
#include "platform/print/print.h"
#include "support/event_wait.h"
#include "support/private_cupsd.h"
#include "tnc_stream.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t Chunk = 500;
// The text comes no faster than the program's receive path takes it from a
// line (about 45 MB/s, bench/receive); a TNC's line carries at most 11.5 KB/s.
constexpr double Pace = 40;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Calls {
    std::vector<double> ms; // one per call
    std::size_t bytes = 0;
    bool ok = true;
};

// Hands the stream to write in chunks, timing each call, until it fails; at
// most at the pace of mbPerSecond (0: as fast as the calls go).
Calls Time(const std::string& stream, double mbPerSecond,
           const std::function<bool(const char*, int)>& write) {
    Calls calls;
    const auto began = Clock::now();
    for (std::size_t at = 0; at < stream.size(); at += Chunk) {
        if (mbPerSecond > 0 && at % (128 * Chunk) == 0)
            std::this_thread::sleep_until(
                began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                            static_cast<double>(at) / 1048576 / mbPerSecond)));
        const int n = static_cast<int>(std::min(Chunk, stream.size() - at));
        const auto start = Clock::now();
        const bool ok = write(stream.data() + at, n);
        calls.ms.push_back(Ms(Clock::now() - start));
        if (!ok) {
            calls.ok = false;
            break;
        }
        calls.bytes += static_cast<std::size_t>(n);
    }
    return calls;
}

void PrintRow(const char* writer, Calls calls) {
    std::sort(calls.ms.begin(), calls.ms.end());
    double total = 0;
    for (double ms : calls.ms)
        total += ms;
    const auto at = [&](double share) {
        return calls
            .ms[std::min(calls.ms.size() - 1,
                         static_cast<std::size_t>(share * static_cast<double>(calls.ms.size())))];
    };
    std::printf("%-40s %8zu %9.4f %9.4f %9.3f %9.1f\n", writer, calls.ms.size(), at(0.5), at(0.99),
                calls.ms.back(), static_cast<double>(calls.bytes) / 1048576 / (total / 1000));
}

Calls Capture(const std::string& stream, const std::string& folder) {
    OFSTRUCT of{};
    const HFILE file = OpenFile((folder + "/capture.txt").c_str(), &of, OF_CREATE);
    Calls calls = Time(stream, Pace, [&](const char* data, int n) {
        return _lwrite(file, data, static_cast<UINT>(n)) == n;
    });
    _lclose(file);
    return calls;
}

} // namespace

int main(int argc, char** argv) {
    const double mb = argc > 1 ? std::atof(argv[1]) : 20;
    QCoreApplication app(argc, argv);
    const std::string stream = MakeTncStream(static_cast<std::size_t>(mb * 1048576));
    PrivateCupsd cups;

    const Calls capture = Capture(stream, cups.folder());

    auto start = Clock::now();
    const HPJOB job = OpenJob("print bench");
    const double openMs = Ms(Clock::now() - start);
    if (job < 0) {
        std::printf("OpenJob failed: %s\n", SpoolErrorText());
        return 1;
    }
    const Calls spooled =
        Time(stream, Pace, [&](const char* data, int n) { return WriteSpool(job, data, n) == n; });
    start = Clock::now();
    const bool closed = CloseJob(job) > 0;
    const double closeMs = Ms(Clock::now() - start);
    const bool printed =
        RunEventsUntil([&] { return cups.printed().size() == stream.size(); }, 120000);
    const double printedMs = Ms(Clock::now() - start);

    // The job is taken first; then the server is held.
    const HPJOB held = OpenJob("print bench, server held");
    cups.Pause();
    Calls stalled;
    if (held > 0) {
        stalled = Time(stream, 0,
                       [&](const char* data, int n) { return WriteSpool(held, data, n) == n; });
        CloseJob(held);
    }
    cups.Resume();

    std::printf("%.0f MB of TNC output in chunks of %zu bytes, at most %.0f MB/s (the held "
                "server: at full speed)\n\n",
                mb, Chunk, Pace);
    // MB/s counts only the time spent in the calls.
    std::printf("%-40s %8s %9s %9s %9s %9s\n", "writer", "calls", "median ms", "p99 ms", "max ms",
                "MB/s");
    PrintRow("_lwrite to a capture file (baseline)", capture);
    PrintRow("WriteSpool, server taking the text", spooled);
    if (held > 0)
        PrintRow("WriteSpool, server held stopped", stalled);
    else
        std::printf("%-40s  OpenJob failed on the held server: %s\n", "WriteSpool, server held",
                    SpoolErrorText());
    std::printf("\nOpenJob %.1f ms; CloseJob %.1f ms (%s); every byte printed %s after it "
                "began: %.0f ms\n",
                openMs, closeMs, closed ? "ended well" : SpoolErrorText(), printed ? "yes," : "NO,",
                printedMs);
    if (held > 0)
        std::printf("Held server: %zu bytes taken before the spooler's megabyte was full (%s)\n",
                    stalled.bytes, stalled.ok ? "never full" : "then refused, as it should");
    return closed && printed ? 0 : 1;
}
