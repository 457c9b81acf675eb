// Files into the main window: Open, the file named on the command line, dropped files,
// an image through the import dialog, and mIRC text from a file or the clipboard.
#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include "ImageCells.h"
#include "ImageFile.h"
#include "ImportImageDialog.h"
#include "Loader.h"
#include "NativeFile.h"
#include "Unit1.h"
#include "mIRCReader.h"
#include "toolkit/Application.h"
#include "toolkit/Types.h"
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

// The whole file; an error naming the file when it cannot be opened or read.
QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(("'" + fileName + "' could not be opened: " + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(("'" + fileName + "' could not be read: " + file.errorString()).toStdString());
    return bytes;
}

// The one local file that the drag brings, or an empty text.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

// Whether the text looks like colour-block art: a colour code (^C, or ^D with hex), or a
// block character, "█▀▄" in UTF-8 or code page 437's 0xDB, 0xDF, 0xDC in other text.
// A chat line has none, and is no picture.
bool HoldsColourArt(std::string_view bytes)
{
    if (bytes.find_first_of("\x03\x04") != std::string_view::npos) return true;
    // Stateless: a sequence cut at the end is an error too, not left pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) return text.contains(u'█') || text.contains(u'▀') || text.contains(u'▄');
    return bytes.find_first_of("\xDB\xDF\xDC") != std::string_view::npos;
}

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
    // A picture file is read as Open always read it: only its header and cells.
    if (!path.endsWith(QStringLiteral(".kel"))) {
        const QByteArray bytes = ReadFile(path);
        const std::string_view view(bytes.constData(), bytes.size());
        switch (KindOfInput(LocalName(path), view).value_or(InputKind::Text)) {
        case InputKind::Image: {
            // From outside there is no dialog: the default size, no dithering.
            const DecodedImage image = DecodeImageBytes(view, path.toStdString());
            if (!image) throw Exception(image.error);
            const CellSize size = DefaultCellSize(image.width, image.height);
            ReplacePicture(size.width, size.height,
                           ImageToCells(image.rgba.get(), image.width, image.height, image.stride, size.width,
                                        size.height, false));
            return;
        }
        case InputKind::Text:
            ImportText(view, TextCellWidth(), "'" + path + "'");
            return;
        case InputKind::PictureFile:
            break;
        }
    }

    // Read into a copy, so that a refused file changes nothing, not even the history.
    // Cells outside the file's area keep what they hold.
    Picture loaded = m_picture;
    const LoadResult result = LoadNativeFile(LocalName(path), loaded);
    // The reader's message names the file escaped: UTF-8 on one line.
    if (!result) throw Exception(result.message);
    BeforeEdit();
    m_picture = loaded;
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
    const QByteArray bytes = ReadFile(FImageDialog->FileName);
    const DecodedImage image =
        DecodeImageBytes(std::string_view(bytes.constData(), bytes.size()), FImageDialog->FileName.toStdString());
    if (!image) throw Exception(image.error);

    TImportImageDialog dialog(this, image);
    if (!dialog.Execute()) return;
    ReplacePicture(dialog.CellWidth(), dialog.CellHeight(), dialog.Cells());
}

void TfrmMain::mnuImportTextClick()
{
    // Checked before a file is chosen: without a cell width there is nothing to do.
    const int cellWidth = TextCellWidth();
    if (!FTextDialog->Execute() || FTextDialog->FileName.isEmpty()) return;
    const QByteArray bytes = ReadFile(FTextDialog->FileName);
    ImportText(std::string_view(bytes.constData(), bytes.size()), cellWidth, "'" + FTextDialog->FileName + "'");
}

void TfrmMain::mnuPasteTextClick()
{
    const int cellWidth = TextCellWidth();
    const QByteArray bytes = QGuiApplication::clipboard()->text().toUtf8();
    ImportText(std::string_view(bytes.constData(), bytes.size()), cellWidth, QStringLiteral("The clipboard"));
}

int TfrmMain::TextCellWidth() const
{
    const QByteArray fill = edtFill->text().toUtf8();
    const std::size_t characters = TextCharacters(std::string_view(fill.constData(), fill.size()));
    if (characters == 0)
        throw Exception("Fill Chars is empty: its number of characters is the width of a cell in the text, "
                        "so nothing was imported.");
    // A Fill Chars field holds far fewer characters than an int counts.
    return static_cast<int>(characters);
}

void TfrmMain::ImportText(std::string_view bytes, int cellWidth, const QString& source)
{
    // The window takes only what looks like art; kelim-convert reads any text.
    if (!HoldsColourArt(bytes)) throw Exception((source + QStringLiteral(" holds no colour codes")).toStdString());
    const TextPicture text = ReadMircText(bytes, cellWidth);
    if (!text) throw Exception((source + ": " + QString::fromStdString(text.error)).toStdString());
    ReplacePicture(text.width, text.height, text.cells);
    if (!text.note.empty()) ShowNote(QString::fromStdString(text.note));
}

void TfrmMain::ReplacePicture(int width, int height, const Picture::Cells& cells)
{
    BeforeEdit();
    SetPictureFile({});
    m_picture.SetSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
    m_picture.m_cells = cells;
    Changed(chPicture | chSize | chCells | chLines);
}
