// The second start-up baseline: a plain Qt program that builds the editor's main window with
// the editor's own layout code and no logic behind it: the same controls, texts, places, font,
// menu and shortcuts, the same drawing surface and swatches, and no about window. It is shown
// the same way and ends after its first frame, exactly as the editor does under the
// measurement hook. The window icon is left out: it is no control, text, menu or font.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include "MainLayout.h"
#include "toolkit/FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelim"));

    QMainWindow window;
    TfrmMainControls controls;
    BuildMainControls(window, controls);
    // What the editor fills in at start.
    controls.m_edtW->setText(QStringLiteral("32"));
    controls.m_edtH->setText(QStringLiteral("32"));
    controls.lblSize->setText(QStringLiteral("32 × 32"));

    TQuitAfterFirstFrame quitAfterFirstFrame;
    app.installEventFilter(&quitAfterFirstFrame);
    window.show();
    app.exec();
    return 0;
}
