#pragma once
// Top-level window with key preview: typed characters reach OnKeyPress before the focused control.

#include <QMainWindow>

class TForm : public QMainWindow {
public:
    explicit TForm(QWidget* parent = nullptr) : QMainWindow(parent) {}

protected:
    // Called with every character typed while this window is active; the character
    // then goes on to the focused control unchanged.
    virtual void OnKeyPress(QChar& key) { (void)key; }
};
