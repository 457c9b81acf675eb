#pragma once
// A 17 x 17 square with a one-pixel black frame, filled with a colour that can change.

#include <QWidget>
#include <functional>

#include "Types.h"

class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent = nullptr);

    TColor Color() const { return m_colour; }
    void SetColor(TColor colour);

    // A press of the left, right or middle button on the shape.
    std::function<void(TMouseButton button, TShape* sender)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor m_colour = Palette::White;
};
