// Painting on the canvas with real pointer events: every tool, all three buttons, drags that
// leave the view, Shift and Ctrl, Mirror, grid lines, and the drawing surface keeping its pixels.
#include <QRadioButton>
#include <QTimer>
#include <set>

#include "Shapes.h"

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

using CellSet = std::set<CellPoint>;

// The cells of the area in use that hold the colour, and those whose square's centre shows it.
CellSet CellsOf(TColor colour)
{
    CellSet cells;
    for (int y = 0; y < frmMain->m_picture.Height(); ++y)
        for (int x = 0; x < frmMain->m_picture.Width(); ++x)
            if (frmMain->m_picture.GetCell(x, y) == colour) cells.insert({x, y});
    return cells;
}
CellSet ShownOf(TColor colour)
{
    CellSet cells;
    for (int y = 0; y < frmMain->m_picture.Height(); ++y)
        for (int x = 0; x < frmMain->m_picture.Width(); ++x)
            if (SurfaceCell(x, y) == colour) cells.insert({x, y});
    return cells;
}

}  // namespace

namespace QTest {
// Failures list the cells.
template <>
char* toString(const std::set<CellPoint>& cells)
{
    QString text;
    for (const CellPoint& c : cells) text += QStringLiteral("(%1,%2) ").arg(c.x).arg(c.y);
    return qstrdup(qPrintable(text));
}
}  // namespace QTest

namespace {

// Every cell from (x0, y0) to (x1, y1), both included.
CellSet Box(int x0, int y0, int x1, int y1)
{
    CellSet cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells.insert({x, y});
    return cells;
}
CellSet operator+(CellSet a, const CellSet& b)
{
    a.insert(b.begin(), b.end());
    return a;
}
// The outline of the box.
CellSet Frame(int x0, int y0, int x1, int y1)
{
    return Box(x0, y0, x1, y0) + Box(x0, y1, x1, y1) + Box(x0, y0, x0, y1) + Box(x1, y0, x1, y1);
}

// One Line or Rectangle drawn by a press on a cell and a release at a canvas position.
struct ShapeCase {
    const char* name;
    TTool tool;
    Qt::MouseButton button;
    bool shift;
    CellPoint from;
    QPoint to;
    CellSet expected;
};

const std::vector<ShapeCase>& ShapeCases()
{
    static const std::vector<ShapeCase> cases = {
        {"line, left", tlLine, Qt::LeftButton, false, {2, 3}, CellCentre(6, 3), Box(2, 3, 6, 3)},
        {"line, right", tlLine, Qt::RightButton, false, {1, 1}, CellCentre(4, 4), {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"line, middle", tlLine, Qt::MiddleButton, false, {5, 4}, CellCentre(5, 1), Box(5, 1, 5, 4)},
        {"line, Shift, near horizontal", tlLine, Qt::LeftButton, true, {2, 2}, CellCentre(7, 3), Box(2, 2, 7, 2)},
        {"line, Shift, near diagonal", tlLine, Qt::RightButton, true, {2, 2}, CellCentre(5, 6),
         {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {"line, Shift, near vertical", tlLine, Qt::LeftButton, true, {2, 2}, CellCentre(3, 8), Box(2, 2, 2, 8)},
        {"line, clipped right", tlLine, Qt::LeftButton, false, {29, 2}, CellCentre(36, 2), Box(29, 2, 31, 2)},
        {"line, clipped left", tlLine, Qt::RightButton, false, {2, 5}, LeftOfCanvas(16 * 5 + 8), Box(0, 5, 2, 5)},
        {"rectangle, left", tlRectangle, Qt::LeftButton, false, {1, 1}, CellCentre(4, 3), Frame(1, 1, 4, 3)},
        {"rectangle, right, Shift", tlRectangle, Qt::RightButton, true, {1, 1}, CellCentre(4, 3), Box(1, 1, 4, 3)},
        {"rectangle, middle, corners reversed", tlRectangle, Qt::MiddleButton, false, {4, 3}, CellCentre(1, 1),
         Frame(1, 1, 4, 3)},
        {"rectangle, one cell", tlRectangle, Qt::LeftButton, false, {6, 6}, CellCentre(6, 6) + QPoint(3, 3), {{6, 6}}},
        {"rectangle, clipped", tlRectangle, Qt::LeftButton, false, {28, 28}, CellCentre(35, 33),
         Box(28, 28, 31, 28) + Box(28, 28, 28, 31)},
        {"rectangle, Shift, clipped", tlRectangle, Qt::RightButton, true, {28, 28}, CellCentre(35, 33), Box(28, 28, 31, 31)},
    };
    return cases;
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(CreateWindows()); }
    void cleanup() { DestroyWindows(); }

    void leftDragWithPixelTool()
    {
        Press(Qt::LeftButton, CellCentre(1, 1));
        // The press takes a snapshot and paints the cell under the pointer.
        QCOMPARE(frmMain->m_history.Position(), 1);
        QVERIFY(frmMain->mnuUndo->isEnabled());
        QVERIFY(!frmMain->mnuRedo->isEnabled());
        QVERIFY(frmMain->m_leftDown);
        CheckCell(1, 1, Black);
        CheckCell(0, 1, White);

        Move(CellCentre(2, 1));
        Move(CellCentre(4, 1));  // cell 3 lies on the line between the positions
        CheckCell(2, 1, Black);
        CheckCell(3, 1, Black);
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
        frmMain->m_picture.SetCell(3, 3, Red);  // not shown: a repaint of every cell would show it
        // Negative positions reach the canvas: the line to them is painted up to the edge.
        Move(LeftOfCanvas(40));
        QCOMPARE(frmMain->m_lastX, -6);
        QCOMPARE(frmMain->m_lastY, 40);
        for (int x = 0; x < 4; ++x) CheckCell(x, 2, Black);
        CheckCell(4, 2, White);
        QCOMPARE(SurfaceCell(3, 3), White);
        frmMain->m_picture.SetCell(3, 3, White);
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

    // A move beyond the right edge paints the line up to the edge and nothing beyond it,
    // neither in the store's 33rd column nor on the surface.
    void movesBeyondTheRightEdgeStopAtTheEdge()
    {
        Press(Qt::LeftButton, CellCentre(1, 1));
        const QPoint beyond(16 * 32 + 30, 20);  // over the palette panel
        Move(beyond);
        QCOMPARE(frmMain->m_lastX, beyond.x());
        QCOMPARE(frmMain->m_lastY, beyond.y());
        Release(Qt::LeftButton, beyond);
        QVERIFY(!frmMain->m_leftDown);
        CheckCell(0, 1, White);
        for (int x = 1; x < 32; ++x) CheckCell(x, 1, Black);
        QCOMPARE(frmMain->m_picture.m_cells[32][1], Black);  // the store's start value, outside the area
        QCOMPARE(frmMain->m_picture.m_cells[32][2], Black);
        QCOMPARE(SurfaceCell(32, 1), White);
        QCOMPARE(frmMain->m_picture.GetCell(0, 0), White);
    }

    void rightStrokes()
    {
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape13);  // BG blue
        Press(Qt::RightButton, CellCentre(1, 5));
        QVERIFY(frmMain->m_rightDown && !frmMain->m_leftDown);
        CheckCell(1, 5, Blue);  // the press paints with the background colour
        Move(CellCentre(5, 7));  // and so does the line of a move
        for (const CellPoint c : {CellPoint{2, 6}, CellPoint{3, 6}, CellPoint{4, 7}, CellPoint{5, 7}}) CheckCell(c.x, c.y, Blue);
        CheckCell(2, 5, White);
        CheckCell(0, 5, White);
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
        CheckCell(2, 2, Black);  // the press paints with the foreground colour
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

    // A quick drag reported as two positions paints every cell of the line between them.
    void fastDragPaintsEveryCellOfTheLine()
    {
        frmMain->chkGrid->setChecked(true);
        Press(Qt::LeftButton, CellCentre(0, 0));
        Move(CellCentre(20, 7));
        const CellSet line = {{0, 0},   {1, 0},   {2, 1},   {3, 1},   {4, 1},   {5, 2},   {6, 2},
                              {7, 2},   {8, 3},   {9, 3},   {10, 4},  {11, 4},  {12, 4},  {13, 5},
                              {14, 5},  {15, 5},  {16, 6},  {17, 6},  {18, 6},  {19, 7},  {20, 7}};
        QCOMPARE(line.size(), std::size_t(21));
        QCOMPARE(CellsOf(Black), line);
        // Centres show the cells; the grid lines stay over the painted squares.
        QCOMPARE(ShownOf(Black), line);
        QCOMPARE(SurfacePixel(16 * 10 + 5, 16 * 4), Black);
        QCOMPARE(SurfacePixel(16 * 10, 16 * 4 + 5), Black);
        QCOMPARE(SurfacePixel(16 * 10 + 5, 16 * 4 + 5), Black);
        QCOMPARE(SurfacePixel(16 * 21 + 5, 16 * 7 + 5), White);
        Release(Qt::LeftButton, CellCentre(20, 7));
        QCOMPARE(frmMain->m_history.Position(), 1);
        frmMain->mnuUndo->trigger();
        QVERIFY(CellsOf(Black).empty());
        QVERIFY(ShownOf(Black).empty());
    }

    void lineAndRectangle_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < ShapeCases().size(); ++i) QTest::newRow(ShapeCases()[i].name) << int(i);
    }

    // Press, a move elsewhere, the move to the end: the preview follows and leaves the cells
    // alone; the release commits the shape clipped to the picture; one Undo takes it away.
    void lineAndRectangle()
    {
        QFETCH(int, row);
        const ShapeCase& c = ShapeCases()[row];
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape13);  // BG blue
        (c.tool == tlLine ? frmMain->RadioButton3 : frmMain->RadioButton4)->setChecked(true);
        QCOMPARE(frmMain->m_tool, c.tool);
        const TColor colour = c.button == Qt::RightButton ? Blue : Black;
        const Qt::KeyboardModifiers mods = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        const Picture::Cells before = frmMain->m_picture.m_cells;

        Press(c.button, CellCentre(c.from.x, c.from.y), mods);
        QCOMPARE(frmMain->m_history.Position(), 1);
        QCOMPARE(ShownOf(colour), (CellSet{c.from}));
        Move(CellCentre(12, 14), mods);
        Move(c.to, mods);
        QVERIFY(frmMain->m_picture.m_cells == before);
        QCOMPARE(ShownOf(colour), c.expected);
        QCOMPARE(SurfacePixel(16 * 32 + 4, 16 * 2 + 4), White);  // nothing beyond the view

        Release(c.button, c.to, mods);
        QCOMPARE(CellsOf(colour), c.expected);
        QCOMPARE(ShownOf(colour), c.expected);
        QCOMPARE(CellsOf(White).size() + c.expected.size(), std::size_t(32 * 32));
        QCOMPARE(frmMain->m_history.Position(), 1);
        QVERIFY(!frmMain->m_leftDown && !frmMain->m_rightDown);
        // Moves after the release draw nothing.
        Move(CellCentre(20, 20), mods);
        QCOMPARE(ShownOf(colour), c.expected);

        frmMain->mnuUndo->trigger();
        QVERIFY(frmMain->m_picture.m_cells == before);
        QVERIFY(ShownOf(colour).empty());
        QVERIFY(!frmMain->mnuUndo->isEnabled());
    }

    // The preview over painted cells and grid lines: moving on shows the cells' own colours
    // and the lines again.
    void previewRestoresCellsAndGrid()
    {
        frmMain->chkGrid->setChecked(true);
        frmMain->m_picture.SetCell(3, 3, Red);
        frmMain->ShowCells();
        frmMain->RadioButton3->setChecked(true);
        Press(Qt::LeftButton, CellCentre(1, 3));
        Move(CellCentre(5, 3));
        QCOMPARE(SurfaceCell(3, 3), Black);
        QCOMPARE(frmMain->m_picture.GetCell(3, 3), Red);
        Move(CellCentre(1, 6));
        QCOMPARE(SurfaceCell(3, 3), Red);
        QCOMPARE(SurfaceCell(4, 3), White);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(SurfacePixel(16 * 4 + i, 16 * 3), Black);
            QCOMPARE(SurfacePixel(16 * 4, 16 * 3 + i), Black);
        }
        QCOMPARE(SurfacePixel(16 * 4 + 15, 16 * 3 + 15), White);
        QCOMPARE(ShownOf(Black), Box(1, 3, 1, 6));
        Release(Qt::LeftButton, CellCentre(1, 6));
        QCOMPARE(CellsOf(Black), Box(1, 3, 1, 6));
        QCOMPARE(SurfacePixel(16 * 1 + 5, 16 * 4), Black);  // the lines over the committed cells
    }

    // A release taken by a modal box still ends the shape where the last move left it.
    void shapeEndsWhenModalBoxTakesTheRelease()
    {
        frmMain->RadioButton4->setChecked(true);
        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(4, 4));
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            poll.stop();
            QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            box->close();
        });
        poll.start(10);
        QTest::keyClick(frmMain->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(!poll.isActive(), "no modal box opened");
        QCOMPARE(CellsOf(Black), Frame(2, 2, 4, 4));
        QVERIFY(!frmMain->Dragging());
        Move(CellCentre(8, 8));
        QCOMPARE(ShownOf(Black), Frame(2, 2, 4, 4));
    }

    // During a shape's drag another button takes its snapshot but paints nothing, even when the
    // tool has become Pixel meanwhile; the shape still ends with its own button.
    void otherButtonsDuringShapePaintNothing()
    {
        frmMain->RadioButton4->setChecked(true);
        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(4, 4));
        frmMain->RadioButton1->setChecked(true);
        Press(Qt::RightButton, CellCentre(4, 4));
        QCOMPARE(frmMain->m_history.Position(), 2);
        Move(CellCentre(6, 6));
        Release(Qt::RightButton, CellCentre(6, 6));
        QVERIFY(CellsOf(Black).empty());
        QCOMPARE(ShownOf(Black), Frame(2, 2, 6, 6));
        Release(Qt::LeftButton, CellCentre(6, 6));
        QCOMPARE(CellsOf(Black), Frame(2, 2, 6, 6));
        QCOMPARE(ShownOf(Black), Frame(2, 2, 6, 6));
        QVERIFY(!frmMain->Dragging());
    }

    // Picker: left takes the cell's colour as foreground, right as background; nothing is painted
    // and no step is taken.
    void pickerTakesCellColours()
    {
        frmMain->m_picture.SetCell(2, 2, Red);
        frmMain->m_picture.SetCell(5, 5, Blue);
        frmMain->ShowCells();
        frmMain->RadioButton5->setChecked(true);
        QCOMPARE(frmMain->m_tool, tlPicker);
        const Picture::Cells before = frmMain->m_picture.m_cells;
        ClickCell(Qt::LeftButton, 2, 2);
        QCOMPARE(frmMain->m_foreColor, Red);
        QCOMPARE(frmMain->shpFore->Color(), Red);
        ClickCell(Qt::RightButton, 5, 5);
        QCOMPARE(frmMain->m_backColor, Blue);
        QCOMPARE(frmMain->shpBack->Color(), Blue);
        ClickCell(Qt::MiddleButton, 9, 9);
        QCOMPARE(frmMain->m_foreColor, White);
        QCOMPARE(frmMain->shpFore->Color(), White);
        QCOMPARE(frmMain->m_backColor, Blue);
        QVERIFY(frmMain->m_picture.m_cells == before);
        QCOMPARE(frmMain->m_history.Position(), 0);
        QVERIFY(!frmMain->mnuUndo->isEnabled());
    }

    void ctrlClickPicksWithAnyTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("Pixel") << int(tlPixel);
        QTest::newRow("FloodFill") << int(tlFloodFill);
        QTest::newRow("Line") << int(tlLine);
        QTest::newRow("Rectangle") << int(tlRectangle);
    }

    // Ctrl+click picks whatever the tool, paints nothing on the press, the moves or the
    // release, and takes no step.
    void ctrlClickPicksWithAnyTool()
    {
        QFETCH(int, tool);
        QRadioButton* const radios[] = {frmMain->RadioButton1, frmMain->RadioButton2, frmMain->RadioButton3,
                                        frmMain->RadioButton4};
        radios[tool]->setChecked(true);
        frmMain->m_picture.SetCell(2, 2, Red);
        frmMain->m_picture.SetCell(5, 5, Blue);
        frmMain->ShowCells();
        const Picture::Cells before = frmMain->m_picture.m_cells;
        Press(Qt::LeftButton, CellCentre(2, 2), Qt::ControlModifier);
        Move(CellCentre(8, 8), Qt::ControlModifier);
        Release(Qt::LeftButton, CellCentre(8, 8), Qt::ControlModifier);
        QCOMPARE(frmMain->m_foreColor, Red);
        QCOMPARE(frmMain->shpFore->Color(), Red);
        Press(Qt::RightButton, CellCentre(5, 5), Qt::ControlModifier);
        Move(CellCentre(9, 9), Qt::ControlModifier);
        Release(Qt::RightButton, CellCentre(9, 9), Qt::ControlModifier);
        QCOMPARE(frmMain->m_backColor, Blue);
        QCOMPARE(frmMain->shpBack->Color(), Blue);
        QVERIFY(frmMain->m_picture.m_cells == before);
        QCOMPARE(CellsOf(Red), (CellSet{{2, 2}}));
        QCOMPARE(ShownOf(Red), (CellSet{{2, 2}}));
        QCOMPARE(ShownOf(Blue), (CellSet{{5, 5}}));
        QCOMPARE(frmMain->m_history.Position(), 0);
        QVERIFY(!frmMain->mnuUndo->isEnabled());
        QVERIFY(!frmMain->m_leftDown && !frmMain->m_rightDown && !frmMain->Dragging());
        // Without Ctrl the tool paints again, with the picked colour.
        if (tool == tlPixel) {
            ClickCell(Qt::LeftButton, 7, 7);
            QCOMPARE(frmMain->m_picture.GetCell(7, 7), Red);
        }
    }

    void mirror_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("odd width") << 5;
        QTest::newRow("even width") << 6;
    }

    // With Mirror, Pixel, Line and Rectangle paint each cell at x and at W - 1 - x; the middle
    // column of an odd width is its own image. Flood fill fills only its own region.
    void mirror()
    {
        QFETCH(int, width);
        const int last = width - 1;
        frmMain->m_picture.SetSize(width, 8);
        frmMain->ShowSize();
        frmMain->ShowCells();
        frmMain->PickColor(TMouseButton::mbRight, frmMain->Shape13);  // BG blue
        frmMain->chkMirror->setChecked(true);

        // Pixel: a press, and a drag.
        Press(Qt::LeftButton, CellCentre(0, 0));
        Move(CellCentre(1, 1));
        Release(Qt::LeftButton, CellCentre(1, 1));
        ClickCell(Qt::LeftButton, 2, 2);
        CellSet black = {{0, 0}, {1, 1}, {last, 0}, {last - 1, 1}, {2, 2}, {last - 2, 2}};
        QCOMPARE(CellsOf(Black), black);
        QCOMPARE(ShownOf(Black), black);
        if (width == 5) QCOMPARE(black.size(), std::size_t(5));

        // Line with the right button.
        frmMain->RadioButton3->setChecked(true);
        Press(Qt::RightButton, CellCentre(0, 3));
        Move(CellCentre(1, 3));
        QCOMPARE(ShownOf(Blue), (CellSet{{0, 3}, {1, 3}, {last, 3}, {last - 1, 3}}));
        QVERIFY(CellsOf(Blue).empty());
        Release(Qt::RightButton, CellCentre(1, 3));
        QCOMPARE(CellsOf(Blue), (CellSet{{0, 3}, {1, 3}, {last, 3}, {last - 1, 3}}));

        // Filled rectangle.
        frmMain->RadioButton4->setChecked(true);
        Press(Qt::LeftButton, CellCentre(0, 4), Qt::ShiftModifier);
        Move(CellCentre(1, 5), Qt::ShiftModifier);
        Release(Qt::LeftButton, CellCentre(1, 5), Qt::ShiftModifier);
        black = black + Box(0, 4, 1, 5) + Box(last - 1, 4, last, 5);
        QCOMPARE(CellsOf(Black), black);
        QCOMPARE(ShownOf(Black), black);

        // Flood fill: a wall down the middle, a fill on its left.
        for (int y = 0; y < 8; ++y) frmMain->m_picture.SetCell(2, y, Red);
        frmMain->ShowCells();
        const Picture::Cells walled = frmMain->m_picture.m_cells;
        frmMain->RadioButton2->setChecked(true);
        ClickCell(Qt::RightButton, 0, 7);
        for (int y = 0; y < 8; ++y)
            for (int x = 3; x < width; ++x) QCOMPARE(frmMain->m_picture.GetCell(x, y), walled[x][y]);
        QCOMPARE(frmMain->m_picture.GetCell(0, 7), Blue);
        QCOMPARE(frmMain->m_picture.GetCell(1, 6), Blue);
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
        QCOMPARE(Shown(frmMain->img_Canvas, CellCentre(20, 20)), Black);  // the press painted it
        QCOMPARE(Shown(frmMain->img_Canvas, CellCentre(21, 21)), White);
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
