// The commands of the main window through real key, mouse and menu events: letter
// keys, shortcuts, New, Resize, Generate, Open, Save, the exports, Undo and Redo.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "CommandsFixture.h"
#include "NativeFile.h"
#include "Unit2.h"
#include "Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

using namespace driver;
using namespace fixture;

namespace {

const QString NativeFilter = QStringLiteral("Kelim (*.kel)|*.kel");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Kel(int width, int height, const QByteArray& cells)
{
    QByteArray bytes(NativeMagic.data(), NativeMagic.size());
    bytes.append(char(width)).append(char(height)).append(cells);
    return bytes;
}

std::string ExpectedText(Exporter&& exporter, const Picture& picture, const std::string& fill)
{
    exporter.SetData(picture.m_cells, picture.Width(), picture.Height());
    return exporter.Generate(fill);
}

// The output field's whole text as the clipboard gets it.
QByteArray CopiedOutput(TfrmMain* w)
{
    w->m_edtMirc->selectAll();
    w->m_edtMirc->copy();
    return QGuiApplication::clipboard()->text().toUtf8();
}

void SetSizeFields(TfrmMain* w, const QString& width, const QString& height)
{
    w->m_edtW->setText(width);
    w->m_edtH->setText(height);
}

// Radio buttons take clicks on their indicator and text only.
void ClickRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); }

// A stroke: a left or right click on a cell with the current colours.
void Paint(Qt::MouseButton button, int x, int y) { ClickCell(button, x, y); }

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT
    TfrmMain* w = nullptr;
    QTemporaryDir dir;

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void init() { w = NewWindow(); }
    void cleanup() { CloseWindow(); }

    void startState()
    {
        QCOMPARE(w->FOpenDialog->Filter, NativeFilter);
        QCOMPARE(w->FOpenDialog->DefaultExt, QStringLiteral("kel"));
        QCOMPARE(w->FSaveDialog->Filter, NativeFilter);
        QCOMPARE(w->FSaveDialog->DefaultExt, QStringLiteral("kel"));
        QVERIFY(w->FOpenDialog->DialogKind() == TFileDialog::Kind::Open);
        QVERIFY(w->FSaveDialog->DialogKind() == TFileDialog::Kind::Save);
        // Import Image asks for a file; cancelled, nothing else happens.
        QVERIFY(w->mnuImport->isEnabled());
        w->mnuImport->trigger();
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QVERIFY(Errors().isEmpty());
    }

    // "x" typed into Fill Chars goes into the field and swaps the colours; "X" swaps back.
    void letterXInFieldInsertsAndSwaps()
    {
        w->edtFill->clear();
        w->edtFill->setFocus();
        Type('x');
        QCOMPARE(w->edtFill->text(), QStringLiteral("x"));
        QCOMPARE(w->m_foreColor, Palette::White);
        QCOMPARE(w->m_backColor, Palette::Black);
        QCOMPARE(w->shpFore->Color(), Palette::White);
        QCOMPARE(w->shpBack->Color(), Palette::Black);
        Type('X');
        QCOMPARE(w->edtFill->text(), QStringLiteral("xX"));
        QCOMPARE(w->m_foreColor, Palette::Black);
        QCOMPARE(w->shpBack->Color(), Palette::White);

        // A check box ignores the character, which then climbs through the group box to
        // the window: still one swap.
        w->chkGrid->setFocus();
        Type('x');
        QCOMPARE(w->m_foreColor, Palette::White);
        QVERIFY(!w->chkGrid->isChecked());
        // Ctrl+X and Alt+X are no typed "x".
        Key(Qt::Key_X, Qt::ControlModifier);
        Key(Qt::Key_X, Qt::AltModifier);
        QCOMPARE(w->m_foreColor, Palette::White);
    }

    // "f" at position 0 and "d" at the redo limit change nothing; the field still gets them.
    void undoRedoKeysAtTheirLimits()
    {
        w->m_edtW->setFocus();
        w->m_edtW->setText("3");
        const Picture::Cells before = w->m_picture.m_cells;
        Type('f');
        Type('d');
        QCOMPARE(w->m_edtW->text(), QStringLiteral("3fd"));
        QVERIFY(w->m_picture.m_cells == before);
        QCOMPARE(w->m_history.Position(), 0);
        QCOMPARE(w->m_history.RedoLimit(), 0);
        QVERIFY(!w->mnuUndo->isEnabled() && !w->mnuRedo->isEnabled());

        Paint(Qt::LeftButton, 1, 1);
        const Picture::Cells painted = w->m_picture.m_cells;
        QCOMPARE(w->m_picture.GetCell(1, 1), Palette::Black);
        w->m_edtW->setFocus();
        Type('d');  // at the redo limit
        QVERIFY(w->m_picture.m_cells == painted);
        QVERIFY(w->mnuUndo->isEnabled() && !w->mnuRedo->isEnabled());

        Type('F');
        QVERIFY(w->m_picture.m_cells == before);
        QVERIFY(!w->mnuUndo->isEnabled() && w->mnuRedo->isEnabled());
        QCOMPARE(SurfaceMismatch(), QString());
        Type('D');
        QVERIFY(w->m_picture.m_cells == painted);
        QVERIFY(w->mnuUndo->isEnabled() && !w->mnuRedo->isEnabled());
        QCOMPARE(SurfaceMismatch(), QString());
    }

    // After undos and a new stroke, "d" does not bring the undone strokes back.
    void redoKeyAfterNewStrokeDoesNothing()
    {
        Paint(Qt::LeftButton, 1, 1);
        Paint(Qt::LeftButton, 2, 2);
        w->Button1->setFocus();
        Type('f');
        Type('f');
        Paint(Qt::LeftButton, 3, 3);
        const Picture::Cells afterNew = w->m_picture.m_cells;
        QVERIFY(!w->mnuRedo->isEnabled());
        Type('d');
        QVERIFY(w->m_picture.m_cells == afterNew);
        QVERIFY(!w->mnuRedo->isEnabled());
        QCOMPARE(w->m_history.Position(), w->m_history.RedoLimit());
    }

    // Ctrl+Z reaches the menu, never the focused field: disabled, it does nothing.
    void ctrlZNeverUndoesAFieldsText()
    {
        w->edtFill->setText("");
        w->edtFill->setFocus();
        Type('a');
        Type('b');
        QCOMPARE(w->edtFill->text(), QStringLiteral("ab"));
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->edtFill->text(), QStringLiteral("ab"));
        QVERIFY(!w->m_history.CanUndo());

        Paint(Qt::LeftButton, 4, 4);
        w->edtFill->setFocus();
        Type('c');
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->edtFill->text(), QStringLiteral("abc"));
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::White);
        QCOMPARE(SurfaceCell(4, 4), Palette::White);
        QVERIFY(!w->mnuUndo->isEnabled() && w->mnuRedo->isEnabled());
    }

    // The same keys as the platform delivers them: to the window, then to the focus.
    void keysThroughTheWindow()
    {
        QWindow* window = w->windowHandle();
        w->edtFill->setText("");
        w->edtFill->setFocus();
        QTest::keyClick(window, 'x');
        QTest::keyClick(window, 'a');
        QCOMPARE(w->edtFill->text(), QStringLiteral("xa"));
        QCOMPARE(w->m_foreColor, Palette::White);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->edtFill->text(), QStringLiteral("xa"));

        Paint(Qt::LeftButton, 4, 4);
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::White);  // FG is white now
        QTest::keyClick(window, 'x');
        Paint(Qt::LeftButton, 4, 4);
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::Black);
        w->chkGrid->setFocus();
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::White);
        QTest::keyClick(window, 'd');
        QCOMPARE(w->m_picture.GetCell(4, 4), Palette::Black);
        QTest::keyClick(window, 'g');
        QVERIFY(w->chkGrid->isChecked());
        QCOMPARE(GridMismatch(true), QString());

        w->setFocus();  // nothing but the window itself
        w->m_edtMirc->setFocus();
        w->m_edtMirc->clearFocus();
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(window, 'X');
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(w->m_foreColor, Palette::White);
    }

    // Ctrl+O, Ctrl+S and Ctrl+Z work with the about window active; letters do not.
    void shortcutsWhileAboutWindowActive()
    {
        Paint(Qt::LeftButton, 5, 5);
        w->mnuAbout->trigger();
        QVERIFY(frmAbout->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(frmAbout));
        w->mnuAbout->trigger();  // already showing: only brought to the front
        QVERIFY(frmAbout->isVisible());

        Type('x');
        Type('f');
        QCOMPARE(w->m_foreColor, Palette::Black);
        QCOMPARE(w->m_picture.GetCell(5, 5), Palette::Black);

        Key(Qt::Key_S, Qt::ControlModifier);
        Key(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(2));
        QVERIFY(DialogsSeen()[0].kind == TFileDialog::Kind::Save);
        QVERIFY(DialogsSeen()[1].kind == TFileDialog::Kind::Open);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->m_picture.GetCell(5, 5), Palette::White);
        frmAbout->hide();
    }

    // With focus on each kind of control, Ctrl+S opens the save dialog once.
    void shortcutsWhateverHasFocus()
    {
        QWidget* const controls[] = {w->m_edtMirc, w->edtFill, w->m_edtW, w->Button1, w->chkGrid, w->RadioButton2};
        for (QWidget* control : controls) {
            control->setFocus();
            Key(Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(DialogsSeen().size(), std::size(controls));
        QVERIFY(!w->chkGrid->isChecked());
        QVERIFY(w->RadioButton1->isChecked());
    }

    // "g" twice gives back the box and the surface, pixel for pixel.
    void gridKeyTwice()
    {
        Paint(Qt::LeftButton, 2, 3);
        const QImage before = w->img_Canvas->Surface().copy();
        w->Button1->setFocus();
        Type('g');
        QVERIFY(w->chkGrid->isChecked());
        QCOMPARE(GridMismatch(true), QString());
        Type('G');
        QVERIFY(!w->chkGrid->isChecked());
        QCOMPARE(GridMismatch(false), QString());
        QVERIFY(w->img_Canvas->Surface() == before);
    }

    // New clears to BG, sizes the view, draws no lines, keeps the history.
    void newClearsAndUndoBringsCellsBack()
    {
        Paint(Qt::LeftButton, 1, 1);
        const Picture::Cells beforeSecond = w->m_picture.m_cells;
        Paint(Qt::LeftButton, 2, 2);
        w->chkGrid->setChecked(true);
        QTest::mouseClick(w->Shape5, Qt::RightButton);  // BG red
        QCOMPARE(w->m_backColor, Palette::Red);
        SetSizeFields(w, "20", "10");
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_picture.Width(), 20);
        QCOMPARE(w->m_picture.Height(), 10);
        QCOMPARE(w->img_Canvas->size(), QSize(320, 160));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) QCOMPARE(w->m_picture.GetCell(x, y), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(25, 25), Palette::White);  // outside: kept
        QCOMPARE(GridMismatch(false), QString());
        QCOMPARE(SurfaceMismatch(), QString());
        QVERIFY(w->mnuUndo->isEnabled());

        w->mnuUndo->trigger();
        QVERIFY(w->m_picture.m_cells == beforeSecond);
        // The snapshot brings back its size with the cells, and the view and fields follow.
        QCOMPARE(w->m_picture.Width(), 32);
        QCOMPARE(w->m_picture.Height(), 32);
        QCOMPARE(w->img_Canvas->size(), QSize(512, 512));
        QCOMPARE(w->m_edtW->text(), QStringLiteral("32"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("32"));
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(GridMismatch(true), QString());
    }

    // Resize changes no cell; the surface shows again what it held.
    void resizeDownAndUpKeepsCells()
    {
        Paint(Qt::LeftButton, 20, 20);
        Paint(Qt::LeftButton, 3, 3);
        SetSizeFields(w, "10", "12");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        QCOMPARE(w->m_picture.Width(), 10);
        QCOMPARE(w->m_picture.Height(), 12);
        QCOMPARE(w->img_Canvas->size(), QSize(160, 192));
        SetSizeFields(w, "33", "33");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        QCOMPARE(w->img_Canvas->size(), QSize(528, 528));
        QCOMPARE(w->m_picture.GetCell(20, 20), Palette::Black);
        QCOMPARE(SurfaceCell(20, 20), Palette::Black);
        QCOMPARE(w->m_picture.GetCell(3, 3), Palette::Black);
        // Row and column 32 were never painted: the store holds black, the surface white.
        QCOMPARE(w->m_picture.GetCell(32, 0), Palette::Black);
        QCOMPARE(SurfaceCell(32, 0), Palette::White);
        QVERIFY(Errors().isEmpty());
    }

    // Both sizes are read and checked before anything changes.
    void badSizesChangeNothing_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        QTest::newRow("W 20, H abc") << "20" << "abc" << "'abc' is not a valid integer value";
        QTest::newRow("W 40") << "40" << "10" << "'40' is not a valid size: width and height go from 0 to 33";
        QTest::newRow("H 34") << "5" << "34" << "'34' is not a valid size: width and height go from 0 to 33";
        QTest::newRow("H negative") << "10" << "-1" << "'-1' is not a valid size: width and height go from 0 to 33";
        QTest::newRow("W empty") << "" << "5" << "'' is not a valid integer value";
        QTest::newRow("W first") << "abc" << "40" << "'abc' is not a valid integer value";
        QTest::newRow("W 256") << "256" << "1" << "'256' is not a valid size: width and height go from 0 to 33";
        QTest::newRow("H beyond 32 bits") << "1" << "4294967296" << "'4294967296' is not a valid integer value";
        QTest::newRow("W hex 34") << "$22" << "1" << "'$22' is not a valid size: width and height go from 0 to 33";
    }
    void badSizesChangeNothing()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        Paint(Qt::LeftButton, 6, 6);
        const Picture::Cells cells = w->m_picture.m_cells;
        const QImage surface = w->img_Canvas->Surface().copy();
        SetSizeFields(w, width, height);
        for (QPushButton* button : {w->m_btnNew, w->btnResize}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(Errors(), QStringList{message});
            Errors().clear();
            QCOMPARE(w->m_picture.Width(), 32);
            QCOMPARE(w->m_picture.Height(), 32);
            QVERIFY(w->m_picture.m_cells == cells);
            QCOMPARE(w->img_Canvas->size(), QSize(512, 512));
            QVERIFY(w->img_Canvas->Surface() == surface);
            QCOMPARE(w->m_edtW->text(), width);
            QCOMPARE(w->m_edtH->text(), height);
        }
    }

    void sizesInEveryWrittenForm_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("hex") << "0x21" << "$0a" << 33 << 10;
        QTest::newRow("blanks and sign") << "  +7" << "1" << 7 << 1;
        QTest::newRow("zero") << "0" << "0" << 0 << 0;
        QTest::newRow("zero width") << "0" << "33" << 0 << 33;
    }
    void sizesInEveryWrittenForm()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, w);
        QFETCH(int, h);
        SetSizeFields(this->w, width, height);
        QTest::mouseClick(this->w->m_btnNew, Qt::LeftButton);
        QVERIFY(Errors().isEmpty());
        QCOMPARE(this->w->m_picture.Width(), w);
        QCOMPARE(this->w->m_picture.Height(), h);
        QCOMPARE(this->w->img_Canvas->size(), QSize(16 * w, 16 * h));
        // The canvas ignores presses outside an empty view; Generate still works.
        QTest::mouseClick(this->w->Button1, Qt::LeftButton);
        QVERIFY(Errors().isEmpty());
    }

    // Every way out of an export puts the native filter and extension back.
    void exportsRestoreTheSaveDialog_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<int>("answer");  // 0 cancel, 1 empty name, 2 unwritable, 3 written
        for (bool html : {true, false})
            for (int answer : {0, 1, 2, 3})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(html ? "html" : "bb").arg(answer)))
                    << html << answer;
    }
    void exportsRestoreTheSaveDialog()
    {
        QFETCH(bool, html);
        QFETCH(int, answer);
        const QString target = Path(html ? "out.html" : "out.txt");
        QFile::remove(target);
        const QString unwritable = Path("no such folder/out");
        if (answer == 1) DialogAnswers().push_back(QString());
        if (answer == 2) DialogAnswers().push_back(unwritable);
        if (answer == 3) DialogAnswers().push_back(target);
        (html ? w->mnuExportHTML : w->mnuExportBB)->trigger();

        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        const DialogSeen& seen = DialogsSeen().front();
        QVERIFY(seen.kind == TFileDialog::Kind::Save);
        QCOMPARE(seen.filter, html ? QStringLiteral("HTML (*.html)|*.html") : QStringLiteral("Text (*.txt)|*.txt"));
        QCOMPARE(seen.defaultExt, html ? QStringLiteral("html") : QStringLiteral("txt"));
        QCOMPARE(w->FSaveDialog->Filter, NativeFilter);
        QCOMPARE(w->FSaveDialog->DefaultExt, QStringLiteral("kel"));

        if (answer == 2)
            QCOMPARE(Errors(), QStringList{"Could not write '" + unwritable + "'; the file is unchanged."});
        else
            QVERIFY(Errors().isEmpty());
        QCOMPARE(QFile::exists(target), answer == 3);
        if (answer == 3) {
            const QString reference = Path("reference");
            HTMLExporter page;
            phpBBExporter text;
            Exporter& expected = html ? static_cast<Exporter&>(page) : static_cast<Exporter&>(text);
            expected.SetData(w->m_picture.m_cells, w->m_picture.Width(), w->m_picture.Height());
            QVERIFY(expected.SaveToFile(reference.toStdString()));
            QCOMPARE(ReadAll(target), ReadAll(reference));
        }

        // The next Save offers the native filter.
        w->mnuSave->trigger();
        QCOMPARE(DialogsSeen().back().filter, NativeFilter);
        QCOMPARE(DialogsSeen().back().defaultExt, QStringLiteral("kel"));
    }

    // The save dialog remembers the last chosen name for every command that uses it.
    void saveDialogRemembersTheName()
    {
        const QString kel = Path("remember.kel");
        DialogAnswers().push_back(kel);
        w->mnuSave->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, QString());
        QCOMPARE(ReadAll(kel).size(), 8 + 32 * 32);

        w->mnuExportHTML->trigger();  // cancelled: the name stays
        QCOMPARE(DialogsSeen().back().offeredName, kel);
        w->mnuExportBB->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, kel);
        QCOMPARE(w->FSaveDialog->FileName, kel);
        // The open dialog keeps a name of its own.
        w->mnuLoad->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, QString());
    }

    // The real dialogs behind the seam: Qt's filter form, the default suffix, the overwrite
    // question, the remembered name offered again, and the native settings after an export.
    void realDialogs()
    {
        TFileDialog::SetResponder(nullptr);
        struct Seen {
            QStringList filters;
            QString suffix;
            bool confirms = false;
            QStringList offered;
        };
        std::vector<Seen> seen;
        // Waits for the dialog to show, notes what it offers, then answers it.
        std::function<void(const QString&)> answer = [&](const QString& typed) {
            QTimer::singleShot(10, w, [&, typed] {
                QFileDialog* dialog = nullptr;
                for (QFileDialog* d : w->findChildren<QFileDialog*>())
                    if (d->isVisible()) dialog = d;
                if (!dialog) return answer(typed);
                seen.push_back({dialog->nameFilters(), dialog->defaultSuffix(),
                                !dialog->testOption(QFileDialog::DontConfirmOverwrite), dialog->selectedFiles()});
                if (typed.isEmpty()) {
                    dialog->reject();
                } else {
                    // As typed into the name field (selectFile leaves a focused field alone).
                    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
                    static_cast<QDialog*>(dialog)->accept();
                }
            });
        };
        const QString typed = Path("typed");
        answer(typed);
        w->mnuSave->trigger();
        answer(QString());
        w->mnuExportHTML->trigger();
        answer(Path("page"));
        w->mnuExportHTML->trigger();
        SetSizeFields(w, "3", "3");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        answer(typed);  // the open dialog appends its default extension too
        w->mnuLoad->trigger();
        AnswerDialogsByScript();

        QCOMPARE(seen.size(), std::size_t(4));
        QCOMPARE(seen[0].filters, QStringList{"Kelim (*.kel)"});
        QCOMPARE(seen[0].suffix, QStringLiteral("kel"));
        QVERIFY(seen[0].confirms);
        QCOMPARE(QFile(typed + ".kel").size(), 8 + 32 * 32);
        QCOMPARE(seen[1].filters, QStringList{"HTML (*.html)"});
        QCOMPARE(seen[1].suffix, QStringLiteral("html"));
        QCOMPARE(seen[1].offered, QStringList{typed + ".kel"});
        QVERIFY(QFile::exists(Path("page.html")));
        QCOMPARE(w->FSaveDialog->FileName, Path("page.html"));
        QCOMPARE(w->FSaveDialog->Filter, NativeFilter);
        QCOMPARE(w->FSaveDialog->DefaultExt, QStringLiteral("kel"));
        QCOMPARE(seen[3].filters, QStringList{"Kelim (*.kel)"});
        QCOMPARE(seen[3].suffix, QStringLiteral("kel"));
        QCOMPARE(w->FOpenDialog->FileName, typed + ".kel");
        QCOMPARE(w->m_picture.Width(), 32);
        QVERIFY(Errors().isEmpty());
    }

    // A failed save names the file and leaves what is there alone.
    void failedSaveNamesTheFile()
    {
        const QString folder = Path("a folder.kel");
        QVERIFY(QDir().mkpath(folder));
        DialogAnswers().push_back(folder);
        w->mnuSave->trigger();
        QCOMPARE(Errors(), QStringList{"Could not write '" + folder + "'; the file is unchanged."});
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A name with a line break gives a one-line message, the break written as \n.
    void namesInErrorsAreEscaped()
    {
        const QString folder = Path("a\nfolder.kel");
        QVERIFY(QDir().mkpath(folder));
        DialogAnswers().push_back(folder);
        w->mnuSave->trigger();
        const QString missing = Path("two\nlines.kel");
        DialogAnswers().push_back(missing);
        w->mnuLoad->trigger();
        QCOMPARE(Errors(), (QStringList{"Could not write '" + Path("a\\nfolder.kel") + "'; the file is unchanged.",
                                        "'" + Path("two\\nlines.kel") + "' could not be opened: No such file or directory"}));
    }

    void openShortFile()
    {
        Paint(Qt::LeftButton, 5, 5);
        w->chkGrid->setChecked(true);
        const QString file = Path("short.kel");
        QVERIFY(WriteAll(file, Kel(2, 2, QByteArray())));
        DialogAnswers().push_back(file);
        w->mnuLoad->trigger();
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_edtW->text(), QStringLiteral("2"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("2"));
        QCOMPARE(w->img_Canvas->size(), QSize(32, 32));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) QCOMPARE(w->m_picture.GetCell(x, y), Palette::White);
        QCOMPARE(w->m_picture.GetCell(5, 5), Palette::Black);  // outside the file's area
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(GridMismatch(false), QString());  // no lines after Open
        QVERIFY(w->mnuUndo->isEnabled());           // history kept
    }

    void openRefusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("cause");
        QTest::newRow("too wide") << Kel(40, 12, QByteArray(480, 1)) << "40";
        QTest::newRow("too high") << Kel(2, 34, QByteArray(68, 1)) << "34";
        QTest::newRow("missing") << QByteArray() << "";
    }
    void openRefusedFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        Paint(Qt::LeftButton, 7, 7);
        const QString file = Path(content.isEmpty() ? "missing.kel" : "refused.kel");
        if (!content.isEmpty()) QVERIFY(WriteAll(file, content));
        const Picture::Cells cells = w->m_picture.m_cells;
        const QImage surface = w->img_Canvas->Surface().copy();
        DialogAnswers().push_back(file);
        w->mnuLoad->trigger();
        QCOMPARE(Errors().size(), 1);
        QVERIFY2(Errors().front().contains(file), qPrintable(Errors().front()));
        QVERIFY2(Errors().front().contains(cause), qPrintable(Errors().front()));
        QCOMPARE(w->m_picture.Width(), 32);
        QCOMPARE(w->m_picture.Height(), 32);
        QVERIFY(w->m_picture.m_cells == cells);
        QVERIFY(w->img_Canvas->Surface() == surface);
        QCOMPARE(w->m_edtW->text(), QStringLiteral("32"));
    }

    // Generate puts exactly the exporter's bytes in the field, replacing what was there;
    // copying the whole field gives them back.
    void generateEachFormat_data()
    {
        QTest::addColumn<int>("format");  // 0 mIRC, 1 HTML, 2 BB
        QTest::addColumn<QString>("fill");
        const QString fills[] = {"xx", "", QString::fromUtf8("\u2588\u2588"), "12", "a\"<b>&"};
        for (int format : {0, 1, 2})
            for (const QString& fill : fills)
                QTest::newRow(qPrintable(QStringLiteral("%1 '%2'").arg(format).arg(fill))) << format << fill;
    }
    void generateEachFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, fill);
        // A picture with every colour, then a smaller size so that hidden cells exist.
        TShape* const swatches[] = {w->Shape1,  w->Shape2,  w->Shape3,  w->Shape4,  w->Shape5,  w->Shape6,
                                    w->Shape7,  w->Shape8,  w->Shape9,  w->Shape10, w->Shape11, w->Shape12,
                                    w->Shape13, w->Shape14, w->Shape15, w->Shape16};
        for (int i = 0; i < Palette::Count; ++i) {
            QTest::mouseClick(swatches[i], Qt::LeftButton);
            QCOMPARE(w->m_foreColor, Palette::Colors[i]);
            Paint(Qt::LeftButton, i % 5, i / 5);
        }
        SetSizeFields(w, "5", "4");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);

        QRadioButton* radios[] = {w->chkmIRC, w->chkHTML, w->chkBB};
        ClickRadio(radios[format]);
        QVERIFY(radios[format]->isChecked());
        w->edtFill->setText(fill);
        w->m_edtMirc->setText("old text");
        const std::string fillBytes = fill.toStdString();
        std::string expected;
        if (format == 0) expected = ExpectedText(mIRCExporter(), w->m_picture, fillBytes);
        if (format == 1) expected = ExpectedText(HTMLExporter(), w->m_picture, fillBytes);
        if (format == 2) expected = ExpectedText(phpBBExporter(), w->m_picture, fillBytes);

        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->m_edtMirc->text().toStdString(), expected);
        QCOMPARE(CopiedOutput(w).toStdString(), expected);
        QTest::mouseClick(w->Button1, Qt::LeftButton);  // replaces, never appends
        QCOMPARE(CopiedOutput(w).toStdString(), expected);
        QVERIFY(Errors().isEmpty());
    }

    // The largest outputs fit the field whole.
    void generateLargestPicture()
    {
        SetSizeFields(w, "33", "33");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        for (int x = 0; x < 33; ++x)
            for (int y = 0; y < 33; ++y) w->m_picture.m_cells[x][y] = Palette::Colors[(x + y) % 16];
        ClickRadio(w->chkHTML);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        const std::string expected = ExpectedText(HTMLExporter(), w->m_picture, "xx");
        QVERIFY(expected.size() > 32767);
        QCOMPARE(CopiedOutput(w).toStdString(), expected);
    }

    void toolsFollowTheRadioButtons()
    {
        ClickRadio(w->RadioButton2);
        QCOMPARE(w->m_tool, tlFloodFill);
        Paint(Qt::LeftButton, 0, 0);  // fills the white picture black
        QCOMPARE(w->m_picture.GetCell(31, 31), Palette::Black);
        QCOMPARE(SurfaceMismatch(), QString());
        ClickRadio(w->RadioButton1);
        QCOMPARE(w->m_tool, tlPixel);
        w->RadioButton2->setChecked(true);  // a change made by the program counts too
        QCOMPARE(w->m_tool, tlFloodFill);
    }

    void quitClosesTheWindow()
    {
        QVERIFY(w->isVisible());
        w->mnuQuit->trigger();
        QVERIFY(!w->isVisible());
    }

    // Paint, Save, New, Open: the same cells come back, and Generate gives what the
    // converter prints for the saved file.
    void endToEnd()
    {
        QTest::mouseClick(w->Shape5, Qt::LeftButton);   // FG red
        QTest::mouseClick(w->Shape13, Qt::RightButton); // BG blue
        Press(Qt::LeftButton, {8, 8});
        for (int x = 8; x < 200; x += 16) Move({x, 8 + x / 4});
        Release(Qt::LeftButton, {200, 58});
        ClickCell(Qt::RightButton, 10, 20);
        QTest::mouseClick(w->Shape10, Qt::LeftButton);  // FG green
        ClickCell(Qt::LeftButton, 31, 31);
        SetSizeFields(w, "30", "25");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(11, 3), Palette::Red);
        QCOMPARE(w->m_picture.GetCell(10, 20), Palette::Blue);

        Picture saved = w->m_picture;
        const QString file = Path("end to end \u00e9.kel");
        DialogAnswers().push_back(file);
        Key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(Errors().isEmpty());
        QVERIFY(QFile::exists(file));

        SetSizeFields(w, "5", "5");
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Blue);

        DialogAnswers().push_back(file);
        Key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_edtW->text(), QStringLiteral("30"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("25"));
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 30; ++x) QCOMPARE(w->m_picture.GetCell(x, y), saved.GetCell(x, y));
        QCOMPARE(SurfaceMismatch(), QString());

        const std::pair<QRadioButton*, const char*> formats[] = {
            {w->chkmIRC, "mirc"}, {w->chkHTML, "html"}, {w->chkBB, "bbcode"}};
        for (const auto& [radio, name] : formats) {
            ClickRadio(radio);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            QProcess convert;
            convert.start(QStringLiteral(KELIM_CONVERT_PATH), {"--to", name, file});
            QVERIFY(convert.waitForFinished(30000));
            QCOMPARE(convert.exitCode(), 0);
            QCOMPARE(CopiedOutput(w), convert.readAllStandardOutput());
        }
    }
};

int main(int argc, char** argv) { return RunSuite<CommandsTest>(argc, argv); }

#include "commands_test.moc"
