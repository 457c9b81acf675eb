// The about window: hidden at start, its settings, its picture, made on first use, and hiding on
// a left click or Escape.
#include <QFile>
#include <QScreen>

#include "GuiFixture.h"

using namespace driver;

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(CreateWindows()); }
    void cleanup() { DestroyWindows(); }

    void settings()
    {
        QVERIFY(!frmAbout->isVisible());
        const Qt::WindowFlags flags = frmAbout->windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QCOMPARE(qRound(frmAbout->windowOpacity() * 255), 200);
        QCOMPARE(frmAbout->windowModality(), Qt::NonModal);
        QCOMPARE(frmAbout->windowTitle(), QStringLiteral("about"));
        frmAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
        QCOMPARE(frmAbout->size(), QSize(250, 332));
        QCOMPARE(frmAbout->Image1->geometry(), QRect(0, 0, 250, 332));
        const QRect desk = frmAbout->screen()->geometry();
        QCOMPARE(frmAbout->geometry().center(), desk.center());
    }

    // The picture: a 24-bit uncompressed bitmap of 250 x 332, shown pixel for pixel.
    void picture()
    {
        QFile file(QStringLiteral(":/about.bmp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bmp = file.readAll();
        QVERIFY(bmp.startsWith("BM"));
        auto u16 = [&](int at) { return quint16(uchar(bmp[at]) | uchar(bmp[at + 1]) << 8); };
        auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
        QCOMPARE(u32(18), 250u);
        QCOMPARE(u32(22), 332u);
        QCOMPARE(u16(28), quint16(24));
        QCOMPARE(u32(30), 0u);  // no compression

        const QImage expected = QImage(QStringLiteral(":/about.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frmAbout->Image1->Surface(), expected);
        const QImage shown = frmAbout->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, expected);
    }

    // The program makes the window on the first About only, and then keeps it: shown again,
    // it is the same window, where it was put.
    void madeOnFirstAbout()
    {
        delete frmAbout;
        frmAbout = nullptr;
        frmMain->mnuAbout->trigger();
        QVERIFY(frmAbout);
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
        QCOMPARE(frmAbout->Image1->Surface(),
                 QImage(QStringLiteral(":/about.bmp")).convertToFormat(QImage::Format_RGB32));
        TfrmAbout* const first = frmAbout;
        first->move(10, 20);
        QTest::mouseClick(first->windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!first->isVisible());
        frmMain->mnuAbout->trigger();
        QCOMPARE(frmAbout, first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->pos(), QPoint(10, 20));
    }

    void clickHides()
    {
        frmAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
        QTest::mouseClick(frmAbout->windowHandle(), Qt::RightButton, {}, QPoint(100, 100));
        QTest::mouseClick(frmAbout->windowHandle(), Qt::MiddleButton, {}, QPoint(100, 100));
        QVERIFY(frmAbout->isVisible());
        QTest::mouseClick(frmAbout->windowHandle(), Qt::LeftButton, {}, QPoint(249, 331));
        QVERIFY(!frmAbout->isVisible());

        // Shown again any number of times, and the corner hides it as well.
        frmAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
        QTest::mouseClick(frmAbout->windowHandle(), Qt::LeftButton, {}, QPoint(0, 0));
        QVERIFY(!frmAbout->isVisible());
        QVERIFY(frmMain->isVisible());
    }

    // Escape hides it as About shows it: active, over the main window. Other keys do not,
    // and the main window keeps its picture.
    void escapeHides()
    {
        frmMain->mnuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowActive(frmAbout));
        QTest::keyClick(frmAbout->windowHandle(), Qt::Key_A);
        QTest::keyClick(frmAbout->windowHandle(), Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(frmAbout->isVisible());
        QTest::keyClick(frmAbout->windowHandle(), Qt::Key_Escape);
        QVERIFY(!frmAbout->isVisible());
        QVERIFY(frmMain->isVisible());

        frmMain->mnuAbout->trigger();
        QVERIFY(QTest::qWaitForWindowActive(frmAbout));
        QVERIFY(frmAbout->isVisible());
        QTest::keyClick(frmAbout->windowHandle(), Qt::Key_Escape);
        QVERIFY(!frmAbout->isVisible());
    }

    // Showing it does not block the main window.
    void mainWindowStaysUsable()
    {
        frmAbout->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmAbout));
        Press(Qt::LeftButton, CellCentre(1, 1));
        Move(CellCentre(2, 1));
        Release(Qt::LeftButton, CellCentre(2, 1));
        QCOMPARE(frmMain->m_picture.GetCell(2, 1), Palette::Black);
        QVERIFY(frmAbout->isVisible());
    }
};

int RunAboutTests(int argc, char** argv)
{
    AboutTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "about_test.moc"
