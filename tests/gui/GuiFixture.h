#pragma once
// What the window suites add to the window driver: how a widget shows a pixel, and one
// runner per suite.

#include <QCheckBox>
#include <QLineEdit>
#include <QPoint>
#include <QtTest>

#include "Unit1.h"
#include "Unit2.h"
#include "WindowDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Shape.h"

namespace gui {

// What the widget shows on screen at a pixel, through its own painting.
TColor Shown(QWidget* widget, QPoint pos);

}  // namespace gui

// One runner per suite; main() runs them all.
int RunWindowTests(int argc, char** argv);
int RunCanvasTests(int argc, char** argv);
int RunColourPanelTests(int argc, char** argv);
int RunAboutTests(int argc, char** argv);
int RunToolkitTests(int argc, char** argv);
