#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>

#include "Application.h"

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    resize(17, 17);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press takes the keyboard focus from a text field, so that keys act on the window again.
    setFocusPolicy(Qt::ClickFocus);
}

void TShape::SetColor(TColor colour)
{
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(m_colour));
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ToMouseButton(event->button(), button)) return;
    if (OnMouseDown) CallHandler([&] { OnMouseDown(button, this); });
}

// A quick second press is still a press.
void TShape::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
