#pragma once
// The application object: title, and the exception display for anything that escapes
// an event handler.

#include <QApplication>
#include <QString>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // The title is the application name.
    void SetTitle(const QString& title);

    // A modal error box titled with the application title: error icon, one OK button.
    void ShowException(const QString& message);
    // The message of whatever is being handled: what() for a standard exception,
    // an empty text for anything else. Call only inside a catch block.
    static QString CurrentExceptionMessage();

    // Test seam: when set, ShowException hands the text here instead of opening the box.
    std::function<void(const QString&)> ExceptionSink;

    // Catches what an event handler lets escape, shows it, and lets the loop go on.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The one application object, or null before it exists.
TApplication* Application();

// Shows the exception being handled with the exception display. Call only inside a catch block.
void ShowEscapedException();

// Runs an event handler and shows whatever it lets escape. The toolkit's controls call their
// handlers through this, so that no exception unwinds through Qt's own frames (Qt is built
// without exception cleanup there and would leak); notify() stays as the last net.
template <class Handler>
void CallHandler(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        ShowEscapedException();
    }
}
