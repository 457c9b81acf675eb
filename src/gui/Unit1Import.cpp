// Files into the main window: Open, the file named on the command line, dropped files,
// an image through the import dialog, and mIRC text from a file or the clipboard. Every
// one reads through the one loading step.
#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "ImportImageDialog.h"
#include "Loader.h"
#include "Unit1.h"
#include "mIRCReader.h"
#include "toolkit/Application.h"
#include "toolkit/FileDialog.h"

namespace {

// "Images|*.bmp;*.gif;...|All files|*": every format Qt can read here.
QString ImageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    return "Images|" + patterns.join(u';') + "|All files|*";
}

// The one local file that the drag brings, or an empty text.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// The loaded input, or its one-line message raised.
Loaded Checked(Loaded loaded)
{
    if (!loaded) throw Exception(loaded.error);
    return loaded;
}

const char* const NoFill = "Fill Chars is empty: its number of characters is the width of a cell in the text, "
                           "so nothing was imported.";

}  // namespace

void TfrmMain::ConnectImports()
{
    FImageDialog = new TOpenDialog(this, ImageFilter(), QString());
    FTextDialog = new TOpenDialog(this, QStringLiteral("mIRC text (*.txt)|*.txt|All files|*"), QStringLiteral("txt"));
    const auto bind = [this](QAction* item, void (TfrmMain::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { CallHandler([this, handler] { (this->*handler)(); }); });
    };
    bind(mnuImport, &TfrmMain::mnuImportClick);
    bind(mnuImportText, &TfrmMain::mnuImportTextClick);
    bind(mnuPasteText, &TfrmMain::mnuPasteTextClick);
}

void TfrmMain::OpenFile(const QString& path)
{
    // From outside there is no dialog: an image at its default size, no dithering. A picture
    // file is read over a copy, so that a refused file changes nothing, not even the history,
    // and cells outside the file's area keep what they hold.
    LoadOptions options;
    options.base = &m_picture;
    options.cellWidth = FillCellWidth();
    options.artOnly = true;
    const Loaded loaded = LoadFile(LocalName(path), options);
    if (loaded.status == Loaded::NoCellWidth) throw Exception(NoFill);
    if (Checked(loaded).kind != InputKind::PictureFile) return ShowLoaded(loaded);
    BeforeEdit();
    m_picture = loaded.picture;
    // The picture is the file's: Save writes it, and Undo or Redo back to here clears the mark.
    SetPictureFile(path);
    m_history.SetClean();
    Changed(chPicture | chSize | chCells);
}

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
    // As Open: one step for Undo, taken only when the file could be read.
    CallHandler([&] { OpenFile(path); });
}

void TfrmMain::mnuImportClick()
{
    if (!FImageDialog->Execute() || FImageDialog->FileName.isEmpty()) return;
    LoadOptions options;
    options.accept = {InputKind::Image};
    options.keepImage = true;
    const Loaded loaded = Checked(LoadFile(LocalName(FImageDialog->FileName), options));
    TImportImageDialog dialog(this, loaded.image);
    if (!dialog.Execute()) return;
    ReplacePicture(dialog.CellWidth(), dialog.CellHeight(), dialog.Cells());
}

void TfrmMain::mnuImportTextClick()
{
    // Checked before a file is chosen: without a cell width there is nothing to do.
    LoadOptions options = TextOptions();
    if (!FTextDialog->Execute() || FTextDialog->FileName.isEmpty()) return;
    ShowLoaded(Checked(LoadFile(LocalName(FTextDialog->FileName), options)));
}

void TfrmMain::mnuPasteTextClick()
{
    LoadOptions options = TextOptions();
    options.label = "The clipboard";
    const QByteArray bytes = QGuiApplication::clipboard()->text().toUtf8();
    ShowLoaded(Checked(LoadBytes(std::string_view(bytes.constData(), bytes.size()), {}, options)));
}

int TfrmMain::FillCellWidth() const
{
    const QByteArray fill = edtFill->text().toUtf8();
    // A Fill Chars field holds far fewer characters than an int counts.
    return static_cast<int>(TextCharacters(std::string_view(fill.constData(), fill.size())));
}

LoadOptions TfrmMain::TextOptions() const
{
    LoadOptions options;
    options.accept = {InputKind::Text};
    options.artOnly = true;
    options.cellWidth = FillCellWidth();
    if (options.cellWidth == 0) throw Exception(NoFill);
    return options;
}

void TfrmMain::ShowLoaded(const Loaded& loaded)
{
    ReplacePicture(loaded.picture.Width(), loaded.picture.Height(), loaded.picture.m_cells);
    QStringList notes;
    for (const std::string& note : loaded.notes) notes << QString::fromStdString(note);
    if (!notes.isEmpty()) ShowNote(notes.join(QStringLiteral("; ")));
}

void TfrmMain::ReplacePicture(int width, int height, const Picture::Cells& cells)
{
    BeforeEdit();
    SetPictureFile({});
    m_picture.SetSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    m_picture.m_cells = cells;
    Changed(chPicture | chSize | chCells | chLines);
}
