/*
 * Shared test state lives in function-local lists: errors, scripted dialog and question answers,
 * and what each dialog or question showed. StartApplication installs the error sink and both
 * responders; NewWindow empties every list so each test starts clean. SurfaceMismatch and
 * GridMismatch scan cells row by row and name the first that differs, or return empty.
 */
#include "CommandsFixture.h"

#include <QApplication>

#include "toolkit/Application.h"
#include "toolkit/Image.h"

namespace fixture {

using driver::SurfaceCell;

// Function-local static: built on first call and kept all program long; only NewWindow empties it.
QStringList& Errors()
{
    static QStringList errors;
    return errors;
}

std::deque<std::optional<QString>>& DialogAnswers()
{
    static std::deque<std::optional<QString>> answers;
    return answers;
}

std::deque<DialogSeen>& DialogsSeen()
{
    static std::deque<DialogSeen> seen;
    return seen;
}

std::deque<TQuestion::Answer>& QuestionAnswers()
{
    static std::deque<TQuestion::Answer> answers;
    return answers;
}

QStringList& QuestionsAsked()
{
    static QStringList asked;
    return asked;
}

void AnswerDialogsByScript()
{
    // The question text is recorded before the queue is checked, so an unanswered question still
    // shows in QuestionsAsked and gets Cancel.
    TQuestion::SetResponder([](const QString& text) {
        QuestionsAsked() << text;
        if (QuestionAnswers().empty()) return TQuestion::Answer::Cancel;
        const TQuestion::Answer answer = QuestionAnswers().front();
        QuestionAnswers().pop_front();
        return answer;
    });
    // Each dialog is recorded with what it offered; an empty queue yields nullopt, which counts as
    // a cancelled dialog.
    TFileDialog::SetResponder([](const TFileDialog& dialog) -> std::optional<QString> {
        DialogsSeen().push_back({dialog.DialogKind(), dialog.Filter, dialog.DefaultExt, dialog.FileName});
        if (DialogAnswers().empty()) return std::nullopt;
        std::optional<QString> answer = DialogAnswers().front();
        DialogAnswers().pop_front();
        return answer;
    });
}

TApplication& StartApplication(int& argc, char** argv)
{
    TApplication& app = driver::StartApplication(argc, argv);
    app.ExceptionSink = [](const QString& message) { Errors() << message; };
    AnswerDialogsByScript();
    return app;
}

void EndApplication() { driver::DestroyWindows(); }

TfrmMain* NewWindow()
{
    // Closing comes before the clearing, so anything the old window's closing records is dropped
    // too.
    CloseWindow();
    Errors().clear();
    DialogAnswers().clear();
    DialogsSeen().clear();
    QuestionAnswers().clear();
    QuestionsAsked().clear();
    // A window that failed to become active only warns; the test still gets frmMain.
    if (!driver::CreateWindows()) qWarning("main window not active");
    return frmMain;
}

void CloseWindow() { driver::CloseMainWindow(); }

namespace {

// Where the platform sends a key: the focus, else the active window, else the main window.
QWidget* KeyTarget()
{
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return frmMain;
}

}  // namespace

// toLatin1 gives 0 for a character outside Latin-1, so such a character is sent as key code 0.
void Type(QChar c) { QTest::keyClick(KeyTarget(), c.toLatin1()); }

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(KeyTarget(), key, modifiers); }

namespace {

// Pads to six lowercase hex digits, so 255 prints as 0000ff.
QString Hex(TColor c) { return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')); }

}  // namespace

QString SurfaceMismatch()
{
    const Picture& picture = frmMain->m_picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (SurfaceCell(x, y) != frmMain->Shown(picture.GetCell(x, y)))
                return QStringLiteral("cell %1,%2 shows %3, holds %4")
                    .arg(x)
                    .arg(y)
                    .arg(Hex(SurfaceCell(x, y)), Hex(picture.GetCell(x, y)));
    return {};
}

QString GridMismatch(bool linesExpected)
{
    const Picture& picture = frmMain->m_picture;
    const TImage* canvas = frmMain->img_Canvas;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor expected = linesExpected ? Palette::Black : picture.GetCell(x, y);
            // Three points along each edge: for k = 8 at cell (2, 0), top reads (2*kCell+8, 0) and
            // left reads (2*kCell, 8).
            for (int k : {1, 8, 15}) {
                const TColor top = canvas->PixelAt(kCell * x + k, kCell * y);
                const TColor left = canvas->PixelAt(kCell * x, kCell * y + k);
                if (top != expected || left != expected)
                    return QStringLiteral("cell %1,%2: lines %3 %4, expected %5")
                        .arg(x)
                        .arg(y)
                        .arg(Hex(top), Hex(left), Hex(expected));
            }
        }
    return {};
}

}  // namespace fixture
