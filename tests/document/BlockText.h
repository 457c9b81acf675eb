#pragma once
// Blocks and pictures written as rows of letters in tests: each letter its own colour.

#include <initializer_list>
#include <string>
#include <vector>

#include "CellBlock.h"

inline CellBlock BlockOf(const std::vector<std::string>& rows)
{
    CellBlock block(rows.empty() ? 0 : int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < block.Height(); ++y)
        for (int x = 0; x < block.Width(); ++x) block.Set(x, y, TColor(rows[y][x]));
    return block;
}

inline std::vector<std::string> RowsOf(const CellBlock& block)
{
    std::vector<std::string> rows;
    for (int y = 0; y < block.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < block.Width(); ++x) rows.back() += char(block.At(x, y));
    }
    return rows;
}

// The picture's area in use as rows of letters.
inline std::vector<std::string> RowsOf(const Picture& picture) { return RowsOf(CellBlock::Copy(picture)); }

// A picture of the rows' size holding them; the rest of the store is '#'.
inline Picture PictureOf(const std::vector<std::string>& rows)
{
    Picture picture;
    for (auto& column : picture.m_cells) column.fill(TColor('#'));
    const CellBlock block = BlockOf(rows);
    picture.SetSize(unsigned(block.Width()), unsigned(block.Height()));
    PutBlock(picture, block, 0, 0);
    return picture;
}
