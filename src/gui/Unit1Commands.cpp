// The commands of the main window: menu, buttons, tools, letter keys and dialogs.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "Formats.h"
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

const Format& FormatNamed(std::string_view name)
{
    const Format* format = FindFormat(name);
    Q_ASSERT(format);
    return *format;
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
    if (!exporter->SaveToFile(LocalName(dialog->FileName)))
        throw Exception(("Could not write '" + dialog->FileName + "'; the file is unchanged.").toStdString());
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
    ConnectImports();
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

void TfrmMain::Button1Click()
{
    const char* name = chkmIRC->isChecked() ? "mirc"
                       : chkHTML->isChecked() ? "html"
                       : chkBB->isChecked()   ? "bbcode"
                                              : nullptr;
    if (!name) return;

    const std::unique_ptr<Exporter> exporter = FormatNamed(name).Make();
    exporter->SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    const std::string text = exporter->Generate(edtFill->text().toStdString());
    // QLineEdit keeps line feeds and control bytes in its text (it only draws them
    // as blanks), so copying the whole field gives these bytes back.
    m_edtMirc->setText(QString::fromStdString(text));
}

void TfrmMain::mnuSaveClick() { SaveThrough(FSaveDialog, FormatNamed("kel"), m_picture); }

void TfrmMain::mnuLoadClick()
{
    if (!FOpenDialog->Execute() || FOpenDialog->FileName.isEmpty()) return;
    const LoadResult result = LoadNativeFile(LocalName(FOpenDialog->FileName), m_picture);
    if (!result) {
        // The reader names the file as it was handed over: in the file-name encoding.
        throw Exception(QFile::decodeName(QByteArray::fromStdString(result.message)).toStdString());
    }
    ShowSize();
    RepaintCells();
}

void TfrmMain::mnuExportHTMLClick() { SaveThrough(FSaveDialog, FormatNamed("html-page"), m_picture); }

void TfrmMain::mnuExportBBClick() { SaveThrough(FSaveDialog, FormatNamed("bbcode"), m_picture); }

void TfrmMain::mnuUndoClick()
{
    m_history.Undo(m_picture);
    UpdateUndoRedoItems();
    ShowCells();
}

void TfrmMain::mnuRedoClick()
{
    m_history.Redo(m_picture);
    UpdateUndoRedoItems();
    ShowCells();
}

void TfrmMain::mnuAboutClick()
{
    frmAbout->show();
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
