#pragma once
// Start-up measurement: right after the first window has been painted and shown, writes the
// monotonic clock in nanoseconds to standard output and ends the event loop. Installed on the
// application object.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <ctime>

class TQuitAfterFirstFrame : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && object->isWindowType() &&
            static_cast<QWindow*>(object)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the expose paints and flushes the frame before the loop gets here.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};
