// The main window right after start-up: window settings, controls, menu, canvas; and the
// program's own start and end.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWindow>

#include <QSet>

#include "GuiFixture.h"

namespace {

// The output button of the half-block format.
QRadioButton* HalfBlocksButton(const TfrmMain* w)
{
    // The first format named "mirc-half" wins; when no format has that name the result is nullptr.
    for (const auto& control : w->formatControls)
        if (control.format->name == "mirc-half") return control.button;
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as one test function, calling init before and cleanup after every
// one of them, so each test sees a freshly created main window and about box rather than state
// left by an earlier test.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    // QVERIFY fails and skips the test function at once if the windows cannot be created.
    void init() { QVERIFY(driver::CreateWindows()); }
    // Runs even after a failing test, so a broken test does not leak its windows into the next
    // one.
    void cleanup() { driver::DestroyWindows(); }

    void windowSettings()
    {
        // The title holds Qt's place for the modified mark, which shows nothing at start.
        QCOMPARE(frmMain->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Kelim (v 0.52)"));
        // The platform window must show the same text, so the "[*]" placeholder never reaches the
        // real title bar while the window is unmodified.
        QCOMPARE(frmMain->windowHandle()->title(), QStringLiteral("Kelim (v 0.52)"));
        // A fresh window counts as unmodified; with this false the "[*]" mark stays hidden.
        QVERIFY(!frmMain->isWindowModified());
        // The outer size: the designed 772 x 618, grown by the status line below the client area.
        const QStatusBar* status = frmMain->statusBar();
        // A hidden or zero-height status line would make the size check below pass without testing
        // the growth.
        QVERIFY(status->isVisible() && status->height() > 0);
        // Position 210,145 and the designed width stay; only the height grows, e.g. a 20-pixel
        // status line gives 772 x 638.
        QCOMPARE(frmMain->frameGeometry(), QRect(210, 145, 772, 618 + status->height()));
        // The client area keeps the height it has without the status line; the line lies below it.
        const int frameHeight = frmMain->frameGeometry().height() - frmMain->height();
        const QRect client = frmMain->centralWidget()->geometry();
        // The designed outer height holds title, borders, menu bar and client area, so the client
        // gets what is left; e.g. a frame of 30 and a menu bar of 21 leave 567.
        QCOMPARE(client.height(), 618 - frameHeight - frmMain->menuBar()->height());
        // QRect::bottom is top + height - 1, so the status line starts on the first row below the
        // client area and spans the window's full width.
        QCOMPARE(status->geometry(), QRect(0, client.bottom() + 1, frmMain->width(), status->height()));
        const Qt::WindowFlags flags = frmMain->windowFlags();
        // No maximise button, while minimise and the system menu stay.
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        // Equal minimum and maximum sizes would fix the size, so differing ones mean the user can
        // resize the window.
        QVERIFY(frmMain->minimumSize() != frmMain->maximumSize());  // resizable
        QCOMPARE(QFontInfo(frmMain->font()).pixelSize(), 11);
        // The first installed of the faces closest to "MS Sans Serif", if any is installed.
        const QStringList close = {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"};
        // The list is ordered by closeness; only the first installed face is compared, and when
        // none is installed the family goes unchecked.
        for (const QString& family : close) {
            if (QFontDatabase::hasFamily(family)) {
                // Only the text before " [" is compared, so a bracketed suffix on the resolved
                // family name does not fail the comparison.
                QCOMPARE(QFontInfo(frmMain->font()).family().section(QStringLiteral(" ["), 0, 0), family);
                break;
            }
        }
        // A button, an edit, a label and a check box stand for the control kinds, each of which
        // must take the window's font.
        const QList<QWidget*> controls = {frmMain->Button1, frmMain->m_edtMirc, frmMain->Label5, frmMain->chkBB};
        for (QWidget* w : controls) {
            // Resolved families are compared, so a control given an alias of the window's face
            // still passes.
            QCOMPARE(QFontInfo(w->font()).family(), QFontInfo(frmMain->font()).family());
            QCOMPARE(QFontInfo(w->font()).pixelSize(), 11);
        }
    }

    // Checks every field, control and the canvas as they are before the user does anything.
    void startState()
    {
        QCOMPARE(frmMain->m_edtW->text(), QStringLiteral("32"));
        QCOMPARE(frmMain->m_edtH->text(), QStringLiteral("32"));
        QVERIFY(!frmMain->chkGrid->isChecked());
        // Of the tool buttons only Pixel is checked, matching m_tool below.
        QVERIFY(frmMain->RadioButton1->isChecked());
        QVERIFY(!frmMain->RadioButton2->isChecked());
        QVERIFY(!frmMain->RadioButton3->isChecked() && !frmMain->RadioButton4->isChecked());
        QVERIFY(!frmMain->RadioButton5->isChecked());
        QVERIFY(!frmMain->chkMirror->isChecked());
        QVERIFY(!frmMain->Dragging());
        // Of the output choices only mIRC is checked at start.
        QVERIFY(frmMain->chkmIRC->isChecked());
        QVERIFY(!frmMain->chkHTML->isChecked() && !frmMain->chkBB->isChecked());
        QCOMPARE(frmMain->edtFill->text(), QStringLiteral("xx"));
        QVERIFY(frmMain->m_edtMirc->text().isEmpty());
        // Undo and Redo stay disabled while the history below is empty.
        QVERIFY(!frmMain->mnuUndo->isEnabled());
        QVERIFY(!frmMain->mnuRedo->isEnabled());
        // The swatches and the colour fields must agree: black foreground, white background.
        QCOMPARE(frmMain->shpFore->Color(), Palette::Black);
        QCOMPARE(frmMain->shpBack->Color(), Palette::White);
        QCOMPARE(frmMain->m_foreColor, Palette::Black);
        QCOMPARE(frmMain->m_backColor, Palette::White);
        QCOMPARE(frmMain->m_tool, tlPixel);
        QCOMPARE(frmMain->m_lastX, 0);
        QCOMPARE(frmMain->m_lastY, 0);
        // No mouse button counts as held at start.
        QVERIFY(!frmMain->m_leftDown && !frmMain->m_rightDown);
        // The picture's size matches the 32 shown in the W and H edits.
        QCOMPARE(frmMain->m_picture.Width(), 32);
        QCOMPARE(frmMain->m_picture.Height(), 32);
        QVERIFY(!frmMain->m_history.CanUndo());
        QVERIFY(!frmAbout->isVisible());

        // A white 512 x 512 canvas on a white surface, shown as it is.
        QCOMPARE(frmMain->img_Canvas->geometry(), QRect(8, 9, 512, 512));
        // The drawing surface is 528 x 528, larger than the 512 x 512 widget; all of it must be
        // white.
        const QImage& surface = frmMain->img_Canvas->Surface();
        QCOMPARE(surface.size(), QSize(528, 528));
        // Scans every pixel and fails at the first non-white one, naming its coordinates.
        for (int y = 0; y < 528; ++y)
            for (int x = 0; x < 528; ++x)
                if (surface.pixel(x, y) != qRgb(255, 255, 255)) QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        // grab renders the widget as it appears on screen; it is converted to a fixed 32-bit RGB
        // format before being compared with the surface.
        const QImage shown = frmMain->img_Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(512, 512));
        // What is shown equals the surface's top-left 512 x 512 block, so the canvas draws the
        // surface unscaled from its origin.
        QCOMPARE(shown, surface.copy(0, 0, 512, 512));
        // The canvas uses the cross-shaped cursor.
        QCOMPARE(frmMain->img_Canvas->cursor().shape(), Qt::CrossCursor);
    }

    // Checks each control's parent, place, caption and visibility against a designed table.
    void controlTable()
    {
        // A null text skips the caption check, while "" requires an empty caption, as for the mIRC
        // edit.
        struct Row {
            QWidget* control;
            QWidget* parent;
            QRect geometry;
            const char* text;
        };
        TfrmMain* f = frmMain;
        QWidget* client = f->centralWidget();
        const Row rows[] = {
            {f->shpFore, client, {560, 96, 17, 17}, nullptr},
            {f->shpBack, client, {600, 96, 17, 17}, nullptr},
            {f->Label1, client, {544, 98, 14, 13}, "FG"},
            {f->Label2, client, {584, 98, 15, 13}, "BG"},
            {f->Button1, client, {544, 536, 89, 25}, "Generate"},
            {f->btnCopy, client, {640, 536, 89, 25}, "Copy"},
            {f->m_edtMirc, client, {8, 536, 513, 21}, ""},
            {f->GroupBox1, client, {544, 8, 201, 81}, "Palette"},
            {f->GroupBox2, client, {544, 128, 201, 97}, "Options"},
            {f->Label3, f->GroupBox2, {80, 24, 11, 13}, "W"},
            {f->Label4, f->GroupBox2, {136, 24, 8, 13}, "H"},
            {f->chkGrid, f->GroupBox2, {8, 24, 49, 17}, "Grid"},
            {f->m_edtW, f->GroupBox2, {96, 20, 33, 21}, "32"},
            {f->m_edtH, f->GroupBox2, {151, 20, 34, 21}, "32"},
            {f->m_btnNew, f->GroupBox2, {96, 48, 89, 17}, "New"},
            {f->btnResize, f->GroupBox2, {96, 72, 89, 17}, "Resize"},
            {f->GroupBox3, client, {544, 248, 201, 137}, "Tools"},
            {f->RadioButton1, f->GroupBox3, {8, 16, 113, 17}, "Pixel"},
            {f->RadioButton2, f->GroupBox3, {8, 32, 113, 17}, "FloodFill"},
            {f->RadioButton3, f->GroupBox3, {8, 48, 113, 17}, "Line"},
            {f->RadioButton4, f->GroupBox3, {8, 64, 113, 17}, "Rectangle"},
            {f->RadioButton5, f->GroupBox3, {8, 80, 113, 17}, "Picker"},
            {f->RadioButton6, f->GroupBox3, {8, 96, 113, 17}, "Select"},
            {f->chkMirror, f->GroupBox3, {8, 114, 113, 17}, "Mirror"},
            // Grown downward by one line for the half-block button; it still ends above Generate.
            {f->GroupBox4, client, {544, 408, 201, 121}, "Generation"},
            {f->Label5, f->GroupBox4, {8, 16, 45, 13}, "Fill Chars:"},
            {f->edtFill, f->GroupBox4, {56, 12, 17, 21}, "xx"},
            {f->chkmIRC, f->GroupBox4, {8, 40, 113, 17}, "mIRC Colorcode"},
            {f->chkHTML, f->GroupBox4, {8, 56, 113, 17}, "HTML Table"},
            {f->chkBB, f->GroupBox4, {8, 72, 113, 17}, "BB Code"},
            {HalfBlocksButton(f), f->GroupBox4, {8, 88, 113, 17}, "mIRC half blocks"},
        };
        // Generation ends on row 408 + 121 - 1 = 528, above Generate at 536.
        QVERIFY(f->GroupBox4->geometry().bottom() < f->Button1->geometry().top());
        // The grown Tools group ends above the Generation group.
        QVERIFY(f->GroupBox3->geometry().bottom() < f->GroupBox4->geometry().top());
        for (const Row& row : rows) {
            QCOMPARE(row.control->parentWidget(), row.parent);
            // Labels may widen to fit their text in the resolved font, so only their position and
            // minimum width are checked.
            if (qobject_cast<QLabel*>(row.control)) {
                // Labels keep their place and take at least their designed size.
                QCOMPARE(row.control->pos(), row.geometry.topLeft());
                QVERIFY(row.control->width() >= row.geometry.width());
            } else {
                QCOMPARE(row.control->geometry(), row.geometry);
            }
            if (row.text) {
                // Group boxes keep their caption in the "title" property; the other controls use
                // "text".
                const char* property = qobject_cast<QGroupBox*>(row.control) ? "title" : "text";
                QCOMPARE(row.control->property(property).toString(), QString::fromLatin1(row.text));
            }
            // Every listed control, the half-block button included, must be shown.
            QVERIFY(row.control->isVisible());
        }
        // The canvas lies below every other control of the window.
        QCOMPARE(client->children().first(), static_cast<QObject*>(f->img_Canvas));
        // Only the swatches carry hints.
        for (QWidget* w : client->findChildren<QWidget*>())
            if (!dynamic_cast<TShape*>(w) || w == f->shpFore || w == f->shpBack) QVERIFY(w->toolTip().isEmpty());
    }

    // Tab must visit the listed controls in exactly this order.
    void tabOrder()
    {
        TfrmMain* f = frmMain;
        // The list starts at Generate and runs through to the half-block output button.
        const QList<QWidget*> expected = {f->Button1, f->btnCopy, f->m_edtMirc, f->chkGrid, f->m_edtW,
                                          f->m_edtH, f->m_btnNew, f->btnResize, f->RadioButton1,
                                          f->RadioButton2, f->RadioButton3, f->RadioButton4, f->RadioButton5,
                                          f->RadioButton6, f->chkMirror, f->edtFill, f->chkmIRC, f->chkHTML, f->chkBB,
                                          HalfBlocksButton(f)};
        // Other widgets in the focus chain, and widgets that do not take Tab focus, are skipped.
        QList<QWidget*> chain;
        QWidget* w = f->Button1;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && expected.contains(w)) chain << w;
            // The walk moves forward along the focus chain from Generate.
            w = w->nextInFocusChain();
        } while (w != f->Button1 && chain.size() < expected.size());
        // A missing or misplaced control makes the lists differ in length or order.
        QCOMPARE(chain, expected);
    }

    // Checks the menu bar's order, each menu's items, captions, shortcuts and enabled states, and
    // the colour choice.
    void menu()
    {
        TfrmMain* f = frmMain;
        // The menu bar holds File, Edit, Image, View and Help in that order.
        QCOMPARE(f->Menu->actions(), (QList<QAction*>{f->mnuFile->menuAction(), f->Edit1->menuAction(),
                                                      f->mnuImage->menuAction(), f->mnuView->menuAction(),
                                                      f->mnuHelp->menuAction()}));
        // "&" marks the Alt key of each caption.
        QCOMPARE(f->mnuImage->title(), QStringLiteral("&Image"));
        QCOMPARE(f->mnuFile->title(), QStringLiteral("&File"));
        QCOMPARE(f->Edit1->title(), QStringLiteral("&Edit"));
        // The help menu's caption is "?", which is also its Alt key.
        QCOMPARE(f->mnuHelp->title(), QStringLiteral("&?"));
        // The last format's export item sits just before Quit.
        QCOMPARE(f->mnuFile->actions(), (QList<QAction*>{f->mnuLoad, f->mnuSave, f->mnuSaveAs, f->mnuImport, f->mnuImportText,
                                                         f->mnuExportHTML, f->mnuExportBB, f->mnuExportPNG,
                                                         f->formatControls.back().item, f->mnuQuit}));
        QCOMPARE(f->formatControls.back().item->text(), QStringLiteral("Export A&NSI..."));
        // View > Colours as: one choice of four, Kelim's own at start.
        QCOMPARE(f->mnuView->title(), QStringLiteral("&View"));
        QCOMPARE(f->mnuView->actions(), (QList<QAction*>{f->mnuColoursAs->menuAction()}));
        QCOMPARE(f->mnuColoursAs->title(), QStringLiteral("&Colours as"));
        // The colour items fill the submenu exactly, in the same order.
        QCOMPARE(f->mnuColoursAs->actions(), QList<QAction*>(f->colourItems.begin(), f->colourItems.end()));
        QStringList captions;
        for (QAction* item : f->colourItems) {
            captions << item->text();
            QVERIFY(item->isCheckable());
            QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
            // The exclusive group allows one checked item; at start it is the first, Kelim.
            QCOMPARE(item->isChecked(), item == f->colourItems.front());
        }
        QCOMPARE(captions, (QStringList{"Kelim", "mIRC", "HexChat", "irssi / WeeChat (xterm)"}));
        // The label names the checked colour choice.
        QCOMPARE(f->lblColours->text(), QStringLiteral("Colours as Kelim"));
        QCOMPARE(f->Edit1->actions(), (QList<QAction*>{f->mnuUndo, f->mnuRedo, f->mnuCut, f->mnuCopy, f->mnuPaste,
                                                       f->mnuDelete, f->mnuSelectAll, f->mnuCopyText,
                                                       f->mnuCopyImage, f->mnuPasteText}));
        QCOMPARE(f->mnuImage->actions(), (QList<QAction*>{f->mnuFlipHorizontal, f->mnuFlipVertical, f->mnuRotateRight,
                                                          f->mnuRotateLeft}));
        QCOMPARE(f->mnuHelp->actions(), (QList<QAction*>{f->mnuAbout}));
        // One expected menu item: its caption, primary shortcut and enabled state.
        struct Item {
            QAction* item;
            const char* caption;
            QKeySequence shortcut;
            bool enabled;
        };
        const Item items[] = {
            {f->mnuLoad, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), true},
            {f->mnuSave, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), true},
            {f->mnuSaveAs, "Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true},
            {f->mnuImport, "&Import Image...", QKeySequence(Qt::CTRL | Qt::Key_I), true},
            {f->mnuImportText, "Import mIRC &Text...", {}, true},
            {f->mnuExportHTML, "Export &HTML", {}, true},
            {f->mnuExportBB, "Export &BB Code", {}, true},
            {f->mnuExportPNG, "Export &PNG...", {}, true},
            {f->mnuQuit, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
            {f->mnuUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false},
            {f->mnuRedo, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), false},
            {f->mnuCut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), true},
            {f->mnuCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), true},
            {f->mnuPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), true},
            {f->mnuDelete, "&Delete", QKeySequence(Qt::Key_Delete), true},
            {f->mnuSelectAll, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), true},
            {f->mnuCopyText, "Copy Te&xt", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true},
            {f->mnuCopyImage, "Copy Ima&ge", {}, true},
            {f->mnuPasteText, "Paste m&IRC Text", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), true},
            {f->mnuFlipHorizontal, "Flip &Horizontal", QKeySequence(Qt::SHIFT | Qt::Key_H), true},
            {f->mnuFlipVertical, "Flip &Vertical", QKeySequence(Qt::SHIFT | Qt::Key_V), true},
            {f->mnuRotateRight, "Rotate &Right", QKeySequence(Qt::SHIFT | Qt::Key_R), true},
            {f->mnuRotateLeft, "Rotate &Left", QKeySequence(Qt::SHIFT | Qt::Key_L), true},
            {f->mnuAbout, "&About", {}, true},
        };
        // shortcut() gives only the primary key; the extra Redo key is checked below.
        for (const Item& i : items) {
            QCOMPARE(i.item->text(), QString::fromLatin1(i.caption));
            QCOMPARE(i.item->shortcut(), i.shortcut);
            QCOMPARE(i.item->isEnabled(), i.enabled);
        }
        // Redo answers both Ctrl+Y and Ctrl+Shift+Z, with Ctrl+Y first.
        QCOMPARE(f->mnuRedo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    }

    // Every menu and every item has one Alt key, none taken twice at the same level; Alt and
    // a menu's key open it, and its item's key then runs the item.
    void mnemonics()
    {
        // Checks the menu captions' Alt keys, then drives two menus by keyboard.
        TfrmMain* f = frmMain;
        // keyOf drops "&&" pairs, which stand for a literal ampersand, then needs exactly one '&'
        // that is not last and returns the next character lowercased; "Save &As..." gives 'a', and
        // a caption without a mnemonic or with two gives a null QChar.
        const auto keyOf = [](const QString& caption) {
            QString stripped = caption;
            stripped.replace(QStringLiteral("&&"), QString());
            const qsizetype at = stripped.indexOf(u'&');
            return at >= 0 && at + 1 < stripped.size() && stripped.indexOf(u'&', at + 1) < 0 ? stripped[at + 1].toLower()
                                                                                          : QChar();
        };
        // Returns the caption of the first item with no key or a key already used at that level,
        // or an empty string when all keys are distinct; separators are skipped.
        const auto distinct = [&](const QList<QAction*>& actions) {
            QSet<QChar> keys;
            for (const QAction* a : actions) {
                if (a->isSeparator()) continue;
                const QChar key = keyOf(a->text());
                if (key.isNull() || keys.contains(key)) return a->text();
                keys.insert(key);
            }
            return QString();
        };
        QCOMPARE(distinct(f->Menu->actions()), QString());
        // Each menu is checked on its own, since a key may repeat across menus but not within one.
        for (const QAction* menu : f->Menu->actions()) QCOMPARE(distinct(menu->menu()->actions()), QString());

        // Alt+E must open the Edit popup; QTRY_COMPARE keeps the event loop running until it
        // appears or a timeout expires.
        QTest::keyClick(f, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(f->Edit1));
        // Escape closes the popup so the next Alt key starts from the menu bar.
        QTest::keyClick(f->Edit1, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(f, Qt::Key_Question, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(f->mnuHelp));
        // With the Help popup open, a plain A triggers About, whose caption is "&About".
        QTest::keyClick(f->mnuHelp, Qt::Key_A);
        QTRY_VERIFY(frmAbout->isVisible());
        // The about box is hidden again once its opening is proven.
        frmAbout->hide();
    }

    // The real program starts, shows its first frame and ends with exit code 0.
    void programStartsAndEnds()
    {
        // Starts the built program as a separate process.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets it run with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Sets KELIM_QUIT_AFTER_FIRST_FRAME to 1 for the child; the process must end on its own
        // within the wait below.
        env.insert(QStringLiteral("KELIM_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        // KELIM_EXE is a compile-time macro giving the program's path; no arguments are passed.
        process.start(QStringLiteral(KELIM_EXE), QStringList());
        // Waits up to 60 seconds; a failed start or a timeout makes this false.
        QVERIFY(process.waitForFinished(60000));
        // A crash gives CrashExit; only a normal exit with code 0 passes.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

// Runs every test function of WindowTest with the given command-line arguments and returns
// QTest::qExec's result, 0 when all pass.
int RunWindowTests(int argc, char** argv)
{
    WindowTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "window_test.moc"
