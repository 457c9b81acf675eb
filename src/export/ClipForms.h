#pragma once
// What Copy puts on the clipboard for a block of cells: the same bytes as Save, Generate in
// mIRC format and Export PNG give for a picture of just those cells.

#include <string>

#include "CellBlock.h"
#include "ClientPalettes.h"

// A picture of the block's size holding its cells.
Picture BlockPicture(const CellBlock& block);

struct ClipForms {
    std::string kel;   // application/x-kelim: the .kel layout
    std::string text;  // text/plain: mIRC colour codes with the fill, UTF-8
    std::string png;   // image/png at 16 pixels a cell; empty for a block without cells
};

// The image in the client's colours when one is given, as Copy Image makes it.
ClipForms MakeClipForms(const CellBlock& block, const std::string& fill, const ClientPalette* shown = nullptr);
