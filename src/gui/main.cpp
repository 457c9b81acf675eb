// Start-up: the application object, the two windows, the event loop. The exit code is always 0.
#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/FirstFrame.h"

#include <QIcon>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Kelim"));
    QIcon icon;  // read only when a size is first drawn
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kelim-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    try {
        frmMain = new TfrmMain;
        frmAbout = new TfrmAbout;
        TQuitAfterFirstFrame quitAfterFirstFrame;  // start-up measurement only
        if (qEnvironmentVariableIsSet("KELIM_QUIT_AFTER_FIRST_FRAME"))
            app.installEventFilter(&quitAfterFirstFrame);
        frmMain->show();
        app.exec();
    } catch (...) {
        app.ShowException(TApplication::CurrentExceptionMessage());
    }
    delete frmAbout;
    frmAbout = nullptr;
    delete frmMain;
    frmMain = nullptr;
    return 0;
}
