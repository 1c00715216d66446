#include "platform/first_frame/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Qt draws a window while it handles the window's first exposure; the timer
// fires once that is done, so the time said is that of a drawn window.
class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !seen_) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                seen_ = true;
                QTimer::singleShot(0, this, &FirstExposure::Report);
            }
        }
        return false;
    }

private:
    void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "corvel31: first frame at %lld.%09ld\n",
                     static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stderr);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    bool seen_ = false;
};

} // namespace

void ReportFirstFrameWhenAsked() {
    if (!std::getenv("CORVEL31_FIRST_FRAME_MARK") || !QCoreApplication::instance())
        return;
    auto* watch = new FirstExposure;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}
