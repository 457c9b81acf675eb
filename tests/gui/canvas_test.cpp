// Painting on the canvas with real pointer events: both tools, all three buttons, drags that
// leave the view, grid lines, and the drawing surface keeping its pixels.
#include <QTimer>

#include "GuiFixture.h"

using namespace driver;
using namespace gui;

namespace {

constexpr TColor White = Palette::White;
constexpr TColor Black = Palette::Black;
constexpr TColor Red = Palette::Red;
constexpr TColor Blue = Palette::Blue;

// The cell's colour in the picture and, at three points of its square, on the surface.
void CheckCell(int cx, int cy, TColor expected)
{
    QCOMPARE(frmMain->m_picture.GetCell(cx, cy), expected);
    QCOMPARE(SurfacePixel(16 * cx + 1, 16 * cy + 1), expected);
    QCOMPARE(SurfaceCell(cx, cy), expected);
    QCOMPARE(SurfacePixel(16 * cx + 15, 16 * cy + 15), expected);
}

// A position left of the canvas, inside the window.
QPoint LeftOfCanvas(int y) { return QPoint(-6, y); }

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(CreateWindows()); }
    void cleanup() { DestroyWindows(); }

    void leftDragWithPixelTool()
    {
        Press(Qt::LeftButton, CellCentre(1, 1));
        // The press takes a snapshot and paints nothing.
        QCOMPARE(frmMain->m_history.Position(), 1);
        QVERIFY(frmMain->mnuUndo->isEnabled());
        QVERIFY(!frmMain->mnuRedo->isEnabled());
        QVERIFY(frmMain->m_leftDown);
        CheckCell(1, 1, White);

        Move(CellCentre(2, 1));
        Move(CellCentre(4, 1));  // skips cell 3: no line between positions
        CheckCell(2, 1, Black);
        CheckCell(3, 1, White);
        CheckCell(4, 1, Black);
        // Nothing beyond the square.
        QCOMPARE(SurfacePixel(16 * 5, 16 + 8), White);
        QCOMPARE(SurfacePixel(16 * 4 + 8, 16 * 2), White);

        Release(Qt::LeftButton, CellCentre(4, 1));
        QVERIFY(!frmMain->m_leftDown);
        CheckCell(4, 1, Black);

        // Moves without a button paint nothing.
        Move(CellCentre(6, 6));
        CheckCell(6, 6, White);
        QCOMPARE(frmMain->m_lastX, 16 * 6 + 8);
        QCOMPARE(frmMain->m_history.Position(), 1);
    }

    // The click of a left release runs before the release clears the stroke.
    void clickRunsBeforeRelease()
    {
        Press(Qt::LeftButton, CellCentre(3, 3));
        Move(CellCentre(5, 3));
        CheckCell(5, 3, Black);
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);  // FG red
        Release(Qt::LeftButton, CellCentre(5, 3));
        CheckCell(5, 3, Red);
        QVERIFY(!frmMain->m_leftDown);
    }

    void leftClickWithoutMovePaintsCellUnderPointer()
    {
        Move(CellCentre(7, 9));
        Press(Qt::LeftButton, CellCentre(7, 9));
        Release(Qt::LeftButton, CellCentre(7, 9));
        CheckCell(7, 9, Black);
    }

    void leftDragEndingOutsideView()
    {
        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(3, 2));
        CheckCell(3, 2, Black);
        // Negative positions still reach the canvas, but change nothing, not even the last position.
        Move(LeftOfCanvas(40));
        QCOMPARE(frmMain->m_lastX, 16 * 3 + 8);
        QCOMPARE(frmMain->m_lastY, 16 * 2 + 8);
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);  // FG red
        // A left release outside the view gives no click: the last cell stays black.
        Release(Qt::LeftButton, LeftOfCanvas(40));
        QVERIFY(!frmMain->m_leftDown);
        CheckCell(3, 2, Black);
        Move(CellCentre(8, 8));
        CheckCell(8, 8, White);
    }

    // Ctrl+S during a stroke: the save dialog takes the releases of the held buttons, yet the
    // stroke ends, and later moves without a button paint nothing.
    void strokeEndsWhenModalBoxTakesTheRelease()
    {
        Press(Qt::LeftButton, CellCentre(2, 2));
        Press(Qt::RightButton, CellCentre(2, 2));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            poll.stop();
            QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(box->windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
            box->close();
        });
        poll.start(10);
        QTest::keyClick(frmMain->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(!poll.isActive(), "no modal box opened");
        QVERIFY(!frmMain->m_leftDown);
        QVERIFY(!frmMain->m_rightDown);
        Move(CellCentre(5, 5));
        CheckCell(5, 5, White);
        CheckCell(2, 2, White);
    }

    void movesBeyondTheRightEdgeSetLastPositionOnly()
    {
        Press(Qt::LeftButton, CellCentre(1, 1));
        const QPoint beyond(16 * 32 + 30, 20);  // over the palette panel
        Move(beyond);
        QCOMPARE(frmMain->m_lastX, beyond.x());
        QCOMPARE(frmMain->m_lastY, beyond.y());
        Release(Qt::LeftButton, beyond);
        QVERIFY(!frmMain->m_leftDown);
        for (int x = 0; x < 32; ++x) CheckCell(x, 1, White);
        QCOMPARE(frmMain->m_picture.GetCell(0, 0), White);
    }

    void rightStrokes()
    {
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape13);  // BG blue
        Press(Qt::RightButton, CellCentre(1, 5));
        QVERIFY(frmMain->m_rightDown && !frmMain->m_leftDown);
        Move(CellCentre(2, 5));
        CheckCell(2, 5, Blue);
        CheckCell(1, 5, White);
        // The release paints the cell under the release position, not under the last move.
        QTest::mouseRelease(frmMain->img_Canvas, Qt::RightButton, {}, CellCentre(9, 9));
        QVERIFY(!frmMain->m_rightDown);
        CheckCell(9, 9, Blue);

        // A right drag ending outside paints nothing at the release.
        Press(Qt::RightButton, CellCentre(4, 4));
        Move(CellCentre(4, 5));
        CheckCell(4, 5, Blue);
        Release(Qt::RightButton, LeftOfCanvas(80));
        QVERIFY(!frmMain->m_rightDown);
        QCOMPARE(frmMain->m_history.Position(), 2);
        Move(CellCentre(6, 6));
        CheckCell(6, 6, White);
    }

    void middleButtonPaintsForegroundAndNeverClicks()
    {
        Press(Qt::MiddleButton, CellCentre(2, 2));
        QCOMPARE(frmMain->m_history.Position(), 1);
        QVERIFY(frmMain->m_leftDown);
        CheckCell(2, 2, White);  // a press alone changes no cell
        Move(CellCentre(3, 2));
        CheckCell(3, 2, Black);
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);  // FG red
        Release(Qt::MiddleButton, CellCentre(3, 2));
        QVERIFY(!frmMain->m_leftDown);
        CheckCell(3, 2, Black);  // a click would have painted it red
    }

    void bothButtonsHeld()
    {
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape5);  // BG red
        Press(Qt::LeftButton, CellCentre(1, 1));
        Press(Qt::RightButton, CellCentre(1, 1));
        QCOMPARE(frmMain->m_history.Position(), 2);  // a snapshot per press
        QVERIFY(frmMain->m_leftDown && frmMain->m_rightDown);
        Move(CellCentre(2, 1));
        CheckCell(2, 1, Red);  // the background colour paints last
        Release(Qt::RightButton, CellCentre(2, 1));
        QVERIFY(frmMain->m_leftDown && !frmMain->m_rightDown);
        Move(CellCentre(3, 1));
        CheckCell(3, 1, Black);
        Release(Qt::LeftButton, CellCentre(3, 1));
        QVERIFY(!frmMain->m_leftDown);
    }

    // While a stroke is held the canvas keeps the pointer: a press over a swatch goes to it.
    void pressOverSwatchDuringStrokeGoesToCanvas()
    {
        Press(Qt::LeftButton, CellCentre(1, 1));
        const QPoint swatch = frmMain->img_Canvas->mapFrom(frmMain, frmMain->Shape5->mapTo(frmMain, QPoint(8, 8)));
        Press(Qt::RightButton, swatch);
        QVERIFY(frmMain->m_rightDown);
        QCOMPARE(frmMain->m_backColor, White);
        QCOMPARE(frmMain->m_history.Position(), 2);
        Release(Qt::RightButton, swatch);
        Release(Qt::LeftButton, swatch);
        QVERIFY(!frmMain->m_leftDown && !frmMain->m_rightDown);
    }

    void floodFillTool()
    {
        frmMain->m_tool = tlFloodFill;
        for (int y = 0; y < 32; ++y) frmMain->m_picture.SetCell(10, y, Black);  // a wall
        frmMain->RepaintCells();
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);   // FG red
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape13); // BG blue

        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(3, 3));
        CheckCell(3, 3, White);  // moves paint nothing
        Release(Qt::LeftButton, CellCentre(3, 3));
        CheckCell(0, 0, Red);
        CheckCell(9, 31, Red);
        CheckCell(10, 5, Black);
        CheckCell(11, 5, White);

        Press(Qt::RightButton, CellCentre(20, 20));
        Release(Qt::RightButton, CellCentre(20, 20));
        CheckCell(31, 31, Blue);
        CheckCell(11, 0, Blue);
        CheckCell(9, 0, Red);
        QCOMPARE(frmMain->m_history.Position(), 2);
    }

    void gridLines_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("1x1") << 1 << 1;
        QTest::newRow("3x2") << 3 << 2;
        QTest::newRow("33x33") << 33 << 33;
    }

    // Lines on the top row and left column of every cell, none on the right or bottom edge,
    // nothing outside the view.
    void gridLines()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        frmMain->m_picture.SetSize(w, h);
        frmMain->SizeCanvas();
        frmMain->chkGrid->setChecked(true);
        QCOMPARE(frmMain->img_Canvas->size(), QSize(16 * w, 16 * h));
        const QImage& surface = frmMain->img_Canvas->Surface();
        for (int y = 0; y < 528; ++y) {
            for (int x = 0; x < 528; ++x) {
                const bool line = x < 16 * w && y < 16 * h && (x % 16 == 0 || y % 16 == 0);
                if (surface.pixel(x, y) != (line ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        // Unchecking repaints the cells over the lines. (The start picture's store holds black
        // in column and row 32, outside its 32 x 32 area.)
        frmMain->chkGrid->setChecked(false);
        for (int y = 0; y < 528; ++y) {
            for (int x = 0; x < 528; ++x) {
                const bool inView = x < 16 * w && y < 16 * h;
                const TColor expected = inView ? frmMain->m_picture.GetCell(x / 16, y / 16) : White;
                if (surface.pixel(x, y) != ToQColor(expected).rgb())
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        if (w == 33) QCOMPARE(SurfacePixel(520, 8), Black);
    }

    void gridRestoredAroundPaintedCell()
    {
        frmMain->chkGrid->setChecked(true);
        Press(Qt::LeftButton, CellCentre(4, 4));
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);
        Move(CellCentre(5, 4));
        QCOMPARE(SurfaceCell(5, 4), Red);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(SurfacePixel(16 * 5 + i, 16 * 4), Black);  // top row
            QCOMPARE(SurfacePixel(16 * 5, 16 * 4 + i), Black);  // left column
        }
        QCOMPARE(SurfacePixel(16 * 5 + 15, 16 * 4 + 15), Red);
        QCOMPARE(Shown(frmMain->img_Canvas, QPoint(16 * 5, 16 * 4 + 5)), Black);
        QCOMPARE(Shown(frmMain->img_Canvas, QPoint(16 * 5 + 5, 16 * 4 + 5)), Red);
        Release(Qt::LeftButton, CellCentre(5, 4));
    }

    void checkingGridDrawsWithoutRepaintingCells()
    {
        frmMain->m_picture.SetCell(2, 2, Red);  // not yet drawn
        frmMain->chkGrid->setChecked(true);
        QCOMPARE(SurfaceCell(2, 2), White);
        QCOMPARE(SurfacePixel(32, 40), Black);
        frmMain->chkGrid->setChecked(false);
        QCOMPARE(SurfaceCell(2, 2), Red);
        QCOMPARE(SurfacePixel(32, 40), Red);
    }

    void surfaceKeepsPixelsWhenViewShrinksAndGrows()
    {
        Press(Qt::LeftButton, CellCentre(20, 20));
        Move(CellCentre(20, 21));
        Release(Qt::LeftButton, CellCentre(20, 21));
        CheckCell(20, 21, Black);

        frmMain->m_picture.SetSize(10, 10);
        frmMain->SizeCanvas();
        QCOMPARE(frmMain->img_Canvas->geometry(), QRect(8, 9, 160, 160));
        QCOMPARE(SurfaceCell(20, 21), Black);

        frmMain->m_picture.SetSize(32, 32);
        frmMain->SizeCanvas();
        QCOMPARE(frmMain->img_Canvas->geometry(), QRect(8, 9, 512, 512));
        QCOMPARE(Shown(frmMain->img_Canvas, CellCentre(20, 21)), Black);
        QCOMPARE(Shown(frmMain->img_Canvas, CellCentre(20, 20)), White);
    }

    // The 33rd column and row can be painted and are shown, their squares ending at pixel 527.
    void largestPicture()
    {
        frmMain->m_picture.SetSize(33, 33);
        frmMain->SizeCanvas();
        QCOMPARE(frmMain->img_Canvas->size(), QSize(528, 528));
        frmMain->PickColor(TMouseButton::mbLeft, frmMain->Shape5);  // FG red
        Press(Qt::LeftButton, CellCentre(31, 32));
        Move(CellCentre(32, 32));
        Release(Qt::LeftButton, QPoint(527, 527));
        CheckCell(32, 32, Red);
        QCOMPARE(SurfacePixel(527, 527), Red);
        QCOMPARE(Shown(frmMain->img_Canvas, QPoint(527, 527)), Red);
        CheckCell(31, 31, White);
    }

    void clearCanvasFillsOnlyTheShownPart()
    {
        frmMain->m_picture.SetSize(2, 3);
        frmMain->SizeCanvas();
        frmMain->ClearCanvas(Red);
        QCOMPARE(SurfacePixel(31, 47), Red);
        QCOMPARE(SurfacePixel(32, 0), White);
        QCOMPARE(SurfacePixel(0, 48), White);
        QCOMPARE(frmMain->m_picture.GetCell(0, 0), White);  // the cells are not touched
    }
};

int RunCanvasTests(int argc, char** argv)
{
    CanvasTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "canvas_test.moc"
