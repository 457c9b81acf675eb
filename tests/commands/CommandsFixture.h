#pragma once
// Shared set-up for the command tests: the application with its exception display
// captured, a fresh main window per test, dialogs answered by script, and helpers for
// real key and mouse events and for reading the drawing surface.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "Unit1.h"
#include "toolkit/FileDialog.h"

class TApplication;

namespace fixture {

// Makes the application (title "Kelim", errors captured) and the hidden about window.
TApplication& StartApplication(int& argc, char** argv);

// Messages the exception display was handed, oldest first.
QStringList& Errors();

// One dialog that a command ran: what it offered, and the answer given.
struct DialogSeen {
    TFileDialog::Kind kind;
    QString filter;
    QString defaultExt;
    QString offeredName;
};

// Answers for the next dialogs, in order; nothing = cancel. A dialog with no answer
// left is cancelled.
std::deque<std::optional<QString>>& DialogAnswers();
std::deque<DialogSeen>& DialogsSeen();
// Puts the scripted answers in front of the dialogs (StartApplication does so too).
void AnswerDialogsByScript();

// A new main window, shown and active, replacing the previous one.
TfrmMain* NewWindow();
void CloseWindow();

// Types one character into whatever has the focus (the window when nothing has).
void Type(QChar c);
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers);

// Mouse events through the window, as the platform delivers them; positions are
// canvas pixels and may lie outside the canvas.
QPoint CanvasToWindow(QPoint canvas);
void Press(Qt::MouseButton button, QPoint canvas);
void Move(QPoint canvas);
void Release(Qt::MouseButton button, QPoint canvas);
// Press, move and release at the centre of cell (x, y).
void ClickCell(Qt::MouseButton button, int x, int y);

// The surface pixel at the centre of cell (x, y).
TColor CentrePixel(int x, int y);
// Empty when every cell of the area in use shows its colour at its centre; else the
// first cell that does not.
QString SurfaceMismatch();
// Empty when every cell's top row and left column show black (lines expected) or the
// cell's own colour (no lines); else the first cell that does not.
QString GridMismatch(bool linesExpected);

}  // namespace fixture
