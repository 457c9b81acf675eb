// The keyboard after clicks, through real events: a press on the canvas, a swatch or a
// colour indicator takes the focus from a text field, so the letter keys choose tools
// again and the field keeps its text; Escape cancels a Line or Rectangle drag, and Shift
// pressed or let go during one shows at once.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "CommandsFixture.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

using namespace driver;
using namespace fixture;

namespace {

bool InTextField() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }

// A key pressed or let go where the platform sends it: the focus, else the window.
void ModifierKey(bool press, Qt::Key key)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frmMain;
    if (press)
        QTest::keyPress(target, key);
    else
        QTest::keyRelease(target, key);
}

}  // namespace

class FocusTest : public QObject {
    Q_OBJECT

    TfrmMain* w = nullptr;

private slots:
    void init() { w = NewWindow(); }
    void cleanup() { CloseWindow(); }

    // Typed into a field, then a press elsewhere: the letter keys act again, on the tool
    // and not on the field.
    void pressTakesTheFocusFromTextFields_data()
    {
        QTest::addColumn<int>("field");  // 0 Fill Chars, 1 W, 2 H, 3 the output
        QTest::addColumn<int>("where");  // 0 canvas, 1 a swatch, 2 foreground, 3 background
        const char* const fields[] = {"Fill Chars", "W", "H", "output"};
        const char* const places[] = {"canvas", "swatch", "foreground", "background"};
        for (int field = 0; field < 4; ++field)
            for (int where = 0; where < 4; ++where)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(fields[field], places[where]))) << field << where;
    }
    void pressTakesTheFocusFromTextFields()
    {
        QFETCH(int, field);
        QFETCH(int, where);
        QLineEdit* const fields[] = {w->edtFill, w->m_edtW, w->m_edtH, w->m_edtMirc};
        QLineEdit* const edit = fields[field];
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edit);
        edit->end(false);
        const QString before = edit->text();
        Type(u'x');
        QCOMPARE(edit->text(), before + "x");

        const Picture cells = w->m_picture;
        switch (where) {
        case 0:
            ClickCell(Qt::LeftButton, 3, 4);
            QCOMPARE(w->m_picture.GetCell(3, 4), Palette::Black);
            break;
        case 1:
            QTest::mouseClick(w->Shape5, Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(w->shpFore, Qt::RightButton);
            break;
        default:
            QTest::mouseClick(w->shpBack, Qt::LeftButton);
            break;
        }
        QVERIFY(!InTextField());
        // The output field is the program's: a change of the picture empties it.
        const auto kept = [&] { return edit == w->m_edtMirc || edit->text() == before + "x"; };
        QVERIFY(kept());

        // The tool keys act now, and the picture follows the tool.
        Type(u'r');
        QVERIFY(w->RadioButton4->isChecked());
        QVERIFY(kept());
        const TColor fore = w->m_foreColor;
        Press(Qt::LeftButton, CellCentre(10, 10));
        Move(CellCentre(13, 12));
        Release(Qt::LeftButton, CellCentre(13, 12));
        QCOMPARE(w->m_picture.GetCell(10, 10), fore);
        QCOMPARE(w->m_picture.GetCell(13, 12), fore);
        QCOMPARE(w->m_picture.GetCell(11, 10), fore);  // the outline, not a freehand stroke
        QCOMPARE(w->m_picture.GetCell(11, 11), cells.GetCell(11, 11));
        Type(u'l');
        QVERIFY(w->RadioButton3->isChecked());
        Type(u'g');
        QVERIFY(w->chkGrid->isChecked());
        QVERIFY(kept());
    }

    // A press that starts a drag, then Escape: the preview goes, the cells and the history
    // are as before the press (Redo offered as it was), and the release draws nothing.
    void escapeCancelsAShape_data()
    {
        QTest::addColumn<QChar>("tool");
        QTest::addColumn<bool>("redoBefore");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("otherButton");  // pressed during the drag: its snapshot goes too
        QTest::newRow("line") << QChar(u'l') << false << false << false;
        QTest::newRow("rectangle") << QChar(u'r') << false << false << false;
        QTest::newRow("line, Redo offered") << QChar(u'l') << true << false << false;
        QTest::newRow("rectangle, Redo offered, Mirror") << QChar(u'r') << true << true << false;
        QTest::newRow("line, right button during the drag") << QChar(u'l') << false << false << true;
        QTest::newRow("rectangle, Redo offered, both buttons") << QChar(u'r') << true << false << true;
    }
    void escapeCancelsAShape()
    {
        QFETCH(QChar, tool);
        QFETCH(bool, redoBefore);
        QFETCH(bool, mirror);
        QFETCH(bool, otherButton);
        ClickCell(Qt::LeftButton, 0, 0);
        ClickCell(Qt::LeftButton, 1, 0);
        if (redoBefore) w->mnuUndo->trigger();
        if (mirror) Type(u'm');
        Type(tool);
        const Picture before = w->m_picture;
        const int position = w->m_history.Position();
        const bool undo = w->mnuUndo->isEnabled(), redo = w->mnuRedo->isEnabled();

        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(8, 6));
        QCOMPARE(SurfaceCell(8, 6), Palette::Black);  // the preview shows
        if (otherButton) {
            Press(Qt::RightButton, CellCentre(8, 6));
            Release(Qt::RightButton, CellCentre(8, 6));
            Press(Qt::MiddleButton, CellCentre(8, 6));
        }
        Key(Qt::Key_Escape, {});
        QCOMPARE(SurfaceMismatch(), QString());
        QVERIFY(w->m_picture.m_cells == before.m_cells);
        QCOMPARE(w->m_history.Position(), position);
        QCOMPARE(w->mnuUndo->isEnabled(), undo);
        QCOMPARE(w->mnuRedo->isEnabled(), redo);
        QCOMPARE(w->Modified(), position != 0);

        // The rest of the drag does nothing; the next drag draws.
        Move(CellCentre(9, 7));
        QCOMPARE(SurfaceMismatch(), QString());
        Release(Qt::LeftButton, CellCentre(9, 7));
        if (otherButton) Release(Qt::MiddleButton, CellCentre(9, 7));
        QVERIFY(w->m_picture.m_cells == before.m_cells);
        QCOMPARE(w->m_history.Position(), position);
        QCOMPARE(SurfaceMismatch(), QString());
        if (redo) {
            w->mnuRedo->trigger();
            QCOMPARE(w->m_picture.GetCell(1, 0), Palette::Black);
            w->mnuUndo->trigger();
        }
        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(8, 2));
        Release(Qt::LeftButton, CellCentre(8, 2));
        QCOMPARE(w->m_picture.GetCell(5, 2), Palette::Black);
        QCOMPARE(w->m_history.Position(), position + 1);
        // Escape with no drag on changes nothing.
        const Picture drawn = w->m_picture;
        Key(Qt::Key_Escape, {});
        QVERIFY(w->m_picture.m_cells == drawn.m_cells);
        QCOMPARE(w->m_history.Position(), position + 1);
    }

    // Shift pressed or let go during a drag, the pointer still: the preview follows at once,
    // and the release draws what the preview showed. Mirror likewise.
    void shiftShowsAtOnce()
    {
        Type(u'l');
        Press(Qt::LeftButton, CellCentre(1, 1));
        Move(CellCentre(3, 1));
        QCOMPARE(SurfaceCell(30, 1), Palette::White);
        Type(u'm');
        QCOMPARE(SurfaceCell(30, 1), Palette::Black);  // the mirror image of 1,1 in 32 columns
        Type(u'm');
        QCOMPARE(SurfaceCell(30, 1), Palette::White);
        Key(Qt::Key_Escape, {});
        Release(Qt::LeftButton, CellCentre(3, 1));

        Type(u'r');
        Press(Qt::LeftButton, CellCentre(2, 2));
        Move(CellCentre(6, 6));
        QCOMPARE(SurfaceCell(4, 4), Palette::White);  // an outline
        ModifierKey(true, Qt::Key_Shift);
        QCOMPARE(SurfaceCell(4, 4), Palette::Black);  // filled
        ModifierKey(false, Qt::Key_Shift);
        QCOMPARE(SurfaceCell(4, 4), Palette::White);
        ModifierKey(true, Qt::Key_Shift);
        Release(Qt::LeftButton, CellCentre(6, 6), Qt::ShiftModifier);
        ModifierKey(false, Qt::Key_Shift);
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::Black);
        QCOMPARE(SurfaceMismatch(), QString());

        // A line from 10,10 towards 17,12 snaps to the horizontal with Shift.
        Type(u'l');
        Press(Qt::LeftButton, CellCentre(10, 10));
        Move(CellCentre(17, 12));
        QCOMPARE(SurfaceCell(17, 10), Palette::White);
        QCOMPARE(SurfaceCell(17, 12), Palette::Black);
        ModifierKey(true, Qt::Key_Shift);
        QCOMPARE(SurfaceCell(17, 10), Palette::Black);
        QCOMPARE(SurfaceCell(17, 12), Palette::White);
        ModifierKey(false, Qt::Key_Shift);
        QCOMPARE(SurfaceCell(17, 10), Palette::White);
        QCOMPARE(SurfaceCell(17, 12), Palette::Black);
        Release(Qt::LeftButton, CellCentre(17, 12));
        QCOMPARE(w->m_picture.GetCell(17, 12), Palette::Black);
        QCOMPARE(w->m_picture.GetCell(17, 10), Palette::White);
        QCOMPARE(SurfaceMismatch(), QString());
    }
};

int main(int argc, char** argv) { return RunSuite<FocusTest>(argc, argv); }

#include "focus_test.moc"
