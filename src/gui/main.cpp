// Start-up: the application object, the main window, the file named on the command line,
// the event loop. The about window is made when first asked for. The exit code is always 0.
#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/FirstFrame.h"

#include <QIcon>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Kelim"));
    QIcon icon;  // every size the desktop may ask for
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kelim-%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    try {
        frmMain = new TfrmMain;
        frmMain->OpenStartFile(app.arguments());  // kelim FILE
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
