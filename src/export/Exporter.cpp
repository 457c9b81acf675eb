/*
 * Keeps a copy of the cells and size to export, and writes the file content to disk only when
 * Refusal gives no reason.
 */
#include "Unit3.h"

#include <algorithm>

#include "SafeFile.h"

void Exporter::SetData(const Picture::Cells& cells, int width, int height)
{
    m_cells = cells;
    m_width = width;
    m_height = height;
}

// Sizes outside 0..33 are limited, so no loop leaves the snapshot.
int Exporter::Columns() const { return std::clamp<std::int32_t>(m_width, 0, Picture::MaxSide); }
int Exporter::Rows() const { return std::clamp<std::int32_t>(m_height, 0, Picture::MaxSide); }

bool Exporter::SaveToFile(const std::string& fileName, std::string* error) const
{
    // The refusal's reason goes to error when the caller asks for one.
    if (const std::string why = Refusal(); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    return WriteFileSafely(fileName, FileContent(), error);
}
