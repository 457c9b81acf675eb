#pragma once
// Small shared pieces of the toolkit layer: mouse buttons, colours, errors.

#include <QColor>
#include <stdexcept>

#include "Palette.h"

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The modifier keys held at a pointer event.
struct TShiftState {
    bool shift = false;
    bool ctrl = false;
};

// The toolkit's button for a Qt button; false for buttons the window does not know.
inline bool ToMouseButton(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; return true;
    case Qt::RightButton: button = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}

inline QRgb ToRgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
inline QColor ToQColor(TColor c) { return QColor(ToRgb(c)); }
inline TColor FromQColor(const QColor& c)
{
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

// Base of the errors that handlers let escape; the exception display shows what().
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the text-to-integer conversion and by size checks.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
