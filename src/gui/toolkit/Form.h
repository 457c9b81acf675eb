#pragma once
// Top-level window with key preview: typed characters reach OnKeyPress before the focused control.

#include <QMainWindow>

class QAction;
class QKeyEvent;

class TForm : public QMainWindow {
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

protected:
    // Called with every character typed while this window is active, except into a
    // text field, where a character is only text; the character then goes on to the
    // focused control.
    virtual void OnKeyPress(QChar key) { (void)key; }
    // Called with every key pressed while this window is active, except into a text
    // field, before OnKeyPress and before the focused control sees it: Escape, Enter, the
    // arrows. True when the key was used; it then goes no further.
    virtual bool OnKeyDown(const QKeyEvent& key) { (void)key; return false; }
    // Called with every key press and release while this window is active, wherever the
    // focus is, before the focused control gets it; true takes the key. For keys that act
    // on the window whatever has the focus, such as Escape or Shift during a drag.
    virtual bool OnWindowKey(const QKeyEvent& key) { (void)key; return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item whose shortcut the key gives, or null.
    QAction* ShortcutAction(const QKeyEvent& key) const;
    // watched: the receiver of the key event.
    bool HandleShortcut(QObject* watched, QKeyEvent& key);
    // True when the key was used.
    bool HandleKeyPreview(QObject* watched, QKeyEvent& key);
    bool HandleWindowKey(QObject* watched, QKeyEvent& key);
};
