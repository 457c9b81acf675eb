/*
 * Grabs a widget's own painting as an image and reads one pixel's colour.
 */
#include "GuiFixture.h"

namespace gui {

TColor Shown(QWidget* widget, QPoint pos) { return FromQColor(widget->grab().toImage().pixelColor(pos)); }

}  // namespace gui
