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
    // Called with every character typed while this window is active; the character
    // then goes on to the focused control.
    virtual void OnKeyPress(QChar key) { (void)key; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item whose shortcut the key gives, or null.
    QAction* ShortcutAction(const QKeyEvent& key) const;
    bool HandleShortcut(QKeyEvent& key);
    void HandleKeyPreview(QObject* watched, QKeyEvent& key);
};
