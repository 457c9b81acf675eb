// The palette panel: swatches and indicators pressed with each button, and the colour swap.
#include <QGroupBox>
#include "GuiFixture.h"

using namespace driver;
using namespace gui;

namespace {

// Maps a palette index to the form's swatch shape by position in the array, so index must lie in 0
// to 15; swatch i shows Palette::Colors[i].
TShape* Swatch(int index)
{
    TShape* const swatches[] = {frmMain->Shape1,  frmMain->Shape2,  frmMain->Shape3,  frmMain->Shape4,
                                frmMain->Shape5,  frmMain->Shape6,  frmMain->Shape7,  frmMain->Shape8,
                                frmMain->Shape9,  frmMain->Shape10, frmMain->Shape11, frmMain->Shape12,
                                frmMain->Shape13, frmMain->Shape14, frmMain->Shape15, frmMain->Shape16};
    return swatches[index];
}

// Checks the same colours at three levels: the window's stored values, the indicator shapes'
// colour properties, and the pixels actually drawn.
void CheckColours(TColor fore, TColor back)
{
    QCOMPARE(frmMain->m_foreColor, fore);
    QCOMPARE(frmMain->m_backColor, back);
    QCOMPARE(frmMain->shpFore->Color(), fore);
    QCOMPARE(frmMain->shpBack->Color(), back);
    // As drawn: a black frame around the colour.
    QCOMPARE(Shown(frmMain->shpFore, QPoint(8, 8)), fore);
    QCOMPARE(Shown(frmMain->shpBack, QPoint(8, 8)), back);
    // The indicators are 17 x 17, so (0, 0) and (16, 16) are the first and last pixels of the
    // black frame, while (8, 8) is the centre.
    QCOMPARE(Shown(frmMain->shpFore, QPoint(0, 0)), Palette::Black);
    QCOMPARE(Shown(frmMain->shpBack, QPoint(16, 16)), Palette::Black);
}

}  // namespace


class ColourPanelTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets fresh windows, so every case starts from foreground black and background
    // white.
    void init() { QVERIFY(CreateWindows()); }
    void cleanup() { DestroyWindows(); }

    void swatches()
    {
        for (int i = 0; i < Palette::Count; ++i) {
            TShape* s = Swatch(i);
            QCOMPARE(s->parentWidget(), frmMain->GroupBox1);
            // Two rows of eight on a 24-pixel pitch. For example, i = 11 gives column 3 and row 1,
            // so the swatch sits at x = 8 + 72 = 80 and y = 24 + 24 = 48.
            QCOMPARE(s->geometry(), QRect(8 + 24 * (i % 8), 24 + 24 * (i / 8), 17, 17));
            QCOMPARE(s->Color(), Palette::Colors[i]);
            QCOMPARE(s->toolTip(), QStringLiteral("mIRC %1").arg(i));
            QCOMPARE(Shown(s, QPoint(8, 8)), Palette::Colors[i]);
            QCOMPARE(Shown(s, QPoint(0, 8)), Palette::Black);
        }
    }

    void pressOnSwatch_data()
    {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<TColor>("fore");
        QTest::addColumn<TColor>("back");
        // Left sets the foreground, right sets the background, and middle changes neither. The
        // unchanged side keeps its start colour of black or white.
        QTest::newRow("left mIRC 4") << 4 << Qt::LeftButton << Palette::Red << Palette::White;
        QTest::newRow("right mIRC 4") << 4 << Qt::RightButton << Palette::Black << Palette::Red;
        QTest::newRow("middle mIRC 4") << 4 << Qt::MiddleButton << Palette::Black << Palette::White;
        QTest::newRow("left mIRC 0") << 0 << Qt::LeftButton << Palette::White << Palette::White;
        QTest::newRow("right mIRC 15") << 15 << Qt::RightButton << Palette::Black << Palette::lGray;
        QTest::newRow("left mIRC 7") << 7 << Qt::LeftButton << Palette::Orange << Palette::White;
    }

    void pressOnSwatch()
    {
        QFETCH(int, swatch);
        QFETCH(Qt::MouseButton, button);
        QFETCH(TColor, fore);
        QFETCH(TColor, back);
        TShape* s = Swatch(swatch);
        // The press goes through the window at the swatch centre, mapped into frmMain's
        // coordinates. Colours are checked after the press and again after the release, so the
        // change happens on press and the release alters nothing.
        QTest::mousePress(frmMain->windowHandle(), button, {}, s->mapTo(frmMain, QPoint(8, 8)));
        CheckColours(fore, back);
        QTest::mouseRelease(frmMain->windowHandle(), button, {}, s->mapTo(frmMain, QPoint(8, 8)));
        CheckColours(fore, back);
        // Picking a colour leaves the undo history empty, and the Undo menu stays disabled.
        QVERIFY(!frmMain->m_history.CanUndo());
        QVERIFY(!frmMain->mnuUndo->isEnabled());
    }

    void pressOnIndicators_data()
    {
        QTest::addColumn<bool>("onFore");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<TColor>("fore");
        QTest::addColumn<TColor>("back");
        // Starting from FG red, BG blue.
        QTest::newRow("right on FG copies FG to BG") << true << Qt::RightButton << Palette::Red << Palette::Red;
        QTest::newRow("left on BG copies BG to FG") << false << Qt::LeftButton << Palette::Blue << Palette::Blue;
        QTest::newRow("left on FG") << true << Qt::LeftButton << Palette::Red << Palette::Blue;
        QTest::newRow("right on BG") << false << Qt::RightButton << Palette::Red << Palette::Blue;
        QTest::newRow("middle on FG") << true << Qt::MiddleButton << Palette::Red << Palette::Blue;
        QTest::newRow("middle on BG") << false << Qt::MiddleButton << Palette::Red << Palette::Blue;
    }

    void pressOnIndicators()
    {
        QFETCH(bool, onFore);
        QFETCH(Qt::MouseButton, button);
        QFETCH(TColor, fore);
        QFETCH(TColor, back);
        // Left on swatch 4 makes the foreground red and right on swatch 12 makes the background
        // blue, giving the known start state the data rows expect.
        QTest::mouseClick(Swatch(4), Qt::LeftButton);
        QTest::mouseClick(Swatch(12), Qt::RightButton);
        CheckColours(Palette::Red, Palette::Blue);
        // Only right on the foreground and left on the background copy one colour to the other;
        // every other button leaves both unchanged.
        QTest::mouseClick(onFore ? frmMain->shpFore : frmMain->shpBack, button);
        CheckColours(fore, back);
    }

    void swapColors()
    {
        frmMain->SwapColors();
        CheckColours(Palette::White, Palette::Black);
        frmMain->SwapColors();
        CheckColours(Palette::Black, Palette::White);

        // After a swap a left click paints with the old background colour.
        QTest::mouseClick(Swatch(4), Qt::RightButton);
        frmMain->SwapColors();
        CheckColours(Palette::Red, Palette::Black);
        Press(Qt::LeftButton, CellCentre(6, 6));
        Release(Qt::LeftButton, CellCentre(6, 6));
        QCOMPARE(frmMain->m_picture.GetCell(6, 6), Palette::Red);
        QCOMPARE(SurfaceCell(6, 6), Palette::Red);
    }
};

// Returns qExec's result, which is nonzero when any test fails; main counts each nonzero suite as
// one failure.
int RunColourPanelTests(int argc, char** argv)
{
    ColourPanelTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "colour_panel_test.moc"
