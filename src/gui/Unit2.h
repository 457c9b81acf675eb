#pragma once
// The about window: a borderless, partly transparent picture above all other windows,
// hidden again by a left click on it or by Escape.

#include <QMainWindow>

class TImage;

class TfrmAbout : public QMainWindow {
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    TImage* Image1;

    void Image1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TfrmAbout* frmAbout;

// frmAbout, made on first use: start-up does not wait for its picture.
TfrmAbout* AboutWindow();
