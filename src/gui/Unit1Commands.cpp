// The commands of the main window: menu, buttons, tools, letter keys and dialogs.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "Message.h"
#include "NativeFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/Convert.h"
#include "toolkit/FileDialog.h"

namespace {

const QString NativeFilter = QStringLiteral("Kelim (*.kel)|*.kel");
const QString NativeExt = QStringLiteral("kel");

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

// Handlers run from Qt's signals: an error they raise goes to the exception display
// here rather than unwinding through Qt's frames.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler](auto&&...) { CallHandler(handler); };
}

// The save dialog's filter and default extension for one export; the native ones
// come back on every way out.
class ExportSettings {
public:
    ExportSettings(TSaveDialog* dialog, const QString& filter, const QString& ext) : m_dialog(dialog)
    {
        m_dialog->Filter = filter;
        m_dialog->DefaultExt = ext;
    }
    ~ExportSettings()
    {
        m_dialog->Filter = NativeFilter;
        m_dialog->DefaultExt = NativeExt;
    }
    ExportSettings(const ExportSettings&) = delete;
    ExportSettings& operator=(const ExportSettings&) = delete;

private:
    TSaveDialog* m_dialog;
};

// Runs the save dialog and writes the picture in the exporter's format to the chosen file.
template <class ExporterType>
void SaveThrough(TSaveDialog* dialog, const Picture& picture)
{
    if (!dialog->Execute() || dialog->FileName.isEmpty()) return;
    ExporterType exporter;
    exporter.SetData(picture.m_cells, picture.Width(), picture.Height());
    const std::string fileName = LocalName(dialog->FileName);
    if (!exporter.SaveToFile(fileName))
        throw Exception("Could not write '" + EscapeForMessage(fileName) + "'; the file is unchanged.");
}

}  // namespace

void TfrmMain::ConnectCommands()
{
    FOpenDialog = new TOpenDialog(this, NativeFilter, NativeExt);
    FSaveDialog = new TSaveDialog(this, NativeFilter, NativeExt);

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
}

void TfrmMain::m_btnNewClick()
{
    btnResizeClick();
    m_picture.Clear(m_backColor);
    ClearCanvas(m_backColor);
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
    std::unique_ptr<Exporter> exporter;
    if (chkmIRC->isChecked())
        exporter = std::make_unique<mIRCExporter>();
    else if (chkHTML->isChecked())
        exporter = std::make_unique<HTMLExporter>();
    else if (chkBB->isChecked())
        exporter = std::make_unique<phpBBExporter>();
    else
        return;

    exporter->SetData(m_picture.m_cells, m_picture.Width(), m_picture.Height());
    const std::string text = exporter->Generate(edtFill->text().toStdString());
    // QLineEdit keeps line feeds and control bytes in its text (it only draws them
    // as blanks), so copying the whole field gives these bytes back.
    m_edtMirc->setText(QString::fromStdString(text));
}

void TfrmMain::mnuSaveClick() { SaveThrough<StdFileExporter>(FSaveDialog, m_picture); }

void TfrmMain::mnuLoadClick()
{
    if (!FOpenDialog->Execute() || FOpenDialog->FileName.isEmpty()) return;
    const LoadResult result = LoadNativeFile(LocalName(FOpenDialog->FileName), m_picture);
    // The reader's message names the file escaped: UTF-8 on one line.
    if (!result) throw Exception(result.message);
    ShowPictureSize();
    SizeCanvas();
    ClearCanvas(Palette::White);
    RepaintCells();
}

void TfrmMain::mnuExportHTMLClick()
{
    const ExportSettings settings(FSaveDialog, QStringLiteral("HTML (*.html)|*.html"), QStringLiteral("html"));
    SaveThrough<HTMLExporter>(FSaveDialog, m_picture);
}

void TfrmMain::mnuExportBBClick()
{
    const ExportSettings settings(FSaveDialog, QStringLiteral("Text (*.txt)|*.txt"), QStringLiteral("txt"));
    SaveThrough<phpBBExporter>(FSaveDialog, m_picture);
}

void TfrmMain::mnuUndoClick()
{
    m_history.Undo(m_picture);
    UpdateUndoRedoItems();
    RepaintCells();
    DrawGridLines();
}

void TfrmMain::mnuRedoClick()
{
    m_history.Redo(m_picture);
    UpdateUndoRedoItems();
    RepaintCells();
    DrawGridLines();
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

void TfrmMain::FormKeyPress(QChar& Key)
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
