// A seeded random run of real events through the main window: presses, moves and
// releases of all three buttons inside and outside the canvas, letter keys into text
// fields and elsewhere, New and Resize (button or Enter) with random and garbage sizes,
// Undo and Redo, tools (Pixel, FloodFill, Line, Rectangle, Picker, Select, Mirror; by button or
// key; Shift and Ctrl held at random), Escape and Shift keys during drags, grid, Generate,
// Save and Save As into a temporary folder, Open, selections, Cut, Copy, Paste, Delete, floating
// cells moved, placed and cancelled, flips and turns, and closing with each answer to the
// question about unsaved work; text fields take the focus at random and presses take it
// back. New, Resize and Open are undone and redone at random right
// after they ran. After every step the sizes, the history's invariants and the unsaved-work
// mark are checked, and every cell's centre on the surface against the cell (while a Line or
// Rectangle is dragged, the cells under its preview show the shape's colour instead; floating
// cells show over the cells, and the selection's dashed outline lies where it is); every
// file the run saved holds the picture of its last save, and the title names the picture's
// file with the mark.
// KELIM_SOAK_EVENTS sets the number of steps.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <array>
#include <map>
#include <memory>
#include <random>

#include "ClipForms.h"
#include "CommandsFixture.h"
#include "Unit2.h"
#include "Formats.h"
#include "NativeFile.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

using namespace driver;
using namespace fixture;

namespace {

// The output button of the half-block format.
QRadioButton* HalfBlocksButton(const TfrmMain* w)
{
    for (const auto& control : w->formatControls)
        if (control.format->name == "mirc-half") return control.button;
    return nullptr;
}

// KELIM_SOAK_SEED picks another run.
const std::uint32_t kSeed = [] {
    bool ok = false;
    const uint seed = qEnvironmentVariable("KELIM_SOAK_SEED").toUInt(&ok);
    return ok ? seed : 20261215u;
}();

enum class PressedOn { Nothing, Canvas, Elsewhere };

class Soak {
public:
    Soak(TfrmMain* window, const QTemporaryDir& dir) : w(window), m_dir(dir) {}

    int failures = 0;
    int repaintChecks = 0;
    int fullRepaints = 0;
    int errorsShown = 0;
    int generated = 0;
    int opened = 0;
    int picks_ = 0;
    int shapes = 0;
    int previewChecks = 0;
    int undoneReplacements = 0;
    int closeQuestions = 0;
    int closed = 0;
    int selectionSteps = 0;
    int floatingChecks = 0;
    int placed = 0;
    int saves = 0;
    int savedInPlace = 0;
    int dragsCancelled = 0;
    int focusTaken = 0;

    void Step(int index)
    {
        m_step = index;
        bool repaintsAll = false;
        const int pick = Uniform(0, 119);
        // Drags are short: during one, Escape and Shift come more often.
        if (w->Dragging() && Chance(10))
            repaintsAll = DragKey(Chance(60));
        else if (pick >= 100)
            repaintsAll = SelectionStep();
        else if (pick < 22)
            MouseMove();
        else if (pick < 34)
            repaintsAll = MousePress();
        else if (pick < 48)
            repaintsAll = MouseRelease();
        else if (pick < 59)
            repaintsAll = LetterKey();
        else if (pick < 62)
            repaintsAll = DragKey(Chance(40));
        else if (pick < 69)
            repaintsAll = NewOrResize();
        else if (pick < 75)
            repaintsAll = UndoRedoCommand();
        else if (pick < 79)
            ChooseTool();
        else if (pick < 84)
            repaintsAll = ToggleGrid();
        else if (pick < 89)
            Generate();
        else if (pick < 91)
            Close();
        else if (pick < 94)
            PickSwatch();
        else if (pick < 97)
            Save(Chance(35));
        else
            repaintsAll = Open();
        if (m_trace) qInfo("step %d: pick %d, held %d %d %d, tool %d, view %d x %d", index, pick, int(m_pressed[0]), int(m_pressed[1]),
                           int(m_pressed[2]), w->m_tool, ViewWidth(), ViewHeight());
        if (m_trace) qInfo("   flags %d %d shape %d pos %d", w->m_leftDown, w->m_rightDown, bool(w->Dragging()), w->m_history.Position());
        if (!w->Dragging()) m_beforeDrag.reset();
        CheckInvariants();
        CheckSavedFiles();
        // Every step leaves the view showing the cells, not only those that repaint them all.
        if (repaintsAll) ++fullRepaints;
        CheckSurface();
        errorsShown += Errors().size();
        Errors().clear();
    }

    // Lets go of every button still held: before a click on another control, which a
    // held button would not allow, and at the end of the run.
    void ReleaseAll()
    {
        for (Qt::MouseButton b : kButtons)
            if (m_pressed[Index(b)] != PressedOn::Nothing) {
                Release(b, RandomPoint(true));
                m_pressed[Index(b)] = PressedOn::Nothing;
            }
    }

private:
    static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    static int Index(Qt::MouseButton b) { return b == Qt::LeftButton ? 0 : b == Qt::RightButton ? 1 : 2; }

    TfrmMain* w;
    const QTemporaryDir& m_dir;
    std::mt19937 m_rng{kSeed};
    PressedOn m_pressed[3] = {PressedOn::Nothing, PressedOn::Nothing, PressedOn::Nothing};
    int m_step = 0;
    const bool m_trace = qEnvironmentVariableIsSet("KELIM_SOAK_TRACE");
    // What each file the run saved must hold: the picture of its last successful save.
    std::map<QString, QByteArray> m_saved;
    // Before the press that started the Line or Rectangle drag now on: the picture, the
    // history and the mark; dropped when Undo or Redo steps the history during the drag.
    struct BeforeDrag {
        Picture picture;
        int position;
        bool modified, undo, redo;
    };
    std::optional<BeforeDrag> m_beforeDrag;
    bool m_shiftKey = false;

    static bool InTextField() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }

    void Fail(const QString& what)
    {
        if (++failures <= 20) qWarning("step %d: %s", m_step, qPrintable(what));
    }

    int ViewWidth() const { return kCell * w->m_picture.Width(); }
    int ViewHeight() const { return kCell * w->m_picture.Height(); }
    bool InView(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < ViewWidth() && p.y() < ViewHeight(); }

    // A canvas position inside the view, or anywhere around and beyond it.
    QPoint RandomPoint(bool anywhere)
    {
        if (!anywhere && ViewWidth() > 0 && ViewHeight() > 0)
            return {Uniform(0, ViewWidth() - 1), Uniform(0, ViewHeight() - 1)};
        // Anywhere in the window, the menu bar excepted: beyond the view, below it,
        // left of and above it.
        const QPoint topLeft = w->img_Canvas->mapFrom(w, QPoint(0, w->menuWidget()->height()));
        const QPoint bottomRight = w->img_Canvas->mapFrom(w, QPoint(w->width() - 1, w->height() - 1));
        return {Uniform(topLeft.x(), bottomRight.x()), Uniform(topLeft.y(), bottomRight.y())};
    }

    // An empty spot of the window's client area beside or below the view, if any.
    std::optional<QPoint> EmptySpot()
    {
        const int right = 530, bottom = 520;
        if (ViewWidth() < right && Chance(50)) return QPoint(Uniform(ViewWidth(), right - 1), Uniform(0, bottom - 1));
        if (ViewHeight() < bottom) return QPoint(Uniform(0, right - 1), Uniform(ViewHeight(), bottom - 1));
        return std::nullopt;
    }

    // Shift now and then (it fills rectangles and snaps lines); Ctrl on presses only, where it picks.
    Qt::KeyboardModifiers RandomShift() { return Chance(25) ? Qt::ShiftModifier : Qt::NoModifier; }

    void MouseMove() { Move(RandomPoint(Chance(30)), RandomShift()); }

    bool MousePress()
    {
        const Qt::MouseButton b = kButtons[Uniform(0, 2)];
        if (m_pressed[Index(b)] != PressedOn::Nothing) return MouseRelease(b);
        const bool anyHeldOnCanvas = std::any_of(std::begin(m_pressed), std::end(m_pressed),
                                                 [](PressedOn p) { return p == PressedOn::Canvas; });
        const bool anyHeld = std::any_of(std::begin(m_pressed), std::end(m_pressed),
                                         [](PressedOn p) { return p != PressedOn::Nothing; });
        QPoint at;
        PressedOn target = PressedOn::Canvas;
        if (anyHeld) {
            // The widget that took the first press takes this one too, wherever it is.
            at = RandomPoint(Chance(40));
            target = anyHeldOnCanvas ? PressedOn::Canvas : PressedOn::Elsewhere;
        } else if (Chance(80) && ViewWidth() > 0 && ViewHeight() > 0) {
            at = RandomPoint(false);
            // The output field lies over the bottom row of a 33-row view and takes the press there.
            if (w->childAt(CanvasToWindow(at)) != w->img_Canvas) return false;
        } else if (const auto spot = EmptySpot()) {
            at = *spot;
            target = PressedOn::Elsewhere;
        } else {
            return false;
        }
        const std::int32_t before = w->m_history.Position();
        const bool full = before == EditHistory::Levels;
        const bool picks = Chance(10) || w->m_tool == tlPicker;
        // With Select, only a left press outside floating cells takes a step: it places them.
        const CellPoint cell = TfrmMain::CellAt(at.x(), at.y());
        const bool places = w->m_tool == tlSelect && b == Qt::LeftButton && w->m_selection.Floating() &&
                            !w->m_selection.Rect().Contains(cell.x, cell.y) && !w->Dragging();
        const Qt::KeyboardModifiers mods = RandomShift() | (picks && Chance(90) ? Qt::ControlModifier : Qt::NoModifier);
        const bool ctrl = mods.testFlag(Qt::ControlModifier);
        const Picture cells = w->m_picture;
        const BeforeDrag beforePress{cells, before, w->Modified(), w->mnuUndo->isEnabled(), w->mnuRedo->isEnabled()};
        const bool wasDragging = w->Dragging() != nullptr;
        const bool wasInField = InTextField();
        Press(b, at, mods);
        m_pressed[Index(b)] = target;
        if (target == PressedOn::Canvas && !anyHeld) {
            // A press on the canvas takes the keys back from a text field.
            if (InTextField()) Fail(QStringLiteral("a press on the canvas left the focus in a text field"));
            focusTaken += wasInField;
            if (!wasDragging && w->Dragging()) m_beforeDrag = beforePress;
        }
        if (target == PressedOn::Canvas && (ctrl || w->m_tool == tlPicker)) {
            // A pick: no snapshot, no cell changed. (With a button held already, the move to
            // the press's position that the platform sends first may paint.)
            if (w->m_history.Position() != before || (!anyHeld && !Same(w->m_picture, cells)))
                Fail(QStringLiteral("a pick changed the picture or the history"));
            ++picks_;
            return false;
        }
        if (target == PressedOn::Canvas && !full && w->m_history.Position() != before + (w->m_tool != tlSelect || places))
            Fail(QStringLiteral("press of button %1 at %2,%3 (view %4 x %5, other buttons held: %6) pushed no snapshot")
                     .arg(Index(b))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(ViewWidth())
                     .arg(ViewHeight())
                     .arg(anyHeld));
        return false;
    }

    bool MouseRelease(std::optional<Qt::MouseButton> which = std::nullopt)
    {
        std::vector<Qt::MouseButton> held;
        for (Qt::MouseButton b : kButtons)
            if (m_pressed[Index(b)] != PressedOn::Nothing) held.push_back(b);
        if (held.empty()) return false;
        const Qt::MouseButton b = which ? *which : held[Uniform(0, int(held.size()) - 1)];
        const QPoint at = RandomPoint(Chance(35));
        const bool onCanvas = m_pressed[Index(b)] == PressedOn::Canvas;
        const bool leftFlag = w->m_leftDown;
        const bool endsShape = w->Dragging() && w->Dragging()->DragButton() == ToButton(b);
        Release(b, at, RandomShift());
        m_pressed[Index(b)] = PressedOn::Nothing;
        if (b == Qt::RightButton && w->m_rightDown) Fail(QStringLiteral("right flag kept after release"));
        if (b != Qt::RightButton && w->m_leftDown) Fail(QStringLiteral("left flag kept after release"));
        if (w->Dragging() && endsShape) Fail(QStringLiteral("the shape outlived its button's release"));
        // A shape's release repaints every cell.
        if (endsShape) {
            ++shapes;
            return true;
        }
        // A flood fill repaints every cell.
        if (!onCanvas || w->m_tool != tlFloodFill || !InView(at)) return false;
        return b == Qt::RightButton || (b == Qt::LeftButton && leftFlag);
    }

    static ToolButton ToButton(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? ToolButton::Left : b == Qt::RightButton ? ToolButton::Right : ToolButton::Middle;
    }

    // The tool a radio button stands for; tlPixel when none is checked.
    TTool CheckedTool() const
    {
        const std::pair<QRadioButton*, TTool> radios[] = {{w->RadioButton1, tlPixel},     {w->RadioButton2, tlFloodFill},
                                                          {w->RadioButton3, tlLine},      {w->RadioButton4, tlRectangle},
                                                          {w->RadioButton5, tlPicker},    {w->RadioButton6, tlSelect}};
        for (const auto& [radio, tool] : radios)
            if (radio->isChecked()) return tool;
        return tlPixel;
    }

    bool LetterKey()
    {
        static const char letters[] = "xXfFdDgGab1 pblrimsPBLRIMS";
        QWidget* const focusable[] = {w->edtFill, w->m_edtW, w->m_edtH, w->m_edtMirc, w->Button1, w->chkGrid,
                                      w->RadioButton1, w->m_btnNew};
        if (Chance(25)) focusable[Uniform(0, int(std::size(focusable)) - 1)]->setFocus();
        const char c = letters[Uniform(0, int(std::size(letters)) - 2)];
        if (m_trace) qInfo("   letter %c", c);
        const bool gridWasOn = w->chkGrid->isChecked();
        const bool mirrorWasOn = w->chkMirror->isChecked();
        const TTool toolBefore = w->m_tool;
        const TColor fore = w->m_foreColor, back = w->m_backColor;
        const int position = w->m_history.Position();
        const Picture before = w->m_picture;
        const bool floating = w->m_selection.Floating();
        // A letter typed into a text field is only text there.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const QString text = field ? field->text() : QString();
        Type(QChar::fromLatin1(c));
        if (field) {
            if (field->text().size() != text.size() + 1 && field->text().size() < field->maxLength())
                Fail(QStringLiteral("'%1' did not reach the text field").arg(c));
            if (w->m_foreColor != fore || w->chkGrid->isChecked() != gridWasOn || w->m_tool != toolBefore ||
                w->chkMirror->isChecked() != mirrorWasOn ||
                w->m_history.Position() != position || !Same(w->m_picture, before))
                Fail(QStringLiteral("'%1' typed into a text field acted").arg(c));
            return false;
        }
        switch (c) {
        case 'x':
        case 'X':
            if (w->m_foreColor != back || w->m_backColor != fore) Fail(QStringLiteral("x did not swap"));
            return false;
        case 'f':
        case 'F':
            m_beforeDrag.reset();
            // Undo drops floating cells, and that is all it does then.
            if (floating ? w->m_history.Position() != position || !Same(w->m_picture, before) || w->m_selection.Active()
                         : position > 0 && w->m_history.Position() != position - 1)
                Fail(QStringLiteral("f did not undo"));
            return true;
        case 'd':
        case 'D':
            m_beforeDrag.reset();
            return true;
        case 'm':
        case 'M':
            if (w->chkMirror->isChecked() == mirrorWasOn) Fail(QStringLiteral("m did not flip Mirror"));
            return false;
        case 'p':
        case 'P':
        case 'b':
        case 'B':
        case 'l':
        case 'L':
        case 'r':
        case 'R':
        case 'i':
        case 'I':
        case 's':
        case 'S': {
            static const std::pair<char, TTool> keys[] = {{'p', tlPixel}, {'b', tlFloodFill}, {'l', tlLine}, {'r', tlRectangle}, {'i', tlPicker}, {'s', tlSelect}};
            for (const auto& [letter, tool] : keys)
                if (QChar::fromLatin1(c).toLower() == QChar::fromLatin1(letter) && (w->m_tool != tool || CheckedTool() != tool))
                    Fail(QStringLiteral("'%1' did not choose its tool").arg(c));
            // Another tool places floating cells: one step.
            const bool places = floating && w->m_tool != tlSelect;
            if (places) ++placed;
            if (w->m_history.Position() != std::min(position + places, int(EditHistory::Levels)) ||
                (!places && !Same(w->m_picture, before)))
                Fail(QStringLiteral("a tool key edited"));
            if (w->m_tool != tlSelect && w->m_selection.Active()) Fail(QStringLiteral("a selection outlived its tool"));
            return places;
        }
        case 'g':
        case 'G':
            if (w->chkGrid->isChecked() == gridWasOn) Fail(QStringLiteral("g did not toggle the grid"));
            return gridWasOn;
        default:
            return false;
        }
    }

    QString RandomSize()
    {
        static const char* const garbage[] = {"", "abc", " ", "-1", "34", "40", "255", "256", "99999999999",
                                              "$FF", "0x", "1.5", "+", "33 ", "x", "$21", "0x10", " 7", "+0"};
        if (Chance(70)) return QString::number(Uniform(0, 33));
        return QString::fromLatin1(garbage[Uniform(0, int(std::size(garbage)) - 1)]);
    }

    static bool Same(const Picture& a, const Picture& b)
    {
        return a.Width() == b.Width() && a.Height() == b.Height() && a.m_cells == b.m_cells;
    }

    // Right after New, Resize or Open, now and then: Undo gives back the picture before,
    // size included, and Redo the one after.
    // markBack: whether the picture before was unsaved work; markAfter: the same after.
    void MaybeUndoTheReplacement(const Picture& before, const char* command, bool markBack, bool markAfter)
    {
        if (!Chance(40)) return;
        const Picture after = w->m_picture;
        w->mnuUndo->trigger();
        if (!Same(w->m_picture, before)) Fail(QStringLiteral("Undo after %1 did not bring back the picture").arg(command));
        if (w->m_edtW->text() != QString::number(before.Width()) || w->m_edtH->text() != QString::number(before.Height()))
            Fail(QStringLiteral("W and H out of step after undoing %1").arg(command));
        if (w->Modified() != markBack) Fail(QStringLiteral("unsaved-work mark wrong after undoing %1").arg(command));
        CheckInvariants();
        CheckSurface();
        w->mnuRedo->trigger();
        if (!Same(w->m_picture, after)) Fail(QStringLiteral("Redo of %1 did not bring it back").arg(command));
        if (w->Modified() != markAfter) Fail(QStringLiteral("unsaved-work mark wrong after redoing %1").arg(command));
        ++undoneReplacements;
    }

    bool NewOrResize()
    {
        ReleaseAll();
        w->m_edtW->setText(RandomSize());
        w->m_edtH->setText(RandomSize());
        const bool isNew = Chance(50);
        const Picture unplaced = w->m_picture;
        const Picture before = PlacedPicture();
        const bool floating = w->m_selection.Floating();
        // Placing floating cells is a step of its own, away from the saved one.
        const bool modified = w->Modified() || floating;
        const int position = w->m_history.Position();
        const int errorsBefore = Errors().size();
        if (!isNew && Chance(30)) {
            (Chance(50) ? w->m_edtW : w->m_edtH)->setFocus();
            Key(Chance(50) ? Qt::Key_Return : Qt::Key_Enter, {});
        } else {
            QTest::mouseClick(isNew ? w->m_btnNew : w->btnResize, Qt::LeftButton);
        }
        const char* command = isNew ? "New" : "Resize";
        if (Errors().size() != errorsBefore) {
            if (!Same(w->m_picture, unplaced) || w->m_history.Position() != position)
                Fail(QStringLiteral("a refused %1 changed the picture or the history").arg(command));
            return false;
        }
        // Resize to the same size is no step.
        const bool step = isNew || w->m_picture.Width() != before.Width() || w->m_picture.Height() != before.Height();
        // A full history drops its oldest step for the new one and keeps its depth.
        // Floating cells are placed first, as a step of their own.
        if (w->m_history.Position() != std::min(position + (step ? 1 + floating : 0), int(EditHistory::Levels)))
            Fail(QStringLiteral("%1 took %2 history steps").arg(command).arg(w->m_history.Position() - position));
        if (step && !w->Modified()) Fail(QStringLiteral("no unsaved-work mark after %1").arg(command));
        if (isNew && step && !w->PictureFile().isEmpty()) Fail(QStringLiteral("New left the picture a file"));
        if (step) MaybeUndoTheReplacement(before, command, modified, true);
        return true;
    }

    bool UndoRedoCommand()
    {
        m_beforeDrag.reset();
        const int how = Uniform(0, 4);
        if (how == 0) {
            if (!w->mnuUndo->isEnabled()) return false;
            w->mnuUndo->trigger();
        } else if (how == 1) {
            if (!w->mnuRedo->isEnabled()) return false;
            w->mnuRedo->trigger();
        } else if (how == 2) {
            const bool enabled = w->mnuUndo->isEnabled();
            Key(Qt::Key_Z, Qt::ControlModifier);
            return enabled;
        } else {
            // Both redo keys.
            const bool enabled = w->mnuRedo->isEnabled();
            const int position = w->m_history.Position();
            if (how == 3)
                Key(Qt::Key_Y, Qt::ControlModifier);
            else
                Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            if (w->m_history.Position() != (enabled ? position + 1 : position)) Fail(QStringLiteral("a redo key did not redo"));
            return enabled;
        }
        return true;
    }

    void ChooseTool()
    {
        ReleaseAll();
        if (Chance(20)) {
            const bool was = w->chkMirror->isChecked();
            QTest::mouseClick(w->chkMirror, Qt::LeftButton, {}, QPoint(6, w->chkMirror->height() / 2));
            if (w->chkMirror->isChecked() == was) Fail(QStringLiteral("Mirror did not flip"));
            return;
        }
        QRadioButton* const radios[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4, w->RadioButton5};
        QRadioButton* radio = radios[Uniform(0, 4)];
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        if (!radio->isChecked()) Fail(QStringLiteral("a click did not check its tool"));
    }

    bool ToggleGrid()
    {
        ReleaseAll();
        QTest::mouseClick(w->chkGrid, Qt::LeftButton, {}, QPoint(6, w->chkGrid->height() / 2));
        return !w->chkGrid->isChecked();
    }

    void Generate()
    {
        ReleaseAll();
        static const char* const fills[] = {"xx", "", "12", "\u2588\u2588", "<&>", "a"};
        struct Choice {
            QRadioButton* button;
            const char* format;
        };
        const Choice choices[] = {{w->chkmIRC, "mirc"},
                                  {w->chkHTML, "html"},
                                  {w->chkBB, "bbcode"},
                                  {HalfBlocksButton(w), "mirc-half"}};
        const Choice& choice = choices[Uniform(0, 3)];
        QTest::mouseClick(choice.button, Qt::LeftButton, {}, QPoint(6, choice.button->height() / 2));
        w->edtFill->setText(QString::fromUtf8(fills[Uniform(0, int(std::size(fills)) - 1)]));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        const std::unique_ptr<Exporter> exporter = FindFormat(choice.format)->Make();
        exporter->SetData(w->m_picture.m_cells, w->m_picture.Width(), w->m_picture.Height());
        if (w->m_edtMirc->text().toStdString() != exporter->Generate(w->edtFill->text().toStdString()))
            Fail(QStringLiteral("generated text differs from the exporter's"));
        ++generated;
    }

    // A swatch, FG or BG: the colour it stands for, whichever client's colours are shown.
    // Now and then the shown colours change first (View > Colours as).
    void PickSwatch()
    {
        TShape* const swatches[] = {w->Shape1, w->Shape5, w->Shape8, w->Shape12, w->Shape16, w->shpFore, w->shpBack};
        ReleaseAll();
        if (Chance(30)) w->colourItems.at(Uniform(0, int(w->colourItems.size()) - 1))->trigger();
        const int k = Uniform(0, int(std::size(swatches)) - 1);
        const bool left = Chance(50);
        const TColor expected = k < 5 ? Palette::Colors[std::array{0, 4, 7, 11, 15}[k]]
                                : k == 5 ? w->m_foreColor
                                         : w->m_backColor;
        const bool wasInField = InTextField();
        QTest::mouseClick(swatches[k], left ? Qt::LeftButton : Qt::RightButton);
        if (InTextField()) Fail(QStringLiteral("a press on a colour left the focus in a text field"));
        focusTaken += wasInField;
        if ((left ? w->m_foreColor : w->m_backColor) != expected) Fail(QStringLiteral("a swatch gave another colour"));
        if (w->shpFore->Color() != w->Shown(w->m_foreColor) || w->shpBack->Color() != w->Shown(w->m_backColor))
            Fail(QStringLiteral("FG or BG shows another colour"));
    }

    // Escape, or Shift pressed or let go, wherever the focus is. Escape during a Line or
    // Rectangle drag ends it with the cells, the history and the mark as before its press;
    // nothing else of these changes the picture or the history.
    bool DragKey(bool escape)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        const bool dragging = w->Dragging() != nullptr;
        const Picture before = w->m_picture;
        const int position = w->m_history.Position();
        if (m_trace) qInfo("   %s", escape ? "Escape" : m_shiftKey ? "Shift up" : "Shift down");
        if (!escape) {
            m_shiftKey = !m_shiftKey;
            if (m_shiftKey)
                QTest::keyPress(target, Qt::Key_Shift);
            else
                QTest::keyRelease(target, Qt::Key_Shift);
            if (!Same(w->m_picture, before) || w->m_history.Position() != position)
                Fail(QStringLiteral("Shift changed the picture or the history"));
            return false;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        if (!dragging) {
            if (!Same(w->m_picture, before) || w->m_history.Position() != position)
                Fail(QStringLiteral("Escape without a drag changed the picture or the history"));
            return false;
        }
        ++dragsCancelled;
        if (w->Dragging()) Fail(QStringLiteral("Escape left the drag on"));
        if (m_beforeDrag && (!Same(w->m_picture, m_beforeDrag->picture) || w->m_history.Position() != m_beforeDrag->position ||
                             w->Modified() != m_beforeDrag->modified || w->mnuUndo->isEnabled() != m_beforeDrag->undo ||
                             w->mnuRedo->isEnabled() != m_beforeDrag->redo))
            Fail(QStringLiteral("Escape did not bring back the picture, the history and the mark of before the press"));
        m_beforeDrag.reset();
        return true;
    }

    // What Save writes for the picture.
    static QByteArray KelOf(const Picture& picture)
    {
        const std::unique_ptr<Exporter> exporter = FindFormat("kel")->Make();
        exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
        const std::string bytes = exporter->FileContent();
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }

    // A save went through: the file holds the picture now and is the picture's file.
    void Saved(const QString& path, bool inPlace)
    {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        m_saved[absolute] = KelOf(w->m_picture);
        if (w->PictureFile() != absolute) Fail(QStringLiteral("saved to '%1', the picture's file is '%2'").arg(absolute, w->PictureFile()));
        // A shape's drag changes no cell: the picture saved is the one before its press.
        if (m_beforeDrag) m_beforeDrag->modified = false;
        ++saves;
        savedInPlace += inPlace;
    }

    void CheckSavedFiles()
    {
        for (const auto& [path, bytes] : m_saved) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) {
                Fail(QStringLiteral("'%1' does not hold the picture last saved to it").arg(path));
                return;
            }
        }
    }

    QString FileName() { return m_dir.filePath(QStringLiteral("soak%1.kel").arg(Uniform(0, 2))); }

    // Save writes the picture's file without a dialog, or asks when there is none; Save As
    // (its keys or its item) always asks.
    void Save(bool as)
    {
        const QString file = w->PictureFile();
        const bool asks = as || file.isEmpty();
        const bool chosen = Chance(90);
        const QString answer = FileName();
        const bool modified = w->Modified();
        const std::size_t dialogs = DialogsSeen().size();
        const int errorsBefore = Errors().size();
        if (asks) DialogAnswers().push_back(chosen ? std::optional<QString>(answer) : std::nullopt);
        if (!as)
            Key(Qt::Key_S, Qt::ControlModifier);
        else if (Chance(50))
            Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        else
            w->mnuSaveAs->trigger();
        DialogAnswers().clear();
        if ((DialogsSeen().size() != dialogs) != asks)
            Fail(QStringLiteral("Save%1 with file '%2': a dialog %3").arg(as ? " As" : "", file, asks ? "expected" : "shown"));
        const bool saved = (!asks || chosen) && Errors().size() == errorsBefore;
        if (saved)
            Saved(asks ? answer : file, !asks);
        else if (w->PictureFile() != file)
            Fail(QStringLiteral("a save that wrote nothing changed the picture's file"));
        if (w->Modified() != (modified && !saved)) Fail(QStringLiteral("unsaved-work mark wrong after Save"));
    }

    // Closes by the close button, Quit or Ctrl+Q and answers the question, if one comes,
    // at random; a closed window is shown again for the next steps.
    void Close()
    {
        ReleaseAll();
        using A = TQuestion::Answer;
        const A answer = std::array{A::Save, A::Discard, A::Cancel}[Uniform(0, 2)];
        const bool chosen = Chance(50);  // what the save dialog answers, if Save asks
        const QString file = w->PictureFile();
        const QString target = file.isEmpty() ? FileName() : file;
        QuestionAnswers().push_back(answer);
        if (answer == A::Save && file.isEmpty()) DialogAnswers().push_back(chosen ? std::optional<QString>(target) : std::nullopt);
        const bool modified = w->Modified();
        const Picture before = w->m_picture;
        const int position = w->m_history.Position();
        const int asked = QuestionsAsked().size();
        const int errorsBefore = Errors().size();
        switch (Uniform(0, 2)) {
        case 0:
            w->windowHandle()->close();
            break;
        case 1:
            w->mnuQuit->trigger();
            break;
        default:
            Key(Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        QuestionAnswers().clear();
        DialogAnswers().clear();
        const bool saved = modified && answer == A::Save && (chosen || !file.isEmpty()) && Errors().size() == errorsBefore;
        if (saved) Saved(target, !file.isEmpty());
        const bool shouldClose = !modified || answer == A::Discard || saved;
        if ((QuestionsAsked().size() != asked) != modified) Fail(QStringLiteral("question asked: %1, unsaved work: %2").arg(QuestionsAsked().size() != asked).arg(modified));
        if (modified) ++closeQuestions;
        if (w->isVisible() == shouldClose) Fail(QStringLiteral("window %1 after closing").arg(shouldClose ? "open" : "closed"));
        if (!Same(w->m_picture, before) || w->m_history.Position() != position) Fail(QStringLiteral("closing changed the picture"));
        if (w->Modified() != (modified && !saved)) Fail(QStringLiteral("unsaved-work mark wrong after closing"));
        if (!w->isVisible()) {
            ++closed;
            w->show();
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) Fail(QStringLiteral("window not active again"));
        }
    }

    bool Open()
    {
        const QString file = FileName();
        if (Chance(10)) {
            QFile f(file);  // a picture too large to open, which no save wrote
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(NativeMagic.data(), NativeMagic.size()) + "\x28\x02" + QByteArray(80, 3));
            m_saved.erase(QFileInfo(file).absoluteFilePath());
        }
        const bool exists = QFile::exists(file);
        const int errorsBefore = Errors().size();
        const Picture unplaced = w->m_picture;
        const Picture before = PlacedPicture();
        const bool floating = w->m_selection.Floating();
        const int position = w->m_history.Position();
        const bool modified = w->Modified();
        DialogAnswers().push_back(file);
        Key(Qt::Key_O, Qt::ControlModifier);
        DialogAnswers().clear();
        const bool ok = exists && Errors().size() == errorsBefore;
        if (ok) {
            ++opened;
            if (w->m_edtW->text() != QString::number(w->m_picture.Width()))
                Fail(QStringLiteral("W field out of step after Open"));
            if (w->Modified()) Fail(QStringLiteral("unsaved-work mark after Open"));
            if (w->PictureFile() != QFileInfo(file).absoluteFilePath()) Fail(QStringLiteral("the opened file is not the picture's"));
            m_beforeDrag.reset();
            if (w->m_history.Position() != std::min(position + 1 + floating, int(EditHistory::Levels)))
                Fail(QStringLiteral("Open is no history step"));
            MaybeUndoTheReplacement(before, "Open", true, false);
        } else if (!Same(w->m_picture, unplaced) || w->m_history.Position() != position || w->Modified() != modified) {
            Fail(QStringLiteral("a refused Open changed the picture, the history or the mark"));
        }
        return ok;
    }

    // The picture as it is with any floating cells placed.
    Picture PlacedPicture() const
    {
        Picture placed = w->m_picture;
        Selection s = w->m_selection;
        s.Place(placed);
        return placed;
    }

    // The selection's dashed outline where it is: the pixels of its two corners that lie on
    // the picture; and nowhere when nothing is selected (the cells' own corners show them).
    void CheckOutline()
    {
        const Selection& s = w->m_selection;
        if (!s.Active()) return;
        if (s.Floating()) ++floatingChecks;
        const CellRect r = s.Rect();
        const QRect area(0, 0, ViewWidth(), ViewHeight());
        for (const QPoint corner : {QPoint(kCell * r.left, kCell * r.top), QPoint(kCell * r.Right() - 1, kCell * r.Bottom() - 1),
                                    QPoint(kCell * r.left + 1, kCell * r.Bottom() - 2)})
            if (area.contains(corner) && SurfacePixel(corner.x(), corner.y()) != TImage::DashColour(corner.x(), corner.y())) {
                Fail(QStringLiteral("no outline at %1,%2").arg(corner.x()).arg(corner.y()));
                return;
            }
    }

    // Keys for the window, not for a text field.
    void FocusWindow()
    {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    }

    // Something for Paste: what Copy left, mIRC text, a small image, Kelim cells, or nothing.
    void FillClipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        switch (Uniform(0, 5)) {
        case 0:
            clipboard->setText(QString::fromUtf8("\x03" "4,4xx\x03" "2,2xx\n\x03" "9,9xx\x03" "1,1xxxx"));
            break;
        case 1: {
            QImage image(Uniform(1, 40), Uniform(1, 40), QImage::Format_RGB32);
            image.fill(QColor::fromRgb(Uniform(0, 0xFFFFFF)));
            clipboard->setImage(image);
            break;
        }
        case 2: {
            CellBlock block(Uniform(1, 33), Uniform(1, 33));
            for (int y = 0; y < block.Height(); ++y)
                for (int x = 0; x < block.Width(); ++x) block.Set(x, y, Palette::Colors[Uniform(0, 15)]);
            auto* data = new QMimeData;
            data->setData(QStringLiteral("application/x-kelim"), QByteArray::fromStdString(MakeClipForms(block, "xx").kel));
            clipboard->setMimeData(data);
            break;
        }
        case 3:
            clipboard->setText(QStringLiteral("words without colours"));
            break;
        default:
            break;  // what Copy or Cut left there, if anything
        }
    }

    // One thing done to the selection, and its effect on the picture and the history checked.
    bool SelectionStep()
    {
        ReleaseAll();
        ++selectionSteps;
        const Picture before = w->m_picture;
        const Picture placedBefore = PlacedPicture();
        const int position = w->m_history.Position();
        const Selection was = w->m_selection;
        const auto steps = [&](int n) { return std::min(position + n, int(EditHistory::Levels)); };
        const auto expectSteps = [&](int n, const char* what) {
            if (w->m_history.Position() != steps(n))
                Fail(QStringLiteral("%1 took %2 steps").arg(what).arg(w->m_history.Position() - position));
        };
        if (w->m_tool != tlSelect && Chance(70)) {
            QTest::mouseClick(w->RadioButton6, Qt::LeftButton, {}, QPoint(6, w->RadioButton6->height() / 2));
            return true;
        }
        FocusWindow();
        switch (Uniform(0, 10)) {
        case 0:
        case 1: {
            // A drag: selects, or moves when it starts inside the selection.
            const QPoint a = RandomPoint(Chance(15)), b = RandomPoint(Chance(15));
            Move(a);
            Press(Qt::LeftButton, a);
            Move(b);
            Release(Qt::LeftButton, b);
            return true;
        }
        case 2: {
            // A drag that starts inside the selection: a move.
            if (!was.Active() || w->m_tool != tlSelect) return false;
            const CellRect r = was.Rect().ClippedTo(w->m_picture);
            if (r.Empty()) return false;
            const QPoint a = CellCentre(Uniform(r.left, r.Right() - 1), Uniform(r.top, r.Bottom() - 1));
            const QPoint b = a + QPoint(kCell * Uniform(-4, 4), kCell * Uniform(-4, 4));
            Move(a);
            Press(Qt::LeftButton, a);
            Move(b);
            Release(Qt::LeftButton, b);
            if (!Same(w->m_picture, before)) Fail(QStringLiteral("a move changed the picture before it was placed"));
            expectSteps(0, "a move");
            return true;
        }
        case 3:
            Key(Qt::Key_A, Qt::ControlModifier);
            if (w->m_tool != tlSelect) Fail(QStringLiteral("Ctrl+A did not choose Select"));
            if (w->m_picture.Width() > 0 && w->m_picture.Height() > 0 &&
                w->m_selection.Rect() != CellRect{0, 0, w->m_picture.Width(), w->m_picture.Height()})
                Fail(QStringLiteral("Ctrl+A did not select the picture"));
            if (!Same(w->m_picture, placedBefore)) Fail(QStringLiteral("Ctrl+A changed cells"));
            expectSteps(was.Floating(), "Ctrl+A");
            return true;
        case 4: {
            // Cut: Copy, then the selected cells take the background colour.
            const CellBlock expected = was.Floating() ? was.Block()
                                       : was.Active() ? CellBlock::Copy(before, was.Rect())
                                                      : CellBlock::Copy(before);
            QGuiApplication::clipboard()->clear();
            Key(Qt::Key_X, Qt::ControlModifier);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            if (!expected.Empty() && (!data || data->data(QStringLiteral("application/x-kelim")) !=
                                                   QByteArray::fromStdString(MakeClipForms(expected, "xx").kel)))
                Fail(QStringLiteral("Cut left other cells on the clipboard"));
            if (was.Active() && !was.Floating()) {
                expectSteps(1, "Cut");
                const CellRect r = was.Rect();
                if (w->m_picture.GetCell(r.left, r.top) != w->m_backColor) Fail(QStringLiteral("Cut left the cells"));
            } else {
                expectSteps(was.Floating() && !was.Hole().Empty(), "Cut");
            }
            if (w->m_selection.Floating()) Fail(QStringLiteral("Cut left floating cells"));
            return true;
        }
        case 5: {
            const CellBlock expected = was.Floating() ? was.Block()
                                       : was.Active() ? CellBlock::Copy(before, was.Rect())
                                                      : CellBlock::Copy(before);
            QGuiApplication::clipboard()->clear();
            Key(Qt::Key_C, Qt::ControlModifier);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            if (!expected.Empty() &&
                (!data || data->data(QStringLiteral("application/x-kelim")) != QByteArray::fromStdString(MakeClipForms(expected, "xx").kel)))
                Fail(QStringLiteral("Copy left other cells on the clipboard"));
            if (!Same(w->m_picture, before) || w->m_history.Position() != position) Fail(QStringLiteral("Copy changed the picture"));
            return false;
        }
        case 6: {
            FillClipboard();
            const int errorsBefore = Errors().size();
            w->ShowNote({});
            Key(Qt::Key_V, Qt::ControlModifier);
            if (Errors().size() != errorsBefore) return false;
            const bool nothing = w->lblNote->text().startsWith(QStringLiteral("The clipboard holds no"));
            if (nothing && (w->m_selection.Floating() != was.Floating() || w->m_history.Position() != position ||
                            !Same(w->m_picture, before)))
                Fail(QStringLiteral("a Paste of nothing changed something"));
            if (!nothing) {
                if (!w->m_selection.Floating()) Fail(QStringLiteral("pasted cells do not float"));
                if (w->m_selection.Rect().left != 0 || w->m_selection.Rect().top != 0)
                    Fail(QStringLiteral("pasted cells not at the top-left cell"));
                if (!Same(w->m_picture, placedBefore)) Fail(QStringLiteral("Paste changed the picture"));
                expectSteps(was.Floating(), "Paste");
            }
            return true;
        }
        case 7: {
            static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            for (int i = Uniform(1, 5); i > 0; --i) Key(arrows[Uniform(0, 3)], {});
            if (was.Active() != w->m_selection.Floating()) Fail(QStringLiteral("arrows did not float the selection"));
            if (!Same(w->m_picture, before) || w->m_history.Position() != position) Fail(QStringLiteral("arrows changed the picture"));
            return true;
        }
        case 8: {
            const bool enter = Chance(60);
            Key(enter ? Qt::Key_Return : Qt::Key_Escape, {});
            if (enter && was.Floating()) {
                ++placed;
                if (w->m_selection.Active()) Fail(QStringLiteral("Enter left the selection"));
                if (!Same(w->m_picture, placedBefore)) Fail(QStringLiteral("Enter placed other cells"));
                expectSteps(1, "Enter");
            } else if (!Same(w->m_picture, before) || w->m_history.Position() != position) {
                Fail(QStringLiteral("Enter or Escape changed the picture with nothing floating"));
            }
            if (!enter && w->m_selection.Active()) Fail(QStringLiteral("Escape left the selection"));
            return true;
        }
        case 9: {
            static const Qt::Key turns[] = {Qt::Key_H, Qt::Key_V, Qt::Key_R, Qt::Key_L};
            Key(turns[Uniform(0, 3)], Qt::ShiftModifier);
            if (was.Floating()) {
                if (!w->m_selection.Floating() || !Same(w->m_picture, before)) Fail(QStringLiteral("a turn placed floating cells"));
                expectSteps(0, "a turn of floating cells");
            } else {
                expectSteps(1, "a turn");
            }
            return true;
        }
        default:
            Key(Qt::Key_Delete, {});
            if (was.Floating() && !was.Hole().Empty())
                expectSteps(1, "Delete");
            else
                expectSteps(was.Active() && !was.Floating(), "Delete");
            if (w->m_selection.Floating()) Fail(QStringLiteral("Delete left floating cells"));
            return true;
        }
    }

    void CheckInvariants()
    {
        const Picture& p = w->m_picture;
        const EditHistory& h = w->m_history;
        if (p.Width() > Picture::MaxSide || p.Height() > Picture::MaxSide)
            Fail(QStringLiteral("size %1 x %2").arg(p.Width()).arg(p.Height()));
        if (w->img_Canvas->size() != QSize(ViewWidth(), ViewHeight()))
            Fail(QStringLiteral("view size out of step with the picture"));
        if (!(0 <= h.Position() && h.Position() <= h.RedoLimit() && h.RedoLimit() <= EditHistory::Levels))
            Fail(QStringLiteral("history position %1, redo limit %2").arg(h.Position()).arg(h.RedoLimit()));
        if (h.CanRedo() && !(h.Position() < h.RedoLimit())) Fail(QStringLiteral("Redo offered at the limit"));
        if (h.CanUndo() != (h.Position() > 0)) Fail(QStringLiteral("CanUndo out of step with the position"));
        // Undo also drops floating cells.
        if (w->mnuUndo->isEnabled() != (h.CanUndo() || w->m_selection.Floating()) || w->mnuRedo->isEnabled() != h.CanRedo())
            Fail(QStringLiteral("Undo or Redo item out of step with the history"));
        if (w->m_tool != CheckedTool()) Fail(QStringLiteral("tool %1 out of step with the radio buttons").arg(w->m_tool));
        // A shape is dragged only while its button is held on the canvas.
        if (w->Dragging() && m_pressed[w->Dragging()->DragButton() == ToolButton::Left    ? 0
                                       : w->Dragging()->DragButton() == ToolButton::Right ? 1
                                                                                          : 2] != PressedOn::Canvas)
            Fail(QStringLiteral("a shape dragged with its button up"));
        const Selection& s = w->m_selection;
        if (s.Active() && w->m_tool != tlSelect) Fail(QStringLiteral("a selection without the Select tool"));
        if (s.Active() && !s.Floating() && s.Rect().ClippedTo(p) != s.Rect())
            Fail(QStringLiteral("selected cells outside the picture"));
        if (s.Floating() && (s.Rect().width != s.Block().Width() || s.Rect().height != s.Block().Height()))
            Fail(QStringLiteral("floating cells out of step with their place"));
        const QString title = w->windowHandle()->title();
        const QString file = w->PictureFile();
        const QString expected = (file.isEmpty() ? QString() : QFileInfo(file).fileName() + QStringLiteral(" – ")) +
                                 QStringLiteral("Kelim (v 0.52)") + (w->Modified() ? "*" : "");
        if (title != expected) Fail(QStringLiteral("title '%1', expected '%2'").arg(title, expected));
    }

    void CheckSurface()
    {
        ++repaintChecks;
        CheckOutline();
        if (!w->Dragging()) {
            const QString mismatch = SurfaceMismatch();
            if (!mismatch.isEmpty()) Fail(QStringLiteral("surface: ") + mismatch);
            return;
        }
        // During a drag of Line or Rectangle: the preview's cells show its colour, the others their own.
        ++previewChecks;
        const ToolPreview preview = w->Dragging()->Preview(w->Context());
        const std::vector<CellPoint>& shown = preview.cells;
        const Picture& p = w->m_picture;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                const bool covered = std::find(shown.begin(), shown.end(), CellPoint{x, y}) != shown.end();
                if (SurfaceCell(x, y) != w->Shown(covered ? preview.colour : w->m_selection.ShownCell(p, x, y))) {
                    Fail(QStringLiteral("surface during a shape's preview: cell %1,%2").arg(x).arg(y));
                    return;
                }
            }
    }
};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void randomRun()
    {
        bool ok = false;
        int events = qEnvironmentVariableIntValue("KELIM_SOAK_EVENTS", &ok);
        if (!ok || events <= 0) events = 3000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TfrmMain* w = NewWindow();
        Soak soak(w, dir);
        QElapsedTimer timer;
        timer.start();
        int steps = 0;
        for (; steps < events && soak.failures == 0; ++steps) soak.Step(steps);
        soak.ReleaseAll();
        qInfo("soak: seed %u, %d events in %lld ms, %d surface checks (%d after full repaints), %d errors shown, "
              "%d generated, %d opened, %d replacements undone, %d close questions, %d closed, %d failures",
              kSeed, steps, static_cast<long long>(timer.elapsed()), soak.repaintChecks, soak.fullRepaints,
              soak.errorsShown, soak.generated, soak.opened, soak.undoneReplacements, soak.closeQuestions, soak.closed,
              soak.failures);
        qInfo("soak: %d selection steps, %d checks with floating cells, %d placed", soak.selectionSteps,
              soak.floatingChecks, soak.placed);
        QCOMPARE(soak.failures, 0);
        QVERIFY(soak.selectionSteps > 0 && soak.floatingChecks > 0 && soak.placed > 0);
        QVERIFY(soak.fullRepaints > 0);
        qInfo("soak: %d picks, %d shapes committed, %d checks during a preview", soak.picks_, soak.shapes, soak.previewChecks);
        QVERIFY(soak.shapes > 0 && soak.picks_ > 0 && soak.previewChecks > 0);
        qInfo("soak: %d saves (%d in place), %d drags cancelled, %d presses took the focus from a field", soak.saves,
              soak.savedInPlace, soak.dragsCancelled, soak.focusTaken);
        QVERIFY(soak.savedInPlace > 0 && soak.saves > soak.savedInPlace && soak.dragsCancelled > 0 && soak.focusTaken > 0);
        CloseWindow();
    }
};

int main(int argc, char** argv) { return RunSuite<SoakTest>(argc, argv); }

#include "soak_test.moc"
