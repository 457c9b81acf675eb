#pragma once
// Shared helpers: a fresh main and about window per test, and pointer events sent through the
// main window as the platform would send them, at positions given in canvas pixels.

#include <QCheckBox>
#include <QLineEdit>
#include <QPoint>
#include <QtTest>

#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

namespace gui {

// Builds frmMain and frmAbout as start-up does and shows the main window.
void CreateWindows();
void DestroyWindows();

// Window coordinates of a canvas pixel position.
QPoint CanvasToWindow(QPoint canvasPos);
// The centre of a cell's square, in canvas pixels.
inline QPoint CellCentre(int cx, int cy) { return QPoint(16 * cx + 8, 16 * cy + 8); }

void Press(Qt::MouseButton button, QPoint canvasPos);
void Move(QPoint canvasPos);
void Release(Qt::MouseButton button, QPoint canvasPos);

// The colour of a surface pixel, and of the centre of a cell's square.
TColor SurfacePixel(int x, int y);
inline TColor SurfaceCell(int cx, int cy) { return SurfacePixel(16 * cx + 8, 16 * cy + 8); }
// What the widget shows on screen at a pixel, through its own painting.
TColor Shown(QWidget* widget, QPoint pos);

}  // namespace gui

// One runner per suite; main() runs them all.
int RunWindowTests(int argc, char** argv);
int RunCanvasTests(int argc, char** argv);
int RunColourPanelTests(int argc, char** argv);
int RunAboutTests(int argc, char** argv);
int RunToolkitTests(int argc, char** argv);
