#pragma once
// Drives the editor window as a user would: the main and about windows made as start-up makes
// them, and mouse events sent through the main window as the platform sends them, at positions
// given in canvas pixels (they may lie outside the canvas).

#include <QPoint>

#include "Unit1.h"

class TApplication;

namespace driver {

// The application object as start-up makes it (title "Kelim"), on the offscreen platform;
// made on the first call, the same one returned after.
TApplication& StartApplication(int& argc, char** argv);

// Makes frmAbout unless it exists, and a new frmMain in place of any earlier one, shown and
// active. False when the window never became active.
bool CreateWindows();
// Deletes frmMain and hides frmAbout.
void CloseMainWindow();
// Deletes both windows.
void DestroyWindows();

// Window coordinates of a canvas pixel position.
QPoint CanvasToWindow(QPoint canvasPos);
// The centre of a cell's square, in canvas pixels.
inline QPoint CellCentre(int cx, int cy) { return QPoint(kCell * cx + kCell / 2, kCell * cy + kCell / 2); }

// Modifier keys given are held during the event.
void Press(Qt::MouseButton button, QPoint canvasPos, Qt::KeyboardModifiers modifiers = {});
void Move(QPoint canvasPos, Qt::KeyboardModifiers modifiers = {});
void Release(Qt::MouseButton button, QPoint canvasPos, Qt::KeyboardModifiers modifiers = {});
// Move to the centre of cell (cx, cy), press there, move one pixel on, release.
void ClickCell(Qt::MouseButton button, int cx, int cy);

// The colour of a surface pixel, and of the centre of a cell's square.
TColor SurfacePixel(int x, int y);
inline TColor SurfaceCell(int cx, int cy) { return SurfacePixel(kCell * cx + kCell / 2, kCell * cy + kCell / 2); }

}  // namespace driver
