// Save and Save As through real keys and menu items: the picture's file remembered after
// Open, the start file, a drop and Save As; Save writing it in place; the title naming it
// with the unsaved-work mark; the mark following Undo and Redo back to the saved step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "CommandsFixture.h"
#include "Formats.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Question.h"

using namespace driver;
using namespace fixture;

namespace {

const QString Title = QStringLiteral("Kelim (v 0.52)");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What Save writes for the picture.
QByteArray KelOf(const Picture& picture)
{
    const std::unique_ptr<Exporter> exporter = FindFormat("kel")->Make();
    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    const std::string bytes = exporter->FileContent();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// The title as the window system shows it: the name, then "*" while unsaved.
QString ShownTitle(TfrmMain* w) { return w->windowHandle()->title(); }

// A file dropped on the window as the platform sends it: entered, then dropped.
void Drop(TfrmMain* w, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = CanvasToWindow(CellCentre(3, 3));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

QString TitleFor(const QString& fileName, bool modified)
{
    return (fileName.isEmpty() ? Title : fileName + QStringLiteral(" \u2013 ") + Title) + (modified ? "*" : "");
}

}  // namespace

class SaveTest : public QObject {
    Q_OBJECT

    TfrmMain* w = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    QString Path(const QString& name) const { return dir->filePath(name); }

    // A picture file of 5 x 4 cells, all red but one.
    QString WritePicture(const QString& name)
    {
        Picture picture;
        picture.SetSize(5, 4);
        picture.Clear(Palette::Red);
        picture.SetCell(1, 1, Palette::Blue);
        QFile f(Path(name));
        [&] { QVERIFY(f.open(QIODevice::WriteOnly) && f.write(KelOf(picture)) > 0); }();
        return Path(name);
    }

    void OpenThroughTheDialog(const QString& path)
    {
        DialogAnswers().push_back(path);
        Key(Qt::Key_O, Qt::ControlModifier);
        DialogsSeen().clear();
    }

    // A stroke on a cell, in a colour it does not have.
    void Paint(int x, int y)
    {
        ClickCell(w->m_picture.GetCell(x, y) == Palette::Black ? Qt::RightButton : Qt::LeftButton, x, y);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        w = NewWindow();
    }
    void cleanup()
    {
        CloseWindow();
        dir.reset();
    }

    // Opened, painted, saved with Ctrl+S and painted on: no dialog at all, the file holds
    // each saved picture, and the title names the file with the mark while unsaved.
    void saveWritesTheOpenedFile()
    {
        QCOMPARE(ShownTitle(w), TitleFor({}, false));
        const QString file = WritePicture(QStringLiteral("smiley.kel"));
        OpenThroughTheDialog(file);
        QCOMPARE(ShownTitle(w), TitleFor("smiley.kel", false));
        QCOMPARE(w->PictureFile(), file);

        for (int round = 0; round < 3; ++round) {
            Paint(round, 0);
            QCOMPARE(ShownTitle(w), TitleFor("smiley.kel", true));
            Key(Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(DialogsSeen().size(), std::size_t(0));
            QCOMPARE(Errors(), QStringList());
            QCOMPARE(ReadAll(file), KelOf(w->m_picture));
            QCOMPARE(ShownTitle(w), TitleFor("smiley.kel", false));
            QVERIFY(!w->Modified());
        }
        // No stray files beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"smiley.kel"});
        // The menu item does the same.
        Paint(4, 3);
        w->mnuSave->trigger();
        QCOMPARE(DialogsSeen().size(), std::size_t(0));
        QCOMPARE(ReadAll(file), KelOf(w->m_picture));
    }

    // Every way a picture file comes in remembers it; the offered name of Save As and the
    // exports is that file.
    void everyWayInRemembersTheFile_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Open") << 0;
        QTest::newRow("start file") << 1;
        QTest::newRow("drop") << 2;
    }
    void everyWayInRemembersTheFile()
    {
        QFETCH(int, way);
        const QString file = WritePicture(QStringLiteral("in.kel"));
        if (way == 0) {
            OpenThroughTheDialog(file);
        } else if (way == 1) {
            w->OpenStartFile({QStringLiteral("kelim"), file});
        } else {
            Drop(w, file);
        }
        QCOMPARE(Errors(), QStringList());
        QCOMPARE(ShownTitle(w), TitleFor("in.kel", false));
        Paint(0, 0);
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(0));
        QCOMPARE(ReadAll(file), KelOf(w->m_picture));

        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // cancelled
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(DialogsSeen().back().offeredName, file);
        w->mnuExportHTML->trigger();
        QCOMPARE(DialogsSeen().back().offeredName, Path("in.html"));
    }

    // Save As always asks, also with a file; the chosen file becomes the picture's file,
    // and the one before is left as it was. Cancelled, nothing changes.
    void saveAsAlwaysAsks()
    {
        const QString first = WritePicture(QStringLiteral("first.kel"));
        const QByteArray firstBytes = ReadAll(first);
        OpenThroughTheDialog(first);
        QVERIFY(w->mnuSaveAs->text().remove(u'&') == QStringLiteral("Save As..."));
        QCOMPARE(w->mnuSaveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

        Paint(2, 2);
        w->mnuSaveAs->trigger();  // cancelled
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(DialogsSeen().back().kind, TFileDialog::Kind::Save);
        QCOMPARE(DialogsSeen().back().filter, QStringLiteral("Kelim (*.kel)|*.kel"));
        QVERIFY(w->Modified());
        QCOMPARE(ShownTitle(w), TitleFor("first.kel", true));
        QCOMPARE(ReadAll(first), firstBytes);

        const QString second = Path("second.kel");
        DialogAnswers().push_back(second);
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(2));
        QCOMPARE(ReadAll(second), KelOf(w->m_picture));
        QCOMPARE(ReadAll(first), firstBytes);
        QCOMPARE(ShownTitle(w), TitleFor("second.kel", false));
        QCOMPARE(w->PictureFile(), second);

        // From now on Save writes the second file.
        Paint(3, 3);
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(2));
        QCOMPARE(ReadAll(second), KelOf(w->m_picture));
        QCOMPARE(ReadAll(first), firstBytes);
    }

    // Without a file Save asks, once: then the chosen file is the picture's. New and the
    // imports leave the picture without a file.
    void saveAsksWithoutAFile_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("start") << 0;
        QTest::newRow("New") << 1;
        QTest::newRow("Paste mIRC Text") << 2;
        QTest::newRow("Import mIRC Text") << 3;
        QTest::newRow("text file dropped") << 4;
    }
    void saveAsksWithoutAFile()
    {
        QFETCH(int, how);
        const QString opened = WritePicture(QStringLiteral("opened.kel"));
        const QByteArray openedBytes = ReadAll(opened);
        const QString text = Path("art.txt");
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x03" "4,4x\x03" "2,2x\n");
        }
        w->edtFill->setText(QStringLiteral("x"));
        if (how > 0) OpenThroughTheDialog(opened);
        switch (how) {
        case 1:
            QTest::mouseClick(w->m_btnNew, Qt::LeftButton);
            break;
        case 2:
            QGuiApplication::clipboard()->setText(QStringLiteral("\x03" "4,4x\n"));
            Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case 3:
            DialogAnswers().push_back(text);
            w->mnuImportText->trigger();
            DialogsSeen().clear();
            break;
        case 4:
            Drop(w, text);
            break;
        default:
            break;
        }
        QCOMPARE(Errors(), QStringList());
        QCOMPARE(w->PictureFile(), QString());
        QCOMPARE(ShownTitle(w), TitleFor({}, how > 0));

        Key(Qt::Key_S, Qt::ControlModifier);  // cancelled
        QCOMPARE(DialogsSeen().size(), std::size_t(1));
        QCOMPARE(ShownTitle(w), TitleFor({}, how > 0));
        QCOMPARE(ReadAll(opened), openedBytes);

        const QString chosen = Path("chosen.kel");
        DialogAnswers().push_back(chosen);
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(2));
        QCOMPARE(ReadAll(chosen), KelOf(w->m_picture));
        QCOMPARE(ReadAll(opened), openedBytes);
        QCOMPARE(ShownTitle(w), TitleFor("chosen.kel", false));
        Paint(0, 0);
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(2));
        QCOMPARE(ReadAll(chosen), KelOf(w->m_picture));
    }

    // The mark follows the saved step through Undo and Redo, as Qt's undo stack does its
    // clean state: back to the saved or opened picture it goes, a step away it comes.
    void markFollowsTheSavedStep()
    {
        OpenThroughTheDialog(WritePicture(QStringLiteral("steps.kel")));
        auto expect = [&](bool modified, const char* when) {
            QVERIFY2(w->Modified() == modified, when);
            QVERIFY2(ShownTitle(w) == TitleFor("steps.kel", modified), when);
        };
        Paint(0, 0);
        expect(true, "after a stroke");
        Key(Qt::Key_Z, Qt::ControlModifier);
        expect(false, "undone back to the opened picture");
        Key(Qt::Key_Y, Qt::ControlModifier);
        expect(true, "redone");
        Paint(1, 0);
        Key(Qt::Key_S, Qt::ControlModifier);
        expect(false, "saved");
        Type(u'f');
        expect(true, "undone past the save with the letter key");
        Type(u'd');
        expect(false, "redone to the save with the letter key");
        w->mnuUndo->trigger();
        w->mnuUndo->trigger();
        expect(true, "undone twice");
        w->mnuRedo->trigger();
        w->mnuRedo->trigger();
        expect(false, "redone twice");
        Key(Qt::Key_Y, Qt::ControlModifier);  // nothing to redo
        expect(false, "a redo with nothing to redo");

        // A new stroke after undoing past the save: the saved picture is gone from the history.
        w->mnuUndo->trigger();
        Paint(4, 3);
        expect(true, "a stroke after undoing past the save");
        w->mnuUndo->trigger();
        expect(true, "undone that stroke: still not the saved picture");
        while (w->mnuUndo->isEnabled()) {
            w->mnuUndo->trigger();
            expect(true, "further back");
        }
    }

    // Closing with unsaved changes and a file: Save in the question writes the file in
    // place, no dialog, and the window closes.
    void closeQuestionSavesInPlace()
    {
        const QString file = WritePicture(QStringLiteral("close.kel"));
        OpenThroughTheDialog(file);
        Paint(2, 1);
        const QByteArray expected = KelOf(w->m_picture);
        QuestionAnswers().push_back(TQuestion::Answer::Save);
        w->close();
        QCOMPARE(QuestionsAsked().size(), 1);
        QCOMPARE(DialogsSeen().size(), std::size_t(0));
        QCOMPARE(ReadAll(file), expected);
        QVERIFY(!w->isVisible());
    }

    // A save in place that fails says why, keeps the mark and the file's name; Save As
    // to a good place then works.
    void failedSaveInPlaceKeepsTheMark()
    {
        const QString folder = Path("gone");
        QVERIFY(QDir().mkpath(folder));
        QFile::copy(WritePicture(QStringLiteral("x.kel")), folder + "/pic.kel");
        OpenThroughTheDialog(folder + "/pic.kel");
        Paint(1, 1);
        QVERIFY(QDir(folder).removeRecursively());
        Key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(DialogsSeen().size(), std::size_t(0));
        QCOMPARE(Errors(), QStringList{"Could not write '" + folder +
                                       "/pic.kel': No such file or directory. The file is unchanged."});
        QVERIFY(w->Modified());
        QCOMPARE(ShownTitle(w), TitleFor("pic.kel", true));
        Errors().clear();

        DialogAnswers().push_back(Path("rescued.kel"));
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ReadAll(Path("rescued.kel")), KelOf(w->m_picture));
        QCOMPARE(ShownTitle(w), TitleFor("rescued.kel", false));
    }
};

int main(int argc, char** argv) { return RunSuite<SaveTest>(argc, argv); }

#include "save_test.moc"
