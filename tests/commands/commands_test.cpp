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
#include <functional>
#include <QTimer>
#include <QWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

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

    // "x" typed into Fill Chars goes into the field and only there: the colours stay.
    void letterXInFieldInsertsAndSwaps()
    {
        w->edtFill->clear();
        w->edtFill->setFocus();
        Type('x');
        QCOMPARE(w->edtFill->text(), QStringLiteral("x"));
        QCOMPARE(w->m_foreColor, Palette::Black);
        QCOMPARE(w->m_backColor, Palette::White);
        QCOMPARE(w->shpFore->Color(), Palette::Black);
        QCOMPARE(w->shpBack->Color(), Palette::White);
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
        w->Button1->setFocus();  // letters act outside text fields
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
        QCOMPARE(w->m_foreColor, Palette::Black);  // typed into a field: text only
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->edtFill->text(), QStringLiteral("xa"));
        w->chkGrid->setFocus();
        QTest::keyClick(window, 'x');
        QCOMPARE(w->m_foreColor, Palette::White);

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
        const Picture::Cells beforeNew = w->m_picture.m_cells;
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

        // New is a step of its own: the first Undo brings back the picture before it, with
        // its size, and the view and fields follow.
        w->mnuUndo->trigger();
        QVERIFY(w->m_picture.m_cells == beforeNew);
        QCOMPARE(w->m_picture.Width(), 32);
        QCOMPARE(w->m_picture.Height(), 32);
        QCOMPARE(w->img_Canvas->size(), QSize(512, 512));
        QCOMPARE(w->m_edtW->text(), QStringLiteral("32"));
        QCOMPARE(w->m_edtH->text(), QStringLiteral("32"));
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(GridMismatch(true), QString());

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
        // Row and column 32 were never painted: the store holds black, and so does the view.
        QCOMPARE(w->m_picture.GetCell(32, 0), Palette::Black);
        QCOMPARE(SurfaceCell(32, 0), Palette::Black);
        QCOMPARE(SurfaceMismatch(), QString());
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
            QCOMPARE(w->m_history.Position(), 1);  // the stroke's step only
            QVERIFY(!w->mnuRedo->isEnabled());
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
            QCOMPARE(Errors(), QStringList{"Could not write '" + unwritable +
                                           "': No such file or directory. The file is unchanged."});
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

        // Each export offers the name with its own extension, never the picture file;
        // cancelled, the remembered name stays.
        w->mnuExportHTML->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, Path("remember.html"));
        w->mnuExportBB->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, Path("remember.txt"));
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
        QCOMPARE(seen[1].offered, QStringList{typed + ".html"});
        QVERIFY(QFile::exists(Path("page.html")));
        // The export's name was remembered until Open: now the opened file is offered.
        QCOMPARE(w->FSaveDialog->FileName, typed + ".kel");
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
        QCOMPARE(Errors(), QStringList{"Could not write '" + folder + "': Is a directory. The file is unchanged."});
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
        QCOMPARE(Errors(), (QStringList{"Could not write '" + Path("a\\nfolder.kel") + "': Is a directory. The file is unchanged.",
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
        QCOMPARE(w->m_history.Position(), 1);  // the stroke's step only
        QVERIFY(!w->mnuRedo->isEnabled());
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

    // New, Resize and Open are a step each, like a stroke: Undo and Redo walk back and
    // forth through them, sizes included, and the fields, the view and the lines follow.
    void undoRedoAcrossNewResizeAndOpen()
    {
        const QString file = Path("three by two.kel");
        QVERIFY(WriteAll(file, Kel(3, 2, QByteArray("\x04\x04\x04\x02\x02\x02", 6))));
        struct State {
            Picture picture;
            QString step;
        };
        std::vector<State> states;
        const auto note = [&](const char* step) { states.push_back({w->m_picture, QString::fromLatin1(step)}); };
        w->chkGrid->setChecked(true);
        Paint(Qt::LeftButton, 1, 1);
        note("stroke");
        SetSizeFields(w, "10", "12");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        note("Resize");
        QTest::mouseClick(w->Shape5, Qt::RightButton);  // BG red
        SetSizeFields(w, "20", "10");
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        note("New");
        DialogAnswers().push_back(file);
        w->mnuLoad->trigger();
        note("Open");
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_picture.Width(), 3);
        QCOMPARE(w->m_picture.GetCell(0, 0), Palette::Colors[4]);
        QCOMPARE(w->m_history.Position(), 4);

        const auto shows = [&](const State& s) {
            const QString at = QStringLiteral(" at the state after ") + s.step;
            QVERIFY2(w->m_picture.m_cells == s.picture.m_cells, qPrintable("cells" + at));
            QCOMPARE(w->m_picture.Width(), s.picture.Width());
            QCOMPARE(w->m_picture.Height(), s.picture.Height());
            QCOMPARE(w->m_edtW->text(), QString::number(s.picture.Width()));
            QCOMPARE(w->m_edtH->text(), QString::number(s.picture.Height()));
            QCOMPARE(w->img_Canvas->size(), QSize(16 * s.picture.Width(), 16 * s.picture.Height()));
            QCOMPARE(SurfaceMismatch(), QString());
            QCOMPARE(GridMismatch(true), QString());
            // Back at the opened picture, the picture is its file's again.
            QCOMPARE(w->Modified(), s.step != QStringLiteral("Open"));
        };
        for (int i = 2; i >= 0; --i) {
            w->mnuUndo->trigger();
            shows(states[i]);
        }
        QVERIFY(w->mnuUndo->isEnabled());  // the stroke is still there to undo
        for (int i = 1; i <= 3; ++i) {
            w->mnuRedo->trigger();
            shows(states[i]);
        }
        QVERIFY(!w->mnuRedo->isEnabled());
        QVERIFY(Errors().isEmpty());
    }

    // A refused or cancelled command changes nothing: no step, no mark, no question on closing.
    void failedCommandsLeaveHistoryAndMarkAlone()
    {
        const QString refused = Path("too wide.kel");
        QVERIFY(WriteAll(refused, Kel(40, 1, QByteArray(40, 1))));
        SetSizeFields(w, "34", "5");
        QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        w->m_edtW->setFocus();
        Key(Qt::Key_Return, {});
        DialogAnswers().push_back(refused);
        w->mnuLoad->trigger();  // refused
        w->mnuLoad->trigger();  // cancelled
        w->mnuSave->trigger();  // cancelled
        SetSizeFields(w, "32", "32");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);  // the same size: no edit
        QCOMPARE(Errors().size(), 4);
        QCOMPARE(w->m_history.Position(), 0);
        QVERIFY(!w->mnuUndo->isEnabled());
        QVERIFY(!w->Modified());
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("Kelim (v 0.52)"));
        w->mnuQuit->trigger();
        QVERIFY(QuestionsAsked().isEmpty());
        QVERIFY(!w->isVisible());
    }

    // The modified mark: set by every edit, and by Undo and Redo away from the saved
    // picture; cleared by Open and a successful Save; left alone by the exports and by what
    // does not touch the picture. The title names the picture's file once there is one.
    void modifiedMarkFollowsTheWork()
    {
        const QString kel = Path("marked.kel");
        struct Step {
            const char* what;
            std::function<void()> run;
            bool modified;
            bool named = true;
        };
        // Save asks only while the picture has no file.
        const auto save = [&] {
            if (w->PictureFile().isEmpty()) DialogAnswers().push_back(kel);
            w->mnuSave->trigger();
            QVERIFY(DialogAnswers().empty());
        };
        const auto resize = [&](const char* width, const char* height, QPushButton* button) {
            return [this, width, height, button] {
                SetSizeFields(w, width, height);
                QTest::mouseClick(button, Qt::LeftButton);
            };
        };
        const Step steps[] = {
            {"start", [] {}, false, false},
            {"letters, Generate, a swatch, the tool",
             [&] {
                 w->Button1->setFocus();
                 for (char c : {'x', 'g', 'g'}) Type(QChar::fromLatin1(c));
                 QTest::mouseClick(w->Button1, Qt::LeftButton);
                 QTest::mouseClick(w->Shape5, Qt::LeftButton);
                 ClickRadio(w->RadioButton2);
                 ClickRadio(w->RadioButton1);
             },
             false, false},
            {"a stroke", [&] { Paint(Qt::LeftButton, 2, 2); }, true, false},
            {"Save", save, false},
            {"Export HTML and BB Code",
             [&] {
                 Paint(Qt::LeftButton, 3, 3);
                 DialogAnswers().push_back(Path("marked.html"));
                 w->mnuExportHTML->trigger();
                 DialogAnswers().push_back(Path("marked.txt"));
                 w->mnuExportBB->trigger();
             },
             true},
            {"Save again", save, false},
            {"Undo", [&] { w->mnuUndo->trigger(); }, true},
            {"Redo back to the save", [&] { w->mnuRedo->trigger(); }, false},
            {"Undo again", [&] { w->mnuUndo->trigger(); }, true},
            {"Save after Undo", save, false},
            {"Redo", [&] { w->mnuRedo->trigger(); }, true},
            {"Open", [&] {
                 DialogAnswers().push_back(kel);
                 w->mnuLoad->trigger();
             },
             false},
            {"Resize", resize("10", "10", w->btnResize), true},
            {"Save after Resize", save, false},
            {"New", resize("10", "10", w->m_btnNew), true, false},
        };
        for (const Step& step : steps) {
            step.run();
            QVERIFY2(Errors().isEmpty(), step.what);
            QVERIFY2(w->Modified() == step.modified, step.what);
            QCOMPARE(w->windowHandle()->title(), (step.named ? QStringLiteral("marked.kel – ") : QString()) +
                                                     QStringLiteral("Kelim (v 0.52)") + (step.modified ? "*" : ""));
        }
    }

    // Closing with the close button, Quit or Ctrl+Q asks about unsaved work, and only then.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("way");          // 0 the close button, 1 Quit, 2 Ctrl+Q
        QTest::addColumn<int>("before");       // 0 nothing, 1 a stroke, 2 a stroke then Save
        QTest::addColumn<int>("answer");       // TQuestion::Answer
        QTest::addColumn<QString>("saveAs");   // the save dialog's answer; empty cancels
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("error");
        using A = TQuestion::Answer;
        const QString below = QStringLiteral("plain/closing.kel");  // below a plain file
        const char* const ways[] = {"close button", "Quit", "Ctrl+Q"};
        for (int way = 0; way < 3; ++way) {
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(ways[way], name))); };
            row("nothing changed") << way << 0 << int(A::Cancel) << "" << false << true << "";
            row("saved") << way << 2 << int(A::Cancel) << "" << false << true << "";
            row("Save") << way << 1 << int(A::Save) << "closing.kel" << true << true << "";
            row("Save cancelled") << way << 1 << int(A::Save) << "" << true << false << "";
            row("Save fails") << way << 1 << int(A::Save) << below << true << false
                              << "Could not write '" + Path(qPrintable(below)) + "': Not a directory. The file is unchanged.";
            row("Discard") << way << 1 << int(A::Discard) << "" << true << true << "";
            row("Cancel") << way << 1 << int(A::Cancel) << "" << true << false << "";
        }
    }
    void closeQuestion()
    {
        QFETCH(int, way);
        QFETCH(int, before);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QString, error);
        const QString earlier = Path("earlier.kel");
        QVERIFY(WriteAll(Path("plain"), "a file, not a folder"));
        if (before >= 1) Paint(Qt::LeftButton, 6, 6);
        if (before == 2) {
            DialogAnswers().push_back(earlier);
            w->mnuSave->trigger();
        }
        DialogsSeen().clear();
        const Picture::Cells cells = w->m_picture.m_cells;
        const QString target = Path(qPrintable(saveAs));
        if (!saveAs.isEmpty()) {
            QFile::remove(target);
            DialogAnswers().push_back(target);
        }
        QuestionAnswers().push_back(TQuestion::Answer(answer));

        if (way == 0) {
            w->windowHandle()->close();
        } else if (way == 1) {
            w->mnuQuit->trigger();
        } else {
            w->m_edtW->setFocus();  // the shortcut works from a text field too
            Key(Qt::Key_Q, Qt::ControlModifier);
        }

        QCOMPARE(QuestionsAsked(), asked ? QStringList{"Save changes to the picture before closing?"} : QStringList());
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(Errors(), error.isEmpty() ? QStringList() : QStringList{error});
        const bool saveRan = asked && answer == int(TQuestion::Answer::Save);
        QCOMPARE(DialogsSeen().size(), std::size_t(saveRan ? 1 : 0));
        if (saveRan) QVERIFY(DialogsSeen().front().kind == TFileDialog::Kind::Save);
        QCOMPARE(w->Modified(), before == 1 && !(saveRan && closes));
        QVERIFY(w->m_picture.m_cells == cells);
        if (saveRan && closes) QCOMPARE(ReadAll(target).size(), 8 + 32 * 32);
    }

    // The real question box behind the seam: its text and buttons; Escape cancels, Discard closes.
    void realCloseQuestion()
    {
        TQuestion::SetResponder(nullptr);
        Paint(Qt::LeftButton, 1, 1);
        struct Seen {
            QString text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QMessageBox::StandardButtons buttons;
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        };
        std::vector<Seen> seen;
        std::function<void(bool)> answer = [&](bool discard) {
            QTimer::singleShot(10, w, [&, discard] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return answer(discard);
                QMessageBox::StandardButton def = QMessageBox::NoButton;
                if (box->defaultButton()) def = box->standardButton(box->defaultButton());
                seen.push_back({box->text(), box->icon(), box->standardButtons(), def});
                if (discard)
                    box->button(QMessageBox::Discard)->click();
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            });
        };
        answer(false);
        w->mnuQuit->trigger();
        QVERIFY(w->isVisible());
        answer(true);
        w->mnuQuit->trigger();
        AnswerDialogsByScript();

        QCOMPARE(seen.size(), std::size_t(2));
        for (const Seen& s : seen) {
            QCOMPARE(s.text, QStringLiteral("Save changes to the picture before closing?"));
            QCOMPARE(s.icon, QMessageBox::Warning);
            QCOMPARE(s.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            QCOMPARE(s.defaultButton, QMessageBox::Save);
        }
        QVERIFY(!w->isVisible());
        QVERIFY(DialogsSeen().empty() && Errors().isEmpty());
    }

    // Letters typed into a text field are text: no undo, redo, swap or grid. With the focus
    // anywhere else they act.
    void letterKeysStayOutOfTextFields_data()
    {
        QTest::addColumn<int>("field");  // 0 W, 1 H, 2 Fill Chars, 3 the output field
        QTest::addColumn<QString>("typed");
        const char* const names[] = {"W", "H", "Fill Chars", "output"};
        for (int field = 0; field < 4; ++field)
            for (const char* typed : {"ff", "dd", "fdxgFDXG", "pblrimPBLRIM"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(names[field], typed))) << field << QString::fromLatin1(typed);
    }
    void letterKeysStayOutOfTextFields()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QLineEdit* const fields[] = {w->m_edtW, w->m_edtH, w->edtFill, w->m_edtMirc};
        QLineEdit* edit = fields[field];
        Paint(Qt::LeftButton, 1, 1);
        Paint(Qt::LeftButton, 2, 2);
        w->mnuUndo->trigger();  // both Undo and Redo have something to do
        const Picture::Cells cells = w->m_picture.m_cells;
        edit->setText("7");
        edit->setFocus();
        for (QChar c : typed) Type(c);
        QCOMPARE(edit->text(), "7" + typed);
        QVERIFY(w->m_picture.m_cells == cells);
        QCOMPARE(w->m_history.Position(), 1);
        QCOMPARE(w->m_history.RedoLimit(), 2);
        QCOMPARE(w->m_foreColor, Palette::Black);
        QVERIFY(!w->chkGrid->isChecked());
        QCOMPARE(w->m_tool, tlPixel);
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(!w->chkMirror->isChecked());

        // The same letters with the focus on a button, then on nothing but the window.
        for (bool onButton : {true, false}) {
            w->Button1->setFocus();
            if (!onButton) w->Button1->clearFocus();
            Type('f');
            QCOMPARE(w->m_history.Position(), 0);
            Type('d');
            QCOMPARE(w->m_history.Position(), 1);
            QVERIFY(w->m_picture.m_cells == cells);
            Type('x');
            QCOMPARE(w->m_foreColor, Palette::White);
            Type('x');
            Type('g');
            QVERIFY(w->chkGrid->isChecked());
            Type('g');
        }
    }

    // Tool letters with the focus outside text fields: each checks its tool's button, in
    // either case; m flips Mirror.
    void toolKeys()
    {
        struct Row {
            char letter;
            TTool tool;
            QRadioButton* radio;
        };
        const Row rows[] = {{'l', tlLine, w->RadioButton3}, {'b', tlFloodFill, w->RadioButton2},
                            {'r', tlRectangle, w->RadioButton4}, {'i', tlPicker, w->RadioButton5},
                            {'s', tlSelect, w->RadioButton6}, {'p', tlPixel, w->RadioButton1}};
        for (bool onButton : {true, false}) {
            w->Button1->setFocus();
            if (!onButton) w->Button1->clearFocus();
            for (const Row& row : rows) {
                for (QChar c : {QChar::fromLatin1(row.letter), QChar::fromLatin1(row.letter).toUpper()}) {
                    if (row.tool != tlPixel) Type('p');
                    Type(c);
                    QCOMPARE(w->m_tool, row.tool);
                    QVERIFY(row.radio->isChecked());
                }
            }
            Type('m');
            QVERIFY(w->chkMirror->isChecked());
            Type('M');
            QVERIFY(!w->chkMirror->isChecked());
        }
        // The keys change no cell and take no step.
        QCOMPARE(w->m_history.Position(), 0);
    }

    // Ctrl+Y and Ctrl+Shift+Z redo, whatever has the focus; Ctrl+Z still undoes.
    void redoShortcuts()
    {
        Paint(Qt::LeftButton, 3, 3);
        for (QWidget* focus : {static_cast<QWidget*>(w->Button1), static_cast<QWidget*>(w->edtFill)}) {
            focus->setFocus();
            const QString text = w->edtFill->text();
            Key(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->m_history.Position(), 0);
            QCOMPARE(w->m_picture.GetCell(3, 3), Palette::White);
            Key(Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(w->m_history.Position(), 1);
            QCOMPARE(w->m_picture.GetCell(3, 3), Palette::Black);
            QCOMPARE(SurfaceMismatch(), QString());
            Key(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->m_history.Position(), 0);
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(w->m_history.Position(), 1);
            QCOMPARE(w->m_picture.GetCell(3, 3), Palette::Black);
            QCOMPARE(SurfaceMismatch(), QString());
            // At the redo limit the keys do nothing, not even to the field's text.
            Key(Qt::Key_Y, Qt::ControlModifier);
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(w->m_history.Position(), 1);
            QCOMPARE(w->edtFill->text(), text);
        }
    }

    // Each save dialog offers the remembered name with its own format's extension.
    void exportNamesFollowTheFormat_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("bb");
        QTest::addColumn<QString>("kel");
        QTest::newRow("picture") << "smiley.kel" << "smiley.html" << "smiley.txt" << "smiley.kel";
        QTest::newRow("capitals") << "Smiley.KEL" << "Smiley.html" << "Smiley.txt" << "Smiley.kel";
        QTest::newRow("text name") << "notes.txt" << "notes.html" << "notes.txt" << "notes.kel";
        QTest::newRow("other dot") << "v1.2" << "v1.2.html" << "v1.2.txt" << "v1.2.kel";
        QTest::newRow("two dots") << "my.pic.kel" << "my.pic.html" << "my.pic.txt" << "my.pic.kel";
    }
    void exportNamesFollowTheFormat()
    {
        QFETCH(QString, saved);
        QFETCH(QString, html);
        QFETCH(QString, bb);
        QFETCH(QString, kel);
        DialogAnswers().push_back(Path(qPrintable(saved)));
        w->mnuSave->trigger();
        QVERIFY(Errors().isEmpty());
        w->mnuExportHTML->trigger();
        w->mnuExportBB->trigger();
        w->mnuSaveAs->trigger();
        QCOMPARE(DialogsSeen().size(), std::size_t(4));
        QCOMPARE(DialogsSeen()[1].offeredName, Path(qPrintable(html)));
        QCOMPARE(DialogsSeen()[2].offeredName, Path(qPrintable(bb)));
        QCOMPARE(DialogsSeen()[3].offeredName, Path(qPrintable(kel)));

        // A written export is the name remembered: Save As then offers it as a picture.
        DialogAnswers().push_back(Path("page.html"));
        w->mnuExportHTML->trigger();
        w->mnuSaveAs->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, Path("page.kel"));
        QVERIFY(QFile::exists(Path(qPrintable(saved))));
        QCOMPARE(ReadAll(Path(qPrintable(saved))).left(6), QByteArray(NativeMagic.data(), 6));
    }

    // Enter or the keypad's Enter in W or H runs Resize, errors included.
    void enterInSizeFieldsResizes_data()
    {
        QTest::addColumn<int>("field");  // 0 W, 1 H
        QTest::addColumn<int>("key");
        QTest::newRow("W Return") << 0 << int(Qt::Key_Return);
        QTest::newRow("H Return") << 1 << int(Qt::Key_Return);
        QTest::newRow("W keypad Enter") << 0 << int(Qt::Key_Enter);
        QTest::newRow("H keypad Enter") << 1 << int(Qt::Key_Enter);
    }
    void enterInSizeFieldsResizes()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        QLineEdit* edit = field == 0 ? w->m_edtW : w->m_edtH;
        const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        Paint(Qt::LeftButton, 3, 3);
        SetSizeFields(w, "12", "7");
        edit->setFocus();
        Key(Qt::Key(key), mods);
        QVERIFY(Errors().isEmpty());
        QCOMPARE(w->m_picture.Width(), 12);
        QCOMPARE(w->m_picture.Height(), 7);
        QCOMPARE(w->img_Canvas->size(), QSize(192, 112));
        QCOMPARE(w->m_picture.GetCell(3, 3), Palette::Black);  // Resize keeps the cells
        QCOMPARE(w->m_history.Position(), 2);
        QCOMPARE(SurfaceMismatch(), QString());

        edit->setText("abc");
        Key(Qt::Key(key), mods);
        QCOMPARE(Errors(), QStringList{"'abc' is not a valid integer value"});
        QCOMPARE(w->m_picture.Width(), 12);
        QCOMPARE(w->m_history.Position(), 2);
    }

    // Resize at start to 33 x 33: the 33rd column and row show black, as Generate writes them.
    void resizeAtStartShowsTheNewCells_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("no grid") << false;
        QTest::newRow("grid") << true;
    }
    void resizeAtStartShowsTheNewCells()
    {
        QFETCH(bool, grid);
        w->chkGrid->setChecked(grid);
        SetSizeFields(w, "33", "33");
        QTest::mouseClick(w->btnResize, Qt::LeftButton);
        QCOMPARE(w->img_Canvas->size(), QSize(528, 528));
        for (int i = 0; i < 33; ++i) {
            QCOMPARE(SurfaceCell(32, i), Palette::Black);
            QCOMPARE(SurfaceCell(i, 32), Palette::Black);
        }
        QCOMPARE(SurfaceCell(31, 31), Palette::White);
        QCOMPARE(SurfaceMismatch(), QString());
        QCOMPARE(GridMismatch(grid), QString());
    }

    // A failed save or export says why, with the system's reason; the mark stays.
    void failedSaveSaysWhy_data()
    {
        QTest::addColumn<int>("command");  // 0 Save, 1 Export HTML, 2 Export BB Code
        QTest::addColumn<int>("target");   // 0 the full device, 1 a name below a plain file, 2 a read-only file
        QTest::addColumn<QString>("reason");
        const char* const commands[] = {"Save", "Export HTML", "Export BB Code"};
        for (int command = 0; command < 3; ++command) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(commands[command], name))) << command;
            };
            row("full device") << 0 << "No space left on device";
            row("not a folder") << 1 << "Not a directory";
            row("read-only file") << 2 << "it is not writable";
        }
    }
    void failedSaveSaysWhy()
    {
        QFETCH(int, command);
        QFETCH(int, target);
        QFETCH(QString, reason);
        const QString plain = Path("plain");
        QVERIFY(WriteAll(plain, "not a folder"));
        QVERIFY(QFile::setPermissions(plain, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QString name = target == 0 ? QStringLiteral("/dev/full") : target == 1 ? plain + "/picture.kel" : plain;
        // Only the device: where there is none, the save would make a file of that name.
        struct stat device {};
        if (target == 0 && !(::stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode))) QSKIP("no /dev/full here");
        if (target == 2 && ::geteuid() == 0) QSKIP("root may write a read-only file");
        Paint(Qt::LeftButton, 2, 2);
        DialogAnswers().push_back(name);
        QAction* const items[] = {w->mnuSave, w->mnuExportHTML, w->mnuExportBB};
        items[command]->trigger();
        QCOMPARE(Errors(), QStringList{"Could not write '" + name + "': " + reason + ". The file is unchanged."});
        QCOMPARE(ReadAll(plain), QByteArray("not a folder"));
        QVERIFY(w->Modified());
        QFile::remove(plain);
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
