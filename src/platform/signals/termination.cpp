/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop: the handler writes a byte to
 * a pipe whose read end a socket notifier watches.
 */
#include "platform/signals/termination.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int wakeFds[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFds[1], &byte, 1);
}

// One notifier, owned by the application object; a later call replaces it.
QPointer<QSocketNotifier>& Notifier() {
    static QPointer<QSocketNotifier> notifier;
    return notifier;
}
} // namespace

void CatchTerminationSignals(std::function<void()> onSignal) {
    // The pipe is made once, on the first call; if that fails, no handler is installed at all.
    if (wakeFds[0] < 0 && ::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    delete Notifier();
    auto* notifier =
        new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    Notifier() = notifier;
    QObject::connect(notifier, &QSocketNotifier::activated, [onSignal = std::move(onSignal)] {
        char buf[16];
        // Drain every pending byte so the notifier does not fire again for bytes already handled.
        while (::read(wakeFds[0], buf, sizeof buf) > 0) {
        }
        onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}
