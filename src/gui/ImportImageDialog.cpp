/*
 * Builds the image import dialog: spin boxes for the width and height in cells, a shape link and a
 * dither switch. Each change recomputes the cells from the stored image with ImageToCells and
 * hands them to a preview, which scales and centres them. Execute either runs the dialog modally
 * or, while a responder is set, shows it and lets the responder drive it.
 */
#include "ImportImageDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "toolkit/Types.h"

namespace {

// One responder for every dialog. SetResponder replaces it, and an empty function brings back the
// modal loop.
TImportImageDialog::Responder& TheResponder()
{
    static TImportImageDialog::Responder responder;
    return responder;
}

QSpinBox* SideBox(QWidget* parent, int value)
{
    auto* box = new QSpinBox(parent);
    // The lower bound of 1 keeps both sides above zero for ImageToCells and the preview.
    box->setRange(1, Picture::MaxSide);
    box->setValue(value);
    return box;
}

}  // namespace

TCellPreview::TCellPreview(QWidget* parent) : QWidget(parent) { setFixedSize(BoxSide, BoxSide); }

int TCellPreview::CellSide() const
{
    // Before SetCells both sides are 0, so nothing is drawn.
    if (m_width <= 0 || m_height <= 0) return 0;
    // 33 × 20 cells give min(264 / 33, 264 / 20) = min(8, 13) = 8 pixels, and Origin is then ((264
    // − 264) / 2, (264 − 160) / 2) = (0, 52).
    return std::min(BoxSide / m_width, BoxSide / m_height);
}

QPoint TCellPreview::Origin() const
{
    const int side = CellSide();
    return QPoint((BoxSide - side * m_width) / 2, (BoxSide - side * m_height) / 2);
}

void TCellPreview::SetCells(const Picture::Cells& cells, int width, int height)
{
    m_cells = cells;
    m_width = width;
    m_height = height;
    update();
}

void TCellPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int side = CellSide();
    const QPoint origin = Origin();
    // Only width × height cells are drawn; the rest of the store is ignored.
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            painter.fillRect(origin.x() + x * side, origin.y() + y * side, side, side, ToQColor(m_cells[x][y]));
}

TImportImageDialog::TImportImageDialog(QWidget* parent, const DecodedImage& image) : QDialog(parent), m_image(image)
{
    setWindowTitle(QStringLiteral("Import Image"));
    // The spin boxes get these starting values before the signals are connected, so setup fires no
    // SideChanged.
    const CellSize start = DefaultCellSize(image.width, image.height);

    preview = new TCellPreview(this);
    lblImageSize = new QLabel(QStringLiteral("%1 × %2 pixels").arg(image.width).arg(image.height), this);
    edtWidth = SideBox(this, start.width);
    edtHeight = SideBox(this, start.height);
    chkKeepShape = new QCheckBox(QStringLiteral("Keep the image's shape"), this);
    chkKeepShape->setChecked(true);
    chkDither = new QCheckBox(QStringLiteral("Dither"), this);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("&Width"), edtWidth);
    sizes->addRow(QStringLiteral("&Height"), edtHeight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addWidget(lblImageSize, 0, Qt::AlignHCenter);
    layout->addLayout(sizes);
    layout->addWidget(chkKeepShape);
    layout->addWidget(chkDither);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(edtWidth, &QSpinBox::valueChanged, this, [this] { SideChanged(true); });
    connect(edtHeight, &QSpinBox::valueChanged, this, [this] { SideChanged(false); });
    connect(chkDither, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The connections fire only on later changes, so the first preview is built here.
    UpdatePreview();
}

int TImportImageDialog::CellWidth() const { return edtWidth->value(); }

int TImportImageDialog::CellHeight() const { return edtHeight->value(); }

void TImportImageDialog::SideChanged(bool widthChanged)
{
    if (chkKeepShape->isChecked()) {
        // Square cells: the other side in proportion, rounded, within 1..33.
        const double ratio = double(m_image.width) / m_image.height;
        const auto side = [](double value) { return std::clamp(int(std::lround(value)), 1, Picture::MaxSide); };
        // Blocks both boxes until the end of this scope, so the value set below does not call
        // SideChanged again and start the two sides chasing each other.
        const QSignalBlocker blockWidth(edtWidth), blockHeight(edtHeight);
        if (widthChanged)
            edtHeight->setValue(side(edtWidth->value() / ratio));
        else
            edtWidth->setValue(side(edtHeight->value() * ratio));
    }
    UpdatePreview();
}

void TImportImageDialog::UpdatePreview()
{
    // Every change recomputes all cells from the full image.
    m_cells = ImageToCells(m_image.rgba.get(), m_image.width, m_image.height, m_image.stride, CellWidth(),
                           CellHeight(), chkDither->isChecked());
    preview->SetCells(m_cells, CellWidth(), CellHeight());
}

void TImportImageDialog::SetResponder(Responder responder) { TheResponder() = std::move(responder); }

bool TImportImageDialog::Execute()
{
    if (TheResponder()) {
        // The result starts as Rejected, so a responder that closes the dialog without OK yields
        // false.
        setResult(QDialog::Rejected);
        show();
        TheResponder()(*this);
        // A dialog still visible after the responder returns counts as cancelled, whatever its
        // result.
        const bool accepted = isHidden() && result() == QDialog::Accepted;
        hide();
        return accepted;
    }
    return exec() == QDialog::Accepted;
}
