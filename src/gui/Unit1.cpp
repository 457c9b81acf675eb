// The main window: construction, the change step, the drawing surface, the pointer on the
// canvas and the colour panel.
#include "Unit1.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "Message.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

// Global pointer to the main window; it starts null, and the constructor here does not set it.
TfrmMain* frmMain = nullptr;

namespace {

// Right maps to Right and middle to Middle; left and any other button map to Left.
ToolButton ToToolButton(TMouseButton button)
{
    return button == TMouseButton::mbRight ? ToolButton::Right
           : button == TMouseButton::mbMiddle ? ToolButton::Middle
                                              : ToolButton::Left;
}

}  // namespace

// Order matters: the controls must exist before the tools and handlers use them, and the tools
// must exist before FormCreate, whose first Changed call reaches ActiveTool and its Preview.
TfrmMain::TfrmMain(QWidget* parent) : TForm(parent)
{
    // The window is passed as both the QMainWindow to build on and the TfrmMainControls to fill,
    // so the control fields are the window's own members.
    BuildMainControls(*this, *this);
    // One tool object per tool table row, in table order, so m_tools.at(tlX) and
    // toolButtons.at(tlX) refer to the same tool.
    for (const ToolRow& row : Tools()) m_tools.push_back(row.make());

    img_Canvas->OnMouseDown = [this](TMouseButton b, int X, int Y) { img_CanvasMouseDown(b, X, Y); };
    img_Canvas->OnMouseMove = [this](int X, int Y) { img_CanvasMouseMove(X, Y); };
    img_Canvas->OnClick = [this] { img_CanvasClick(); };
    img_Canvas->OnMouseUp = [this](TMouseButton b, int X, int Y) { img_CanvasMouseUp(b, X, Y); };

    using Handler = void (TfrmMain::*)(TMouseButton, TShape*);
    // Entry i handles swatches[i]. Each lambda captures its member pointer by value, so the static
    // table is read only when the handler is built.
    static constexpr Handler swatchHandlers[Palette::Count] = {
        &TfrmMain::Shape1MouseDown,  &TfrmMain::Shape2MouseDown,  &TfrmMain::Shape3MouseDown,
        &TfrmMain::Shape4MouseDown,  &TfrmMain::Shape5MouseDown,  &TfrmMain::Shape6MouseDown,
        &TfrmMain::Shape7MouseDown,  &TfrmMain::Shape8MouseDown,  &TfrmMain::Shape9MouseDown,
        &TfrmMain::Shape10MouseDown, &TfrmMain::Shape11MouseDown, &TfrmMain::Shape12MouseDown,
        &TfrmMain::Shape13MouseDown, &TfrmMain::Shape14MouseDown, &TfrmMain::Shape15MouseDown,
        &TfrmMain::Shape16MouseDown};
    for (int i = 0; i < Palette::Count; ++i) {
        const Handler handler = swatchHandlers[i];
        swatches[i]->OnMouseDown = [this, handler](TMouseButton b, TShape* s) { (this->*handler)(b, s); };
    }
    // Both colour shapes go through PickColor too, and ColourOf returns the held colour. A right
    // click on the FG shape therefore sets the background to the foreground colour.
    shpFore->OnMouseDown = [this](TMouseButton b, TShape* s) { Shape1MouseDown(b, s); };
    shpBack->OnMouseDown = [this](TMouseButton b, TShape* s) { Shape1MouseDown(b, s); };
    setAcceptDrops(true);

    ConnectCommands();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restore, so FormShow
    // runs only for shows the program itself asks for.
    if (!event->spontaneous()) FormShow();
}

// ---- The change step ----

void TfrmMain::Changed(unsigned what, const std::vector<CellPoint>& cells)
{
    // The selection is fitted to the new size before anything below reads it.
    if (what & chSize) m_selection.FitTo(m_picture);
    // Shown cells, outline and the Undo item all depend on the selection, so a selection change
    // repaints all three.
    if (what & chSelection) what |= chCells | chLines | chHistory;
    if (what & chSize) {
        m_edtW->setText(QString::number(m_picture.Width()));
        m_edtH->setText(QString::number(m_picture.Height()));
        // The canvas is one kCell square per cell: a 32 × 32 picture gives 512 × 512 pixels.
        img_Canvas->setGeometry(8, 9, kCell * m_picture.Width(), kCell * m_picture.Height());
        lblSize->setText(QString::fromStdString(SizeText(m_picture.Width(), m_picture.Height())));
    }

    // The cells, then the preview of a drag over them, then the lines over both.
    const ToolContext context = Context();
    // The preview is compared with m_shown, which is what the last call drew, to tell whether the
    // old preview must be erased.
    ToolPreview preview = ActiveTool().Preview(context);
    const bool previewMoved = preview.cells != m_shown.cells || preview.colour != m_shown.colour;
    const auto paint = [this](CellPoint c, TColor colour) {
        img_Canvas->FillRect(kCell * c.x, kCell * c.y, kCell, kCell, Shown(colour));
    };
    // Every displayed colour passes through Shown, so a new client palette repaints cells, lines
    // and the FG/BG shapes.
    if (what & chShown) what |= chCells | chLines | chColours;
    if (what & chCells) {
        RepaintCells();
    } else {
        // Without a full repaint, only the listed cells and the old preview's cells are repainted.
        // The InArea check skips old preview cells that lie outside the picture.
        for (const CellPoint& c : cells) paint(c, m_selection.ShownCell(m_picture, c.x, c.y));
        if (previewMoved)
            for (const CellPoint& c : m_shown.cells)
                if (m_picture.InArea(c.x, c.y)) paint(c, m_selection.ShownCell(m_picture, c.x, c.y));
    }
    // The preview is redrawn only when something under it may have been painted over.
    if ((what & chCells) || previewMoved || !cells.empty())
        for (const CellPoint& c : preview.cells) paint(c, preview.colour);
    // Kept so that the next call can erase this preview.
    m_shown = std::move(preview);
    // Painted squares cover their lines; New and Open show the cells without them.
    if ((what & chLines) || (!(what & chCells) && (previewMoved || !cells.empty()))) DrawGridLines();
    // The selection's outline goes over both.
    if ((what & (chCells | chLines)) || previewMoved || !cells.empty()) DrawSelectionOutline();

    // Swatches keep their palette index but show it as the chosen client palette displays it.
    if (what & chShown) {
        for (int i = 0; i < Palette::Count; ++i) swatches[i]->SetColor(Shown(Palette::Colors[i]));
        lblColours->setText(QStringLiteral("Colours as %1").arg(QString::fromUtf8(m_shownColours->caption.data(),
                                                                                    int(m_shownColours->caption.size()))));
    }
    if (what & chColours) {
        shpFore->SetColor(Shown(m_foreColor));
        shpBack->SetColor(Shown(m_backColor));
    }
    if (what & chHistory) {
        // Undo drops floating cells.
        mnuUndo->setEnabled(m_history.CanUndo() || m_selection.Floating());
        mnuRedo->setEnabled(m_history.CanRedo());
    }
    // toolButtons is indexed by tool, so m_tool checks its own radio button.
    if (what & chTool) toolButtons.at(m_tool)->setChecked(true);
    // Text and notes made from an older picture would mislead.
    if (what & (chPicture | chHistory)) setWindowModified(Modified());
    if (what & chPicture) {
        if (!m_edtMirc->text().isEmpty()) m_edtMirc->clear();
        ShowNote({});
    }
}

// ---- Start-up and the drawing surface ----

void TfrmMain::FormCreate()
{
    // Qt paints every widget through its backing store, so the window is double-buffered
    // already; nothing to switch on.
    Changed(chSize);
    // These are set after the first Changed, which already reads m_tool through ActiveTool.
    m_tool = tlPixel;
    m_foreColor = Palette::Black;
    m_backColor = Palette::White;
    // chShown paints swatches, the status label, all cells, lines and both colour shapes with the
    // colours just set.
    Changed(chShown);
    ClearCanvas(Palette::White);
    m_leftDown = false;
    m_lastX = 0;
    m_lastY = 0;
}

void TfrmMain::FormShow() { img_Canvas->update(); }

void TfrmMain::ClearCanvas(TColor colour)
{
    // Covers the picture's area in pixels, not the whole canvas image.
    img_Canvas->FillRect(0, 0, kCell * m_picture.Width(), kCell * m_picture.Height(), Shown(colour));
}

void TfrmMain::RepaintCells()
{
    // Each cell goes through ShownCell, so floating cells appear over the picture. This costs one
    // FillRect per cell.
    for (int y = 0; y < m_picture.Height(); ++y)
        for (int x = 0; x < m_picture.Width(); ++x)
            img_Canvas->FillRect(kCell * x, kCell * y, kCell, kCell, Shown(m_selection.ShownCell(m_picture, x, y)));
}

void TfrmMain::DrawGridLines()
{
    // With the grid off nothing is drawn, so callers may ask for lines freely.
    if (!chkGrid->isChecked()) return;
    const int w = m_picture.Width();
    const int h = m_picture.Height();
    // Lines run along the top and left edge of each cell. For a width of 32, vertical lines lie at
    // x = 0, 16, … 496, and there is none at the far right edge.
    for (int i = 0; i < h; ++i) img_Canvas->HorzLine(kCell * i, 0, kCell * w - 1, Palette::Black);
    for (int i = 0; i < w; ++i) img_Canvas->VertLine(kCell * i, 0, kCell * h - 1, Palette::Black);
}

bool TfrmMain::InsidePicture(int X, int Y) const
{
    // For a 32 × 32 picture, pixels 0..511 are inside and 512 is not.
    return X >= 0 && Y >= 0 && X < kCell * m_picture.Width() && Y < kCell * m_picture.Height();
}

CellPoint TfrmMain::CellAt(int X, int Y)
{
    // Rounded down: pixels left of or above the canvas lie in cells -1, -2, ...
    const auto cell = [](int p) { return (p >= 0 ? p : p - (kCell - 1)) / kCell; };
    return {cell(X), cell(Y)};
}

void TfrmMain::BeforeEdit()
{
    // PlaceSelection runs before the snapshot, so the snapshot holds the picture as it stands
    // after it.
    PlaceSelection();
    PushStep();
}

void TfrmMain::PushStep()
{
    // Changed(chHistory) then refreshes Undo, Redo and the title's mark.
    m_history.PushUndo(m_picture);
    Changed(chHistory);
}

void TfrmMain::chkGridClick()
{
    // Checking only adds the lines; unchecking paints the cells back over them.
    Changed(chkGrid->isChecked() ? chLines : chCells);
}

// ---- The pointer on the canvas ----

Tool& TfrmMain::ActiveTool()
{
    // A tool in the middle of a drag gets the events even when another tool is chosen.
    for (const auto& tool : m_tools)
        if (tool->Dragging()) return *tool;
    return *m_tools.at(m_tool);
}

const Tool* TfrmMain::Dragging() const
{
    for (const auto& tool : m_tools)
        if (tool->Dragging()) return tool.get();
    return nullptr;
}

ToolContext TfrmMain::Context()
{
    // Each event gets a fresh context with nothing recorded. Tools record their changes in it, and
    // ShowToolEvent reads them back. The callback lets a tool take its own snapshot.
    return ToolContext{m_picture, m_foreColor, m_backColor, chkMirror->isChecked(), {}, false, false,
                       &m_selection, [this] { PushStep(); }, false};
}

void TfrmMain::SetTool(TTool tool)
{
    m_tool = tool;
    unsigned what = chTool;
    // Another tool places floating cells and ends the selection, and a drag of Select with it.
    if (tool != tlSelect) m_tools.at(tlSelect)->Cancel();
    if (tool != tlSelect && m_selection.Active()) {
        // The floating cells are placed before the selection is cleared, so they land in the
        // picture.
        PlaceSelection();
        m_selection.Clear();
        what |= chSelection;
    }
    Changed(what);
}

ToolEvent TfrmMain::EventAt(TMouseButton button, int X, int Y) const
{
    return {ToToolButton(button), CellAt(X, Y), img_Canvas->Shift().shift, InsidePicture(X, Y)};
}

void TfrmMain::ShowToolEvent(const ToolContext& context, bool lines)
{
    // A picture change, whole or by cells, also clears the output text and refreshes the title's
    // mark through chPicture.
    unsigned what = lines ? unsigned(chLines) : 0u;
    if (context.allChanged) what |= chCells | chLines | chPicture;
    if (!context.changed.empty()) what |= chPicture;
    if (context.coloursChanged) what |= chColours;
    if (context.selectionChanged) what |= chSelection;
    Changed(what, context.changed);
}

void TfrmMain::img_CanvasMouseDown(TMouseButton button, int X, int Y)
{
    ToolContext context = Context();
    // Picking changes no cell, so it takes no snapshot.
    if (!m_tools.at(m_tool)->Edits() || img_Canvas->Shift().ctrl) {
        PickColour(context, EventAt(button, X, Y));
        ShowToolEvent(context, false);
        return;
    }
    // Read before Press, to tell whether this press starts a new drag.
    const bool dragging = Dragging() != nullptr;
    // The Select tool takes its own snapshot when it places cells.
    const bool pushes = !m_tools.at(m_tool)->Selects();
    // Every press of an editing tool other than Select snapshots the picture before the tool
    // touches it.
    if (pushes) BeforeEdit();
    (button == TMouseButton::mbRight ? m_rightDown : m_leftDown) = true;
    // The stroke's line starts at the press.
    m_lastX = X;
    m_lastY = Y;
    ActiveTool().Press(context, EventAt(button, X, Y));
    // Escape takes back the snapshots of the drag's presses, and nothing else.
    if (Dragging()) {
        // A new drag starts an empty list; each snapshotting press during it adds its push.
        if (!dragging) m_dragPushes.clear();
        if (pushes) m_dragPushes.push_back(m_history.LastPush());
    }
    ShowToolEvent(context, false);
}

void TfrmMain::img_CanvasMouseMove(int X, int Y)
{
    // from is the previous pointer cell, so a stroke joins the last position to this one.
    const CellPoint from = CellAt(m_lastX, m_lastY);
    m_lastX = X;
    m_lastY = Y;
    ToolContext context = Context();
    Tool& tool = ActiveTool();
    tool.Move(context, from, CellAt(X, Y), m_leftDown, m_rightDown, img_Canvas->Shift().shift);
    // Lines are redrawn when a held button drew cells outside a drag; during a drag the preview
    // path handles them.
    ShowToolEvent(context, (m_leftDown || m_rightDown) && !tool.Dragging());
}

void TfrmMain::img_CanvasClick()
{
    Tool& tool = ActiveTool();
    if (tool.Dragging()) return;  // the release ends the drag
    ToolContext context = Context();
    // The tool's Click acts only while the left button is recorded as down.
    if (m_leftDown) tool.Click(context, CellAt(m_lastX, m_lastY));
    ShowToolEvent(context, true);
}

void TfrmMain::img_CanvasMouseUp(TMouseButton button, int X, int Y)
{
    bool& down = button == TMouseButton::mbRight ? m_rightDown : m_leftDown;
    // held tells the tool whether this window saw the press. A press spent on picking leaves it
    // false.
    const bool held = down;
    down = false;
    ToolEvent event = EventAt(button, X, Y);
    // A release lost to a modal box comes at -1, -1: a drag ends where the last move left it.
    if (X == -1 && Y == -1) event.cell = CellAt(m_lastX, m_lastY);
    ToolContext context = Context();
    // The last argument is the cell of the last move.
    ActiveTool().Release(context, event, held, CellAt(m_lastX, m_lastY));
    ShowToolEvent(context, false);
}

bool TfrmMain::OnWindowKey(const QKeyEvent& key)
{
    // Keys matter only during a drag. Only an Escape press returns true; Shift is passed on.
    if (!Dragging()) return false;
    if (key.key() == Qt::Key_Escape && key.type() == QEvent::KeyPress) {
        CancelDrag();
        return true;
    }
    // Auto-repeat is ignored, so holding Shift reports once.
    if (key.key() == Qt::Key_Shift && !key.isAutoRepeat()) {
        ToolContext context = Context();
        ActiveTool().ShiftChanged(context, key.type() == QEvent::KeyPress);
        ShowToolEvent(context, false);
    }
    return false;
}

void TfrmMain::CancelDrag()
{
    // The loop walks from the newest snapshot and stops at the first that is not the latest push
    // or cannot be taken back. After an Open mid-drag, nothing is undone.
    ActiveTool().Cancel();
    // The presses took snapshots for a drawing that now never comes; any other step since
    // (Open, Undo) stays, with the snapshots before it.
    for (auto push = m_dragPushes.rbegin(); push != m_dragPushes.rend(); ++push)
        if (m_history.LastPush() != *push || !m_history.TakeBackPush(m_picture)) break;
    m_dragPushes.clear();
    // A taken-back snapshot restores the picture, so all cells and lines are repainted.
    Changed(chHistory | chCells | chLines);
}

// ---- Colour panel ----

void TfrmMain::ShowColoursAs(const ClientPalette& palette)
{
    // A pointer is kept, not a copy, so the palette must stay alive while it is shown.
    m_shownColours = &palette;
    Changed(chShown);
}

TColor TfrmMain::ColourOf(const TShape* shape) const
{
    // The held colour is returned, not the shape's displayed colour, which Shown may have altered.
    if (shape == shpFore) return m_foreColor;
    if (shape == shpBack) return m_backColor;
    for (int i = 0; i < Palette::Count; ++i)
        if (shape == swatches[i]) return Palette::Colors[i];
    // Any other shape gives its own colour.
    return shape->Color();
}

void TfrmMain::PickColor(TMouseButton button, TShape* shape)
{
    // A middle click changes neither colour but still repaints them.
    if (button == TMouseButton::mbRight)
        m_backColor = ColourOf(shape);
    else if (button == TMouseButton::mbLeft)
        m_foreColor = ColourOf(shape);
    Changed(chColours);
}

void TfrmMain::SwapColors()
{
    std::swap(m_foreColor, m_backColor);
    Changed(chColours);
}

// All sixteen swatch handlers do the same; the shape passed in tells them apart.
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
