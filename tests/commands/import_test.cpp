// The import commands through real events: Import Image with its dialog, Import mIRC
// Text, Paste mIRC Text; undo, the canvas, the status line and errors.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "CommandsFixture.h"
#include "NativeFile.h"
#include "ImageCells.h"
#include "ImportImageDialog.h"
#include "toolkit/Image.h"
#include "toolkit/Types.h"

using namespace driver;
using namespace fixture;

namespace {

// cells[y][x] as blocks of k x k pixels.
QImage Blocks(const std::vector<std::vector<TColor>>& rows, int k)
{
    QImage image(int(rows[0].size()) * k, int(rows.size()) * k, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, ToRgb(rows[y / k][x / k]));
    return image;
}

// A grey ramp from black to white, left to right.
QImage Ramp(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grey = x * 255 / (width - 1);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

Picture::Cells CellsOf(const QImage& image, int width, int height, bool dither)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    return ImageToCells(rgba.constBits(), rgba.width(), rgba.height(), rgba.bytesPerLine(), width, height, dither);
}

void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Replaces a spin box's text by typing, as a user does.
void TypeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void ClickButton(TImportImageDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog.buttons->button(which), Qt::LeftButton);
}

// The colour the preview shows at the centre of a cell.
TColor PreviewCell(TImportImageDialog& dialog, int x, int y)
{
    const int side = dialog.preview->CellSide();
    const QPoint at = dialog.preview->Origin() + QPoint(x * side + side / 2, y * side + side / 2);
    return FromQColor(dialog.preview->grab().toImage().pixelColor(at));
}

// The text of the label beside a field of the dialog's form.
QString LabelOf(QWidget* field)
{
    for (const QFormLayout* form : field->window()->findChildren<QFormLayout*>())
        if (const auto* label = qobject_cast<QLabel*>(form->labelForField(field))) return label->text();
    return {};
}

}  // namespace

class ImportTest : public QObject {
    Q_OBJECT

    TfrmMain* w = nullptr;
    QTemporaryDir dir;

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString Save(const QImage& image, const char* name, const char* format)
    {
        const QString path = Path(name);
        [&] { QVERIFY(image.save(path, format)); }();
        return path;
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = Path(name);
        QFile f(path);
        [&] { QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()); }();
        return path;
    }

    // Paints a mark so that an import has something to replace and Undo something to bring back.
    Picture::Cells MarkPicture()
    {
        ClickCell(Qt::LeftButton, 2, 3);
        [&] { QCOMPARE(w->m_picture.GetCell(2, 3), Palette::Black); }();
        return w->m_picture.m_cells;
    }

    // Nothing changed since the mark: the cells, the size fields, one undo step, no error.
    void ExpectUnchanged(const Picture::Cells& before, int historyPosition)
    {
        QVERIFY(w->m_picture.m_cells == before);
        QCOMPARE(w->m_edtW->text(), QString::number(w->m_picture.Width()));
        QCOMPARE(w->m_history.Position(), historyPosition);
        QCOMPARE(SurfaceMismatch(), QString());
    }

    // After an import: the picture's size and cells, W and H, the canvas and its lines,
    // then Undo brings back the cells it replaced.
    void ExpectImported(int width, int height, const Picture::Cells& cells, const Picture::Cells& before)
    {
        QCOMPARE(w->m_picture.Width(), width);
        QCOMPARE(w->m_picture.Height(), height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) QCOMPARE(w->m_picture.GetCell(x, y), cells[x][y]);
        QCOMPARE(w->m_edtW->text(), QString::number(width));
        QCOMPARE(w->m_edtH->text(), QString::number(height));
        QCOMPARE(w->img_Canvas->size(), QSize(kCell * width, kCell * height));
        QCOMPARE(w->lblSize->text(), QStringLiteral("%1 \u00D7 %2").arg(width).arg(height));
        QCOMPARE(GridMismatch(w->chkGrid->isChecked()), QString());
        QVERIFY(w->mnuUndo->isEnabled());
        w->mnuUndo->trigger();
        QCOMPARE(w->m_picture.GetCell(2, 3), before[2][3]);
        for (int x = 0; x < Picture::MaxSide; ++x)
            for (int y = 0; y < Picture::MaxSide; ++y) QCOMPARE(w->m_picture.m_cells[x][y], before[x][y]);
        QCOMPARE(Errors(), QStringList());
    }

private slots:
    void init()
    {
        w = NewWindow();
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        TImportImageDialog::SetResponder(nullptr);
        CloseWindow();
    }

    // Ctrl+I offers every image format Qt reads here; the dialog starts at the default
    // size, keeps the shape while W or H is typed, and OK imports the preview's cells.
    void importImageThroughTheDialog()
    {
        // Every palette colour, some twice.
        const int codes[4][6] = {{4, 9, 12, 8, 0, 1}, {6, 7, 2, 11, 14, 15}, {1, 4, 0, 12, 9, 8}, {3, 13, 5, 10, 4, 2}};
        std::vector<std::vector<TColor>> rows(4);
        for (int y = 0; y < 4; ++y)
            for (int code : codes[y]) rows[y].push_back(Palette::Colors[code]);
        const QString file = Save(Blocks(rows, 3), "blocks.png", "PNG");
        const Picture::Cells before = MarkPicture();
        w->chkGrid->click();

        QStringList seenSteps;
        TImportImageDialog::SetResponder([&](TImportImageDialog& dialog) {
            // 18 x 12 pixels: never more cells than pixels.
            QCOMPARE(dialog.edtWidth->value(), 18);
            QCOMPARE(dialog.edtHeight->value(), 12);
            QCOMPARE(dialog.edtWidth->maximum(), 33);
            QCOMPARE(dialog.edtHeight->minimum(), 1);
            QVERIFY(dialog.chkKeepShape->isChecked());
            QVERIFY(!dialog.chkDither->isChecked());
            TypeInto(dialog.edtWidth, "6");
            QCOMPARE(dialog.edtHeight->value(), 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x) QCOMPARE(PreviewCell(dialog, x, y), rows[y][x]);
            // Nothing drawn beyond the size.
            const QColor background = dialog.preview->palette().color(QPalette::Window);
            QCOMPARE(dialog.preview->grab().toImage().pixelColor(dialog.preview->Origin() - QPoint(0, 1)), background);
            seenSteps << "typed";
            ClickButton(dialog, QDialogButtonBox::Ok);
        });
        DialogAnswers().push_back(file);
        Key(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(seenSteps, QStringList{"typed"});
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        const QString filter = DialogsSeen().front().filter;
        for (const char* pattern : {"*.png", "*.bmp", "*.jpg", "*.jpeg", "*.gif"})
            QVERIFY2(filter.contains(QString::fromLatin1(pattern)), qPrintable(filter));

        Picture::Cells expected{};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) expected[x][y] = rows[y][x];
        ExpectImported(6, 4, expected, before);
    }

    // Unlinked, W and H go their own ways; Dither changes the preview and the result.
    void sidesUnlinkedAndDither()
    {
        const QImage ramp = Ramp(64, 16);
        const QString file = Save(ramp, "ramp.bmp", "BMP");
        const Picture::Cells before = MarkPicture();
        TImportImageDialog::SetResponder([&](TImportImageDialog& dialog) {
            QCOMPARE(dialog.edtWidth->value(), 33);
            QCOMPARE(dialog.edtHeight->value(), 8);
            TypeInto(dialog.edtHeight, "4");
            QCOMPARE(dialog.edtWidth->value(), 16);
            ClickBox(dialog.chkKeepShape);
            QVERIFY(!dialog.chkKeepShape->isChecked());
            TypeInto(dialog.edtWidth, "30");
            TypeInto(dialog.edtHeight, "2");
            QCOMPARE(dialog.edtWidth->value(), 30);
            QCOMPARE(dialog.edtHeight->value(), 2);
            const Picture::Cells plain = CellsOf(ramp, 30, 2, false), dithered = CellsOf(ramp, 30, 2, true);
            QVERIFY(plain != dithered);
            for (int x = 0; x < 30; ++x) QCOMPARE(PreviewCell(dialog, x, 1), plain[x][1]);
            ClickBox(dialog.chkDither);
            for (int x = 0; x < 30; ++x) QCOMPARE(PreviewCell(dialog, x, 1), dithered[x][1]);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        DialogAnswers().push_back(file);
        w->mnuImport->trigger();
        ExpectImported(30, 2, CellsOf(ramp, 30, 2, true), before);
    }

    // The preview fills its box at the largest whole number of pixels a cell, centred, for
    // every size typed; the image's own size shows, and the fields say what they are.
    void previewFillsItsBox()
    {
        const std::vector<std::vector<TColor>> rows = {
            {Palette::Red, Palette::Blue, Palette::Green, Palette::Yellow},
            {Palette::Navy, Palette::Black, Palette::Brown, Palette::dGreen},
            {Palette::Purple, Palette::Orange, Palette::Aquamarin, Palette::Fuchsia}};
        const QString file = Save(Blocks(rows, 100), "blocks.png", "PNG");  // 400 x 300 pixels
        struct Case {
            const char* width;
            const char* height;
            int side;
            QPoint origin;
        };
        // The box is 264 pixels a side.
        const Case cases[] = {{"33", "33", 8, {0, 0}},   {"4", "3", 66, {0, 33}},  {"1", "1", 264, {0, 0}},
                              {"33", "2", 8, {0, 124}}, {"2", "33", 8, {124, 0}}, {"5", "7", 37, {39, 2}}};
        int shown = 0;
        TImportImageDialog::SetResponder([&](TImportImageDialog& dialog) {
            ++shown;
            QCOMPARE(dialog.lblImageSize->text(), QStringLiteral("400 \u00D7 300 pixels"));
            QCOMPARE(LabelOf(dialog.edtWidth), QStringLiteral("&Width"));
            QCOMPARE(LabelOf(dialog.edtHeight), QStringLiteral("&Height"));
            QCOMPARE(dialog.preview->size(), QSize(264, 264));
            ClickBox(dialog.chkKeepShape);
            const QColor background = dialog.preview->palette().color(QPalette::Window);
            for (const Case& c : cases) {
                TypeInto(dialog.edtWidth, QString::fromLatin1(c.width));
                TypeInto(dialog.edtHeight, QString::fromLatin1(c.height));
                const int width = dialog.CellWidth(), height = dialog.CellHeight();
                QCOMPARE(dialog.preview->CellSide(), c.side);
                QCOMPARE(dialog.preview->Origin(), c.origin);
                // The corner pixels of the corner cells, and the box around them.
                const QImage image = dialog.preview->grab().toImage();
                const QPoint first = c.origin, last = c.origin + QPoint(width * c.side - 1, height * c.side - 1);
                QCOMPARE(FromQColor(image.pixelColor(first)), dialog.Cells()[0][0]);
                QCOMPARE(FromQColor(image.pixelColor(last)), dialog.Cells()[width - 1][height - 1]);
                if (first.y() > 0) QCOMPARE(image.pixelColor(first - QPoint(0, 1)), background);
                if (first.x() > 0) QCOMPARE(image.pixelColor(first - QPoint(1, 0)), background);
                if (last.y() < 263) QCOMPARE(image.pixelColor(last + QPoint(0, 1)), background);
                if (last.x() < 263) QCOMPARE(image.pixelColor(last + QPoint(1, 0)), background);
            }
            // At the image's own shape, each cell shows its block.
            TypeInto(dialog.edtWidth, "4");
            TypeInto(dialog.edtHeight, "3");
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x) QCOMPARE(PreviewCell(dialog, x, y), rows[y][x]);
        });
        DialogAnswers().push_back(file);
        w->mnuImport->trigger();
        QCOMPARE(shown, 1);
    }

    // Cancel in either dialog, or a file that is no image, changes nothing; the error names the file.
    void cancelledOrFailedImageChangesNothing()
    {
        const QString file = Save(Ramp(10, 10), "ramp.png", "PNG");
        const QString broken = Write("broken.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
        const Picture::Cells before = MarkPicture();
        const int position = w->m_history.Position();

        int shown = 0;
        TImportImageDialog::SetResponder([&](TImportImageDialog& dialog) {
            ++shown;
            TypeInto(dialog.edtWidth, "3");
            if (shown == 1) ClickButton(dialog, QDialogButtonBox::Cancel);
            else if (shown == 2) QTest::keyClick(&dialog, Qt::Key_Escape);
            // The third time the dialog is left open: no answer is no import.
        });
        for (int i = 0; i < 3; ++i) {
            DialogAnswers().push_back(file);
            w->mnuImport->trigger();
            ExpectUnchanged(before, position);
        }
        QCOMPARE(shown, 3);

        w->mnuImport->trigger();  // the file dialog cancelled
        DialogAnswers().push_back(broken);
        w->mnuImport->trigger();
        DialogAnswers().push_back(Path("missing.png"));
        w->mnuImport->trigger();
        QCOMPARE(shown, 3);
        ExpectUnchanged(before, position);
        QCOMPARE(Errors().size(), 2);
        QVERIFY2(Errors()[0].startsWith("'" + broken + "' "), qPrintable(Errors()[0]));
        QVERIFY2(Errors()[1].startsWith("'" + Path("missing.png") + "' could not be opened: "), qPrintable(Errors()[1]));
    }

    // A text file with the cell width from Fill Chars; a cut text is imported and noted.
    void importTextFile()
    {
        // Fill "██" is one character: one character a cell. Red, Blue / White (short row).
        const QString art = Write("art.txt", QByteArray("\x03" "4,4\xE2\x96\x88\x03" "12,12\xE2\x96\x88\r\n"
                                                        "\x03" "0,0\xE2\x96\x88\n"));
        w->edtFill->setText(QStringLiteral("\u2588"));
        const Picture::Cells before = MarkPicture();
        DialogAnswers().push_back(art);
        w->mnuImportText->trigger();
        QCOMPARE(DialogsSeen().front().filter, QStringLiteral("mIRC text (*.txt)|*.txt|All files|*"));
        QCOMPARE(w->lblNote->text(), QString());
        Picture::Cells expected{};
        for (auto& column : expected) column.fill(Palette::White);
        expected[0][0] = Palette::Red;
        expected[1][0] = Palette::Blue;
        ExpectImported(2, 2, expected, before);

        // 40 x 35 cells of two characters ("xx" is the fill): cut to 33 x 33, with a note.
        QByteArray wide;
        for (int y = 0; y < 35; ++y) wide += "\x03" "4,4" + QByteArray(80, 'x') + "\n";
        w->edtFill->setText(QStringLiteral("xx"));
        DialogAnswers().push_back(Write("wide.txt", wide));
        w->mnuImportText->trigger();
        QCOMPARE(w->m_picture.Width(), 33);
        QCOMPARE(w->m_picture.Height(), 33);
        QCOMPARE(w->m_picture.GetCell(32, 32), Palette::Red);
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(w->lblNote->text(), QStringLiteral("the text is 40 \u00D7 35 cells; kept the top-left 33 \u00D7 33"));
        QCOMPARE(Errors(), QStringList());
    }

    // Ctrl+Shift+V reads the clipboard's text, also while a field has the focus; an
    // empty Fill Chars or a text with no character is said and changes nothing.
    void pasteText()
    {
        const Picture::Cells before = MarkPicture();
        const int position = w->m_history.Position();
        w->edtFill->setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("\x03" "4,4xx"));
        Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        ExpectUnchanged(before, position);
        // Import mIRC Text says so before any file is asked for.
        w->mnuImportText->trigger();
        QVERIFY(DialogsSeen().empty());
        ExpectUnchanged(before, position);
        QCOMPARE(Errors().size(), 2);
        for (const QString& error : Errors()) QVERIFY2(error.startsWith("Fill Chars is empty"), qPrintable(error));

        Errors().clear();
        w->edtFill->setText(QStringLiteral("x"));
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\n\x03" "4\n"));
        w->mnuPasteText->trigger();
        ExpectUnchanged(before, position);
        QCOMPARE(Errors(), QStringList{"The clipboard: no picture in the text"});

        Errors().clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("\x03" "4,12ab\x16" "c\n\x03" "9,9d"));
        w->edtFill->setFocus();
        Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->edtFill->text(), QStringLiteral("x"));
        Picture::Cells expected{};
        for (auto& column : expected) column.fill(Palette::White);
        expected[0][0] = expected[1][0] = Palette::Blue;  // background 12
        expected[2][0] = Palette::Red;                    // reversed: shows foreground 4
        expected[0][1] = Palette::Green;
        ExpectImported(3, 2, expected, before);
    }

    // Text with no colour code and no block character is no picture: Paste, Import mIRC
    // Text and a dropped text file refuse it, saying so, and nothing changes. A block
    // character alone, in UTF-8 or in code page 437, is enough.
    void chatLinesAreRefused()
    {
        const Picture::Cells before = MarkPicture();
        const int position = w->m_history.Position();
        w->edtFill->setText(QStringLiteral("x"));
        const char* const chat[] = {"hello world, just a chat line", "two\nlines\n", "caf\xC3\xA9 \x02" "bold\x0F",
                                    "\x16reversed\x1F", "\xC3\x9B\xC3\x9C Latin-1 letters in UTF-8"};
        for (const char* text : chat) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            const QString file = Write("chat.txt", QByteArray(text));
            DialogAnswers().push_back(file);
            w->mnuImportText->trigger();
            w->OpenStartFile({QStringLiteral("kelim"), file});
            ExpectUnchanged(before, position);
            QCOMPARE(Errors(), (QStringList{"The clipboard holds no colour codes", "'" + file + "' holds no colour codes",
                                            "'" + file + "' holds no colour codes"}));
            Errors().clear();
        }

        // Blocks without codes: one cell of the foreground each, the rest background.
        struct Art {
            QByteArray bytes;
            int width;
        };
        const Art art[] = {{"\xE2\x96\x88 \xE2\x96\x88", 3}, {"a\xE2\x96\x80", 2}, {"\xE2\x96\x84", 1},
                           {"\xDB\xDB \xFF", 4}, {"\xDF", 1}, {" \xDC", 2}};
        for (const Art& a : art) {
            DialogAnswers().push_back(Write("blocks.txt", a.bytes));
            w->mnuImportText->trigger();
            QVERIFY2(Errors().isEmpty(), qPrintable(a.bytes.toHex() + ": " + Errors().join(u'|')));
            QVERIFY2(w->m_picture.Width() == a.width, a.bytes.toHex().constData());
            w->mnuUndo->trigger();
        }
    }

    // Files from outside (kelim FILE, a drop) go through Open's path, which tells a picture
    // file, an image (its default size, no dialog) and mIRC text apart by name and content.
    void filesFromOutsideOfEveryKind()
    {
        const Picture::Cells before = MarkPicture();

        // An 8 x 4 image, red on the left, blue on the right, under a name that says nothing:
        // its default size is one cell a pixel.
        QImage blocks(8, 4, QImage::Format_RGB32);
        blocks.fill(Qt::red);
        for (int y = 0; y < 4; ++y)
            for (int x = 4; x < 8; ++x) blocks.setPixelColor(x, y, Qt::blue);
        const QString image = Save(blocks, "photo", "PNG");
        w->OpenStartFile({QStringLiteral("kelim"), image});
        QCOMPARE(w->m_picture.Width(), 8);
        QCOMPARE(w->m_picture.Height(), 4);
        QCOMPARE(w->m_picture.GetCell(3, 3), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(4, 0), Palette::Blue);
        QCOMPARE(SurfaceMismatch(), QString());

        // mIRC text, cell width from Fill Chars ("xx").
        w->OpenStartFile({QStringLiteral("kelim"), Write("art.irc", "\x03" "9,9xx\x03" "4,4xx\n")});
        QCOMPARE(w->m_picture.Width(), 2);
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Green);
        QCOMPARE(w->m_picture.GetCell(1, 0), Palette::Red);

        // A picture file by its magic, whatever its name.
        QByteArray kel(NativeMagic.data(), NativeMagic.size());
        kel += QByteArray("\x01\x01\x0c", 3);
        w->OpenStartFile({QStringLiteral("kelim"), Write("picture.bin", kel)});
        QCOMPARE(w->m_picture.Width(), 1);
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Blue);
        QCOMPARE(Errors(), QStringList());

        // Each was one step: three Undos bring the mark back.
        for (int i = 0; i < 3; ++i) w->mnuUndo->trigger();
        QVERIFY(w->m_picture.m_cells == before);
    }
};

int main(int argc, char** argv) { return RunSuite<ImportTest>(argc, argv); }

#include "import_test.moc"
