// A seeded random run of real events through the main window: presses, moves and
// releases of all three buttons inside and outside the canvas, letter keys, New and
// Resize with random and garbage sizes, Undo and Redo, tools, grid, Generate, Save
// and Open. After every step the sizes and the history's invariants are checked; after
// every step that repaints all cells, the surface is checked against the cells.
// KELIM_SOAK_EVENTS sets the number of steps.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <random>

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
    int errorsShown = 0;
    int generated = 0;
    int opened = 0;

    void Step(int index)
    {
        m_step = index;
        bool repaintsAll = false;
        const int pick = Uniform(0, 99);
        if (pick < 22)
            MouseMove();
        else if (pick < 34)
            repaintsAll = MousePress();
        else if (pick < 48)
            repaintsAll = MouseRelease();
        else if (pick < 62)
            repaintsAll = LetterKey();
        else if (pick < 69)
            NewOrResize();
        else if (pick < 75)
            repaintsAll = UndoRedoCommand();
        else if (pick < 79)
            ChooseTool();
        else if (pick < 84)
            repaintsAll = ToggleGrid();
        else if (pick < 91)
            Generate();
        else if (pick < 94)
            PickSwatch();
        else if (pick < 97)
            Save();
        else
            repaintsAll = Open();
        if (m_trace) qInfo("step %d: pick %d, held %d %d %d, tool %d, view %d x %d", index, pick, int(m_pressed[0]), int(m_pressed[1]),
                           int(m_pressed[2]), w->m_tool, ViewWidth(), ViewHeight());
        CheckInvariants();
        if (repaintsAll) CheckSurface();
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

    void MouseMove() { Move(RandomPoint(Chance(30))); }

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
        Press(b, at);
        m_pressed[Index(b)] = target;
        if (target == PressedOn::Canvas && !full && w->m_history.Position() != before + 1)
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
        Release(b, at);
        m_pressed[Index(b)] = PressedOn::Nothing;
        if (b == Qt::RightButton && w->m_rightDown) Fail(QStringLiteral("right flag kept after release"));
        if (b != Qt::RightButton && w->m_leftDown) Fail(QStringLiteral("left flag kept after release"));
        // A flood fill repaints every cell.
        if (!onCanvas || w->m_tool != tlFloodFill || !InView(at)) return false;
        return b == Qt::RightButton || (b == Qt::LeftButton && leftFlag);
    }

    bool LetterKey()
    {
        static const char letters[] = "xXfFdDgGab1 ";
        QWidget* const focusable[] = {w->edtFill, w->m_edtW, w->m_edtH, w->m_edtMirc, w->Button1, w->chkGrid,
                                      w->RadioButton1, w->m_btnNew};
        if (Chance(25)) focusable[Uniform(0, int(std::size(focusable)) - 1)]->setFocus();
        const char c = letters[Uniform(0, int(std::size(letters)) - 2)];
        const bool gridWasOn = w->chkGrid->isChecked();
        const TColor fore = w->m_foreColor, back = w->m_backColor;
        Type(QChar::fromLatin1(c));
        switch (c) {
        case 'x':
        case 'X':
            if (w->m_foreColor != back || w->m_backColor != fore) Fail(QStringLiteral("x did not swap"));
            return false;
        case 'f':
        case 'F':
        case 'd':
        case 'D':
            return true;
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

    void NewOrResize()
    {
        ReleaseAll();
        w->m_edtW->setText(RandomSize());
        w->m_edtH->setText(RandomSize());
        QTest::mouseClick(Chance(50) ? w->m_btnNew : w->btnResize, Qt::LeftButton);
    }

    bool UndoRedoCommand()
    {
        const int how = Uniform(0, 2);
        if (how == 0) {
            if (!w->mnuUndo->isEnabled()) return false;
            w->mnuUndo->trigger();
        } else if (how == 1) {
            if (!w->mnuRedo->isEnabled()) return false;
            w->mnuRedo->trigger();
        } else {
            const bool enabled = w->mnuUndo->isEnabled();
            Key(Qt::Key_Z, Qt::ControlModifier);
            return enabled;
        }
        return true;
    }

    void ChooseTool()
    {
        ReleaseAll();
        QRadioButton* radio = Chance(50) ? w->RadioButton1 : w->RadioButton2;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        if (w->m_tool != (w->RadioButton1->isChecked() ? tlPixel : tlFloodFill))
            Fail(QStringLiteral("tool out of step with the radio buttons"));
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
        const Choice choices[] = {{w->chkmIRC, "mirc"}, {w->chkHTML, "html"}, {w->chkBB, "bbcode"}};
        const Choice& choice = choices[Uniform(0, 2)];
        QTest::mouseClick(choice.button, Qt::LeftButton, {}, QPoint(6, choice.button->height() / 2));
        w->edtFill->setText(QString::fromUtf8(fills[Uniform(0, int(std::size(fills)) - 1)]));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        const std::unique_ptr<Exporter> exporter = FindFormat(choice.format)->Make();
        exporter->SetData(w->m_picture.m_cells, w->m_picture.Width(), w->m_picture.Height());
        if (w->m_edtMirc->text().toStdString() != exporter->Generate(w->edtFill->text().toStdString()))
            Fail(QStringLiteral("generated text differs from the exporter's"));
        ++generated;
    }

    void PickSwatch()
    {
        TShape* const swatches[] = {w->Shape1, w->Shape5, w->Shape8, w->Shape12, w->Shape16, w->shpFore, w->shpBack};
        ReleaseAll();
        QTest::mouseClick(swatches[Uniform(0, int(std::size(swatches)) - 1)], Chance(50) ? Qt::LeftButton : Qt::RightButton);
    }

    QString FileName() { return m_dir.filePath(QStringLiteral("soak%1.kel").arg(Uniform(0, 2))); }

    void Save()
    {
        DialogAnswers().push_back(Chance(90) ? std::optional<QString>(FileName()) : std::nullopt);
        Key(Qt::Key_S, Qt::ControlModifier);
        DialogAnswers().clear();
    }

    bool Open()
    {
        const QString file = FileName();
        if (Chance(10)) {
            QFile f(file);  // a picture too large to open
            if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(NativeMagic.data(), NativeMagic.size()) + "\x28\x02" + QByteArray(80, 3));
        }
        const bool exists = QFile::exists(file);
        const int errorsBefore = Errors().size();
        DialogAnswers().push_back(file);
        Key(Qt::Key_O, Qt::ControlModifier);
        DialogAnswers().clear();
        const bool ok = exists && Errors().size() == errorsBefore;
        if (ok) {
            ++opened;
            if (w->m_edtW->text() != QString::number(w->m_picture.Width()))
                Fail(QStringLiteral("W field out of step after Open"));
        }
        return ok;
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
        if (w->mnuUndo->isEnabled() != h.CanUndo() || w->mnuRedo->isEnabled() != h.CanRedo())
            Fail(QStringLiteral("Undo or Redo item out of step with the history"));
        if (w->m_tool != tlPixel && w->m_tool != tlFloodFill) Fail(QStringLiteral("tool %1").arg(w->m_tool));
    }

    void CheckSurface()
    {
        ++repaintChecks;
        const QString mismatch = SurfaceMismatch();
        if (!mismatch.isEmpty()) Fail(QStringLiteral("surface: ") + mismatch);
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
        qInfo("soak: seed %u, %d events in %lld ms, %d full-repaint checks, %d errors shown, %d generated, "
              "%d opened, %d failures",
              kSeed, steps, static_cast<long long>(timer.elapsed()), soak.repaintChecks, soak.errorsShown,
              soak.generated, soak.opened, soak.failures);
        QCOMPARE(soak.failures, 0);
        QVERIFY(soak.repaintChecks > 0);
        CloseWindow();
    }
};

int main(int argc, char** argv) { return RunSuite<SoakTest>(argc, argv); }

#include "soak_test.moc"
