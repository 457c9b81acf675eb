// The main window: construction, the drawing surface, canvas painting and the colour panel.
#include "Unit1.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

TfrmMain* frmMain = nullptr;

namespace {

constexpr int kCell = 16;  // pixels per cell side

// "MS Sans Serif" at 11 pixels (8 points at 96 per inch) where present, else the sans serif
// closest to it in shape and width.
QFont WindowFont()
{
    static const char* const families[] = {"MS Sans Serif", "Microsoft Sans Serif", "Arial",
                                           "Liberation Sans", "Nimbus Sans", "Helvetica"};
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    // One look at the installed families: hasFamily() would ask fontconfig to resolve each name.
    // A family offered by several foundries is listed as "Name [Foundry]".
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) name = name.section(QStringLiteral(" ["), 0, 0);
    for (const char* family : families) {
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
            font.setFamilies({QString::fromLatin1(family)});
            break;
        }
    }
    font.setPixelSize(11);
    return font;
}

// Labels take the width of their text where the face is wider than the designed one.
QLabel* MakeLabel(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
    return label;
}

template <class Control>
Control* Make(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(QString::fromLatin1(text), parent);
    control->setGeometry(left, top, width, height);
    return control;
}

TShape* MakeShape(QWidget* parent, int left, int top, TColor colour)
{
    auto* shape = new TShape(parent);
    shape->move(left, top);
    shape->SetColor(colour);
    return shape;
}

QAction* MakeItem(QMenu* menu, const char* caption, QKeySequence shortcut = {}, bool enabled = true)
{
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setShortcut(shortcut);
    item->setEnabled(enabled);
    return item;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : TForm(parent)
{
    // "[*]" is where Qt shows the modified mark.
    setWindowTitle(QStringLiteral("Kelim (v 0.52)[*]"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Place and size are those of the outer frame. Where the platform knows its frame before
    // the window is shown, the inner size leaves room for it.
    create();
    const QMargins frame = windowHandle()->frameMargins();
    move(210, 145);
    resize(772 - frame.left() - frame.right(), 618 - frame.top() - frame.bottom());
    setFont(WindowFont());

    auto* client = new QWidget(this);
    setCentralWidget(client);

    // Created bottom to top: the canvas lies below every later control.
    img_Canvas = new TImage(client, QSize(Picture::MaxSide * kCell, Picture::MaxSide * kCell));
    img_Canvas->setGeometry(8, 9, 512, 512);
    img_Canvas->setCursor(Qt::CrossCursor);
    shpFore = MakeShape(client, 560, 96, Palette::Black);
    shpBack = MakeShape(client, 600, 96, Palette::White);
    Label1 = MakeLabel("FG", client, 544, 98, 14, 13);
    Label2 = MakeLabel("BG", client, 584, 98, 15, 13);
    Button1 = Make<QPushButton>("Generate", client, 544, 536, 89, 25);
    m_edtMirc = Make<QLineEdit>("", client, 8, 536, 513, 21);
    // The output field holds whole pictures: HTML of 33 x 33 cells runs past Qt's
    // default limit of 32767 characters.
    m_edtMirc->setMaxLength(std::numeric_limits<int>::max());

    GroupBox1 = Make<TGroupBox>("Palette", client, 544, 8, 201, 81);
    TShape** swatches[Palette::Count] = {&Shape1, &Shape2,  &Shape3,  &Shape4,  &Shape5,  &Shape6,
                                         &Shape7, &Shape8,  &Shape9,  &Shape10, &Shape11, &Shape12,
                                         &Shape13, &Shape14, &Shape15, &Shape16};
    for (int i = 0; i < Palette::Count; ++i) {
        TShape* swatch = MakeShape(GroupBox1, 8 + 24 * (i % 8), 24 + 24 * (i / 8), Palette::Colors[i]);
        swatch->setToolTip(QStringLiteral("mIRC %1").arg(i));
        *swatches[i] = swatch;
    }

    GroupBox2 = Make<TGroupBox>("Options", client, 544, 128, 201, 97);
    Label3 = MakeLabel("W", GroupBox2, 80, 24, 11, 13);
    Label4 = MakeLabel("H", GroupBox2, 136, 24, 8, 13);
    chkGrid = Make<QCheckBox>("Grid", GroupBox2, 8, 24, 49, 17);
    m_edtW = Make<QLineEdit>("", GroupBox2, 96, 20, 33, 21);
    m_edtH = Make<QLineEdit>("", GroupBox2, 151, 20, 34, 21);
    m_btnNew = Make<QPushButton>("New", GroupBox2, 96, 48, 89, 17);
    btnResize = Make<QPushButton>("Resize", GroupBox2, 96, 72, 89, 17);

    // Grown downward for the shape tools and Mirror; it ends above the Generation group.
    GroupBox3 = Make<TGroupBox>("Tools", client, 544, 248, 201, 121);
    RadioButton1 = Make<QRadioButton>("Pixel", GroupBox3, 8, 16, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = Make<QRadioButton>("FloodFill", GroupBox3, 8, 32, 113, 17);
    RadioButton3 = Make<QRadioButton>("Line", GroupBox3, 8, 48, 113, 17);
    RadioButton4 = Make<QRadioButton>("Rectangle", GroupBox3, 8, 64, 113, 17);
    RadioButton5 = Make<QRadioButton>("Picker", GroupBox3, 8, 80, 113, 17);
    chkMirror = Make<QCheckBox>("Mirror", GroupBox3, 8, 98, 113, 17);

    GroupBox4 = Make<TGroupBox>("Generation", client, 544, 408, 201, 105);
    Label5 = MakeLabel("Fill Chars:", GroupBox4, 8, 16, 45, 13);
    edtFill = Make<QLineEdit>("xx", GroupBox4, 56, 12, 17, 21);
    chkmIRC = Make<QRadioButton>("mIRC Colorcode", GroupBox4, 8, 40, 113, 17);
    chkmIRC->setChecked(true);
    chkHTML = Make<QRadioButton>("HTML Table", GroupBox4, 8, 56, 113, 17);
    chkBB = Make<QRadioButton>("BB Code", GroupBox4, 8, 72, 113, 17);

    // Tab order: window level first, then inside each group box in turn.
    QWidget* const tabOrder[] = {Button1, m_edtMirc, chkGrid, m_edtW, m_edtH, m_btnNew,
                                 btnResize, RadioButton1, RadioButton2, RadioButton3,
                                 RadioButton4, RadioButton5, chkMirror, edtFill, chkmIRC,
                                 chkHTML, chkBB};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    Menu = menuBar();
    mnuFile = Menu->addMenu(QStringLiteral("File"));
    mnuLoad = MakeItem(mnuFile, "Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave = MakeItem(mnuFile, "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuImport = MakeItem(mnuFile, "Import Image...", QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuExportHTML = MakeItem(mnuFile, "Export HTML");
    mnuExportBB = MakeItem(mnuFile, "Export BB Code");
    mnuQuit = MakeItem(mnuFile, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    Edit1 = Menu->addMenu(QStringLiteral("Edit"));
    mnuUndo = MakeItem(Edit1, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    mnuRedo = MakeItem(Edit1, "Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuHelp = Menu->addMenu(QStringLiteral("?"));
    mnuAbout = MakeItem(mnuHelp, "About");
    FOpenDialog = nullptr;
    FSaveDialog = nullptr;

    img_Canvas->OnMouseDown = [this](TMouseButton b, int X, int Y) { img_CanvasMouseDown(b, X, Y); };
    img_Canvas->OnMouseMove = [this](int X, int Y) { img_CanvasMouseMove(X, Y); };
    img_Canvas->OnClick = [this] { img_CanvasClick(); };
    img_Canvas->OnMouseUp = [this](TMouseButton b, int X, int Y) { img_CanvasMouseUp(b, X, Y); };

    using Handler = void (TfrmMain::*)(TMouseButton, TShape*);
    static constexpr Handler swatchHandlers[Palette::Count] = {
        &TfrmMain::Shape1MouseDown,  &TfrmMain::Shape2MouseDown,  &TfrmMain::Shape3MouseDown,
        &TfrmMain::Shape4MouseDown,  &TfrmMain::Shape5MouseDown,  &TfrmMain::Shape6MouseDown,
        &TfrmMain::Shape7MouseDown,  &TfrmMain::Shape8MouseDown,  &TfrmMain::Shape9MouseDown,
        &TfrmMain::Shape10MouseDown, &TfrmMain::Shape11MouseDown, &TfrmMain::Shape12MouseDown,
        &TfrmMain::Shape13MouseDown, &TfrmMain::Shape14MouseDown, &TfrmMain::Shape15MouseDown,
        &TfrmMain::Shape16MouseDown};
    for (int i = 0; i < Palette::Count; ++i) {
        const Handler handler = swatchHandlers[i];
        (*swatches[i])->OnMouseDown = [this, handler](TMouseButton b, TShape* s) { (this->*handler)(b, s); };
    }
    shpFore->OnMouseDown = [this](TMouseButton b, TShape* s) { Shape1MouseDown(b, s); };
    shpBack->OnMouseDown = [this](TMouseButton b, TShape* s) { Shape1MouseDown(b, s); };

    CreateShareControls();
    ConnectCommands();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// ---- Start-up and the drawing surface ----

void TfrmMain::FormCreate()
{
    // Qt paints every widget through its backing store, so the window is double-buffered
    // already; nothing to switch on.
    ShowSize();
    m_tool = tlPixel;
    m_foreColor = Palette::Black;
    m_backColor = Palette::White;
    ClearCanvas(Palette::White);
    m_leftDown = false;
    m_lastX = 0;
    m_lastY = 0;
}

void TfrmMain::FormShow() { img_Canvas->update(); }

void TfrmMain::SizeCanvas()
{
    img_Canvas->setGeometry(8, 9, kCell * m_picture.Width(), kCell * m_picture.Height());
    ShowStatusSize();
}

void TfrmMain::ClearCanvas(TColor colour)
{
    img_Canvas->FillRect(0, 0, kCell * m_picture.Width(), kCell * m_picture.Height(), colour);
}

void TfrmMain::ShowPictureSize()
{
    m_edtW->setText(QString::number(m_picture.Width()));
    m_edtH->setText(QString::number(m_picture.Height()));
}

void TfrmMain::ShowSize()
{
    ShowPictureSize();
    SizeCanvas();
}

void TfrmMain::ShowCells()
{
    RepaintCells();
    DrawGridLines();
}

bool TfrmMain::InsidePicture(int X, int Y) const
{
    return X >= 0 && Y >= 0 && X < kCell * m_picture.Width() && Y < kCell * m_picture.Height();
}

// ---- Canvas painting ----

void TfrmMain::PaintCell(int X, int Y, TColor colour)
{
    if (InsidePicture(X, Y)) PaintCells({CellAt(X, Y)}, colour);
}

void TfrmMain::PaintCells(const std::vector<CellPoint>& cells, TColor colour)
{
    const auto paint = [&](int x, int y) {
        if (!m_picture.InArea(x, y)) return;
        m_picture.SetCell(x, y, colour);
        img_Canvas->FillRect(kCell * x, kCell * y, kCell, kCell, colour);
    };
    const bool mirror = chkMirror->isChecked();
    for (const CellPoint& c : cells) {
        paint(c.x, c.y);
        if (mirror) paint(MirrorX(c.x, m_picture.Width()), c.y);
    }
}

CellPoint TfrmMain::CellAt(int X, int Y)
{
    // Rounded down: pixels left of or above the canvas lie in cells -1, -2, ...
    const auto cell = [](int p) { return (p >= 0 ? p : p - (kCell - 1)) / kCell; };
    return {cell(X), cell(Y)};
}

void TfrmMain::RepaintCells()
{
    for (int y = 0; y < m_picture.Height(); ++y)
        for (int x = 0; x < m_picture.Width(); ++x)
            img_Canvas->FillRect(kCell * x, kCell * y, kCell, kCell, m_picture.GetCell(x, y));
    // A Line or Rectangle being dragged stays in view over the cells (Undo, Open or New may
    // come during the drag).
    if (m_shape) {
        m_shape->shown = ShapeCells(m_shape->end, m_shape->shift);
        for (const CellPoint& c : m_shape->shown) img_Canvas->FillRect(kCell * c.x, kCell * c.y, kCell, kCell, m_shape->colour);
    }
}

void TfrmMain::DrawGridLines()
{
    if (!chkGrid->isChecked()) return;
    const int w = m_picture.Width();
    const int h = m_picture.Height();
    for (int i = 0; i < h; ++i) img_Canvas->HorzLine(kCell * i, 0, kCell * w - 1, Palette::Black);
    for (int i = 0; i < w; ++i) img_Canvas->VertLine(kCell * i, 0, kCell * h - 1, Palette::Black);
}

void TfrmMain::UpdateUndoRedoItems()
{
    mnuUndo->setEnabled(m_history.CanUndo());
    mnuRedo->setEnabled(m_history.CanRedo());
}

void TfrmMain::BeforeEdit()
{
    m_history.PushUndo(m_picture);
    UpdateUndoRedoItems();
    SetModified(true);
}

void TfrmMain::img_CanvasMouseDown(TMouseButton button, int X, int Y)
{
    // Picking changes no cell, so it takes no snapshot.
    if (m_tool == tlPicker || img_Canvas->Shift().ctrl) {
        PickCellColour(button, X, Y);
        return;
    }
    BeforeEdit();
    const bool right = button == TMouseButton::mbRight;
    if (right)
        m_rightDown = true;
    else
        m_leftDown = true;
    // The stroke's line starts at the press.
    m_lastX = X;
    m_lastY = Y;
    const TColor colour = right ? m_backColor : m_foreColor;
    // While a Line or Rectangle is dragged, other buttons only take their snapshot.
    if (m_shape) return;
    if (m_tool == tlPixel) {
        PaintCell(X, Y, colour);
        DrawGridLines();
    } else if (m_tool == tlLine || m_tool == tlRectangle) {
        const CellPoint cell = CellAt(X, Y);
        m_shape = ShapeDrag{m_tool, button, cell, cell, colour, false, {}};
        ShowShapePreview(cell, img_Canvas->Shift().shift);
    }
}

void TfrmMain::img_CanvasMouseMove(int X, int Y)
{
    const CellPoint from = CellAt(m_lastX, m_lastY);
    const CellPoint to = CellAt(X, Y);
    m_lastX = X;
    m_lastY = Y;
    if (m_shape) {
        ShowShapePreview(to, img_Canvas->Shift().shift);
        return;
    }
    if (m_tool == tlPixel && (m_leftDown || m_rightDown)) {
        // Every cell between the two positions, so that a quick drag leaves no gaps; the
        // part outside the picture is left out.
        const std::vector<CellPoint> line = LineCells(from.x, from.y, to.x, to.y);
        if (m_leftDown) PaintCells(line, m_foreColor);
        if (m_rightDown) PaintCells(line, m_backColor);
    }
    if (m_leftDown || m_rightDown) DrawGridLines();
}

void TfrmMain::img_CanvasClick()
{
    if (m_shape) return;  // the release ends the shape
    if (m_leftDown) {
        if (m_tool == tlPixel) {
            PaintCell(m_lastX, m_lastY, m_foreColor);
        } else if (m_tool == tlFloodFill) {
            m_picture.FloodFill(m_lastX / kCell, m_lastY / kCell, m_foreColor);
            ShowCells();
            return;
        }
    }
    DrawGridLines();
}

void TfrmMain::img_CanvasMouseUp(TMouseButton button, int X, int Y)
{
    const bool right = button == TMouseButton::mbRight;
    bool& down = right ? m_rightDown : m_leftDown;
    const bool wasDown = down;
    down = false;
    if (m_shape && m_shape->button == button) {
        // A release lost to a modal box comes at -1, -1: the shape ends where the last move left it.
        if (X != -1 || Y != -1) m_shape->end = CellAt(X, Y);
        CommitShape(img_Canvas->Shift().shift);
        return;
    }
    // A press that picked a colour ends with nothing to paint, and so does another button
    // during a shape's drag.
    if (!wasDown || !right || m_shape || !InsidePicture(X, Y)) return;
    if (m_tool == tlFloodFill) {
        m_picture.FloodFill(m_lastX / kCell, m_lastY / kCell, m_backColor);
        ShowCells();
    } else if (m_tool == tlPixel) {
        PaintCell(X, Y, m_backColor);
        DrawGridLines();
    }
}

std::vector<CellPoint> TfrmMain::ShapeCells(CellPoint end, bool shift) const
{
    const CellPoint start = m_shape->start;
    std::vector<CellPoint> cells;
    if (m_shape->tool == tlRectangle) {
        // Corners far outside the picture are brought to just outside it: the clipped
        // rectangle stays the same, and the cells to go through stay few.
        const auto near = [](int v, int side) { return std::clamp(v, -1, side); };
        const int w = m_picture.Width(), h = m_picture.Height();
        cells = RectangleCells(near(start.x, w), near(start.y, h), near(end.x, w), near(end.y, h), shift);
    } else {
        if (shift) end = SnapEnd(start.x, start.y, end.x, end.y);
        cells = LineCells(start.x, start.y, end.x, end.y);
    }
    std::vector<CellPoint> inside;
    inside.reserve(2 * cells.size());
    const bool mirror = chkMirror->isChecked();
    for (const CellPoint& c : cells) {
        if (m_picture.InArea(c.x, c.y)) inside.push_back(c);
        // The mirror image of a cell outside the picture lies outside too.
        if (mirror && m_picture.InArea(c.x, c.y)) inside.push_back({MirrorX(c.x, m_picture.Width()), c.y});
    }
    return inside;
}

void TfrmMain::ShowShapePreview(CellPoint end, bool shift)
{
    std::vector<CellPoint> cells = ShapeCells(end, shift);
    m_shape->end = end;
    m_shape->shift = shift;
    if (cells == m_shape->shown) return;
    for (const CellPoint& c : m_shape->shown)
        img_Canvas->FillRect(kCell * c.x, kCell * c.y, kCell, kCell, m_picture.GetCell(c.x, c.y));
    for (const CellPoint& c : cells) img_Canvas->FillRect(kCell * c.x, kCell * c.y, kCell, kCell, m_shape->colour);
    m_shape->shown = std::move(cells);
    DrawGridLines();
}

void TfrmMain::CommitShape(bool shift)
{
    for (const CellPoint& c : ShapeCells(m_shape->end, shift)) m_picture.SetCell(c.x, c.y, m_shape->colour);
    m_shape.reset();
    ShowCells();
}

void TfrmMain::PickCellColour(TMouseButton button, int X, int Y)
{
    if (!InsidePicture(X, Y)) return;
    const CellPoint cell = CellAt(X, Y);
    const TColor colour = m_picture.GetCell(cell.x, cell.y);
    if (button == TMouseButton::mbRight) {
        m_backColor = colour;
        shpBack->SetColor(colour);
    } else {
        m_foreColor = colour;
        shpFore->SetColor(colour);
    }
}

void TfrmMain::chkGridClick()
{
    // Checking only adds the lines; unchecking paints the cells back over them.
    if (chkGrid->isChecked())
        DrawGridLines();
    else
        ShowCells();
}

// ---- Colour panel ----

void TfrmMain::PickColor(TMouseButton button, TShape* shape)
{
    if (button == TMouseButton::mbRight) {
        m_backColor = shape->Color();
        shpBack->SetColor(m_backColor);
    } else if (button == TMouseButton::mbLeft) {
        m_foreColor = shape->Color();
        shpFore->SetColor(m_foreColor);
    }
}

void TfrmMain::SwapColors()
{
    std::swap(m_foreColor, m_backColor);
    shpFore->SetColor(m_foreColor);
    shpBack->SetColor(m_backColor);
}

void TfrmMain::Shape1MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape2MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape3MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape4MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape5MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape6MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape7MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape8MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape9MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape10MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape11MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape12MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape13MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape14MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape15MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
void TfrmMain::Shape16MouseDown(TMouseButton button, TShape* shape) { PickColor(button, shape); }
