// The Select tool, the clipboard, and the Image menu through real mouse, key and menu events:
// selecting, the dashed outline, Copy's three forms on the real clipboard against the
// converter, Paste of each form, floating cells moved, placed, cancelled and undone, lifting
// selected cells, Cut, Delete, and the flips and turns.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "ClipForms.h"
#include "CommandsFixture.h"
#include "Selection.h"
#include "toolkit/Image.h"

using namespace driver;
using namespace fixture;

namespace {

const QString KelimMime = QStringLiteral("application/x-kelim");

bool Same(const Picture& a, const Picture& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && a.m_cells == b.m_cells;
}

// Every cell a different mix of the palette, so that any cell moved to a wrong place shows.
void Colourful(TfrmMain* w)
{
    Picture& p = w->m_picture;
    for (int x = 0; x < p.Width(); ++x)
        for (int y = 0; y < p.Height(); ++y) p.SetCell(x, y, Palette::Colors[(x + 3 * y) % Palette::Count]);
    w->ShowCells();
}

void Drag(QPoint fromCell, QPoint toCell)
{
    Move(CellCentre(fromCell.x(), fromCell.y()));
    Press(Qt::LeftButton, CellCentre(fromCell.x(), fromCell.y()));
    Move(CellCentre(toCell.x(), toCell.y()));
    Release(Qt::LeftButton, CellCentre(toCell.x(), toCell.y()));
}

// Empty when every cell of the area in use shows, at its centre, what the selection shows
// there, and the outline's corner pixels lie where the selection is; else what differs.
QString SelectionMismatch(TfrmMain* w)
{
    const Picture& p = w->m_picture;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (SurfaceCell(x, y) != w->m_selection.ShownCell(p, x, y))
                return QStringLiteral("cell %1,%2").arg(x).arg(y);
    if (!w->m_selection.Active()) return {};
    const CellRect r = w->m_selection.Rect();
    const QRect area(0, 0, kCell * p.Width(), kCell * p.Height());
    for (const QPoint corner : {QPoint(kCell * r.left, kCell * r.top), QPoint(kCell * r.Right() - 1, kCell * r.Bottom() - 1)})
        if (area.contains(corner) && SurfacePixel(corner.x(), corner.y()) != TImage::DashColour(corner.x(), corner.y()))
            return QStringLiteral("outline at %1,%2").arg(corner.x()).arg(corner.y());
    return {};
}

struct Run {
    int status = -1;
    QByteArray out;
};

Run Convert(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KELIM_CONVERT_PATH), args);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

// The clipboard holding one form only.
void ClipboardWith(const QString& mime, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(mime, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

CellBlock BlockOf(std::initializer_list<std::initializer_list<TColor>> rows)
{
    CellBlock block(int(rows.begin()->size()), int(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (TColor c : row) block.Set(x++, y, c);
        ++y;
    }
    return block;
}

}  // namespace

class SelectTest : public QObject {
    Q_OBJECT
    TfrmMain* w = nullptr;
    QTemporaryDir dir;

private slots:
    void init()
    {
        w = NewWindow();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        QVERIFY2(Errors().isEmpty(), qPrintable(Errors().join(u'\n')));
        CloseWindow();
    }

    // A drag selects the rectangle between press and release, clipped to the picture; the
    // outline goes over the cells, which stay as they are, and no step is taken.
    void dragSelectsAndClickDrops()
    {
        Colourful(w);
        const Picture before = w->m_picture;
        Type('s');
        QCOMPARE(w->m_tool, tlSelect);
        QVERIFY(w->RadioButton6->isChecked());
        QCOMPARE(w->RadioButton6->text(), QStringLiteral("Select"));

        Drag({5, 4}, {2, 2});
        QCOMPARE(w->m_selection.Rect(), (CellRect{2, 2, 4, 3}));
        QVERIFY(!w->m_selection.Floating());
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(w->m_history.Position(), 0);
        QCOMPARE(SelectionMismatch(w), QString());
        // The outline is dashed: both colours along its top edge.
        QSet<TColor> dashes;
        for (int x = kCell * 2; x < kCell * 6; ++x) dashes << SurfacePixel(x, kCell * 2);
        QCOMPARE(dashes, (QSet<TColor>{0x000000u, 0xFFFFFFu}));

        // Past the picture's edge: clipped.
        Move(CellCentre(30, 30));
        Press(Qt::LeftButton, CellCentre(30, 30));
        Move(QPoint(kCell * 40, kCell * 45));
        Release(Qt::LeftButton, QPoint(kCell * 40, kCell * 45));
        QCOMPARE(w->m_selection.Rect(), (CellRect{30, 30, 2, 2}));

        // A click outside drops it, and the cells show again without the outline.
        ClickCell(Qt::LeftButton, 1, 1);
        QVERIFY(!w->m_selection.Active());
        QCOMPARE(SurfacePixel(kCell * 30, kCell * 30), w->m_picture.GetCell(30, 30));
        QCOMPARE(SurfaceMismatch(), QString());

        // Ctrl+A from another tool selects everything and chooses Select; Escape drops it.
        Type('p');
        Key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->m_tool, tlSelect);
        QCOMPARE(w->m_selection.Rect(), (CellRect{0, 0, 32, 32}));
        Key(Qt::Key_Escape, {});
        QVERIFY(!w->m_selection.Active());
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(w->m_history.Position(), 0);
        QCOMPARE(SelectionMismatch(w), QString());
    }

    // Copy puts three forms on the real clipboard: the .kel bytes, the converter's mIRC text
    // with the Fill Chars byte for byte, and the PNG image; without a selection, the whole picture.
    void copyGivesThreeForms_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<bool>("selected");
        for (const QString& fill : {QStringLiteral("xx"), QString::fromUtf8("\u2588\u2588"), QStringLiteral("@")})
            for (bool selected : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("'%1' %2").arg(fill, selected ? "selection" : "whole")))
                    << fill << selected;
    }
    void copyGivesThreeForms()
    {
        QFETCH(QString, fill);
        QFETCH(bool, selected);
        Colourful(w);
        w->edtFill->setText(fill);
        w->setFocus();
        CellBlock expected = CellBlock::Copy(w->m_picture);
        if (selected) {
            Type('s');
            Drag({3, 1}, {9, 4});
            expected = CellBlock::Copy(w->m_picture, {3, 1, 7, 4});
        }
        Key(Qt::Key_C, Qt::ControlModifier);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const ClipForms forms = MakeClipForms(expected, fill.toStdString());
        QCOMPARE(data->data(KelimMime), QByteArray::fromStdString(forms.kel));
        QCOMPARE(data->data(KelimMime).size(), 8 + expected.Width() * expected.Height());

        const QString file = dir.filePath(QStringLiteral("copied.kel"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(data->data(KelimMime));
        out.close();
        const Run convert = Convert({"--to", "mirc", "--fill", fill, file});
        QCOMPARE(convert.status, 0);
        QCOMPARE(data->data(QStringLiteral("text/plain")), convert.out);
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), convert.out);

        const QImage image = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
        QCOMPARE(image.size(), QSize(16 * expected.Width(), 16 * expected.Height()));
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                QCOMPARE(image.pixel(16 * x + 8, 16 * y + 8), ToRgb(expected.At(x, y)));
        QVERIFY(data->hasImage());
        // Copying changes nothing.
        QCOMPARE(w->m_history.Position(), 0);
    }

    // Paste takes Kelim cells, an image at its default size, or mIRC text at the Fill Chars
    // width; they float at the top-left cell until Enter places them as one step.
    void pasteEachForm_data()
    {
        QTest::addColumn<int>("form");  // 0 Kelim cells, 1 image, 2 mIRC text
        QTest::newRow("kelim") << 0;
        QTest::newRow("image") << 1;
        QTest::newRow("mirc") << 2;
    }
    void pasteEachForm()
    {
        QFETCH(int, form);
        const CellBlock cells = BlockOf({{Palette::Red, Palette::Navy, Palette::Yellow},
                                         {Palette::Green, Palette::Black, Palette::Blue}});
        if (form == 0) {
            ClipboardWith(KelimMime, QByteArray::fromStdString(MakeClipForms(cells, "xx").kel));
        } else if (form == 1) {
            QImage image(3, 2, QImage::Format_RGB32);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) image.setPixel(x, y, ToRgb(cells.At(x, y)));
            QGuiApplication::clipboard()->setImage(image);
        } else {
            w->edtFill->setText(QStringLiteral("ab"));
            QGuiApplication::clipboard()->setText(
                QString::fromUtf8("\x03" "4,4ab\x03" "2,2ab\x03" "8,8ab\n\x03" "9,9ab\x03" "1,1ab\x03" "12,12ab"));
        }
        const Picture before = w->m_picture;
        Key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(w->m_selection.Floating());
        QCOMPARE(w->m_selection.Rect(), (CellRect{0, 0, 3, 2}));
        QCOMPARE(w->m_selection.Block(), cells);
        QCOMPARE(w->m_tool, tlSelect);
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(SelectionMismatch(w), QString());
        QCOMPARE(SurfaceCell(2, 1), Palette::Blue);

        Key(Qt::Key_Return, {});
        QVERIFY(!w->m_selection.Active());
        QCOMPARE(w->m_history.Position(), 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) QCOMPARE(w->m_picture.GetCell(x, y), cells.At(x, y));
        QCOMPARE(SurfaceMismatch(), QString());
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(SurfaceMismatch(), QString());
    }

    // A clipboard with nothing Paste takes says so and changes nothing.
    void pasteNothing_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("empty") << 0;
        QTest::newRow("plain text") << 1;
        QTest::newRow("html") << 2;
    }
    void pasteNothing()
    {
        QFETCH(int, what);
        if (what == 1) QGuiApplication::clipboard()->setText(QStringLiteral("just words, no colours"));
        if (what == 2) ClipboardWith(QStringLiteral("text/html"), "<b>bold</b>");
        Type('s');
        Drag({1, 1}, {3, 3});
        const Picture before = w->m_picture;
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->lblNote->text(), QStringLiteral("The clipboard holds no cells, image or mIRC text to paste."));
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(w->m_selection.Rect(), (CellRect{1, 1, 3, 3}));
        QVERIFY(!w->m_selection.Floating());
        QCOMPARE(w->m_history.Position(), 0);
    }

    // Floating cells follow a drag inside them and the arrow keys cell by cell; the picture
    // changes only when they are placed, by a click outside or by another tool, as one step
    // that Undo takes back; Escape cancels and leaves the picture as it was.
    void floatingMovesPlacesCancelsAndUndoes()
    {
        Colourful(w);
        const Picture before = w->m_picture;
        const CellBlock cells = BlockOf({{Palette::Red, Palette::Red}, {Palette::Blue, Palette::Blue}});
        ClipboardWith(KelimMime, QByteArray::fromStdString(MakeClipForms(cells, "xx").kel));

        for (int how : {0, 1, 2}) {  // placed by a click outside, by Enter, by another tool
            Key(Qt::Key_V, Qt::ControlModifier);
            Drag({1, 1}, {4, 3});
            QCOMPARE(w->m_selection.Rect(), (CellRect{3, 2, 2, 2}));
            Key(Qt::Key_Right, {});
            Key(Qt::Key_Down, {});
            Key(Qt::Key_Down, {});
            Key(Qt::Key_Left, {});
            Key(Qt::Key_Left, {});
            QCOMPARE(w->m_selection.Rect(), (CellRect{2, 4, 2, 2}));
            QVERIFY(Same(w->m_picture, before));
            QCOMPARE(SelectionMismatch(w), QString());
            if (how == 0) ClickCell(Qt::LeftButton, 20, 20);
            if (how == 1) Key(Qt::Key_Enter, Qt::KeypadModifier);
            if (how == 2) Type('p');
            QVERIFY(!w->m_selection.Active());
            QCOMPARE(w->m_history.Position(), 1);
            for (int x = 0; x < 32; ++x)
                for (int y = 0; y < 32; ++y) {
                    const bool moved = x >= 2 && x < 4 && y >= 4 && y < 6;
                    QCOMPARE(w->m_picture.GetCell(x, y), moved ? cells.At(x - 2, y - 4) : before.GetCell(x, y));
                }
            QCOMPARE(SurfaceMismatch(), QString());
            Key(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(Same(w->m_picture, before));
            QCOMPARE(w->m_history.Position(), 0);
        }

        // Escape after moves: nothing changed, no step.
        Key(Qt::Key_V, Qt::ControlModifier);
        Drag({0, 0}, {7, 7});
        Key(Qt::Key_Escape, {});
        QVERIFY(!w->m_selection.Active());
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(w->m_history.Position(), 0);
        QCOMPARE(SurfaceMismatch(), QString());

        // Cells moved past the edge are dropped when placed.
        Key(Qt::Key_V, Qt::ControlModifier);
        Drag({0, 0}, {31, 31});
        Key(Qt::Key_Return, {});
        QCOMPARE(w->m_picture.GetCell(31, 31), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(32, 32), before.GetCell(32, 32));
        QCOMPARE(w->m_history.Position(), 1);
    }

    // A drag inside a selection that is not floating lifts it: its old place shows the
    // background colour, and placing it is one step.
    void liftAndMove()
    {
        Colourful(w);
        const Picture before = w->m_picture;
        w->m_backColor = Palette::Purple;
        Type('s');
        Drag({2, 2}, {4, 3});  // 3 x 2 cells
        Drag({3, 2}, {5, 4});  // moved by 2, 2
        QVERIFY(w->m_selection.Floating());
        QCOMPARE(w->m_selection.Rect(), (CellRect{4, 4, 3, 2}));
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(SurfaceCell(2, 2), Palette::Purple);
        QCOMPARE(SurfaceCell(4, 4), before.GetCell(2, 2));
        QCOMPARE(SelectionMismatch(w), QString());
        QCOMPARE(w->m_history.Position(), 0);

        ClickCell(Qt::LeftButton, 20, 1);
        QCOMPARE(w->m_history.Position(), 1);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y) {
                const bool moved = x >= 4 && x < 7 && y >= 4 && y < 6;
                const bool hole = x >= 2 && x < 5 && y >= 2 && y < 4;
                const TColor expected = moved ? before.GetCell(x - 2, y - 2) : hole ? Palette::Purple : before.GetCell(x, y);
                QCOMPARE(w->m_picture.GetCell(x, y), expected);
            }
        QCOMPARE(SurfaceMismatch(), QString());
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));

        // The arrows lift too; Escape puts everything back.
        Drag({2, 2}, {4, 3});
        Key(Qt::Key_Up, {});
        QCOMPARE(w->m_selection.Rect(), (CellRect{2, 1, 3, 2}));
        QCOMPARE(SurfaceCell(2, 3), Palette::Purple);
        Key(Qt::Key_Escape, {});
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(SurfaceMismatch(), QString());
    }

    // Cut copies and gives the selected cells the background colour; Delete does the second
    // alone; each one step. In a text field the keys edit the text.
    void cutAndDelete()
    {
        Colourful(w);
        const Picture before = w->m_picture;
        w->m_backColor = Palette::Orange;
        Type('s');
        Drag({1, 1}, {2, 3});
        const CellBlock selected = CellBlock::Copy(before, {1, 1, 2, 3});
        Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(KelimMime),
                 QByteArray::fromStdString(MakeClipForms(selected, "xx").kel));
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                QCOMPARE(w->m_picture.GetCell(x, y),
                         (x >= 1 && x < 3 && y >= 1 && y < 4) ? Palette::Orange : before.GetCell(x, y));
        QCOMPARE(w->m_history.Position(), 1);
        QCOMPARE(SelectionMismatch(w), QString());
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));

        w->m_backColor = Palette::Fuchsia;
        Key(Qt::Key_Delete, {});
        QCOMPARE(w->m_picture.GetCell(2, 3), Palette::Fuchsia);
        QCOMPARE(w->m_picture.GetCell(3, 3), before.GetCell(3, 3));
        QCOMPARE(w->m_history.Position(), 1);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(KelimMime),
                 QByteArray::fromStdString(MakeClipForms(selected, "xx").kel));

        // In Fill Chars the keys are the text's.
        const Picture now = w->m_picture;
        w->edtFill->setFocus();
        w->edtFill->setText(QStringLiteral("abc"));
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
        Key(Qt::Key_Delete, {});
        QCOMPARE(w->edtFill->text(), QString());
        Key(Qt::Key_V, Qt::ControlModifier);
        Key(Qt::Key_H, Qt::ShiftModifier);
        QCOMPARE(w->edtFill->text().toLower(), QStringLiteral("abch"));
        Key(Qt::Key_Left, {});
        Key(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);  // no item: only the field may act
        QVERIFY(Same(w->m_picture, now));
        QCOMPARE(w->m_selection.Rect(), (CellRect{1, 1, 2, 3}));
        QVERIFY(!w->m_selection.Floating());
        QCOMPARE(w->m_history.Position(), 1);
    }

    // The Image menu on the whole picture: a turn swaps W and H, and the fields, canvas and
    // status line follow; each is one step.
    void flipAndTurnThePicture()
    {
        w->m_edtW->setText(QStringLiteral("5"));
        w->m_edtH->setText(QStringLiteral("3"));
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        Colourful(w);
        const Picture before = w->m_picture;
        const int steps = w->m_history.Position();
        w->setFocus();

        Key(Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(w->m_picture.Width(), 3);
        QCOMPARE(w->m_picture.Height(), 5);
        // (x, y) of the W x H picture goes to (H - 1 - y, x).
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) QCOMPARE(w->m_picture.GetCell(3 - 1 - y, x), before.GetCell(x, y));
        QCOMPARE(w->m_edtW->text(), QStringLiteral("3"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("5"));
        QCOMPARE(w->img_Canvas->size(), QSize(48, 80));
        QCOMPARE(w->lblSize->text(), QStringLiteral("3 × 5"));
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(w->m_history.Position(), steps + 1);

        Key(Qt::Key_L, Qt::ShiftModifier);
        QCOMPARE(CellBlock::Copy(w->m_picture), CellBlock::Copy(before));
        Key(Qt::Key_H, Qt::ShiftModifier);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) QCOMPARE(w->m_picture.GetCell(4 - x, y), before.GetCell(x, y));
        Key(Qt::Key_V, Qt::ShiftModifier);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) QCOMPARE(w->m_picture.GetCell(4 - x, 2 - y), before.GetCell(x, y));
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(w->m_history.Position(), steps + 4);
        for (int i = 0; i < 3; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->m_picture.Width(), 3);
        QCOMPARE(w->m_edtW->text(), QStringLiteral("3"));
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(w->lblSize->text(), QStringLiteral("5 × 3"));

        // Typed into W, the keys are letters.
        w->m_edtW->setFocus();
        w->m_edtW->clear();
        Key(Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(w->m_edtW->text().toUpper(), QStringLiteral("R"));
        QVERIFY(Same(w->m_picture, before));
    }

    // On a selection: the selected cells only, a turn swapping its sides, clipped; floating
    // cells keep floating and turn where they float.
    void flipAndTurnTheSelection()
    {
        Colourful(w);
        const Picture before = w->m_picture;
        w->m_backColor = Palette::lGray;
        Type('s');
        Drag({28, 1}, {31, 2});  // 4 x 2 at the right edge
        w->mnuFlipHorizontal->trigger();
        QCOMPARE(w->m_picture.GetCell(28, 1), before.GetCell(31, 1));
        QCOMPARE(w->m_picture.GetCell(27, 1), before.GetCell(27, 1));
        QCOMPARE(w->m_history.Position(), 1);
        w->mnuRotateRight->trigger();
        QCOMPARE(w->m_selection.Rect(), (CellRect{28, 1, 2, 4}));
        QCOMPARE(w->m_picture.GetCell(30, 1), Palette::lGray);
        QCOMPARE(w->m_history.Position(), 2);
        QCOMPARE(SelectionMismatch(w), QString());
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));

        // Floating: turned where it floats, the picture untouched until placed.
        Key(Qt::Key_Escape, {});
        Drag({0, 0}, {2, 0});  // 3 x 1
        Key(Qt::Key_Down, {});
        Key(Qt::Key_R, Qt::ShiftModifier);
        QVERIFY(w->m_selection.Floating());
        QCOMPARE(w->m_selection.Rect(), (CellRect{0, 1, 1, 3}));
        QVERIFY(Same(w->m_picture, before));
        QCOMPARE(SelectionMismatch(w), QString());
        Key(Qt::Key_Return, {});
        QCOMPARE(w->m_history.Position(), 1);
        QCOMPARE(w->m_picture.GetCell(0, 1), before.GetCell(0, 0));
        QCOMPARE(w->m_picture.GetCell(0, 3), before.GetCell(2, 0));
        QCOMPARE(w->m_picture.GetCell(1, 0), Palette::lGray);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Same(w->m_picture, before));
    }
};

int main(int argc, char** argv) { return RunSuite<SelectTest>(argc, argv); }

#include "select_test.moc"
