#pragma once
// A group box whose caption sits on its frame's top line, the frame drawn etched. Children
// placed from the box's top-left corner then clear the caption.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
