/*
 * Turns RGBA pixels into palette cells in two steps. AddRow adds each pixel row, in linear light
 * over white, into the sums of the cells it meets, using fractional coverage at cell edges that
 * the constructor works out once per axis. Cells divides each sum by the cell's area, matches the
 * nearest palette colour and, when asked, spreads the error onward. ImageToCells runs a whole
 * image held in memory through the same accumulator, and DefaultCellSize picks the grid when none
 * is given.
 */
#include "ImageCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ColourMatch.h"

namespace {

struct Linear {
    double r = 0, g = 0, b = 0;
};

const std::array<float, 256>& FloatLinear()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(SrgbToLinear(static_cast<std::uint8_t>(i)));
        return t;
    }();
    return table;
}

// One pixel in linear light, laid over white.
template <class Sum>
inline void AddPixel(const std::uint8_t* p, float weight, Sum& sum, const std::array<float, 256>& lin)
{
    float r = lin[p[0]], g = lin[p[1]], b = lin[p[2]];
    // Over white, whose linear value is 1, each channel becomes a * c + (1 - a): alpha 0 gives
    // white, and an opaque pixel skips the blend.
    if (p[3] != 255) {
        const float a = p[3] * (1.0f / 255.0f);
        r = a * r + (1 - a);
        g = a * g + (1 - a);
        b = a * b + (1 - a);
    }
    // weight is the pixel's coverage along the row only; AddRow multiplies in the coverage down
    // the column.
    sum.r += weight * r;
    sum.g += weight * g;
    sum.b += weight * b;
}

const std::array<Linear, Palette::Count>& PaletteLinear()
{
    static const std::array<Linear, Palette::Count> table = [] {
        std::array<Linear, Palette::Count> t{};
        for (int i = 0; i < Palette::Count; ++i) {
            const TColor c = Palette::Colors[i];
            t[i] = {SrgbToLinear(RedOf(c)), SrgbToLinear(GreenOf(c)), SrgbToLinear(BlueOf(c))};
        }
        return t;
    }();
    return table;
}

}  // namespace

CellSize DefaultCellSize(int pixelWidth, int pixelHeight)
{
    const long long w = std::max(pixelWidth, 1), h = std::max(pixelHeight, 1);
    const long long side = Picture::MaxSide;
    if (w <= side && h <= side) return {static_cast<int>(w), static_cast<int>(h)};
    // Example: 100 x 50 pixels give (2 * 33 * 50 + 100) / 200 = 17, which is 16.5 rounded up, so
    // 33 x 17; 1000 x 1 gives 0, raised to 1.
    const long long longer = std::max(w, h), shorter = std::min(w, h);
    // shorter * 33 / longer, rounded half up; below the shorter side since longer > 33.
    const int rounded = static_cast<int>(std::max<long long>((2 * side * shorter + longer) / (2 * longer), 1));
    return w >= h ? CellSize{Picture::MaxSide, rounded} : CellSize{rounded, Picture::MaxSide};
}

Picture::Cells ImageToCells(const std::uint8_t* rgba, int pixelWidth, int pixelHeight, std::size_t stride,
                            int width, int height, bool dither)
{
    // Without pixels, every cell is White, and width and height go unused.
    if (rgba == nullptr || pixelWidth < 1 || pixelHeight < 1) {
        Picture::Cells out;
        for (auto& column : out) column.fill(Palette::White);
        return out;
    }
    CellAccumulator cells(pixelWidth, pixelHeight, width, height);
    for (int y = 0; y < pixelHeight; ++y) cells.AddRow(y, rgba + static_cast<std::size_t>(y) * stride);
    return cells.Cells(dither);
}

CellAccumulator::CellAccumulator(int pixelWidth, int pixelHeight, int width, int height)
    : m_pixelWidth(std::max(pixelWidth, 1)),
      m_pixelHeight(std::max(pixelHeight, 1)),
      m_width(std::clamp(width, 1, Picture::MaxSide)),
      m_height(std::clamp(height, 1, Picture::MaxSide))
{
    // The pixels [first, last] that one cell covers along one axis, with the coverage
    // of the two end pixels (1 for every pixel between them).
    const auto spans = [](int pixels, int cells) {
        // Example: 10 pixels over 3 cells (step 3.33): cell 0 covers pixels 0 to 3 with end
        // weights 1 and 0.33, cell 1 covers pixels 3 to 6 with 0.67 and 0.67, and cell 2 covers
        // pixels 6 to 9 with 0.33 and 1. Each cell's weights add up to step.
        std::vector<Span> spans(cells);
        const double step = static_cast<double>(pixels) / cells;
        for (int c = 0; c < cells; ++c) {
            const double b0 = c * step, b1 = c + 1 == cells ? pixels : (c + 1) * step;
            Span& s = spans[c];
            s.first = std::min(static_cast<int>(std::floor(b0)), pixels - 1);
            s.last = std::max(std::min(static_cast<int>(std::ceil(b1)) - 1, pixels - 1), s.first);
            // A cell that lies inside one pixel, as when upscaling, takes that pixel at the cell's
            // own width: 2 pixels over 5 cells give weight 0.4.
            if (s.first == s.last) {
                s.firstWeight = s.lastWeight = b1 - b0;
            } else {
                s.firstWeight = (s.first + 1) - b0;
                s.lastWeight = b1 - s.last;
            }
        }
        return spans;
    };
    m_columns = spans(m_pixelWidth, m_width);
    m_rows = spans(m_pixelHeight, m_height);
    m_sums.assign(static_cast<std::size_t>(m_width) * m_height, Sum{0, 0, 0});
    m_rowSums.resize(m_width);
}

void CellAccumulator::AddRow(int y, const std::uint8_t* line)
{
    if (y < 0 || y >= m_pixelHeight || line == nullptr) return;
    while (m_firstCellRow < m_height && m_rows[m_firstCellRow].last < y) ++m_firstCellRow;
    if (m_firstCellRow == m_height || m_rows[m_firstCellRow].first > y) return;

    // The row's sum under each cell column, once, then into every cell row the pixel row meets.
    const auto& lin = FloatLinear();
    for (int cx = 0; cx < m_width; ++cx) {
        const Span& cs = m_columns[cx];
        RowSum sum{0, 0, 0};
        if (cs.first == cs.last) {
            AddPixel(line + 4 * cs.first, static_cast<float>(cs.firstWeight), sum, lin);
        } else {
            AddPixel(line + 4 * cs.first, static_cast<float>(cs.firstWeight), sum, lin);
            RowSum inner{0, 0, 0};
            for (int x = cs.first + 1; x < cs.last; ++x) AddPixel(line + 4 * x, 1.0f, inner, lin);
            sum.r += inner.r;
            sum.g += inner.g;
            sum.b += inner.b;
            AddPixel(line + 4 * cs.last, static_cast<float>(cs.lastWeight), sum, lin);
        }
        m_rowSums[cx] = sum;
    }
    for (int cy = m_firstCellRow; cy < m_height && m_rows[cy].first <= y; ++cy) {
        const Span& rs = m_rows[cy];
        // A pixel row on a boundary feeds both cell rows at its partial weights: in the 10-over-3
        // example, row 3 gives 0.33 to cell row 0 and 0.67 to cell row 1.
        const double wy = y == rs.first ? rs.firstWeight : y == rs.last ? rs.lastWeight : 1.0;
        Sum* cells = m_sums.data() + static_cast<std::size_t>(cy) * m_width;
        for (int cx = 0; cx < m_width; ++cx) {
            cells[cx].r += wy * m_rowSums[cx].r;
            cells[cx].g += wy * m_rowSums[cx].g;
            cells[cx].b += wy * m_rowSums[cx].b;
        }
    }
}

Picture::Cells CellAccumulator::Cells(bool dither) const
{
    Picture::Cells out;
    for (auto& column : out) column.fill(Palette::White);
    const int width = m_width, height = m_height;
    // Every cell's weights add up to its pixel width times its pixel height, so dividing by this
    // area gives the cell's average colour.
    const double area =
        (static_cast<double>(m_pixelWidth) / width) * (static_cast<double>(m_pixelHeight) / height);
    // A working copy, because dithering adds error into cells not yet matched while this method
    // stays const.
    std::vector<Linear> cells(m_sums.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = {m_sums[i].r / area, m_sums[i].g / area, m_sums[i].b / area};

    const auto& palette = PaletteLinear();
    const auto at = [&](int x, int y) -> Linear& { return cells[static_cast<std::size_t>(y) * width + x]; };
    for (int y = 0; y < height; ++y) {
        // Serpentine: odd rows run right to left.
        const bool reverse = dither && y % 2 == 1;
        const int dir = reverse ? -1 : 1;
        for (int k = 0; k < width; ++k) {
            const int x = reverse ? width - 1 - k : k;
            Linear c = at(x, y);
            // Spread error can push a colour outside 0..1, so it is clamped before matching, and
            // the error is then taken from the clamped colour.
            c = {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
            const int index = NearestPaletteIndexLinear(c.r, c.g, c.b);
            out[x][y] = Palette::Colors[index];
            if (!dither) continue;
            const Linear e{c.r - palette[index].r, c.g - palette[index].g, c.b - palette[index].b};
            // Shares that fall outside the grid are dropped; ny is only y or y + 1, so it needs no
            // lower-bound check.
            const auto spread = [&](int nx, int ny, double share) {
                if (nx < 0 || nx >= width || ny >= height) return;
                Linear& n = at(nx, ny);
                n.r += e.r * share;
                n.g += e.g * share;
                n.b += e.b * share;
            };
            // dir mirrors the weights on reversed rows, so 7/16 always goes to the next cell in
            // scan order; the four shares add up to 1.
            spread(x + dir, y, 7.0 / 16);
            spread(x - dir, y + 1, 3.0 / 16);
            spread(x, y + 1, 5.0 / 16);
            spread(x + dir, y + 1, 1.0 / 16);
        }
    }
    return out;
}
