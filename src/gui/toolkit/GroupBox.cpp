/*
 * Draws an etched frame and writes the title over a blanked gap in the frame's top line.
 */
#include "GroupBox.h"

#include <QPainter>

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics metrics(font());
    // Starting half a text line down puts the top line through the caption's middle, and the
    // 2-pixel inset on the right and bottom leaves room for the light copy drawn one pixel lower
    // and further right.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));

    const QString caption = title();
    if (caption.isEmpty()) return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    p.fillRect(captionRect, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(captionRect, Qt::AlignCenter, caption);
}
