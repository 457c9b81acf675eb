// The commands of the main window: menu, buttons, tools, letter keys and dialogs.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "Formats.h"
#include "IrcLines.h"
#include "Message.h"
#include "NativeFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Convert.h"
#include "toolkit/FileDialog.h"

namespace {

// Reads W or H: an integer that the 33 x 33 store can take.
unsigned ReadSize(const QLineEdit* field)
{
    const QString text = field->text();
    const int value = StrToInt(text);
    if (value < 0 || value > Picture::MaxSide)
        throw EConvertError(("'" + text + "' is not a valid size: width and height go from 0 to " +
                             QString::number(Picture::MaxSide))
                                .toStdString());
    return static_cast<unsigned>(value);
}

// File names go to the file layer in the platform's file-name encoding.
std::string LocalName(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

// Handlers run from Qt's signals: an error they raise goes to the exception display
// here rather than unwinding through Qt's frames.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler](auto&&...) { CallHandler(handler); };
}

// "a picture of 0 × 5 cells ..." -> "A picture of 0 × 5 cells ....", for a message box.
std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

const Format& FormatNamed(std::string_view name)
{
    const Format* format = FindFormat(name);
    Q_ASSERT(format);
    return *format;
}

// The picture as the PNG exporter has it, at 16 pixels a cell; a picture without cells
// is refused with the exporter's reason.
std::unique_ptr<Exporter> ImageExporter(const Picture& picture)
{
    std::unique_ptr<Exporter> exporter = FormatNamed("png").Make();
    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    if (const std::string why = exporter->Refusal(); !why.empty()) throw Exception(Sentence(why));
    return exporter;
}

// Shows the save dialog with the format's filter and extension (the native ones come
// back on every way out) and writes the picture's file in that format to the chosen name.
void SaveThrough(TSaveDialog* dialog, const Format& format, const Picture& picture)
{
    struct Restore {
        TSaveDialog* dialog;
        QString filter, ext;
        ~Restore()
        {
            dialog->Filter = filter;
            dialog->DefaultExt = ext;
        }
    } restore{dialog, dialog->Filter, dialog->DefaultExt};
    dialog->Filter = Text(format.filter);
    dialog->DefaultExt = Text(format.extension);

    if (!dialog->Execute() || dialog->FileName.isEmpty()) return;
    const std::unique_ptr<Exporter> exporter = format.Make();
    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    const std::string fileName = LocalName(dialog->FileName);
    if (!exporter->SaveToFile(fileName))
        throw Exception("Could not write '" + EscapeForMessage(fileName) + "'; the file is unchanged.");
}

}  // namespace

void TfrmMain::ConnectCommands()
{
    const Format& native = FormatNamed("kel");
    FOpenDialog = new TOpenDialog(this, Text(native.filter), Text(native.extension));
    FSaveDialog = new TSaveDialog(this, Text(native.filter), Text(native.extension));

    connect(mnuLoad, &QAction::triggered, this, Guarded([this] { mnuLoadClick(); }));
    connect(mnuSave, &QAction::triggered, this, Guarded([this] { mnuSaveClick(); }));
    connect(mnuExportHTML, &QAction::triggered, this, Guarded([this] { mnuExportHTMLClick(); }));
    connect(mnuExportBB, &QAction::triggered, this, Guarded([this] { mnuExportBBClick(); }));
    connect(mnuExportPNG, &QAction::triggered, this, Guarded([this] { mnuExportPNGClick(); }));
    connect(mnuCopyText, &QAction::triggered, this, Guarded([this] { btnCopyClick(); }));
    connect(mnuCopyImage, &QAction::triggered, this, Guarded([this] { mnuCopyImageClick(); }));
    connect(btnCopy, &QPushButton::clicked, this, Guarded([this] { btnCopyClick(); }));
    connect(mnuQuit, &QAction::triggered, this, Guarded([this] { mnuQuitClick(); }));
    connect(mnuUndo, &QAction::triggered, this, Guarded([this] { mnuUndoClick(); }));
    connect(mnuRedo, &QAction::triggered, this, Guarded([this] { mnuRedoClick(); }));
    connect(mnuAbout, &QAction::triggered, this, Guarded([this] { mnuAboutClick(); }));

    connect(m_btnNew, &QPushButton::clicked, this, Guarded([this] { m_btnNewClick(); }));
    connect(btnResize, &QPushButton::clicked, this, Guarded([this] { btnResizeClick(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(chkGrid, &QCheckBox::toggled, this, Guarded([this] { chkGridClick(); }));
    // A radio button's click comes when it becomes checked; its handler looks at the state.
    connect(RadioButton1, &QRadioButton::toggled, this, Guarded([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::toggled, this, Guarded([this] { RadioButton2Click(); }));
    CreateImportCommands();
}

void TfrmMain::m_btnNewClick()
{
    btnResizeClick();
    m_picture.Clear(m_backColor);
    RepaintCells();
}

void TfrmMain::btnResizeClick()
{
    // Both sizes are read and checked before anything changes.
    const unsigned width = ReadSize(m_edtW);
    const unsigned height = ReadSize(m_edtH);
    m_picture.SetSize(width, height);
    SizeCanvas();
}

void TfrmMain::Button1Click() { GenerateOutput(); }

std::optional<std::string> TfrmMain::GenerateOutput()
{
    const char* name = chkmIRC->isChecked() ? "mirc"
                       : chkHTML->isChecked() ? "html"
                       : chkBB->isChecked()   ? "bbcode"
                                              : nullptr;
    if (!name) return std::nullopt;

    const std::unique_ptr<Exporter> exporter = FormatNamed(name).Make();
    exporter->SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    const std::string text = exporter->Generate(edtFill->text().toStdString());
    // QLineEdit keeps line feeds and control bytes in its text (it only draws them
    // as blanks), so copying the whole field gives these bytes back.
    m_edtMirc->setText(QString::fromStdString(text));

    // mIRC text goes to IRC, where long lines may be cut: the status line tells.
    if (std::string_view(name) == "mirc") {
        const std::string warning = LongLineWarning(text);
        ShowNote(warning.empty()
                     ? QStringLiteral("longest line %1 bytes").arg(FindLongestLine(text).bytes)
                     : QString::fromStdString(warning));
    } else {
        ShowNote({});
    }
    return text;
}

void TfrmMain::mnuSaveClick() { SaveThrough(FSaveDialog, FormatNamed("kel"), m_picture); }

void TfrmMain::mnuLoadClick()
{
    if (!FOpenDialog->Execute() || FOpenDialog->FileName.isEmpty()) return;
    OpenFile(FOpenDialog->FileName);
}

void TfrmMain::OpenFile(const QString& path)
{
    const LoadResult result = LoadNativeFile(LocalName(path), m_picture);
    // The reader's message names the file escaped: UTF-8 on one line.
    if (!result) throw Exception(result.message);
    ShowSize();
    RepaintCells();
}

void TfrmMain::mnuExportHTMLClick() { SaveThrough(FSaveDialog, FormatNamed("html-page"), m_picture); }

void TfrmMain::mnuExportBBClick() { SaveThrough(FSaveDialog, FormatNamed("bbcode"), m_picture); }

void TfrmMain::mnuExportPNGClick()
{
    // A picture without cells is refused before the dialog asks for a name.
    ImageExporter(m_picture);
    SaveThrough(FSaveDialog, FormatNamed("png"), m_picture);
}

void TfrmMain::mnuCopyImageClick()
{
    const std::string png = ImageExporter(m_picture)->FileContent();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    QGuiApplication::clipboard()->setImage(image);
}

void TfrmMain::mnuUndoClick()
{
    // A step may bring back another size; with nothing to undo, W and H keep what is typed in them.
    const bool steps = m_history.CanUndo();
    m_history.Undo(m_picture);
    UpdateUndoRedoItems();
    if (steps) ShowSize();
    ShowCells();
}

void TfrmMain::mnuRedoClick()
{
    // A step may bring back another size; with nothing to redo, W and H keep what is typed in them.
    const bool steps = m_history.CanRedo();
    m_history.Redo(m_picture);
    UpdateUndoRedoItems();
    if (steps) ShowSize();
    ShowCells();
}

void TfrmMain::mnuAboutClick()
{
    AboutWindow()->show();
    frmAbout->raise();
    frmAbout->activateWindow();
}

void TfrmMain::mnuQuitClick() { close(); }

void TfrmMain::RadioButton1Click()
{
    if (RadioButton1->isChecked()) m_tool = tlPixel;
}

void TfrmMain::RadioButton2Click()
{
    if (RadioButton2->isChecked()) m_tool = tlFloodFill;
}

void TfrmMain::FormKeyPress(QChar Key)
{
    switch (Key.unicode()) {
    case u'x':
    case u'X':
        SwapColors();
        break;
    case u'f':
    case u'F':
        mnuUndoClick();
        break;
    case u'd':
    case u'D':
        mnuRedoClick();
        break;
    case u'g':
    case u'G':
        // A click flips the box and runs its handler for the new state.
        chkGrid->click();
        break;
    default:
        break;
    }
}
