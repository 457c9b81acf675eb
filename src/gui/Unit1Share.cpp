// Getting the art out and files in: the Copy button and items, the status line, the file
// named on the command line and files dropped on the window. Export PNG, Copy Image and
// the shared Generate step are with the other commands (Unit1Commands.cpp).
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include "Unit1.h"
#include "toolkit/Application.h"

namespace {

// The one local file that the drag brings, or an empty text.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

void TfrmMain::CreateShareControls()
{
    QWidget* client = centralWidget();
    btnCopy = new QPushButton(QStringLiteral("Copy"), client);
    btnCopy->setGeometry(640, 536, 89, 25);
    setTabOrder(Button1, btnCopy);

    mnuExportPNG = new QAction(QStringLiteral("Export PNG..."), mnuFile);
    mnuFile->insertAction(mnuQuit, mnuExportPNG);
    mnuCopyText = Edit1->addAction(QStringLiteral("Copy Text"));
    mnuCopyText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    mnuCopyImage = Edit1->addAction(QStringLiteral("Copy Image"));

    // The status line goes below the client area: the window grows by its height, so that
    // every control keeps its place.
    lblSize = new QLabel(this);
    lblNote = new QLabel(this);
    statusBar()->addWidget(lblSize);
    statusBar()->addWidget(lblNote, 1);
    resize(width(), height() + statusBar()->sizeHint().height());

    setAcceptDrops(true);
}

void TfrmMain::btnCopyClick()
{
    if (const std::optional<std::string> text = GenerateOutput())
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

void TfrmMain::ShowStatusSize()
{
    lblSize->setText(QStringLiteral("%1 × %2").arg(m_picture.Width()).arg(m_picture.Height()));
}

void TfrmMain::ShowNote(const QString& note) { lblNote->setText(note); }

void TfrmMain::OpenStartFile(const QStringList& arguments)
{
    if (arguments.size() < 2) return;
    CallHandler([&] { OpenFile(arguments.at(1)); });
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    CallHandler([&] {
        // One step for Undo, taken only when the file could be read.
        const Picture before = m_picture;
        OpenFile(path);
        m_history.PushUndo(before);
        UpdateUndoRedoItems();
    });
}
