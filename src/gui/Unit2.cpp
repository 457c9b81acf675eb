#include "Unit2.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>

#include "toolkit/Image.h"

TfrmAbout* frmAbout = nullptr;

namespace {
constexpr int kWidth = 250;
constexpr int kHeight = 332;
}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QMainWindow(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("about"));
    setWindowOpacity(200.0 / 255.0);
    // Closing the main window alone ends the program, whether or not this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);

    Image1 = new TImage(this, QSize(kWidth, kHeight));
    Image1->DrawPicture(QImage(QStringLiteral(":/about.bmp")));
    Image1->OnClick = [this] { Image1Click(); };
    setCentralWidget(Image1);
    setFixedSize(kWidth, kHeight);

    // Centred on the desktop; it stays where it was put from then on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->geometry();
        move(desk.left() + (desk.width() - kWidth) / 2, desk.top() + (desk.height() - kHeight) / 2);
    }
}

void TfrmAbout::Image1Click() { hide(); }

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    else
        QMainWindow::keyPressEvent(event);
}

TfrmAbout* AboutWindow()
{
    if (!frmAbout) frmAbout = new TfrmAbout;
    return frmAbout;
}
