#pragma once
// An image view over a drawing surface of fixed size. The view shows the surface's top-left
// part, pixel for pixel, at its own size; the surface is made once and never replaced.
//
// Pointer events: moves are reported with or without a held button. From a press on the view
// until no button pressed there is held, every move, press and release comes here wherever
// the pointer is (positions may be negative or beyond the view). A left release inside the
// view gives OnClick first and then OnMouseUp; other releases give OnMouseUp alone. When the
// view stops getting the releases of its held buttons (a modal box blocks its window and takes
// them, the view is disabled, or a later event shows a button up that the view saw no release
// of), each such button gets OnMouseUp at -1, -1 with no click, as a release outside the view.

#include <QImage>
#include <QWidget>
#include <functional>

#include "Types.h"

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr, QSize surfaceSize = QSize(528, 528));

    // The drawing surface, white when made.
    const QImage& Surface() const { return m_surface; }
    TColor PixelAt(int x, int y) const;

    // Fills the rectangle, clipped to the surface, with one colour.
    void FillRect(int left, int top, int width, int height, TColor colour);
    // One-pixel lines along pixel row y from x0 to x1, or along pixel column x from y0 to y1,
    // both ends included.
    void HorzLine(int y, int x0, int x1, TColor colour);
    void VertLine(int x, int y0, int y1, TColor colour);
    // A dashed frame along the inside of the rectangle, `thickness` pixels wide, clipped to
    // `clip` and the surface: a pixel (x, y) of it takes DashColour(x, y).
    void DashedFrame(const QRect& rect, int thickness, const QRect& clip);
    // Dashes of 4 pixels, black and white in turn along both diagonals, so that the frame
    // shows on every colour.
    static TColor DashColour(int x, int y) { return ((x + y) / 4) % 2 == 0 ? 0x000000u : 0xFFFFFFu; }
    // Copies a picture onto the surface at its top-left corner.
    void DrawPicture(const QImage& picture);

    // The modifier keys held at the latest press, move or release, for the handlers below.
    TShiftState Shift() const { return m_shift; }

    std::function<void(TMouseButton button, int X, int Y)> OnMouseDown;
    std::function<void(int X, int Y)> OnMouseMove;
    std::function<void()> OnClick;
    std::function<void(TMouseButton button, int X, int Y)> OnMouseUp;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Ends the given held buttons with a release outside the view.
    void ReleaseUnseen(Qt::MouseButtons buttons);
    // Sets the pixels of the area, clipped to the surface, and repaints the box around
    // those that changed.
    void SetPixels(const QRect& area, QRgb rgb);
    void KeepShift(const QMouseEvent* event);

    QImage m_surface;
    // Buttons pressed on this view and still held.
    Qt::MouseButtons m_held;
    TShiftState m_shift;
};
