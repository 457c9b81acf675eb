#include "Image.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Application.h"

namespace {

QPoint EventPos(const QMouseEvent* event)
{
    const QPointF p = event->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace

TImage::TImage(QWidget* parent, QSize surfaceSize)
    : QWidget(parent), m_surface(surfaceSize, QImage::Format_RGB32)
{
    m_surface.fill(Qt::white);
    resize(surfaceSize);
    setMouseTracking(true);
    // Every shown pixel comes from the surface, so nothing behind needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A press takes the keyboard focus from a text field, so that keys act on the window again.
    setFocusPolicy(Qt::ClickFocus);
}

TColor TImage::PixelAt(int x, int y) const { return FromQColor(QColor(m_surface.pixel(x, y))); }

void TImage::FillRect(int left, int top, int width, int height, TColor colour)
{
    const QRect r = QRect(left, top, width, height) & m_surface.rect();
    if (r.isEmpty()) return;
    const QRgb rgb = ToRgb(colour);
    uchar* const bits = m_surface.bits();
    const qsizetype stride = m_surface.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + r.left(), line + r.right() + 1, rgb);
    }
    update(r);
}

// Lines mark only the pixels they change as needing a repaint: redrawing the whole grid after
// every painted cell then repaints just that cell.
void TImage::HorzLine(int y, int x0, int x1, TColor colour)
{
    SetPixels(QRect(QPoint(x0, y), QPoint(x1, y)), ToRgb(colour));
}

void TImage::VertLine(int x, int y0, int y1, TColor colour)
{
    SetPixels(QRect(QPoint(x, y0), QPoint(x, y1)), ToRgb(colour));
}

void TImage::DashedFrame(const QRect& rect, int thickness, const QRect& clip)
{
    const QRect area = clip & m_surface.rect();
    const auto dash = [&](const QRect& band) {
        const QRect r = band & area;
        if (r.isEmpty()) return;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) m_surface.setPixel(x, y, ToRgb(DashColour(x, y)));
        update(r);
    };
    const int t = std::min({thickness, rect.width(), rect.height()});
    if (t <= 0) return;
    dash(QRect(rect.left(), rect.top(), rect.width(), t));
    dash(QRect(rect.left(), rect.bottom() - t + 1, rect.width(), t));
    dash(QRect(rect.left(), rect.top(), t, rect.height()));
    dash(QRect(rect.right() - t + 1, rect.top(), t, rect.height()));
}

void TImage::SetPixels(const QRect& area, QRgb rgb)
{
    // Bounds taken as given: an area whose end lies before its start sets nothing.
    const int left = std::max(area.left(), 0);
    const int right = std::min(area.right(), m_surface.width() - 1);
    const int top = std::max(area.top(), 0);
    const int bottom = std::min(area.bottom(), m_surface.height() - 1);
    // One access to the bits for the whole area: scanLine() checks for sharing on every call.
    uchar* const bits = m_surface.bits();
    const qsizetype stride = m_surface.bytesPerLine();
    int changedLeft = right + 1, changedRight = -1, changedTop = -1, changedBottom = -1;
    for (int y = top; y <= bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = left; x <= right; ++x) {
            if (line[x] == rgb) continue;
            line[x] = rgb;
            changedLeft = std::min(changedLeft, x);
            changedRight = std::max(changedRight, x);
            if (changedTop < 0) changedTop = y;
            changedBottom = y;
        }
    }
    if (changedTop >= 0) update(QRect(QPoint(changedLeft, changedTop), QPoint(changedRight, changedBottom)));
}

void TImage::DrawPicture(const QImage& picture)
{
    QPainter p(&m_surface);
    p.drawImage(0, 0, picture);
    p.end();
    update();
}

bool TImage::event(QEvent* event)
{
    // A modal box that blocks the window takes the pointer, releases included; a disabled
    // view gets no mouse events.
    const bool lost = event->type() == QEvent::WindowBlocked || (event->type() == QEvent::EnabledChange && !isEnabled());
    if (lost) ReleaseUnseen(m_held);
    return QWidget::event(event);
}

void TImage::ReleaseUnseen(Qt::MouseButtons buttons)
{
    for (const Qt::MouseButton qtButton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (!(buttons & m_held).testFlag(qtButton)) continue;
        m_held &= ~Qt::MouseButtons(qtButton);
        TMouseButton button;
        if (ToMouseButton(qtButton, button) && OnMouseUp) CallHandler([&] { OnMouseUp(button, -1, -1); });
    }
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect() & m_surface.rect();
    p.drawImage(r.topLeft(), m_surface, r);
}

void TImage::KeepShift(const QMouseEvent* event)
{
    m_shift.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    m_shift.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    KeepShift(event);
    TMouseButton button;
    if (!ToMouseButton(event->button(), button)) return;
    ReleaseUnseen(m_held & ~event->buttons());
    m_held |= event->button();
    const QPoint p = EventPos(event);
    if (OnMouseDown) CallHandler([&] { OnMouseDown(button, p.x(), p.y()); });
}

// A quick second press is still a press.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    KeepShift(event);
    ReleaseUnseen(m_held & ~event->buttons());
    const QPoint p = EventPos(event);
    if (OnMouseMove) CallHandler([&] { OnMouseMove(p.x(), p.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ToMouseButton(event->button(), button)) return;
    // A button not held here was either pressed elsewhere or already ended by ReleaseUnseen.
    if (!m_held.testFlag(event->button())) return;
    KeepShift(event);
    ReleaseUnseen(m_held & ~event->buttons() & ~Qt::MouseButtons(event->button()));
    m_held &= ~Qt::MouseButtons(event->button());
    const QPoint p = EventPos(event);
    if (button == TMouseButton::mbLeft && rect().contains(p) && OnClick) CallHandler(OnClick);
    if (OnMouseUp) CallHandler([&] { OnMouseUp(button, p.x(), p.y()); });
}
