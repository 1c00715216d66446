/*
 * Measures the process's CPU time across one event-loop run that a single-shot timer ends.
 */
#include "support/idle_cpu.h"

#include <QEventLoop>
#include <QTimer>
#include <time.h>

namespace {

double ProcessCpuSeconds() {
    timespec ts{};
    // CLOCK_PROCESS_CPUTIME_ID counts every thread of the process, so a busy helper thread shows
    // in the figure too.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace

double CpuSecondsWhileEventsRun(int ms) {
    const double before = ProcessCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return ProcessCpuSeconds() - before;
}
