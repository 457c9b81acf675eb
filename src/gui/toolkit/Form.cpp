#include "Form.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Application.h"

namespace {

// Every action reachable from the menu bar, submenus included.
void CollectActions(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        out << a;
        if (QMenu* sub = a->menu()) CollectActions(sub->actions(), out);
    }
}

// A control that takes typed characters as text.
bool IsTextField(const QObject* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// A key that a focused text field keeps for its text even where a menu item has it: the
// editing keys (cut, copy, paste, select all, delete) and whatever types a character or
// moves the cursor, Shift or not. Other Ctrl keys (Ctrl+Z, Ctrl+S) stay the menu's.
bool IsTextKey(const QKeyEvent& key)
{
    for (QKeySequence::StandardKey k :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete})
        if (key.matches(k)) return true;
    return (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
}

}  // namespace

TForm::TForm(QWidget* parent) : QMainWindow(parent) { qApp->installEventFilter(this); }

TForm::~TForm()
{
    if (qApp) qApp->removeEventFilter(this);
}

QAction* TForm::ShortcutAction(const QKeyEvent& key) const
{
    if (key.key() == 0 || key.key() == Qt::Key_unknown) return nullptr;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar) return nullptr;
    QList<QAction*> actions;
    CollectActions(bar->actions(), actions);
    for (QAction* a : actions)
        if (a->shortcuts().contains(pressed)) return a;
    return nullptr;
}

// The menu takes its shortcuts before the focused control sees them, whichever
// control has the focus, also while another of the program's own windows (the about
// window) is active. A disabled item's key is swallowed: a focused text field must
// not act on it, e.g. undo its own text on Ctrl+Z.
bool TForm::HandleShortcut(QObject* watched, QKeyEvent& key)
{
    if (!isVisible()) return false;
    if (!QApplication::activeWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    QAction* action = ShortcutAction(key);
    if (!action) return false;
    if ((IsTextField(watched) || IsTextField(QApplication::focusWidget())) && IsTextKey(key)) return false;

    key.accept();
    if (key.type() == QEvent::KeyPress && action->isEnabled()) action->trigger();
    return true;
}

bool TForm::HandleKeyPreview(QObject* watched, QKeyEvent& key)
{
    if (QApplication::activeWindow() != this) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;

    // A key press reaches the focused control first (this window when nothing has the
    // focus); seen at any other receiver it is the same key climbing to the parents.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = this;
    if (watched != target) return false;
    if (IsTextField(target)) return false;

    bool used = false;
    CallHandler([&] { used = OnKeyDown(key); });
    if (used) return true;
    for (QChar c : key.text()) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
        // An error is shown here, not left to unwind through Qt's event delivery.
        CallHandler([&] { OnKeyPress(c); });
    }
    return false;
}

bool TForm::HandleWindowKey(QObject* watched, QKeyEvent& key)
{
    if (QApplication::activeWindow() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // Seen once, at the control the key goes to first.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = this;
    if (watched != target) return false;
    bool taken = false;
    CallHandler([&] { taken = OnWindowKey(key); });
    return taken;
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease) return HandleWindowKey(watched, *static_cast<QKeyEvent*>(event));
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (HandleShortcut(watched, key)) return true;
    if (type == QEvent::KeyPress && HandleWindowKey(watched, key)) return true;
    return type == QEvent::KeyPress && HandleKeyPreview(watched, key);
}
