// The toolkit layer on its own: pointer delivery of the image view, the exception display,
// and where the file dialogs start.
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "GuiFixture.h"
#include "toolkit/FileDialog.h"

namespace {

// Runs the dialog as the program does, reads where the shown dialog stands and cancels it.
// Returns the folder and the selected files.
std::pair<QString, QStringList> ShownAndCancelled(TFileDialog& dialog)
{
    std::pair<QString, QStringList> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) return;
        poll.stop();
        seen = {shown->directory().absolutePath(), shown->selectedFiles()};
        shown->reject();
    });
    poll.start(10);
    [&] { QVERIFY(!dialog.Execute()); }();
    return seen;
}

// A 40 x 40 view over a 100 x 100 surface, at 50, 50 in a 200 x 200 window.
struct ViewHost {
    QWidget window;
    TImage* view;
    QStringList log;

    ViewHost()
    {
        window.resize(200, 200);
        view = new TImage(&window, QSize(100, 100));
        view->setGeometry(50, 50, 40, 40);
        auto name = [](TMouseButton b) {
            return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "M";
        };
        view->OnMouseDown = [this, name](TMouseButton b, int x, int y) { log << QStringLiteral("down %1 %2 %3").arg(name(b)).arg(x).arg(y); };
        view->OnMouseMove = [this](int x, int y) { log << QStringLiteral("move %1 %2").arg(x).arg(y); };
        view->OnClick = [this] { log << QStringLiteral("click"); };
        view->OnMouseUp = [this, name](TMouseButton b, int x, int y) { log << QStringLiteral("up %1 %2 %3").arg(name(b)).arg(x).arg(y); };
        window.show();
    }
    QWindow* handle() { return window.windowHandle(); }
    // Takes the log and starts a new one.
    QStringList take() { return std::exchange(log, {}); }
};

}  // namespace

class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Application()->ExceptionSink = nullptr; }

    void viewSurface()
    {
        TImage view(nullptr, QSize(64, 48));
        QCOMPARE(view.Surface().size(), QSize(64, 48));
        QCOMPARE(view.PixelAt(63, 47), Palette::White);
        view.FillRect(-5, 40, 20, 50, Palette::Red);  // clipped to the surface
        QCOMPARE(view.PixelAt(0, 47), Palette::Red);
        QCOMPARE(view.PixelAt(14, 40), Palette::Red);
        QCOMPARE(view.PixelAt(15, 40), Palette::White);
        QCOMPARE(view.PixelAt(0, 39), Palette::White);
        view.HorzLine(10, 2, 5, Palette::Black);
        QCOMPARE(view.PixelAt(1, 10), Palette::White);
        QCOMPARE(view.PixelAt(2, 10), Palette::Black);
        QCOMPARE(view.PixelAt(5, 10), Palette::Black);
        QCOMPARE(view.PixelAt(6, 10), Palette::White);
        view.VertLine(63, 45, 100, Palette::Navy);
        QCOMPARE(view.PixelAt(63, 44), Palette::White);
        QCOMPARE(view.PixelAt(63, 47), Palette::Navy);
        view.HorzLine(-1, 0, 10, Palette::Black);
        view.VertLine(64, 0, 10, Palette::Black);  // outside: nothing, no crash
    }

    // A dashed frame two pixels wide inside the rectangle, clipped; the inside untouched.
    void viewDashedFrame()
    {
        TImage view(nullptr, QSize(64, 48));
        view.FillRect(0, 0, 64, 48, Palette::Red);
        view.DashedFrame(QRect(8, 8, 32, 64), 2, QRect(0, 0, 64, 40));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inRect = x >= 8 && x < 40 && y >= 8 && y < 72;
                const bool onFrame = inRect && (x < 10 || x >= 38 || y < 10 || y >= 70);
                const TColor expected = onFrame && y < 40 ? TImage::DashColour(x, y) : Palette::Red;
                QCOMPARE(view.PixelAt(x, y), expected);
            }
        // Both colours along an edge: dashes, not a line.
        QSet<TColor> top;
        for (int x = 8; x < 40; ++x) top << view.PixelAt(x, 8);
        QCOMPARE(top.size(), 2);
    }

    void viewPointerDelivery()
    {
        ViewHost host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTest::mouseMove(host.handle(), QPoint(60, 70));
        QCOMPARE(host.take(), QStringList{"move 10 20"});  // no button held

        // Left press and release inside: click, then release.
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
        QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
        QCOMPARE(host.take(), (QStringList{"down L 10 20", "click", "up L 10 20"}));

        // Captured: moves and the release outside come here with outside positions.
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
        QTest::mouseMove(host.handle(), QPoint(10, 5));
        QTest::mouseMove(host.handle(), QPoint(150, 190));
        QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(150, 190));
        QCOMPARE(host.take(), (QStringList{"down L 10 20", "move -40 -45", "move 100 140", "up L 100 140"}));

        // Released: moves outside the view no longer come here.
        QTest::mouseMove(host.handle(), QPoint(10, 10));
        QCOMPARE(host.take(), QStringList{});

        // Right and middle buttons give no click.
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            const char* n = b == Qt::RightButton ? "R" : "M";
            QTest::mousePress(host.handle(), b, {}, QPoint(51, 51));
            QTest::mouseRelease(host.handle(), b, {}, QPoint(51, 51));
            QCOMPARE(host.take(), (QStringList{"move 1 1", QStringLiteral("down %1 1 1").arg(n),
                                               QStringLiteral("up %1 1 1").arg(n)}));
            QTest::mouseMove(host.handle(), QPoint(10, 10));
            host.take();
        }

        // The last pixel inside counts as inside; the first one beyond does not.
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(89, 89));
        QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(89, 89));
        QCOMPARE(host.take(), (QStringList{"move 39 39", "down L 39 39", "click", "up L 39 39"}));
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(89, 89));
        QTest::mouseMove(host.handle(), QPoint(90, 89));
        QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(90, 89));
        QCOMPARE(host.take(), (QStringList{"down L 39 39", "move 40 39", "up L 40 39"}));
    }

    // When the view stops getting the releases of buttons pressed on it, each held button gets
    // a release outside the view, without a click, and the view lets the pointer go.
    void viewReleasesHeldButtonsItCannotSee_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("modal box") << "modal";
        QTest::newRow("view disabled") << "disabled";
        QTest::newRow("move without the buttons") << "move";
    }

    void viewReleasesHeldButtonsItCannotSee()
    {
        QFETCH(QString, how);
        ViewHost host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTest::mouseMove(host.handle(), QPoint(60, 70));
        QTest::mousePress(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
        QTest::mousePress(host.handle(), Qt::MiddleButton, {}, QPoint(60, 70));
        QCOMPARE(host.take(), (QStringList{"move 10 20", "down L 10 20", "down M 10 20"}));
        const QStringList released{"up L -1 -1", "up M -1 -1"};
        if (how == "modal") {
            // The box opens and takes the releases.
            QDialog box(&host.window);
            QStringList whileOpen;
            QTimer::singleShot(0, &box, [&] {
                whileOpen = host.take();
                QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseRelease(box.windowHandle(), Qt::MiddleButton, {}, QPoint(5, 5));
                box.reject();
            });
            box.exec();
            QCOMPARE(whileOpen, released);
        } else if (how == "disabled") {
            host.view->setEnabled(false);
            QCOMPARE(host.take(), released);
            QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
            QTest::mouseRelease(host.handle(), Qt::MiddleButton, {}, QPoint(60, 70));
            host.view->setEnabled(true);
        } else {
            // The platform lost the releases: the next move over the view comes without the
            // buttons. (Sent straight to the view, as Qt itself routes releases to the view.)
            QMouseEvent move(QEvent::MouseMove, QPointF(11, 20), host.view->mapToGlobal(QPointF(11, 20)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(host.view, &move);
            QCOMPARE(host.take(), released + QStringList{"move 11 20"});
            QTest::mouseRelease(host.handle(), Qt::LeftButton, {}, QPoint(60, 70));
            QTest::mouseRelease(host.handle(), Qt::MiddleButton, {}, QPoint(60, 70));
        }
        // Nothing more: the late releases are not the view's, and it holds the pointer no longer.
        QTest::mouseMove(host.handle(), QPoint(10, 10));
        QTest::mouseMove(host.handle(), QPoint(60, 60));
        QCOMPARE(host.take(), QStringList{"move 10 10"});
    }

    // A quick second click is two presses and two clicks, as the window expects.
    void viewDoubleClick()
    {
        ViewHost host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTest::mouseMove(host.handle(), QPoint(60, 60));
        host.take();
        QTest::mouseDClick(host.handle(), Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(host.take(), (QStringList{"down L 10 10", "click", "up L 10 10", "down L 10 10", "click", "up L 10 10"}));
    }

    void shapeDrawingAndPress()
    {
        QWidget window;
        auto* shape = new TShape(&window);
        shape->move(10, 10);
        QStringList log;
        shape->OnMouseDown = [&](TMouseButton b, TShape* sender) {
            QCOMPARE(sender, shape);
            log << QString::number(static_cast<int>(b));
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(shape->size(), QSize(17, 17));
        shape->SetColor(Palette::Green);
        const QImage img = shape->grab().toImage();
        for (int i = 0; i < 17; ++i) {
            QCOMPARE(FromQColor(img.pixelColor(i, 0)), Palette::Black);
            QCOMPARE(FromQColor(img.pixelColor(0, i)), Palette::Black);
            QCOMPARE(FromQColor(img.pixelColor(i, 16)), Palette::Black);
            QCOMPARE(FromQColor(img.pixelColor(16, i)), Palette::Black);
        }
        QCOMPARE(FromQColor(img.pixelColor(1, 1)), Palette::Green);
        QCOMPARE(FromQColor(img.pixelColor(15, 15)), Palette::Green);
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(15, 15));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(15, 15));
        QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(15, 15));
        QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(15, 15));
        QTest::mousePress(window.windowHandle(), Qt::MiddleButton, {}, QPoint(15, 15));
        QTest::mouseRelease(window.windowHandle(), Qt::MiddleButton, {}, QPoint(15, 15));
        QCOMPARE(log, (QStringList{"0", "1", "2"}));
    }

    // Whatever a handler lets escape is shown, and the event loop goes on.
    void exceptionFromHandler()
    {
        QStringList shown;
        Application()->ExceptionSink = [&](const QString& text) { shown << text; };
        QWidget window;
        auto* shape = new TShape(&window);
        int kind = 0;
        shape->OnMouseDown = [&](TMouseButton, TShape*) {
            switch (kind++) {
            case 0: throw EConvertError("'abc' is not a valid integer value");
            case 1: throw Exception("");
            case 2: throw std::runtime_error("plain standard error");
            default: throw 42;
            }
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 4; ++i) {
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        QCOMPARE(shown, (QStringList{"'abc' is not a valid integer value", "", "plain standard error", ""}));

        // From a queued call inside the loop as well; later events still run.
        bool later = false;
        QTimer::singleShot(0, [] { throw Exception("from the loop"); });
        QTimer::singleShot(0, [&] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(shown.last(), QStringLiteral("from the loop"));
    }

    // Folders of the kernel give way to the home folder, links followed; others stay.
    void startFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("home");
        QTest::newRow("proc") << "/proc" << true;
        QTest::newRow("in proc") << "/proc/self/fd" << true;
        QTest::newRow("proc, untidy") << "/proc//self/../" << true;
        QTest::newRow("in sys") << "/sys/class" << true;
        QTest::newRow("dev") << "/dev" << true;
        QTest::newRow("link into proc") << "/dev/fd" << true;
        QTest::newRow("missing, in proc") << "/proc/no such folder" << true;
        QTest::newRow("name like proc") << "/procs" << false;
        QTest::newRow("root") << "/" << false;
        QTest::newRow("tmp") << QDir::tempPath() << false;
    }
    void startFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, home);
        QCOMPARE(StartFolder(folder), home ? QDir::homePath() : folder);
    }

    // The shown dialog: in the offered name's folder with the name selected, but never in
    // /proc, whether the name or the working folder leads there.
    void fileDialogStartsAwayFromProc()
    {
        QWidget owner;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        TSaveDialog save(&owner, QStringLiteral("Kelim (*.kel)|*.kel"), QStringLiteral("kel"));
        save.FileName = dir.filePath(QStringLiteral("smiley.kel"));
        auto [folder, selected] = ShownAndCancelled(save);
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QCOMPARE(selected, QStringList{QDir(dir.path()).absoluteFilePath(QStringLiteral("smiley.kel"))});
        QCOMPARE(save.FileName, dir.filePath(QStringLiteral("smiley.kel")));  // cancelled: kept

        save.FileName = QStringLiteral("/proc/kmsg");
        std::tie(folder, selected) = ShownAndCancelled(save);
        QCOMPARE(folder, QDir::homePath());
        QCOMPARE(selected, QStringList{QDir::home().absoluteFilePath(QStringLiteral("kmsg.kel"))});  // with its default suffix

        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        TOpenDialog open(&owner, QStringLiteral("Kelim (*.kel)|*.kel"), QStringLiteral("kel"));
        folder = ShownAndCancelled(open).first;
        QVERIFY(QDir::setCurrent(working));
        QCOMPARE(folder, QDir::homePath());
    }

    // The display itself: a modal box with the title, an error icon and one OK button.
    void exceptionDisplayBox()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            modal = box->isModal();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(10);
        Application()->ShowException(QStringLiteral("'' is not a valid integer value"));
        QCOMPARE(title, QStringLiteral("Kelim"));
        QCOMPARE(text, QStringLiteral("'' is not a valid integer value"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(modal);
    }
};

int RunToolkitTests(int argc, char** argv)
{
    ToolkitTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "toolkit_test.moc"
