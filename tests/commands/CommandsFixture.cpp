#include "CommandsFixture.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

namespace fixture {

namespace {

constexpr int kCell = 16;

}  // namespace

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

void AnswerDialogsByScript()
{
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
    static TApplication* app = nullptr;
    if (!app) {
        app = new TApplication(argc, argv);
        app->SetTitle(QStringLiteral("Kelim"));
        app->ExceptionSink = [](const QString& message) { Errors() << message; };
        AnswerDialogsByScript();
        frmAbout = new TfrmAbout;
    }
    return *app;
}

TfrmMain* NewWindow()
{
    CloseWindow();
    Errors().clear();
    DialogAnswers().clear();
    DialogsSeen().clear();
    frmMain = new TfrmMain;
    frmMain->show();
    frmMain->activateWindow();
    if (!QTest::qWaitForWindowActive(frmMain)) qWarning("main window not active");
    return frmMain;
}

void CloseWindow()
{
    if (frmAbout) frmAbout->hide();
    delete frmMain;
    frmMain = nullptr;
}

void Type(QChar c)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) target = frmMain;
    QTest::keyClick(target, c.toLatin1());
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) target = frmMain;
    QTest::keyClick(target, key, modifiers);
}

QPoint CanvasToWindow(QPoint canvas) { return frmMain->img_Canvas->mapTo(frmMain, canvas); }

void Press(Qt::MouseButton button, QPoint canvas)
{
    QTest::mousePress(frmMain->windowHandle(), button, {}, CanvasToWindow(canvas));
}

void Move(QPoint canvas) { QTest::mouseMove(frmMain->windowHandle(), CanvasToWindow(canvas)); }

void Release(Qt::MouseButton button, QPoint canvas)
{
    QTest::mouseRelease(frmMain->windowHandle(), button, {}, CanvasToWindow(canvas));
}

void ClickCell(Qt::MouseButton button, int x, int y)
{
    const QPoint centre(kCell * x + kCell / 2, kCell * y + kCell / 2);
    Move(centre);
    Press(button, centre);
    Move(centre + QPoint(1, 1));
    Release(button, centre + QPoint(1, 1));
}

TColor CentrePixel(int x, int y) { return frmMain->img_Canvas->PixelAt(kCell * x + kCell / 2, kCell * y + kCell / 2); }

namespace {

QString Hex(TColor c) { return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')); }

}  // namespace

QString SurfaceMismatch()
{
    const Picture& picture = frmMain->m_picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (CentrePixel(x, y) != picture.GetCell(x, y))
                return QStringLiteral("cell %1,%2 shows %3, holds %4")
                    .arg(x)
                    .arg(y)
                    .arg(Hex(CentrePixel(x, y)), Hex(picture.GetCell(x, y)));
    return {};
}

QString GridMismatch(bool linesExpected)
{
    const Picture& picture = frmMain->m_picture;
    const TImage* canvas = frmMain->img_Canvas;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TColor expected = linesExpected ? Palette::Black : picture.GetCell(x, y);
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
