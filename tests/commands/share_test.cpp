// Getting the art out and files in, through real events on the offscreen platform: Copy on the
// real clipboard, PNG from the window and from kelim-convert decoded with QImage, the status
// line with the IRC line check, the file named on the command line, and a dropped file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "CommandsFixture.h"
#include "Formats.h"
#include "NativeFile.h"
#include "Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

using namespace driver;
using namespace fixture;

namespace {

const QString Blocks = QString::fromUtf8("\u2588\u2588\u2588\u2588");  // twelve bytes a cell
const QString Over = QStringLiteral("; IRC may cut lines over about 400 bytes");

// The picture in the window's own file format, written by its exporter.
bool SaveKel(const Picture& picture, const QString& path)
{
    StdFileExporter kel;
    kel.SetData(picture.m_cells, picture.Width(), picture.Height());
    return kel.SaveToFile(QFile::encodeName(path).toStdString());
}

struct Run {
    int status = -1;
    QByteArray out, err;
};

Run Convert(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KELIM_CONVERT_PATH), args);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void ClickRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); }

void Resize(TfrmMain* w, int width, int height)
{
    w->m_edtW->setText(QString::number(width));
    w->m_edtH->setText(QString::number(height));
    QTest::mouseClick(w->btnResize, Qt::LeftButton);
}

// Every colour of the palette in turn, then a few cells off the palette's order.
void Colourful(TfrmMain* w)
{
    Picture& p = w->m_picture;
    for (int x = 0; x < p.Width(); ++x)
        for (int y = 0; y < p.Height(); ++y) p.SetCell(x, y, Palette::Colors[(x + 3 * y) % Palette::Count]);
    w->ShowCells();
}

// Empty when the image is the picture at the scale: the size, and every pixel of every cell
// (the centre included) in the cell's colour; else the first difference.
QString ImageMismatch(const QImage& image, const Picture& picture, int scale)
{
    if (image.size() != QSize(picture.Width() * scale, picture.Height() * scale))
        return QStringLiteral("size %1 x %2").arg(image.width()).arg(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor cell = picture.GetCell(x / scale, y / scale);
            if (image.pixel(x, y) != ToRgb(cell))
                return QStringLiteral("pixel %1,%2 is %3, cell %4,%5 is %6")
                    .arg(x).arg(y).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(x / scale).arg(y / scale).arg(ToRgb(cell) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    // The centre pixel of every cell, stated on its own.
    for (int cy = 0; cy < picture.Height(); ++cy)
        for (int cx = 0; cx < picture.Width(); ++cx)
            if (image.pixel(cx * scale + scale / 2, cy * scale + scale / 2) != ToRgb(picture.GetCell(cx, cy)))
                return QStringLiteral("centre of cell %1,%2").arg(cx).arg(cy);
    return {};
}

void SendDrop(TfrmMain* w, const QList<QUrl>& urls, bool* entered)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = CanvasToWindow(CellCentre(3, 3));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    *entered = enter.isAccepted();
    if (!*entered) return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

}  // namespace

class ShareTest : public QObject {
    Q_OBJECT
    TfrmMain* w = nullptr;
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    void init()
    {
        w = NewWindow();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { CloseWindow(); }

    // Copy (button, menu item and Ctrl+Shift+C) shows the text as Generate does and puts
    // exactly kelim-convert's bytes for the same picture and fill on the clipboard.
    void copyGivesTheConvertersBytes_data()
    {
        QTest::addColumn<int>("format");  // 0 mIRC, 1 HTML, 2 BB
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("how");     // 0 button, 1 menu item, 2 keys
        const char* names[] = {"mirc", "html", "bbcode"};
        const QString fills[] = {"xx", Blocks, "12", "", "a\"<b>&"};
        int how = 0;
        for (int format : {0, 1, 2})
            for (const QString& fill : fills) {
                QTest::newRow(qPrintable(QStringLiteral("%1 '%2' %3").arg(names[format]).arg(fill).arg(how)))
                    << format << fill << how;
                how = (how + 1) % 3;
            }
    }
    void copyGivesTheConvertersBytes()
    {
        QFETCH(int, format);
        QFETCH(QString, fill);
        QFETCH(int, how);
        Resize(w, 9, 6);
        Colourful(w);
        const QString file = Path(QStringLiteral("copy.kel"));
        QVERIFY(SaveKel(w->m_picture, file));
        const char* names[] = {"mirc", "html", "bbcode"};
        const Run convert = Convert({"--to", names[format], "--fill", fill, file});
        QCOMPARE(convert.status, 0);
        QVERIFY(!convert.out.isEmpty());

        QRadioButton* radios[] = {w->chkmIRC, w->chkHTML, w->chkBB};
        ClickRadio(radios[format]);
        w->edtFill->setText(fill);
        w->m_edtMirc->setText(QStringLiteral("old"));
        if (how == 0) QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        if (how == 1) w->mnuCopyText->trigger();
        if (how == 2) {
            w->edtFill->setFocus();
            Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(w->edtFill->text(), fill);  // the field took no part
        }
        QVERIFY(Errors().isEmpty());
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied && copied->hasText());
        QCOMPARE(copied->text().toUtf8(), convert.out);
        QCOMPARE(w->m_edtMirc->text().toUtf8(), convert.out);  // shown as Generate shows it
    }

    // The status line: the size from the start and after every change of it; the longest
    // line after Generate or Copy in mIRC; the warning over 400 bytes, with the line's number.
    void statusLine()
    {
        QCOMPARE(w->lblSize->text(), QStringLiteral("32 × 32"));
        QCOMPARE(w->lblNote->text(), QString());
        QCOMPARE(w->lblSize->parentWidget(), static_cast<QWidget*>(w->statusBar()));
        QVERIFY(w->lblSize->isVisible() && w->lblNote->isVisible());
        Resize(w, 33, 1);
        QCOMPARE(w->lblSize->text(), QStringLiteral("33 × 1"));
        w->m_picture.Clear(Palette::White);

        // 33 White cells: a code of four bytes and 33 fills of twelve, 400 bytes.
        w->edtFill->setText(Blocks);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), QStringLiteral("longest line 400 bytes"));
        // A fill starting with a digit makes the code five bytes: 401.
        w->edtFill->setText(QString::fromUtf8("1\u2588\u2588\u2588xx"));
        QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), "line 1 is 401 bytes" + Over);
        QCOMPARE(w->lblSize->text(), QStringLiteral("33 × 1"));

        // The third line of three is the long one: a code before every cell.
        Resize(w, 33, 3);
        QCOMPARE(w->lblSize->text(), QStringLiteral("33 × 3"));
        w->m_picture.Clear(Palette::White);
        for (int x = 1; x < 33; x += 2) w->m_picture.SetCell(x, 2, Palette::Black);
        w->edtFill->setText(Blocks);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), "line 3 is 528 bytes" + Over);

        // Other formats have no IRC lines: the note goes.
        ClickRadio(w->chkHTML);
        QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), QString());
        ClickRadio(w->chkmIRC);
        w->edtFill->setText(QStringLiteral("xx"));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), QStringLiteral("longest line 198 bytes"));  // 33 codes and fills

        w->ShowNote(QStringLiteral("the text was cut to 33 columns"));
        QCOMPARE(w->lblNote->text(), QStringLiteral("the text was cut to 33 columns"));
        QVERIFY(Errors().isEmpty());
    }

    // A note or a text made from an older picture goes when the picture changes: after a
    // second paste, New, Undo, Resize, Open and a stroke, the status line and the output field
    // describe the current picture (or nothing).
    void notesAndOutputFollowThePicture()
    {
        const QString crop = QStringLiteral("the text is 40 × 40 cells; kept the top-left 33 × 33");
        QString wide;
        for (int row = 0; row < 40; ++row) wide += QStringLiteral("\x03" "4") + QString(80, u'x') + u'\n';
        const auto pasteWide = [&] {
            QGuiApplication::clipboard()->setText(wide);
            w->mnuPasteText->trigger();
            QCOMPARE(w->lblNote->text(), crop);
        };
        const auto generate = [&] {
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            QVERIFY(!w->m_edtMirc->text().isEmpty());
            QVERIFY(!w->lblNote->text().isEmpty());
        };
        const QString file = Path(QStringLiteral("small.kel"));
        Picture small;
        small.SetSize(3, 2);
        QVERIFY(SaveKel(small, file));

        pasteWide();
        QGuiApplication::clipboard()->setText(QStringLiteral("\x03" "4xx\n"));
        w->mnuPasteText->trigger();
        QCOMPARE(w->lblNote->text(), QString());  // the second paste was not cut

        pasteWide();
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        QCOMPARE(w->lblNote->text(), QString());

        pasteWide();
        w->mnuUndo->trigger();
        QCOMPARE(w->lblNote->text(), QString());

        generate();
        Resize(w, 20, 20);
        QCOMPARE(w->lblNote->text(), QString());
        QCOMPARE(w->m_edtMirc->text(), QString());

        generate();
        DialogAnswers().push_back(file);
        w->mnuLoad->trigger();
        QCOMPARE(w->m_picture.Width(), 3);
        QCOMPARE(w->m_edtMirc->text(), QString());
        QCOMPARE(w->lblNote->text(), QString());

        generate();
        ClickCell(Qt::LeftButton, 1, 1);
        QCOMPARE(w->m_edtMirc->text(), QString());

        // What does not change the picture leaves them: the grid, a colour, the tool.
        generate();
        const QString text = w->m_edtMirc->text(), note = w->lblNote->text();
        w->chkGrid->click();
        Type(u'x');
        Type(u'l');
        QCOMPARE(w->m_edtMirc->text(), text);
        QCOMPARE(w->lblNote->text(), note);
        QVERIFY(Errors().isEmpty());
    }

    // An empty Fill Chars in a format whose cells are their fill: Generate and Copy still
    // give the text, and the status line says why it shows nothing. The HTML table fills
    // its cells itself; a fill again brings the usual note back.
    void emptyFillIsNoted()
    {
        Resize(w, 4, 3);
        Colourful(w);
        struct Case {
            QRadioButton* radio;
            const char* format;
            bool noted;
        };
        const Case cases[] = {{w->chkmIRC, "mirc", true}, {w->chkBB, "bbcode", true}, {w->chkHTML, "html", false}};
        for (const Case& c : cases)
            for (QPushButton* button : {w->Button1, w->btnCopy}) {
                ClickRadio(c.radio);
                w->edtFill->setText(QString());
                w->m_edtMirc->setText(QStringLiteral("old"));
                QGuiApplication::clipboard()->clear();
                QTest::mouseClick(button, Qt::LeftButton);
                const std::unique_ptr<Exporter> exporter = FindFormat(c.format)->Make();
                exporter->SetData(w->m_picture.m_cells, w->m_picture.Width(), w->m_picture.Height());
                const QString text = QString::fromStdString(exporter->Generate(""));
                QVERIFY(!text.isEmpty());
                QCOMPARE(w->m_edtMirc->text(), text);
                if (button == w->btnCopy) QCOMPARE(QGuiApplication::clipboard()->text(), text);
                QCOMPARE(w->lblNote->text(),
                         c.noted ? QStringLiteral("Fill Chars is empty: the cells have no width") : QString());
            }
        ClickRadio(w->chkmIRC);
        w->edtFill->setText(QStringLiteral("x"));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QVERIFY2(w->lblNote->text().startsWith(QStringLiteral("longest line ")), qPrintable(w->lblNote->text()));
        QCOMPARE(Errors(), QStringList());
    }

    // Export PNG writes the picture at 16 pixels a cell, without the grid lines, through the
    // save dialog with the PNG filter; Copy Image puts the same image on the clipboard.
    void pngFromTheWindow()
    {
        Resize(w, 7, 5);
        Colourful(w);
        w->chkGrid->setChecked(true);  // the lines are the canvas's, not the picture's
        const QString file = Path(QStringLiteral("picture.png"));
        DialogAnswers().push_back(file);
        w->mnuExportPNG->trigger();
        QVERIFY(Errors().isEmpty());
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(DialogsSeen().front().filter, QStringLiteral("PNG (*.png)|*.png"));
        QCOMPARE(DialogsSeen().front().defaultExt, QStringLiteral("png"));
        QCOMPARE(w->FSaveDialog->Filter, QStringLiteral("Kelim (*.kel)|*.kel"));  // restored

        QImage saved;
        QVERIFY(saved.load(file, "PNG"));
        QCOMPARE(ImageMismatch(saved, w->m_picture, 16), QString());

        w->mnuCopyImage->trigger();
        QVERIFY(Errors().isEmpty());
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(ImageMismatch(copied, w->m_picture, 16), QString());
    }

    // kelim-convert's PNG at scales 1, 16 and 64, decoded.
    void pngFromTheConverter_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("16") << 16;
        QTest::newRow("64") << 64;
    }
    void pngFromTheConverter()
    {
        QFETCH(int, scale);
        Resize(w, 7, 5);
        Colourful(w);
        w->m_picture.SetCell(6, 4, 0x00123456);  // a colour off the palette is written as it is
        const QString file = Path(QStringLiteral("converter.kel"));
        QVERIFY(SaveKel(w->m_picture, file));
        Picture read;
        QVERIFY(LoadNativeFile(QFile::encodeName(file).toStdString(), read));

        const Run run = Convert({"--to", "png", "--scale", QString::number(scale), file});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QImage image;
        QVERIFY(image.loadFromData(run.out, "PNG"));
        QCOMPARE(ImageMismatch(image, read, scale), QString());
    }

    // A picture with no cells cannot become an image: a message, no dialog, no file, and
    // the clipboard as it was.
    void pictureWithoutCellsRefused()
    {
        Resize(w, 0, 5);
        QCOMPARE(w->lblSize->text(), QStringLiteral("0 × 5"));
        DialogAnswers().push_back(Path(QStringLiteral("none.png")));
        w->mnuExportPNG->trigger();
        w->mnuCopyImage->trigger();
        const QString message = QString::fromUtf8("A picture of 0 × 5 cells cannot become an image.");
        QCOMPARE(Errors(), (QStringList{message, message}));
        QVERIFY(DialogsSeen().empty());
        QVERIFY(!QFile::exists(Path(QStringLiteral("none.png"))));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }

    // kelim FILE: the window opens the file before it is first shown; a file that cannot
    // be read shows its message and leaves the start picture.
    void startFile()
    {
        Picture picture;
        picture.SetSize(3, 2);
        picture.SetCell(0, 0, Palette::Red);
        picture.SetCell(2, 1, Palette::Blue);
        const QString file = Path(QString::fromUtf8("start é.kel"));
        QVERIFY(SaveKel(picture, file));

        w->OpenStartFile({QStringLiteral("kelim"), file});
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_edtW->text(), QStringLiteral("3"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("2"));
        QCOMPARE(w->lblSize->text(), QStringLiteral("3 × 2"));
        QCOMPARE(w->img_Canvas->size(), QSize(48, 32));
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(2, 1), Palette::Blue);
        QCOMPARE(SurfaceMismatch(), QString());

        w = NewWindow();
        const QImage startSurface = w->img_Canvas->Surface().copy();
        w->OpenStartFile({QStringLiteral("kelim")});  // no file: nothing happens
        const QString missing = Path(QStringLiteral("missing.kel"));
        w->OpenStartFile({QStringLiteral("kelim"), missing});
        QCOMPARE(Errors().size(), 1);
        QVERIFY2(Errors().front().contains(missing), qPrintable(Errors().front()));
        QCOMPARE(w->m_picture.Width(), 32);
        QCOMPARE(w->m_picture.Height(), 32);
        QCOMPARE(w->lblSize->text(), QStringLiteral("32 × 32"));
        QVERIFY(w->img_Canvas->Surface() == startSurface);
    }

    // The real program with a file on its command line starts, shows its first frame and ends.
    void programStartsWithAFile()
    {
        const QString file = Path(QStringLiteral("program.kel"));
        QVERIFY(SaveKel(Picture(), file));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KELIM_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(KELIM_EXE), {file});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // A file URL dropped on the window opens the file as one step that Undo takes back;
    // other drops are refused, a file that cannot be read shows its message and adds no step.
    void dropFile()
    {
        Picture dropped;  // 32 x 32, as the window: Undo brings the cells back
        dropped.Clear(Palette::Green);
        dropped.SetCell(4, 7, Palette::Yellow);
        const QString file = Path(QStringLiteral("dropped.kel"));
        QVERIFY(SaveKel(dropped, file));
        ClickCell(Qt::LeftButton, 1, 1);
        const Picture::Cells before = w->m_picture.m_cells;
        const int position = w->m_history.Position();

        bool entered = false;
        SendDrop(w, {QUrl(QStringLiteral("https://example.org/a.kel"))}, &entered);
        QVERIFY(!entered);
        SendDrop(w, {QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}, &entered);
        QVERIFY(!entered);
        QVERIFY(w->m_picture.m_cells == before);

        SendDrop(w, {QUrl::fromLocalFile(file)}, &entered);
        QVERIFY(entered);
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_picture.GetCell(4, 7), Palette::Yellow);
        QCOMPARE(w->m_picture.GetCell(1, 1), Palette::Green);
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(w->m_history.Position(), position + 1);

        w->mnuUndo->trigger();
        QVERIFY(w->m_picture.m_cells == before);
        QCOMPARE(SurfaceMismatch(), QString());
        w->mnuRedo->trigger();
        QCOMPARE(w->m_picture.GetCell(4, 7), Palette::Yellow);

        const QString missing = Path(QStringLiteral("gone.kel"));
        SendDrop(w, {QUrl::fromLocalFile(missing)}, &entered);
        QCOMPARE(Errors().size(), 1);
        QVERIFY2(Errors().front().contains(missing), qPrintable(Errors().front()));
        QCOMPARE(w->m_history.Position(), position + 1);
        QCOMPARE(w->m_picture.GetCell(4, 7), Palette::Yellow);
    }
};

int main(int argc, char** argv) { return RunSuite<ShareTest>(argc, argv); }

#include "share_test.moc"
