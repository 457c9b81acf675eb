/*
 * Drives the application's windows for tests on Qt's offscreen platform. StartApplication makes
 * one TApplication for the whole process, CreateWindows builds a fresh main window and reuses the
 * About window, and the mouse helpers map canvas coordinates into window coordinates and send
 * QTest events to frmMain's window. StartApplication and CreateWindows must run before the other
 * helpers, which all use frmMain.
 */
#include "WindowDriver.h"

#include <QTest>
#include <QWindow>

#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

namespace driver {

TApplication& StartApplication(int& argc, char** argv)
{
    static TApplication* app = nullptr;
    if (!app) {
        // The platform has to be set before the application is constructed.
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app = new TApplication(argc, argv);
        app->SetTitle(QStringLiteral("Kelim"));
    }
    return *app;
}

bool CreateWindows()
{
    CloseMainWindow();
    if (!frmAbout) frmAbout = new TfrmAbout;
    frmMain = new TfrmMain;
    frmMain->show();
    frmMain->activateWindow();
    // True only once the main window is both exposed and active.
    return QTest::qWaitForWindowExposed(frmMain) && QTest::qWaitForWindowActive(frmMain);
}

void CloseMainWindow()
{
    if (frmAbout) frmAbout->hide();
    delete frmMain;
    frmMain = nullptr;
}

void DestroyWindows()
{
    CloseMainWindow();
    delete frmAbout;
    frmAbout = nullptr;
}

QPoint CanvasToWindow(QPoint canvasPos) { return frmMain->img_Canvas->mapTo(frmMain, canvasPos); }

void Press(Qt::MouseButton button, QPoint canvasPos)
{
    QTest::mousePress(frmMain->windowHandle(), button, {}, CanvasToWindow(canvasPos));
}

void Move(QPoint canvasPos) { QTest::mouseMove(frmMain->windowHandle(), CanvasToWindow(canvasPos)); }

void Release(Qt::MouseButton button, QPoint canvasPos)
{
    QTest::mouseRelease(frmMain->windowHandle(), button, {}, CanvasToWindow(canvasPos));
}

void ClickCell(Qt::MouseButton button, int cx, int cy)
{
    const QPoint centre = CellCentre(cx, cy);
    Move(centre);
    Press(button, centre);
    Move(centre + QPoint(1, 1));
    Release(button, centre + QPoint(1, 1));
}

TColor SurfacePixel(int x, int y) { return frmMain->img_Canvas->PixelAt(x, y); }

}  // namespace driver
