#include "platform/comm/port.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>

namespace {

std::unique_ptr<QSocketNotifier> MakeWatch(int fd, QSocketNotifier::Type type) {
    auto watch = std::make_unique<QSocketNotifier>(fd, type);
    watch->setEnabled(false);
    return watch;
}

bool HaveEventLoop() {
    return QCoreApplication::instance() != nullptr;
}

} // namespace

// Without an event loop the queue still drains, opportunistically, whenever
// the port is used.
void Port::watchWrites() {
    bool wanted = !failed_ && !closed_ && (priority_ || (!txHeld_ && !tx_.empty()));
    if (!writeWatch_ && wanted && HaveEventLoop()) {
        writeWatch_ = MakeWatch(fd_, QSocketNotifier::Write);
        QObject::connect(writeWatch_.get(), &QSocketNotifier::activated, writeWatch_.get(),
                         [this] { drain(); });
    }
    if (writeWatch_)
        writeWatch_->setEnabled(wanted);
}

void Port::armReads(bool on) {
    if (!readWatch_ && on) {
        readWatch_ = MakeWatch(fd_, QSocketNotifier::Read);
        QObject::connect(readWatch_.get(), &QSocketNotifier::activated, readWatch_.get(),
                         [this] { onReadable(); });
    }
    if (readWatch_)
        readWatch_->setEnabled(on);
}

BOOL Port::enableNotification(HWND hwnd) {
    if (!hwnd) {
        hwnd_ = nullptr;
        armReads(false);
        return TRUE;
    }
    if (failed_ || closed_ || !HaveEventLoop())
        return FALSE;
    hwnd_ = hwnd;
    passBudget_ = -1;
    armReads(!plainFile_); // a file never has anything to receive
    return TRUE;
}

// One notification per arming: the watch stays off until the window asks
// again (or has read everything that was waiting), so neither a flood nor a
// hung-up line that stays readable can keep the event loop spinning here.
void Port::onReadable() {
    auto keep = shared_from_this(); // the handler may close the port
    armReads(false);
    if (!IsWindow(hwnd_)) {
        hwnd_ = nullptr;
        return;
    }
    passBudget_ = inQueueSize_;
    drainedInPass_ = false;
    ++dispatchDepth_;
    SendMessage(hwnd_, WM_COMMNOTIFY, static_cast<WPARAM>(id_), CN_RECEIVE);
    --dispatchDepth_;
    bool rearmed = readWatch_ && readWatch_->isEnabled();
    if (!closed_ && !failed_ && hwnd_ && !rearmed && drainedInPass_) {
        passBudget_ = -1;
        armReads(true);
    }
}

void Port::watchSimulator() {
    if (!sim_ || sim_->exitFd() < 0 || !HaveEventLoop())
        return;
    simWatch_ = MakeWatch(sim_->exitFd(), QSocketNotifier::Read);
    QObject::connect(simWatch_.get(), &QSocketNotifier::activated, simWatch_.get(),
                     [this] { onSimulatorEnded(); });
    simWatch_->setEnabled(true);
}

// Letting go of the line makes the port see the hang-up, which then reaches
// the window the usual way.
void Port::onSimulatorEnded() {
    simWatch_->setEnabled(false);
    std::string how = sim_->reapExited();
    std::fprintf(stderr, "%s (%s): %s\n", name_.c_str(), path_.c_str(), how.c_str());
}

// A watch may be the very one whose signal is running the caller (a handler
// that closes the port), so it is deleted once the event loop has it back.
void Port::retireWatches() {
    for (auto* watch : {&readWatch_, &writeWatch_, &simWatch_}) {
        if (!*watch)
            continue;
        (*watch)->setEnabled(false);
        if (dispatchDepth_ > 0) {
            (*watch)->deleteLater();
            watch->release();
        } else {
            watch->reset();
        }
    }
}
