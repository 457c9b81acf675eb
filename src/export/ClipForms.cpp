/*
 * Turns a block into the three clipboard forms by drawing it into a fresh picture and running the
 * kel, mirc and png formats on it.
 */
#include "ClipForms.h"

#include "Formats.h"

Picture BlockPicture(const CellBlock& block)
{
    Picture picture;
    picture.SetSize(static_cast<unsigned>(block.Width()), static_cast<unsigned>(block.Height()));
    PutBlock(picture, block, 0, 0);
    return picture;
}

ClipForms MakeClipForms(const CellBlock& block, const std::string& fill, const ClientPalette* shown)
{
    const Picture picture = BlockPicture(block);
    const auto produce = [&](std::string_view name) {
        // All three names are in the format table, so FindFormat does not return null here.
        const Format& format = *FindFormat(name);
        const std::unique_ptr<Exporter> exporter = format.Make();
        exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
        if (auto* coloured = dynamic_cast<ColouredExporter*>(exporter.get()); coloured && shown)
            coloured->SetClientPalette(*shown);
        // A refused export gives an empty form.
        return exporter->Refusal().empty() ? format.Produce(*exporter, fill) : std::string();
    };
    return {produce("kel"), produce("mirc"), produce("png")};
}
