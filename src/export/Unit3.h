#pragma once
// The exporter family: a snapshot of a picture turned into text or a file.

#include <cstdint>
#include <string>

#include "ClientPalettes.h"
#include "Picture.h"

class Exporter {
public:
    virtual ~Exporter() = default;

    // Copies all 33 x 33 cells and takes width and height as given.
    virtual void SetData(const Picture::Cells& cells, int width, int height);
    // The picture in this format's text form; 8-bit, line ends are "\n".
    virtual std::string Generate(std::string fill) const = 0;
    // Writes FileContent() to the file. Never destroys the old file: false on any
    // failure, and then the target is as it was; error (when given) receives the
    // system's reason, such as "No space left on device".
    virtual bool SaveToFile(const std::string& fileName, std::string* error = nullptr) const;
    // The exact bytes that SaveToFile writes.
    virtual std::string FileContent() const = 0;
    // Why this snapshot cannot be written in this format, such as "a picture of 0 × 5
    // cells cannot become an image"; empty when it can. SaveToFile refuses such a
    // snapshot with this reason and leaves the file alone.
    virtual std::string Refusal() const { return {}; }

protected:
    // The width and height limited to 0..33: what every format loops over.
    int Columns() const;
    int Rows() const;

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    Picture::Cells m_cells{};
};

class StdFileExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;  // always empty
    std::string FileContent() const override;
};

class mIRCExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

class HTMLExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

class phpBBExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

// mIRC text in half blocks: one line for every two rows, each character two cells ("▀":
// foreground above, background below), with the shortest codes. The fill is ignored.
class mIRCHalfBlockExporter : public Exporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;  // Generate's text
};

// A format that shows the colours themselves, not their numbers: it can show them as an
// IRC client does (ClientPalette); Kelim's own colours unless told otherwise.
class ColouredExporter : public Exporter {
public:
    void SetClientPalette(const ClientPalette& palette) { m_palette = &palette; }
    const ClientPalette& GetClientPalette() const { return *m_palette; }

protected:
    TColor Shown(TColor cell) const { return m_palette->Show(cell); }

private:
    const ClientPalette* m_palette = &KelimPalette();
};

// The picture for a terminal: rows in pairs, each cell pair one "▀" in 24-bit colours
// (foreground the upper cell, background the lower), every line ending in a reset.
// The fill is ignored; FileContent is Generate's text.
class ANSIExporter : public ColouredExporter {
public:
    std::string Generate(std::string fill) const override;
    std::string FileContent() const override;
};

// A PNG image: each cell a square of Scale() pixels, no grid lines, 8-bit RGB.
// Generate gives the empty text; FileContent the image, or nothing for a picture
// without cells (see Refusal).
class PNGExporter : public ColouredExporter {
public:
    static constexpr int DefaultScale = 16;
    static constexpr int MinScale = 1;
    static constexpr int MaxScale = 64;

    // Pixels a cell side, limited to MinScale..MaxScale.
    void SetScale(int scale);
    int Scale() const { return m_scale; }

    std::string Generate(std::string fill) const override;  // always empty
    std::string FileContent() const override;
    std::string Refusal() const override;

private:
    int m_scale = DefaultScale;
};
