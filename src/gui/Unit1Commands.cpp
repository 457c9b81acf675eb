// The commands of the main window: menu, buttons, tools, letter keys and dialogs.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "IrcLines.h"
#include "Message.h"
#include "SafeFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Convert.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Question.h"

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

struct Size {
    unsigned width, height;
};

// Both sizes are read and checked before anything changes.
Size ReadSizes(const QLineEdit* width, const QLineEdit* height) { return {ReadSize(width), ReadSize(height)}; }

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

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

// The picture's exporter in the format, showing colours as the client does where the
// format shows colours; a picture the format cannot take is refused with the exporter's reason.
std::unique_ptr<Exporter> ExporterFor(const Format& format, const Picture& picture, const ClientPalette& shown)
{
    std::unique_ptr<Exporter> exporter = format.Make();
    if (auto* coloured = dynamic_cast<ColouredExporter*>(exporter.get())) coloured->SetClientPalette(shown);
    exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
    if (const std::string why = exporter->Refusal(); !why.empty()) throw Exception(Sentence(why));
    return exporter;
}

// The remembered name with the format's extension: one of the table's extensions is
// replaced ("smiley.kel" -> "smiley.html"), any other name gets it added. So an
// export never offers the picture file, nor Save an export.
QString NameFor(const QString& remembered, const Format& format)
{
    if (remembered.isEmpty()) return remembered;
    QString name = remembered;
    const QString suffix = QFileInfo(name).suffix();
    for (const Format& other : Formats()) {
        if (!suffix.isEmpty() && suffix.compare(Text(other.extension), Qt::CaseInsensitive) == 0) {
            name.chop(suffix.size() + 1);
            break;
        }
    }
    return name + u'.' + Text(format.extension);
}

// Writes the exporter's file through the safe write; an error that says why when it could not.
void WriteThrough(const Exporter& exporter, const QString& path)
{
    const std::string fileName = LocalName(path);
    std::string reason;
    if (!exporter.SaveToFile(fileName, &reason)) {
        // The reason is the system's text, or NotWritable, which names no subject.
        const std::string why = reason.empty()         ? std::string()
                                : reason == NotWritable ? ": it " + reason
                                                        : ": " + reason;
        throw Exception("Could not write " + QuotedName(fileName) + why + ". The file is unchanged.");
    }
}

// Shows the save dialog with the format's filter and extension, offering the remembered
// name in that format, and writes the picture's file in that format to the chosen name.
// The native filter and extension come back on every way out, and a cancelled dialog
// keeps the remembered name. True when the file was written.
bool SaveThrough(TSaveDialog* dialog, const Format& format, const Picture& picture, const ClientPalette& shown)
{
    // A picture the format cannot take is refused before the dialog asks for a name.
    const std::unique_ptr<Exporter> exporter = ExporterFor(format, picture, shown);
    struct Restore {
        TSaveDialog* dialog;
        QString filter, ext, name;
        bool chosen = false;
        ~Restore()
        {
            dialog->Filter = filter;
            dialog->DefaultExt = ext;
            if (!chosen) dialog->FileName = name;
        }
    } restore{dialog, dialog->Filter, dialog->DefaultExt, dialog->FileName};
    dialog->Filter = Text(format.filter);
    dialog->DefaultExt = Text(format.extension);
    dialog->FileName = NameFor(dialog->FileName, format);

    restore.chosen = dialog->Execute();
    if (!restore.chosen || dialog->FileName.isEmpty()) return false;
    WriteThrough(*exporter, dialog->FileName);
    return true;
}

}  // namespace

void TfrmMain::ConnectCommands()
{
    const Format& native = FormatNamed("kel");
    FOpenDialog = new TOpenDialog(this, Text(native.filter), Text(native.extension));
    FSaveDialog = new TSaveDialog(this, Text(native.filter), Text(native.extension));

    const auto bind = [this](QAction* item, void (TfrmMain::*handler)()) {
        connect(item, &QAction::triggered, this, Guarded([this, handler] { (this->*handler)(); }));
    };
    bind(mnuLoad, &TfrmMain::mnuLoadClick);
    bind(mnuSave, &TfrmMain::mnuSaveClick);
    bind(mnuSaveAs, &TfrmMain::mnuSaveAsClick);
    for (const FormatControl& control : formatControls)
        if (control.item)
            connect(control.item, &QAction::triggered, this,
                    Guarded([this, format = control.format] { ExportClick(*format); }));
    bind(mnuCopyText, &TfrmMain::btnCopyClick);
    bind(mnuCopyImage, &TfrmMain::mnuCopyImageClick);
    bind(mnuQuit, &TfrmMain::mnuQuitClick);
    bind(mnuUndo, &TfrmMain::mnuUndoClick);
    bind(mnuRedo, &TfrmMain::mnuRedoClick);
    bind(mnuAbout, &TfrmMain::mnuAboutClick);
    for (std::size_t i = 0; i < colourItems.size(); ++i)
        connect(colourItems[i], &QAction::triggered, this,
                Guarded([this, i] { ShowColoursAs(ClientPalettes()[i]); }));

    connect(btnCopy, &QPushButton::clicked, this, Guarded([this] { btnCopyClick(); }));
    connect(m_btnNew, &QPushButton::clicked, this, Guarded([this] { m_btnNewClick(); }));
    connect(btnResize, &QPushButton::clicked, this, Guarded([this] { btnResizeClick(); }));
    // Enter in W or H resizes.
    connect(m_edtW, &QLineEdit::returnPressed, this, Guarded([this] { btnResizeClick(); }));
    connect(m_edtH, &QLineEdit::returnPressed, this, Guarded([this] { btnResizeClick(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(chkGrid, &QCheckBox::toggled, this, Guarded([this] { chkGridClick(); }));
    // Mirror changes the preview of a drag under way.
    connect(chkMirror, &QCheckBox::toggled, this, Guarded([this] { Changed(0); }));
    // A radio button's click comes when it becomes checked.
    connect(RadioButton1, &QRadioButton::toggled, this, Guarded([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::toggled, this, Guarded([this] { RadioButton2Click(); }));
    for (std::size_t i = tlFloodFill + 1; i < toolButtons.size(); ++i)
        connect(toolButtons[i], &QRadioButton::toggled, this, Guarded([this, i] {
                    if (toolButtons[i]->isChecked()) SetTool(static_cast<TTool>(i));
                }));
    ConnectImports();
    ConnectSelection();
}

void TfrmMain::RadioButton1Click()
{
    if (RadioButton1->isChecked()) SetTool(tlPixel);
}

void TfrmMain::RadioButton2Click()
{
    if (RadioButton2->isChecked()) SetTool(tlFloodFill);
}

void TfrmMain::m_btnNewClick()
{
    const Size size = ReadSizes(m_edtW, m_edtH);
    BeforeEdit();
    SetPictureFile({});
    m_picture.SetSize(size.width, size.height);
    m_picture.Clear(m_backColor);
    Changed(chPicture | chSize | chCells);
}

void TfrmMain::btnResizeClick()
{
    const Size size = ReadSizes(m_edtW, m_edtH);
    // The same size again is no edit. Cells that come into view show what they hold, as
    // Generate writes them.
    if (int(size.width) == m_picture.Width() && int(size.height) == m_picture.Height()) return ShowCells();
    BeforeEdit();
    m_picture.SetSize(size.width, size.height);
    Changed(chPicture | chSize | chCells | chLines);
}

void TfrmMain::Button1Click() { GenerateOutput(); }

std::optional<std::string> TfrmMain::GenerateOutput()
{
    const auto chosen = std::find_if(formatControls.begin(), formatControls.end(),
                                     [](const FormatControl& c) { return c.button && c.button->isChecked(); });
    if (chosen == formatControls.end()) return std::nullopt;
    const Format& format = *chosen->format;

    const std::string text =
        format.Produce(*ExporterFor(format, m_picture, *m_shownColours), edtFill->text().toStdString());
    // QLineEdit keeps line feeds and control bytes in its text (it only draws them
    // as blanks), so copying the whole field gives these bytes back.
    m_edtMirc->setText(QString::fromStdString(text));

    // An empty fill leaves the codes or tags with nothing to show: the status line says
    // why. (The HTML table and half blocks make their cells themselves.)
    if (edtFill->text().isEmpty() && (format.name == "mirc" || format.name == "bbcode")) {
        ShowNote(QStringLiteral("Fill Chars is empty: the cells have no width"));
    } else if (format.name == "mirc" || format.name == "mirc-half") {
        // mIRC text goes to IRC, where long lines may be cut: the status line tells.
        const std::string warning = LongLineWarning(text);
        ShowNote(warning.empty() ? QStringLiteral("longest line %1 bytes").arg(FindLongestLine(text).bytes)
                                 : QString::fromStdString(warning));
    } else {
        ShowNote({});
    }
    return text;
}

void TfrmMain::btnCopyClick()
{
    if (const std::optional<std::string> text = GenerateOutput())
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

void TfrmMain::ShowNote(const QString& note) { lblNote->setText(note); }

void TfrmMain::mnuSaveClick()
{
    if (m_pictureFile.isEmpty()) return mnuSaveAsClick();
    WriteThrough(*ExporterFor(FormatNamed("kel"), m_picture, *m_shownColours), m_pictureFile);
    MarkSaved();
}

void TfrmMain::mnuSaveAsClick()
{
    if (!SaveThrough(FSaveDialog, FormatNamed("kel"), m_picture, *m_shownColours)) return;
    SetPictureFile(FSaveDialog->FileName);
    MarkSaved();
}

void TfrmMain::MarkSaved()
{
    m_history.SetClean();
    Changed(chHistory);
}

void TfrmMain::SetPictureFile(const QString& path)
{
    m_pictureFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // Save As and the exports offer it, in its folder.
    if (!m_pictureFile.isEmpty()) FSaveDialog->FileName = m_pictureFile;
    setWindowTitle(m_pictureFile.isEmpty() ? MainTitle()
                                           : QFileInfo(m_pictureFile).fileName() + QStringLiteral(" – ") + MainTitle());
}

void TfrmMain::mnuLoadClick()
{
    if (!FOpenDialog->Execute() || FOpenDialog->FileName.isEmpty()) return;
    OpenFile(FOpenDialog->FileName);
}

void TfrmMain::ExportClick(const Format& format) { SaveThrough(FSaveDialog, format, m_picture, *m_shownColours); }
void TfrmMain::mnuExportHTMLClick() { ExportClick(FormatNamed("html-page")); }
void TfrmMain::mnuExportBBClick() { ExportClick(FormatNamed("bbcode")); }
void TfrmMain::mnuExportPNGClick() { ExportClick(FormatNamed("png")); }

void TfrmMain::mnuCopyImageClick()
{
    const std::string png = ExporterFor(FormatNamed("png"), m_picture, *m_shownColours)->FileContent();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    QGuiApplication::clipboard()->setImage(image);
}

void TfrmMain::mnuUndoClick()
{
    // Floating cells are not in the picture yet: undoing them drops them.
    if (m_selection.Floating()) {
        m_selection.Clear();
        return Changed(chSelection);
    }
    // A step may bring back another size; with nothing to undo, W and H keep what is typed in them.
    const bool steps = m_history.CanUndo();
    m_history.Undo(m_picture);
    Changed(chHistory | chCells | chLines | (steps ? unsigned(chPicture | chSize) : 0u));
}

void TfrmMain::mnuRedoClick()
{
    if (m_selection.Floating()) m_selection.Clear();
    const bool steps = m_history.CanRedo();
    m_history.Redo(m_picture);
    Changed(chHistory | chCells | chLines | (steps ? unsigned(chPicture | chSize) : 0u));
}

void TfrmMain::mnuAboutClick()
{
    AboutWindow()->show();
    frmAbout->raise();
    frmAbout->activateWindow();
}

void TfrmMain::mnuQuitClick() { close(); }

bool TfrmMain::MayClose()
{
    if (!Modified()) return true;
    switch (TQuestion::AskToSave(this, QStringLiteral("Save changes to the picture before closing?"))) {
    case TQuestion::Answer::Save:
        // A cancelled or failed save leaves the mark, and the window open.
        CallHandler([this] { mnuSaveClick(); });
        return !Modified();
    case TQuestion::Answer::Discard:
        return true;
    case TQuestion::Answer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    CallHandler([&] { mayClose = MayClose(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TfrmMain::FormKeyPress(QChar Key)
{
    const QChar key = Key.toLower();
    for (std::size_t i = 0; i < Tools().size(); ++i)
        if (key == QLatin1Char(Tools()[i].key)) return SetTool(static_cast<TTool>(i));
    switch (key.unicode()) {
    case u'm':
        chkMirror->click();
        break;
    case u'x':
        SwapColors();
        break;
    case u'f':
        mnuUndoClick();
        break;
    case u'd':
        mnuRedoClick();
        break;
    case u'g':
        // A click flips the box and runs its handler for the new state.
        chkGrid->click();
        break;
    default:
        break;
    }
}
