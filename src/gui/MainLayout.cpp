#include "MainLayout.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "ClientPalettes.h"
#include "Picture.h"
#include "ToolTable.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

namespace {

// "MS Sans Serif" at 11 pixels (8 points at 96 per inch) where present, else the sans serif
// closest to it in shape and width.
QFont WindowFont()
{
    static const char* const families[] = {"MS Sans Serif", "Microsoft Sans Serif", "Arial",
                                           "Liberation Sans", "Nimbus Sans", "Helvetica"};
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    // One look at the installed families: hasFamily() would ask fontconfig to resolve each name.
    // A family offered by several foundries is listed as "Name [Foundry]".
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) name = name.section(QStringLiteral(" ["), 0, 0);
    for (const char* family : families) {
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
            font.setFamilies({QString::fromLatin1(family)});
            break;
        }
    }
    font.setPixelSize(11);
    return font;
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Labels take the width of their text where the face is wider than the designed one.
QLabel* MakeLabel(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
    return label;
}

template <class Control>
Control* Make(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(text, parent);
    control->setGeometry(left, top, width, height);
    return control;
}

template <class Control>
Control* Make(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    return Make<Control>(QString::fromLatin1(text), parent, left, top, width, height);
}

TShape* MakeShape(QWidget* parent, int left, int top, TColor colour)
{
    auto* shape = new TShape(parent);
    shape->move(left, top);
    shape->SetColor(colour);
    return shape;
}

QAction* MakeItem(QMenu* menu, const QString& caption, QKeySequence shortcut = {}, bool enabled = true)
{
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    item->setEnabled(enabled);
    return item;
}

// The editor makes its native window before sizing it, so that the frame is known.
class NativeWindow : public QMainWindow {
public:
    using QMainWindow::create;
};

// Radio buttons one line apart from the top of a group.
constexpr int kLine = 16;

}  // namespace

QString MainTitle() { return QStringLiteral("Kelim (v 0.52)[*]"); }

void BuildMainControls(QMainWindow& window, TfrmMainControls& c)
{
    window.setWindowTitle(MainTitle());
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Place and size are those of the outer frame. Where the platform knows its frame before
    // the window is shown, the inner size leaves room for it.
    static_cast<NativeWindow&>(window).create();
    const QMargins frame = window.windowHandle()->frameMargins();
    window.move(210, 145);
    window.resize(772 - frame.left() - frame.right(), 618 - frame.top() - frame.bottom());
    window.setFont(WindowFont());

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    // Created bottom to top: the canvas lies below every later control.
    c.img_Canvas = new TImage(client, QSize(Picture::MaxSide * kCell, Picture::MaxSide * kCell));
    c.img_Canvas->setGeometry(8, 9, 512, 512);
    c.img_Canvas->setCursor(Qt::CrossCursor);
    c.shpFore = MakeShape(client, 560, 96, Palette::Black);
    c.shpBack = MakeShape(client, 600, 96, Palette::White);
    c.Label1 = MakeLabel("FG", client, 544, 98, 14, 13);
    c.Label2 = MakeLabel("BG", client, 584, 98, 15, 13);
    c.Button1 = Make<QPushButton>("Generate", client, 544, 536, 89, 25);
    c.btnCopy = Make<QPushButton>("Copy", client, 640, 536, 89, 25);
    c.m_edtMirc = Make<QLineEdit>("", client, 8, 536, 513, 21);
    // The output field holds whole pictures: HTML of 33 x 33 cells runs past Qt's
    // default limit of 32767 characters.
    c.m_edtMirc->setMaxLength(std::numeric_limits<int>::max());

    c.GroupBox1 = Make<TGroupBox>("Palette", client, 544, 8, 201, 81);
    TShape** const swatches[Palette::Count] = {&c.Shape1,  &c.Shape2,  &c.Shape3,  &c.Shape4,
                                               &c.Shape5,  &c.Shape6,  &c.Shape7,  &c.Shape8,
                                               &c.Shape9,  &c.Shape10, &c.Shape11, &c.Shape12,
                                               &c.Shape13, &c.Shape14, &c.Shape15, &c.Shape16};
    for (int i = 0; i < Palette::Count; ++i) {
        TShape* swatch = MakeShape(c.GroupBox1, 8 + 24 * (i % 8), 24 + 24 * (i / 8), Palette::Colors[i]);
        swatch->setToolTip(QStringLiteral("mIRC %1").arg(i));
        *swatches[i] = c.swatches[i] = swatch;
    }

    c.GroupBox2 = Make<TGroupBox>("Options", client, 544, 128, 201, 97);
    c.Label3 = MakeLabel("W", c.GroupBox2, 80, 24, 11, 13);
    c.Label4 = MakeLabel("H", c.GroupBox2, 136, 24, 8, 13);
    c.chkGrid = Make<QCheckBox>("Grid", c.GroupBox2, 8, 24, 49, 17);
    c.m_edtW = Make<QLineEdit>("", c.GroupBox2, 96, 20, 33, 21);
    c.m_edtH = Make<QLineEdit>("", c.GroupBox2, 151, 20, 34, 21);
    c.m_btnNew = Make<QPushButton>("New", c.GroupBox2, 96, 48, 89, 17);
    c.btnResize = Make<QPushButton>("Resize", c.GroupBox2, 96, 72, 89, 17);

    // One radio button a tool, then Mirror; the group grows downward with the tools and
    // ends above the Generation group.
    const int toolCount = static_cast<int>(Tools().size());
    c.GroupBox3 = Make<TGroupBox>("Tools", client, 544, 248, 201, kLine + kLine * toolCount + 25);
    c.toolButtons.clear();
    for (int i = 0; i < toolCount; ++i)
        c.toolButtons.push_back(Make<QRadioButton>(Text(Tools()[i].caption), c.GroupBox3, 8, kLine + kLine * i, 113, 17));
    c.toolButtons.front()->setChecked(true);
    c.RadioButton1 = c.toolButtons.at(tlPixel);
    c.RadioButton2 = c.toolButtons.at(tlFloodFill);
    c.RadioButton3 = c.toolButtons.at(tlLine);
    c.RadioButton4 = c.toolButtons.at(tlRectangle);
    c.RadioButton5 = c.toolButtons.at(tlPicker);
    c.RadioButton6 = c.toolButtons.at(tlSelect);
    c.chkMirror = Make<QCheckBox>("Mirror", c.GroupBox3, 8, kLine + kLine * toolCount + 2, 113, 17);

    // The formats with a button or a menu item, in the window's order.
    std::vector<const Format*> formats;
    for (const Format& format : Formats())
        if (!format.button.empty() || !format.exportItem.empty()) formats.push_back(&format);
    std::stable_sort(formats.begin(), formats.end(), [](const Format* a, const Format* b) { return a->place < b->place; });

    // One output button a text format below Fill Chars; the group grows downward with them.
    const int buttonCount = static_cast<int>(
        std::count_if(formats.begin(), formats.end(), [](const Format* f) { return !f->button.empty(); }));
    c.GroupBox4 = Make<TGroupBox>("Generation", client, 544, 408, 201, 40 + kLine * buttonCount + 17);
    c.Label5 = MakeLabel("Fill Chars:", c.GroupBox4, 8, 16, 45, 13);
    c.edtFill = Make<QLineEdit>("xx", c.GroupBox4, 56, 12, 17, 21);

    c.Menu = window.menuBar();
    // "&" marks each caption's Alt key.
    c.mnuFile = c.Menu->addMenu(QStringLiteral("&File"));
    c.mnuLoad = MakeItem(c.mnuFile, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnuSave = MakeItem(c.mnuFile, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    c.mnuSaveAs = MakeItem(c.mnuFile, QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    c.mnuImport = MakeItem(c.mnuFile, QStringLiteral("&Import Image..."), QKeySequence(Qt::CTRL | Qt::Key_I));
    c.mnuImportText = MakeItem(c.mnuFile, QStringLiteral("Import mIRC &Text..."));

    c.formatControls.clear();
    int buttons = 0;
    for (const Format* format : formats) {
        TfrmMainControls::FormatControl control{format, nullptr, nullptr};
        if (!format->button.empty())
            control.button = Make<QRadioButton>(Text(format->button), c.GroupBox4, 8, 40 + kLine * buttons++, 113, 17);
        if (!format->exportItem.empty()) control.item = MakeItem(c.mnuFile, Text(format->exportItem));
        c.formatControls.push_back(control);
    }
    const auto controlOf = [&](std::string_view name) -> const TfrmMainControls::FormatControl& {
        return *std::find_if(c.formatControls.begin(), c.formatControls.end(),
                             [&](const auto& control) { return control.format->name == name; });
    };
    c.chkmIRC = controlOf("mirc").button;
    c.chkmIRC->setChecked(true);
    c.chkHTML = controlOf("html").button;
    c.chkBB = controlOf("bbcode").button;
    c.mnuExportHTML = controlOf("html-page").item;
    c.mnuExportBB = controlOf("bbcode").item;
    c.mnuExportPNG = controlOf("png").item;
    c.mnuQuit = MakeItem(c.mnuFile, QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    c.Edit1 = c.Menu->addMenu(QStringLiteral("&Edit"));
    c.mnuUndo = MakeItem(c.Edit1, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    c.mnuRedo = MakeItem(c.Edit1, QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    c.mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    c.mnuCut = MakeItem(c.Edit1, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    c.mnuCopy = MakeItem(c.Edit1, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    c.mnuPaste = MakeItem(c.Edit1, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    c.mnuDelete = MakeItem(c.Edit1, QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete));
    c.mnuSelectAll = MakeItem(c.Edit1, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    c.mnuCopyText = MakeItem(c.Edit1, QStringLiteral("Copy Te&xt"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    c.mnuCopyImage = MakeItem(c.Edit1, QStringLiteral("Copy Ima&ge"));
    c.mnuPasteText = MakeItem(c.Edit1, QStringLiteral("Paste m&IRC Text"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    c.mnuImage = c.Menu->addMenu(QStringLiteral("&Image"));
    c.mnuFlipHorizontal = MakeItem(c.mnuImage, QStringLiteral("Flip &Horizontal"), QKeySequence(Qt::SHIFT | Qt::Key_H));
    c.mnuFlipVertical = MakeItem(c.mnuImage, QStringLiteral("Flip &Vertical"), QKeySequence(Qt::SHIFT | Qt::Key_V));
    c.mnuRotateRight = MakeItem(c.mnuImage, QStringLiteral("Rotate &Right"), QKeySequence(Qt::SHIFT | Qt::Key_R));
    c.mnuRotateLeft = MakeItem(c.mnuImage, QStringLiteral("Rotate &Left"), QKeySequence(Qt::SHIFT | Qt::Key_L));
    // How IRC clients show the colours: one choice at a time, Kelim's own at start.
    c.mnuView = c.Menu->addMenu(QStringLiteral("&View"));
    c.mnuColoursAs = c.mnuView->addMenu(QStringLiteral("&Colours as"));
    auto* colourChoices = new QActionGroup(c.mnuColoursAs);
    c.colourItems.clear();
    for (const ClientPalette& palette : ClientPalettes()) {
        QAction* item = MakeItem(c.mnuColoursAs, Text(palette.caption));
        item->setCheckable(true);
        colourChoices->addAction(item);
        c.colourItems.push_back(item);
    }
    c.colourItems.front()->setChecked(true);
    c.mnuHelp = c.Menu->addMenu(QStringLiteral("&?"));
    c.mnuAbout = MakeItem(c.mnuHelp, QStringLiteral("&About"));

    // Tab order: window level first, then inside each group box in turn.
    std::vector<QWidget*> tabOrder = {c.Button1, c.btnCopy, c.m_edtMirc, c.chkGrid, c.m_edtW, c.m_edtH, c.m_btnNew, c.btnResize};
    tabOrder.insert(tabOrder.end(), c.toolButtons.begin(), c.toolButtons.end());
    tabOrder.push_back(c.chkMirror);
    tabOrder.push_back(c.edtFill);
    for (const auto& control : c.formatControls)
        if (control.button) tabOrder.push_back(control.button);
    for (std::size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The status line goes below the client area: the window grows by its height, so that
    // every control keeps its place.
    c.lblSize = new QLabel(&window);
    c.lblNote = new QLabel(&window);
    window.statusBar()->addWidget(c.lblSize);
    window.statusBar()->addWidget(c.lblNote, 1);
    c.lblColours = new QLabel(&window);
    window.statusBar()->addPermanentWidget(c.lblColours);
    window.resize(window.width(), window.height() + window.statusBar()->sizeHint().height());
}
