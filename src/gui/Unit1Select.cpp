// The selection in the main window: Cut, Copy, Paste, Delete and Select All on the system
// clipboard, the Image menu's flips and turns, the keys that place, cancel and move floating
// cells, and the outline drawn over the surface.
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStringList>

#include "ClipForms.h"
#include "Loader.h"
#include "Unit1.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

namespace {

// The clipboard form of Kelim's own cells: the .kel layout.
const QString KelimMime = QStringLiteral("application/x-kelim");

// Width of the selection's dashed outline, in pixels.
constexpr int OutlineWidth = 2;

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

void TfrmMain::ConnectSelection()
{
    const auto bind = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, [handler] { CallHandler(handler); });
    };
    bind(mnuCut, [this] { mnuCutClick(); });
    bind(mnuCopy, [this] { mnuCopyClick(); });
    bind(mnuPaste, [this] { mnuPasteClick(); });
    bind(mnuDelete, [this] { mnuDeleteClick(); });
    bind(mnuSelectAll, [this] { mnuSelectAllClick(); });
    bind(mnuFlipHorizontal, [this] { TurnClick(Turn::FlipHorizontal); });
    bind(mnuFlipVertical, [this] { TurnClick(Turn::FlipVertical); });
    bind(mnuRotateRight, [this] { TurnClick(Turn::RotateRight); });
    bind(mnuRotateLeft, [this] { TurnClick(Turn::RotateLeft); });
}

void TfrmMain::PlaceSelection()
{
    if (!m_selection.Floating()) return;
    PushStep();
    m_selection.Place(m_picture);
    Changed(chPicture | chSelection);
}

CellBlock TfrmMain::SelectedCells() const
{
    if (m_selection.Floating()) return m_selection.Block();
    if (m_selection.Active()) return CellBlock::Copy(m_picture, m_selection.Rect());
    return CellBlock::Copy(m_picture);
}

void TfrmMain::mnuCopyClick()
{
    const CellBlock block = SelectedCells();
    if (block.Empty()) return ShowNote(QStringLiteral("The picture has no cells to copy."));
    const ClipForms forms = MakeClipForms(block, edtFill->text().toStdString(), m_shownColours);
    auto* data = new QMimeData;
    data->setData(KelimMime, QByteArray::fromStdString(forms.kel));
    data->setText(QString::fromStdString(forms.text));
    const QByteArray png = QByteArray::fromStdString(forms.png);
    data->setData(QStringLiteral("image/png"), png);
    // Programs that take images only through the platform's own image forms get it from here.
    data->setImageData(QImage::fromData(png, "PNG"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TfrmMain::mnuCutClick()
{
    mnuCopyClick();
    if (m_selection.Active()) mnuDeleteClick();
}

void TfrmMain::mnuDeleteClick()
{
    if (m_selection.Floating()) {
        // Lifted cells leave their hole behind; pasted ones leave nothing.
        const CellRect hole = m_selection.Hole();
        const TColor colour = m_selection.HoleColour();
        m_selection.Clear();
        if (!hole.Empty()) {
            PushStep();
            FillRect(m_picture, hole, colour);
        }
        return Changed((hole.Empty() ? 0u : unsigned(chPicture)) | chSelection);
    }
    if (!m_selection.Active()) return;
    PushStep();
    FillRect(m_picture, m_selection.Rect(), m_backColor);
    Changed(chPicture | chSelection);
}

void TfrmMain::mnuSelectAllClick()
{
    PlaceSelection();
    m_selection.Select({0, 0, m_picture.Width(), m_picture.Height()}, m_picture);
    m_tool = tlSelect;
    Changed(chTool | chSelection);
}

std::optional<CellBlock> TfrmMain::PastedCells(const QMimeData& data, QString& note)
{
    // Each form through the one way in for every input, as that kind alone.
    const auto load = [this, &note](const QByteArray& bytes, InputKind kind) {
        // Text at the Fill Chars cell width; refused when Fill Chars is empty.
        LoadOptions options = kind == InputKind::Text ? TextOptions() : LoadOptions();
        options.accept = {kind};
        options.label = "The clipboard";
        const Loaded loaded = LoadBytes(View(bytes), std::string(), options);
        if (!loaded) throw Exception(loaded.error);
        QStringList notes;
        for (const std::string& note : loaded.notes) notes << QString::fromStdString(note);
        note = notes.join(QStringLiteral("; "));
        return CellBlock::Copy(loaded.picture);
    };
    if (data.hasFormat(KelimMime)) return load(data.data(KelimMime), InputKind::PictureFile);
    if (data.hasImage() || data.hasFormat(QStringLiteral("image/png"))) {
        QByteArray bytes = data.data(QStringLiteral("image/png"));
        if (bytes.isEmpty()) {
            // An image offered in another form: as PNG, which the image reader takes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            qvariant_cast<QImage>(data.imageData()).save(&buffer, "PNG");
        }
        // As an image named on the command line: the default size, no dithering.
        return load(bytes, InputKind::Image);
    }
    // Text counts as art only with colour codes in it.
    if (data.hasText() && data.text().contains(QChar(0x03))) return load(data.text().toUtf8(), InputKind::Text);
    return std::nullopt;
}

void TfrmMain::mnuPasteClick()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QString note;
    std::optional<CellBlock> cells = data ? PastedCells(*data, note) : std::nullopt;
    if (!cells || cells->Empty())
        return ShowNote(QStringLiteral("The clipboard holds no cells, image or mIRC text to paste."));
    PlaceSelection();
    m_selection.Float(std::move(*cells), 0, 0);
    m_tool = tlSelect;
    Changed(chTool | chSelection);
    // Such as what was left of a text larger than 33 x 33 cells.
    if (!note.isEmpty()) ShowNote(note);
}

void TfrmMain::TurnClick(Turn turn)
{
    if (m_selection.Floating()) {
        // Floating cells are not in the picture yet: they turn where they float.
        m_selection.TurnSelected(m_picture, turn, m_backColor);
        return Changed(chSelection);
    }
    PushStep();
    if (m_selection.Active()) {
        m_selection.TurnSelected(m_picture, turn, m_backColor);
        return Changed(chPicture | chSelection);
    }
    TurnPicture(m_picture, turn);
    Changed(chPicture | chCells | chLines | (SwapsSides(turn) ? unsigned(chSize) : 0u));
}

bool TfrmMain::OnKeyDown(const QKeyEvent& key)
{
    if (!m_selection.Active() || key.modifiers() & ~Qt::KeypadModifier) return false;
    switch (key.key()) {
    case Qt::Key_Escape:
        // Floating cells are dropped: the picture stays as it was before the paste or lift.
        m_selection.Clear();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_selection.Floating()) return false;
        PlaceSelection();
        m_selection.Clear();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Selected cells are lifted first, as a drag inside them does.
        if (!m_selection.Floating()) m_selection.Lift(m_picture, m_backColor);
        const int dx = key.key() == Qt::Key_Left ? -1 : key.key() == Qt::Key_Right ? 1 : 0;
        const int dy = key.key() == Qt::Key_Up ? -1 : key.key() == Qt::Key_Down ? 1 : 0;
        m_selection.MoveBy(dx, dy);
        break;
    }
    default:
        return false;
    }
    Changed(chSelection);
    return true;
}

void TfrmMain::DrawSelectionOutline()
{
    if (!m_selection.Active()) return;
    const CellRect r = m_selection.Rect();
    img_Canvas->DashedFrame(QRect(kCell * r.left, kCell * r.top, kCell * r.width, kCell * r.height), OutlineWidth,
                            QRect(0, 0, kCell * m_picture.Width(), kCell * m_picture.Height()));
}
