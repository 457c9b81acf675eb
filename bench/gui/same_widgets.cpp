// The second start-up baseline: a plain Qt program that builds the editor's main window as it
// first shows, with no logic behind it: the same controls, texts, places, font, menu and
// shortcuts, the same drawing surface and swatches (the toolkit's own classes, so that their
// cost is on both sides), and no about window. It is shown the same way and ends after its first
// frame, exactly as the editor does under the measurement hook. The window icon is left out:
// it is no control, text, menu or font.
#include <QApplication>
#include <QCheckBox>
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

#include "Picture.h"
#include "toolkit/FirstFrame.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

namespace {

// The editor's face, asked for the way a plain program would: the first of these that Qt finds.
QFont WindowFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans",
                      "Helvetica"});
    font.setPixelSize(11);
    return font;
}

QLabel* MakeLabel(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
    return label;
}

template <class Control>
Control* Make(const char* text, QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(QString::fromLatin1(text), parent);
    control->setGeometry(left, top, width, height);
    return control;
}

void MakeShape(QWidget* parent, int left, int top, TColor colour)
{
    auto* shape = new TShape(parent);
    shape->move(left, top);
    shape->SetColor(colour);
}

QAction* MakeItem(QMenu* menu, const char* caption, QKeySequence shortcut = {}, bool enabled = true)
{
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setShortcut(shortcut);
    item->setEnabled(enabled);
    return item;
}

// The editor makes its native window in its constructor, before sizing it.
class Window : public QMainWindow {
public:
    using QMainWindow::create;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelim"));

    Window window;
    window.setWindowTitle(QStringLiteral("Kelim (v 0.52)[*]"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.create();
    const QMargins frame = window.windowHandle()->frameMargins();
    window.move(210, 145);
    window.resize(772 - frame.left() - frame.right(), 618 - frame.top() - frame.bottom());
    window.setFont(WindowFont());

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);

    auto* canvas = new TImage(client, QSize(Picture::MaxSide * 16, Picture::MaxSide * 16));
    canvas->setGeometry(8, 9, 512, 512);
    canvas->setCursor(Qt::CrossCursor);
    MakeShape(client, 560, 96, Palette::Black);
    MakeShape(client, 600, 96, Palette::White);
    MakeLabel("FG", client, 544, 98, 14, 13);
    MakeLabel("BG", client, 584, 98, 15, 13);
    auto* generate = Make<QPushButton>("Generate", client, 544, 536, 89, 25);
    auto* copy = Make<QPushButton>("Copy", client, 640, 536, 89, 25);
    auto* output = Make<QLineEdit>("", client, 8, 536, 513, 21);
    output->setMaxLength(std::numeric_limits<int>::max());

    auto* palette = Make<TGroupBox>("Palette", client, 544, 8, 201, 81);
    for (int i = 0; i < Palette::Count; ++i) {
        auto* swatch = new TShape(palette);
        swatch->move(8 + 24 * (i % 8), 24 + 24 * (i / 8));
        swatch->SetColor(Palette::Colors[i]);
        swatch->setToolTip(QStringLiteral("mIRC %1").arg(i));
    }

    auto* options = Make<TGroupBox>("Options", client, 544, 128, 201, 97);
    MakeLabel("W", options, 80, 24, 11, 13);
    MakeLabel("H", options, 136, 24, 8, 13);
    auto* grid = Make<QCheckBox>("Grid", options, 8, 24, 49, 17);
    auto* width = Make<QLineEdit>("32", options, 96, 20, 33, 21);
    auto* height = Make<QLineEdit>("32", options, 151, 20, 34, 21);
    auto* newButton = Make<QPushButton>("New", options, 96, 48, 89, 17);
    auto* resize = Make<QPushButton>("Resize", options, 96, 72, 89, 17);

    auto* tools = Make<TGroupBox>("Tools", client, 544, 248, 201, 121);
    auto* pixel = Make<QRadioButton>("Pixel", tools, 8, 16, 113, 17);
    pixel->setChecked(true);
    auto* floodFill = Make<QRadioButton>("FloodFill", tools, 8, 32, 113, 17);
    auto* line = Make<QRadioButton>("Line", tools, 8, 48, 113, 17);
    auto* rectangle = Make<QRadioButton>("Rectangle", tools, 8, 64, 113, 17);
    auto* picker = Make<QRadioButton>("Picker", tools, 8, 80, 113, 17);
    auto* mirror = Make<QCheckBox>("Mirror", tools, 8, 98, 113, 17);

    auto* generation = Make<TGroupBox>("Generation", client, 544, 408, 201, 105);
    MakeLabel("Fill Chars:", generation, 8, 16, 45, 13);
    auto* fill = Make<QLineEdit>("xx", generation, 56, 12, 17, 21);
    auto* mirc = Make<QRadioButton>("mIRC Colorcode", generation, 8, 40, 113, 17);
    mirc->setChecked(true);
    auto* html = Make<QRadioButton>("HTML Table", generation, 8, 56, 113, 17);
    auto* bb = Make<QRadioButton>("BB Code", generation, 8, 72, 113, 17);

    QWidget* const tabOrder[] = {generate, copy, output, grid, width, height, newButton, resize, pixel,
                                 floodFill, line, rectangle, picker, mirror, fill, mirc, html, bb};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    QMenuBar* menu = window.menuBar();
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    MakeItem(file, "Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    MakeItem(file, "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    MakeItem(file, "Import Image...", QKeySequence(Qt::CTRL | Qt::Key_I));
    MakeItem(file, "Import mIRC Text...");
    MakeItem(file, "Export HTML");
    MakeItem(file, "Export BB Code");
    MakeItem(file, "Export PNG...");
    MakeItem(file, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    MakeItem(edit, "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    QAction* redo = MakeItem(edit, "Redo", {}, false);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    MakeItem(edit, "Copy Text", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    MakeItem(edit, "Copy Image");
    MakeItem(edit, "Paste mIRC Text", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QMenu* help = menu->addMenu(QStringLiteral("?"));
    MakeItem(help, "About");

    // The status line below the client area; the window grows by its height.
    auto* size = new QLabel(QStringLiteral("32 × 32"), &window);
    auto* note = new QLabel(&window);
    window.statusBar()->addWidget(size);
    window.statusBar()->addWidget(note, 1);
    window.resize(window.width(), window.height() + window.statusBar()->sizeHint().height());

    TQuitAfterFirstFrame quitAfterFirstFrame;
    app.installEventFilter(&quitAfterFirstFrame);
    window.show();
    app.exec();
    return 0;
}
