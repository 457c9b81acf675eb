#pragma once
// The import dialog for an image: a live preview of the cells, the image's own size,
// the size in cells (kept to the image's shape unless unlinked) and dithering. A test
// can work it through a responder.

#include <QDialog>
#include <functional>

#include "ImageCells.h"
#include "ImageFile.h"
#include "Picture.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

// The cells drawn as squares as large as the box allows, centred in it; nothing outside
// width x height.
class TCellPreview : public QWidget {
public:
    // The box: the side of the widget.
    static constexpr int BoxSide = 264;
    explicit TCellPreview(QWidget* parent);
    void SetCells(const Picture::Cells& cells, int width, int height);

    // The pixels a cell: the largest whole number at which all cells fit the box.
    int CellSide() const;
    // The top-left corner of the cells in the box.
    QPoint Origin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture::Cells m_cells{};
    int m_width = 0;
    int m_height = 0;
};

class TImportImageDialog : public QDialog {
public:
    // The image must be decoded (no error).
    TImportImageDialog(QWidget* parent, const DecodedImage& image);

    QSpinBox* edtWidth;
    QSpinBox* edtHeight;
    QCheckBox* chkKeepShape;
    QCheckBox* chkDither;
    TCellPreview* preview;
    QLabel* lblImageSize;  // "400 × 300 pixels"
    QDialogButtonBox* buttons;

    // The result for the settings shown; the store outside width x height is White.
    int CellWidth() const;
    int CellHeight() const;
    const Picture::Cells& Cells() const { return m_cells; }

    // Shows the dialog modally; true when OK was chosen.
    bool Execute();

    // While set, Execute shows the dialog without a loop of its own and hands it to
    // the responder, which works the controls with events, OK and Cancel included;
    // a dialog the responder leaves open counts as cancelled.
    using Responder = std::function<void(TImportImageDialog&)>;
    static void SetResponder(Responder responder);

private:
    // One side changed: the other follows the image's shape while linked.
    void SideChanged(bool widthChanged);
    void UpdatePreview();

    DecodedImage m_image;
    Picture::Cells m_cells{};
};
