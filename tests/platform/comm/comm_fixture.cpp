/*
 * Fixtures for the comm driver tests. PtyPortTest names the pty's slave as COM1 in a fresh
 * system.ini, opens it on request, and in TearDown closes the port and any filler descriptor.
 * fillLine and farEndReads work on the slave and master ends directly, bypassing the driver.
 * ReceiverWindow drains the port on each WM_COMMNOTIFY and records what each notification yielded.
 */
#include "comm_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

void SetDevices(const TempConfig& config, const std::string& entries) {
    config.write("system.ini", "[devices]\n" + entries);
}

void PtyPortTest::SetUp() {
    SetDevices(config, "COM1=" + pty.slavePath() + "\n");
}

void PtyPortTest::TearDown() {
    if (id >= 0)
        CloseComm(id);
    if (filler_ >= 0)
        ::close(filler_);
}

int PtyPortTest::open(UINT cbInQueue, UINT cbOutQueue) {
    id = OpenComm("COM1", cbInQueue, cbOutQueue);
    EXPECT_GE(id, 0) << CommLastErrorText();
    return id;
}

size_t PtyPortTest::fillLine(char filler) {
    // Non-blocking, so a full line shows as EAGAIN instead of stalling the test.
    filler_ = ::open(pty.slavePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(filler_, 0);
    std::string block(4096, filler);
    size_t total = 0;
    // The kernel keeps making a little room in the background for a while
    // (and its poll says "full" before it is), so the line counts as full
    // once a write, tried again after a pause, still finds no room.
    bool paused = false;
    for (;;) {
        ssize_t n = ::write(filler_, block.data(), block.size());
        if (n > 0) {
            total += static_cast<size_t>(n);
            paused = false;
        } else if (errno == EAGAIN && !paused) {
            poll(nullptr, 0, 100);
            paused = true;
        } else {
            break;
        }
    }
    return total;
}

std::string PtyPortTest::farEndReads(size_t n, int timeoutMs) {
    std::string out;
    QElapsedTimer clock;
    clock.start();
    char buf[4096];
    while (out.size() < n && clock.elapsed() < timeoutMs) {
        // Events run between reads so the driver can keep pushing queued bytes out; each read asks
        // only for what is missing, so out never exceeds n.
        QCoreApplication::processEvents();
        pollfd p{pty.master(), POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        ssize_t got = ::read(pty.master(), buf, std::min(sizeof buf, n - out.size()));
        if (got > 0)
            out.append(buf, static_cast<size_t>(got));
    }
    return out;
}

long ReceiverWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COMMNOTIFY)
        return 0;
    lastWParam = wParam;
    lastLParam = lParam;
    // Notification stays off while the handler drains, then is switched back on below unless the
    // port was closed.
    if (switchesNotification)
        EnableCommNotification(id_, nullptr, -1, -1);
    std::string pass;
    char buf[500];
    for (;;) {
        // A negative count is tallied as an error and ends the pass like zero; each pass is
        // recorded, even an empty one.
        int n = ReadComm(id_, buf, chunk_);
        if (n < 0)
            ++readErrors;
        if (n <= 0)
            break;
        pass.append(buf, static_cast<size_t>(n));
    }
    passes.push_back(pass);
    // Only non-zero error flags are kept, so errorFlags lists the passes that met an error.
    if (int flags = GetCommError(id_, nullptr))
        errorFlags.push_back(flags);
    if (closesPort)
        CloseComm(id_);
    else if (switchesNotification)
        reenabled.push_back(EnableCommNotification(id_, this, 1, -1));
    return 0;
}

std::string ReceiverWindow::received() const {
    std::string all;
    for (const auto& pass : passes)
        all += pass;
    return all;
}

UINT InQueue(int id) {
    COMSTAT stat{};
    // Only the queue count is used; the error value GetCommError returns is dropped.
    GetCommError(id, &stat);
    return stat.cbInQue;
}

void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
