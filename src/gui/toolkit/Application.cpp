/*
 * Shows exceptions that escape event handlers: notify() wraps each event delivery, and the message
 * of the exception being handled goes to ShowException, which hands it to ExceptionSink when set,
 * else opens a modal box.
 */
#include "Application.h"

#include <QMessageBox>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TApplication* Application() { return dynamic_cast<TApplication*>(QCoreApplication::instance()); }

void ShowEscapedException()
{
    const QString message = TApplication::CurrentExceptionMessage();
    if (TApplication* app = Application()) app->ShowException(message);
}

void TApplication::SetTitle(const QString& title)
{
    // Not the display name: Qt would append that to every window caption.
    setApplicationName(title);
}

void TApplication::ShowException(const QString& message)
{
    if (ExceptionSink) {
        ExceptionSink(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok);
    box.exec();
}

QString TApplication::CurrentExceptionMessage()
{
    try {
        // Rethrows the exception in flight so its type can be matched; with none in flight this
        // calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowEscapedException();
    }
    // Reached only after a caught exception: the event counts as not handled.
    return false;
}
