#include "GuiFixture.h"

namespace gui {

void CreateWindows()
{
    frmMain = new TfrmMain;
    frmAbout = new TfrmAbout;
    frmMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
}

void DestroyWindows()
{
    delete frmAbout;
    frmAbout = nullptr;
    delete frmMain;
    frmMain = nullptr;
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

TColor SurfacePixel(int x, int y) { return frmMain->img_Canvas->PixelAt(x, y); }

TColor Shown(QWidget* widget, QPoint pos) { return FromQColor(widget->grab().toImage().pixelColor(pos)); }

}  // namespace gui
