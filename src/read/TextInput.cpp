// mIRC colour-code text: told by what it lacks, the control bytes no text holds.
#include "InputKinds.h"
#include "mIRCReader.h"

namespace {

// Tab, LF, FF and CR, and the mIRC codes: bold, colour, hex colour, reset, monospace,
// reverse, italics, strike-through, underline.
bool TextControl(unsigned char c)
{
    switch (c) {
    case '\t': case '\n': case '\f': case '\r':
    case 0x02: case 0x03: case 0x04: case 0x0F: case 0x11: case 0x16: case 0x1D: case 0x1E: case 0x1F:
        return true;
    default:
        return false;
    }
}

bool Recognised(std::string_view bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && !TextControl(b)) return false;
    }
    return true;
}

void Read(std::string_view bytes, const std::string&, const std::string& named, const LoadOptions& options,
          Loaded& loaded)
{
    if (options.cellWidth < 1) {
        loaded.status = Loaded::NoCellWidth;
        loaded.error = "the cell width of mIRC text must be at least one character";
        return;
    }
    if (options.artOnly && !HoldsColourArt(bytes)) {
        loaded.status = Loaded::Failed;
        loaded.error = named + " holds no colour codes";
        return;
    }
    const TextPicture text = ReadMircText(bytes, options.cellWidth);
    if (!text) {
        loaded.status = Loaded::Failed;
        loaded.error = named + ": " + text.error;
        return;
    }
    loaded.picture.SetSize(static_cast<unsigned>(text.width), static_cast<unsigned>(text.height));
    loaded.picture.m_cells = text.cells;
    if (text.codePage437) loaded.notes.push_back("the text is not UTF-8; read as code page 437");
    if (!text.note.empty()) loaded.notes.push_back(text.note);
}

}  // namespace

const InputRow TextInput{InputKind::Text, "mIRC text", nullptr, Recognised, 0, Read};
