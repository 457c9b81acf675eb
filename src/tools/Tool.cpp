/*
 * Keeps only the cells that lie in the picture and paints them. Paint works through Clipped, so
 * each painted cell, mirror image included, lies in the picture and is recorded in changed.
 */
#include "Tool.h"

std::vector<CellPoint> ToolContext::Clipped(const std::vector<CellPoint>& cells) const
{
    std::vector<CellPoint> inside;
    // With Mirror on, each cell can add its mirror image, so up to twice as many cells are
    // reserved.
    inside.reserve(mirror ? 2 * cells.size() : cells.size());
    for (const CellPoint& c : cells) {
        // The mirror image of a cell outside the picture lies outside too.
        if (!picture.InArea(c.x, c.y)) continue;
        inside.push_back(c);
        if (mirror) inside.push_back({MirrorX(c.x, picture.Width()), c.y});
    }
    return inside;
}

void ToolContext::Paint(const std::vector<CellPoint>& cells, TColor colour)
{
    for (const CellPoint& c : Clipped(cells)) {
        picture.SetCell(c.x, c.y, colour);
        changed.push_back(c);
    }
}
