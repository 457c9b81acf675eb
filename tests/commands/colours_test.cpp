// Half blocks, ANSI and the client colours through the window: the fourth output button,
// half-block text pasted in, Export ANSI..., and View > Colours as on the canvas, the
// swatches, FG and BG, the status line, picking, Copy Image and Export PNG.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "ClientPalettes.h"
#include "CommandsFixture.h"
#include "Unit3.h"
#include "toolkit/Shape.h"
#include "toolkit/Types.h"

using namespace driver;
using namespace fixture;

namespace {

const ClientPalette& HexChat() { return *FindClientPalette("hexchat"); }

QRadioButton* HalfBlocksButton(TfrmMain* w)
{
    for (const auto& control : w->formatControls)
        if (control.format->name == "mirc-half") return control.button;
    return nullptr;
}

QAction* ExportAnsiItem(TfrmMain* w)
{
    for (const auto& control : w->formatControls)
        if (control.format->name == "ansi") return control.item;
    return nullptr;
}

void ClickRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); }

void Resize(TfrmMain* w, int width, int height)
{
    w->m_edtW->setText(QString::number(width));
    w->m_edtH->setText(QString::number(height));
    QTest::mouseClick(w->btnResize, Qt::LeftButton);
}

// Paints cell (x, y) with swatch i through the mouse.
void PaintWith(TfrmMain* w, int i, int x, int y)
{
    QTest::mouseClick(w->swatches[i], Qt::LeftButton);
    ClickCell(Qt::LeftButton, x, y);
}

template <class E>
std::string Written(const Picture& picture, const ClientPalette* palette = nullptr)
{
    E exporter;
    if constexpr (std::is_base_of_v<ColouredExporter, E>)
        if (palette) exporter.SetClientPalette(*palette);
    exporter.SetData(picture.m_cells, picture.Width(), picture.Height());
    return exporter.FileContent();
}

// Empty when the image shows every cell of the picture, 16 pixels a cell, in the palette's colours.
QString ImageMismatch(const QImage& image, const Picture& picture, const ClientPalette& palette)
{
    if (image.size() != QSize(16 * picture.Width(), 16 * picture.Height())) return QStringLiteral("size");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ToRgb(palette.Show(picture.GetCell(x / 16, y / 16))))
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
    return {};
}

}  // namespace

class ColoursTest : public QObject {
    Q_OBJECT
    TfrmMain* w = nullptr;
    QTemporaryDir dir;

private slots:
    void init()
    {
        w = NewWindow();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { CloseWindow(); }

    // The fourth output button writes half blocks whatever Fill Chars holds, and the
    // status line gives the longest line as for mIRC.
    void halfBlocksFromTheWindow()
    {
        QRadioButton* half = HalfBlocksButton(w);
        QVERIFY(half);
        QCOMPARE(half->text(), QStringLiteral("mIRC half blocks"));
        Resize(w, 5, 3);
        for (int i = 0; i < 5; ++i) PaintWith(w, (3 * i + 2) % 16, i, i % 3);
        ClickRadio(half);
        QVERIFY(half->isChecked());
        const std::string expected = Written<mIRCHalfBlockExporter>(w->m_picture);
        for (const char* fill : {"ab", "", "12"}) {
            w->edtFill->setText(QString::fromUtf8(fill));
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            QCOMPARE(w->m_edtMirc->text().toStdString(), expected);
        }
        QCOMPARE(w->lblNote->text(), QStringLiteral("longest line %1 bytes").arg(expected.find('\n')));
        QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), expected);
        QVERIFY(Errors().isEmpty());
    }

    // Half-block text from a channel comes in with square cells, whatever Fill Chars holds,
    // and the status line says how it was read.
    void halfBlockTextPasted()
    {
        // Red over Blue, Blue over Red; then an odd last line of White.
        const QString text = QString::fromUtf8("\x03" "04,12\u2580\u2584\r\n\x03" "00\u2580\u2580\r\n");
        QGuiApplication::clipboard()->setText(text);
        w->edtFill->setText(QStringLiteral("xx"));
        w->mnuPasteText->trigger();
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_picture.Width(), 2);
        QCOMPARE(w->m_picture.Height(), 3);
        const TColor expected[3][2] = {{Palette::Red, Palette::Blue}, {Palette::Blue, Palette::Red},
                                       {Palette::White, Palette::White}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) QCOMPARE(w->m_picture.GetCell(x, y), expected[y][x]);
        QCOMPARE(w->lblNote->text(), QStringLiteral("read as half blocks: two rows a line"));
        QCOMPARE(SurfaceMismatch(), QString());
        // Written back in half blocks, the same picture.
        ClickRadio(HalfBlocksButton(w));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->m_edtMirc->text(), QString::fromUtf8("\x03" "4,12\u2580\u2584\n\x03" "0\u2580\u2580\n"));
    }

    // Export ANSI... writes the ANSI text through the save dialog, in the shown colours.
    void exportAnsi()
    {
        QAction* item = ExportAnsiItem(w);
        QVERIFY(item);
        Resize(w, 4, 3);
        PaintWith(w, 4, 1, 1);
        const QString file = dir.filePath(QStringLiteral("picture.ans"));
        DialogAnswers().push_back(file);
        item->trigger();
        QVERIFY(Errors().isEmpty());
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(DialogsSeen().front().filter, QStringLiteral("ANSI (*.ans)|*.ans"));
        QCOMPARE(DialogsSeen().front().defaultExt, QStringLiteral("ans"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().toStdString(), Written<ANSIExporter>(w->m_picture));

        w->colourItems.at(2)->trigger();
        DialogAnswers().push_back(file);
        item->trigger();
        QFile again(file);
        QVERIFY(again.open(QIODevice::ReadOnly));
        const std::string hexchat = again.readAll().toStdString();
        QCOMPARE(hexchat, Written<ANSIExporter>(w->m_picture, &HexChat()));
        QVERIFY(hexchat.find("48;2;204;0;0") != std::string::npos);  // HexChat's red, below White
    }

    // View > Colours as shows the cells, the swatches and FG and BG as the client does and
    // names the choice in the status line; the cells, picking and the text stay Kelim's.
    void coloursAs()
    {
        Resize(w, 6, 4);
        PaintWith(w, 4, 1, 1);   // Red
        PaintWith(w, 3, 2, 1);   // Green (dark)
        QTest::mouseClick(w->swatches[12], Qt::RightButton);  // Blue as background
        const std::string mircBefore = (ClickRadio(w->chkmIRC), QTest::mouseClick(w->Button1, Qt::LeftButton),
                                        w->m_edtMirc->text().toStdString());
        const Picture before = w->m_picture;

        w->colourItems.at(2)->trigger();
        QVERIFY(w->colourItems.at(2)->isChecked() && !w->colourItems.at(0)->isChecked());
        QCOMPARE(w->lblColours->text(), QStringLiteral("Colours as HexChat"));
        QCOMPARE(SurfaceCell(1, 1), HexChat().colours[4]);
        QCOMPARE(SurfaceCell(2, 1), HexChat().colours[3]);
        QCOMPARE(SurfaceCell(0, 0), HexChat().colours[0]);
        QCOMPARE(SurfaceMismatch(), QString());
        for (int i = 0; i < Palette::Count; ++i) QCOMPARE(w->swatches[i]->Color(), HexChat().colours[i]);
        QCOMPARE(w->shpFore->Color(), HexChat().colours[3]);
        QCOMPARE(w->shpBack->Color(), HexChat().colours[12]);
        // The cells and the text are as they were.
        QCOMPARE(w->m_picture.m_cells, before.m_cells);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->m_edtMirc->text().toStdString(), mircBefore);

        // Picking takes the cells' colours, not the screen's.
        ClickRadio(w->RadioButton5);
        ClickCell(Qt::LeftButton, 1, 1);
        QCOMPARE(w->m_foreColor, Palette::Red);
        QCOMPARE(w->shpFore->Color(), HexChat().colours[4]);
        QTest::mouseClick(w->swatches[9], Qt::LeftButton);
        QCOMPARE(w->m_foreColor, Palette::Green);
        QTest::mouseClick(w->shpBack, Qt::LeftButton);
        QCOMPARE(w->m_foreColor, Palette::Blue);
        // Painting, Undo and a grid keep showing the client's colours.
        ClickRadio(w->RadioButton1);
        ClickCell(Qt::LeftButton, 4, 2);
        QCOMPARE(w->m_picture.GetCell(4, 2), Palette::Blue);
        QCOMPARE(SurfaceCell(4, 2), HexChat().colours[12]);
        w->mnuUndo->trigger();
        QCOMPARE(SurfaceMismatch(), QString());
        w->chkGrid->setChecked(true);
        QCOMPARE(SurfaceMismatch(), QString());
        w->chkGrid->setChecked(false);

        // Export PNG and Copy Image write what is shown.
        const QString png = dir.filePath(QStringLiteral("hexchat.png"));
        DialogAnswers().push_back(png);
        w->mnuExportPNG->trigger();
        QVERIFY(Errors().isEmpty());
        QImage saved;
        QVERIFY(saved.load(png, "PNG"));
        QCOMPARE(ImageMismatch(saved, w->m_picture, HexChat()), QString());
        w->mnuCopyImage->trigger();
        QCOMPARE(ImageMismatch(QGuiApplication::clipboard()->image(), w->m_picture, HexChat()), QString());
        // The picture file keeps the cells.
        const QString kel = dir.filePath(QStringLiteral("picture.kel"));
        DialogAnswers().push_back(kel);
        w->mnuSave->trigger();
        QFile file(kel);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), Written<StdFileExporter>(w->m_picture));

        // Each choice in turn; back to Kelim's own, all is as before.
        for (std::size_t k = 0; k < w->colourItems.size(); ++k) {
            const ClientPalette& palette = ClientPalettes()[k];
            w->colourItems[k]->trigger();
            QCOMPARE(w->lblColours->text(), "Colours as " + QString::fromUtf8(palette.caption.data(), int(palette.caption.size())));
            QCOMPARE(SurfaceCell(1, 1), palette.colours[4]);
            QCOMPARE(w->swatches[7]->Color(), palette.colours[7]);
        }
        w->colourItems.front()->trigger();
        QCOMPARE(w->lblColours->text(), QStringLiteral("Colours as Kelim"));
        QCOMPARE(SurfaceCell(1, 1), Palette::Red);
        QCOMPARE(w->shpBack->Color(), Palette::Blue);
        for (int i = 0; i < Palette::Count; ++i) QCOMPARE(w->swatches[i]->Color(), Palette::Colors[i]);
        w->mnuCopyImage->trigger();
        QCOMPARE(ImageMismatch(QGuiApplication::clipboard()->image(), w->m_picture, KelimPalette()), QString());
        QVERIFY(Errors().isEmpty());
    }
};

int main(int argc, char** argv) { return RunSuite<ColoursTest>(argc, argv); }

#include "colours_test.moc"
