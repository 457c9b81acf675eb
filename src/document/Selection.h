#pragma once
// The selection of the Select tool: a rectangle of the picture's cells, or a floating block
// of cells (pasted, or lifted off the picture) that moves over the picture until it is placed.
// The picture changes only when floating cells are placed or the selected cells are turned.

#include "CellBlock.h"

class Selection {
public:
    // Whether anything is selected or floating.
    bool Active() const { return !m_rect.Empty(); }
    bool Floating() const { return m_floating; }
    // The selected cells, or where the floating block lies: it may reach outside the picture.
    CellRect Rect() const { return m_rect; }
    // The floating cells; empty when not floating.
    const CellBlock& Block() const { return m_block; }
    // Where lifted cells came from, which shows the lift's background colour until they are
    // placed; empty for a paste.
    CellRect Hole() const { return m_hole; }
    TColor HoleColour() const { return m_holeColour; }

    // Selects the rectangle's part inside the picture; nothing when that is empty.
    // Floating cells are dropped.
    void Select(CellRect rect, const Picture& picture);
    // Nothing selected; floating cells are dropped, so the picture is as before the paste or lift.
    void Clear();
    // A pasted block floats with its top-left cell at (left, top).
    void Float(CellBlock block, int left, int top);
    // The selected cells float where they are; their old place shows the background colour.
    // Nothing when not selected or already floating.
    void Lift(const Picture& picture, TColor background);
    // Moves the floating block; nothing when not floating.
    void MoveBy(int dx, int dy);
    // Writes the lift's background and the floating cells into the picture, cells outside it
    // dropped, and ends the selection. Nothing when not floating.
    void Place(Picture& picture);
    // Flips or turns the selection. Floating cells turn about their top-left cell and keep
    // floating. Selected cells are turned in the picture: a turn writes the background into the
    // old rectangle and the turned cells from its top-left cell, and the selection becomes their
    // part inside the picture.
    void TurnSelected(Picture& picture, Turn turn, TColor background);
    // After the picture's size changed under the selection: selected cells are clipped to it.
    void FitTo(const Picture& picture);

    // The colour the drawing surface shows for a cell of the picture: the floating cell over
    // it, the lift's background, or the picture's own cell.
    TColor ShownCell(const Picture& picture, int x, int y) const;

private:
    CellRect m_rect;
    bool m_floating = false;
    CellBlock m_block;
    CellRect m_hole;
    TColor m_holeColour = Palette::White;
};
