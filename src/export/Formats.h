#pragma once
// Every output format in one table: its name on the command line, how to make its
// exporter, what it writes, and how the save dialog offers it. The converter, the
// window, the tests and the fuzz targets all read this table; a new format is a row.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Unit3.h"

struct Format {
    enum Output {
        Text,  // Generate(fill): the text shown in the window, with the user's fill
        File,  // FileContent(): the bytes that SaveToFile writes
    };

    std::string_view name;        // "mirc"
    std::string_view help;        // what the converter's help says of it
    std::unique_ptr<Exporter> (*make)();
    Output output;                // what the converter writes for this name
    std::string_view filter;      // save dialog filter: "HTML (*.html)|*.html"
    std::string_view extension;   // without the dot: "html"
    bool scaled;                  // an image: its exporter is a PNGExporter, which takes --scale
    std::string_view button;      // the window's output button in the Generation group; empty: none
    std::string_view exportItem;  // the window's File menu item that writes it, "&" before its Alt key; empty: none
    int place;                    // the order of the window's buttons and items, smallest first

    std::unique_ptr<Exporter> Make() const { return make(); }
    // What this format writes for a snapshot: Generate(fill) or FileContent().
    std::string Produce(const Exporter& exporter, const std::string& fill) const;
};

std::span<const Format> Formats();
// The row of that name; null when there is none.
const Format* FindFormat(std::string_view name);
// "mirc, bbcode, html, html-page or kel".
std::string FormatNames();
