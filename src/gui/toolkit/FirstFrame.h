#pragma once
// Ends the event loop right after the first window has been painted and shown. Used only to
// measure start-up; installed on the application object.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

class TQuitAfterFirstFrame : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && object->isWindowType() &&
            static_cast<QWindow*>(object)->isExposed()) {
            // Queued: the expose paints and flushes the frame before the loop sees this.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
};
