/*
 * Keeps the export formats in one fixed table, each with a command-line name, a description, a
 * factory for its exporter, a Text or File output kind, a file filter and extension, and further
 * fields. Produce picks Generate or FileContent by that kind. Formats, FindFormat and FormatNames
 * all read the same table.
 */
#include "Formats.h"

#include <array>

namespace {

// Each call gives a new exporter of type E, owned by the caller.
template <class E>
std::unique_ptr<Exporter> MakeExporter()
{
    return std::make_unique<E>();
}

constexpr std::string_view KelFilter = "Kelim (*.kel)|*.kel";
constexpr std::string_view HtmlFilter = "HTML (*.html)|*.html";
constexpr std::string_view TextFilter = "Text (*.txt)|*.txt";
constexpr std::string_view PngFilter = "PNG (*.png)|*.png";
constexpr std::string_view AnsiFilter = "ANSI (*.ans)|*.ans";

// html and html-page share HTMLExporter but differ in output kind, so one gives Generate's text
// and the other FileContent.
const std::array<Format, 8> Table = {{
    {"mirc", "mIRC colour codes, one line per row", MakeExporter<mIRCExporter>, Format::Text, TextFilter, "txt",
     false, "mIRC Colorcode", {}, 1},
    {"bbcode", "BBCode for web forums", MakeExporter<phpBBExporter>, Format::Text, TextFilter, "txt", false,
     "BB Code", "Export &BB Code", 4},
    {"html", "the HTML table alone", MakeExporter<HTMLExporter>, Format::Text, HtmlFilter, "html", false,
     "HTML Table", {}, 2},
    {"mirc-half", "mIRC colour codes in half blocks, two rows a line", MakeExporter<mIRCHalfBlockExporter>,
     Format::Text, TextFilter, "txt", false, "mIRC half blocks", {}, 6},
    {"html-page", "the HTML page that Export HTML writes", MakeExporter<HTMLExporter>, Format::File, HtmlFilter,
     "html", false, {}, "Export &HTML", 3},
    {"kel", "the picture file that Save writes", MakeExporter<StdFileExporter>, Format::File, KelFilter, "kel", false,
     {}, {}, 0},
    {"png", "a PNG image, --scale pixels a cell, no grid lines", MakeExporter<PNGExporter>, Format::File, PngFilter,
     "png", true, {}, "Export &PNG...", 5},
    {"ansi", "24-bit colour text for a terminal, two rows a line", MakeExporter<ANSIExporter>, Format::File,
     AnsiFilter, "ans", false, {}, "Export A&NSI...", 7},
}};

}  // namespace

std::string Format::Produce(const Exporter& exporter, const std::string& fill) const
{
    // A File format ignores the fill.
    return output == File ? exporter.FileContent() : exporter.Generate(fill);
}

std::span<const Format> Formats() { return Table; }

const Format* FindFormat(std::string_view name)
{
    // Matches the exact, case-sensitive name; null for an unknown name.
    for (const Format& format : Table)
        if (format.name == name) return &format;
    return nullptr;
}

std::string FormatNames()
{
    std::string names;
    for (std::size_t i = 0; i < Table.size(); ++i) {
        // Commas go between names and " or " before the last: "mirc, bbcode, html, mirc-half,
        // html-page, kel, png or ansi".
        if (i > 0) names += i + 1 == Table.size() ? " or " : ", ";
        names += Table[i].name;
    }
    return names;
}
